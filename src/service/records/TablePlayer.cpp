/*
 * Names the three player members that take part in the record's JSON form.
 */
#include "service/records/TablePlayer.h"

#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(TablePlayer, UserId, DisplayName, AvatarUri)

}  // namespace cv
