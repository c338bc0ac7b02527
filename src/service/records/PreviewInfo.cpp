/*
 * Names the three preview members that take part in the record's JSON form.
 */
#include "service/records/PreviewInfo.h"

#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(PreviewInfo, Resource, Height, Width)

}  // namespace cv
