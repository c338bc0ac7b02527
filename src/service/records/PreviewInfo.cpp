#include "service/PreviewInfo.h"

#include "service/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(PreviewInfo, Resource, Height, Width)

}  // namespace cv
