/*
 * Lists the JSON members of the turn-based records and formats a one-line summary of the
 * description.
 */
#include "service/records/TurnbasedInfo.h"

#include "base/Format.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(TurnByTurnControlInfo, TurnsDirection, ShowTurnTime, Strict, FirstPlayer)
CV_JSON_RECORD(TurnbasedStepInfo, Name, Description, TurnControlType, TurnByTurnControl)
CV_JSON_RECORD(TurnbasedInfo, Mode, Steps, InitialStep)

std::string TurnbasedInfo::ToString() const {
    // The count is the raw vector size, so null slots are included.
    return Format("Mode: '{0}', StepsCnt: '{1}', InitialStep: '{2}'", Mode, static_cast<int32_t>(Steps.size()),
                  InitialStep);
}

}  // namespace cv
