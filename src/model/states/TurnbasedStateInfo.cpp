#include "model/TurnbasedStateInfo.h"

#include "service/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(TurnbasedStateInfo, CurrentStepIdx, CurrentPlayerColor, CurrentPlayerModificationTime,
               OnPauseTotalSeconds)

}  // namespace cv
