/*
 * Names the four turn-state members that the JSON record macro covers.
 */
#include "model/states/TurnbasedStateInfo.h"

#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(TurnbasedStateInfo, CurrentStepIdx, CurrentPlayerColor, CurrentPlayerModificationTime,
               OnPauseTotalSeconds)

}  // namespace cv
