#include "service/TablePlayer.h"

#include "service/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(TablePlayer, UserId, DisplayName, AvatarUri)

}  // namespace cv
