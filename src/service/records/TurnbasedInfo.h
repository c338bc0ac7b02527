#pragma once
// The turn-based description of a setup or table: mode, steps and turn-by-turn rules.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "service/json/Json.h"

namespace cv {

enum class TurnbasedMode : int32_t { Unknown = 0, Sandbox = 1, TurnByTurn = 2 };
enum class TurnControlType : int32_t { Unknown = 0, Off = 1, TurnByTurn = 2, Simultaneous = 3 };
enum class TurnDirection : int32_t { Unknown = 0, Clockwise = 1, Anticlockwise = 2, Flexible = 3 };
enum class TurnbasedFirstPlayer : int32_t { Unknown = 0, WhoStartedTurnbased = 1, Random = 2, Host = 3, SelectByHost = 4 };

// The rules of a turn-by-turn step.
struct TurnByTurnControlInfo {
    TurnDirection TurnsDirection = TurnDirection::Unknown;
    bool ShowTurnTime = false;
    // Only the turn holder may act on the table during the step.
    bool Strict = false;
    TurnbasedFirstPlayer FirstPlayer = TurnbasedFirstPlayer::Unknown;
    CV_JSON_MEMBERS();
};

// One step of turn-based play.
struct TurnbasedStepInfo {
    std::string Name;
    std::string Description;
    // Only TurnByTurn gives a turn holder; every other value is free play.
    cv::TurnControlType TurnControlType = cv::TurnControlType::Unknown;
    std::shared_ptr<TurnByTurnControlInfo> TurnByTurnControl;
    CV_JSON_MEMBERS();
};

struct TurnbasedInfo {
    TurnbasedMode Mode = TurnbasedMode::Unknown;
    // The steps in order; a step is addressed by its index. Empty slots may be null.
    std::vector<std::shared_ptr<TurnbasedStepInfo>> Steps;
    int32_t InitialStep = 0;

    // "Mode: '{0}', StepsCnt: '{1}', InitialStep: '{2}'"
    std::string ToString() const;
    CV_JSON_MEMBERS();
};

}  // namespace cv

CV_ENUM_NAMES(cv::TurnbasedMode, Unknown, Sandbox, TurnByTurn);
CV_ENUM_NAMES(cv::TurnControlType, Unknown, Off, TurnByTurn, Simultaneous);
CV_ENUM_NAMES(cv::TurnDirection, Unknown, Clockwise, Anticlockwise, Flexible);
CV_ENUM_NAMES(cv::TurnbasedFirstPlayer, Unknown, WhoStartedTurnbased, Random, Host, SelectByHost);
