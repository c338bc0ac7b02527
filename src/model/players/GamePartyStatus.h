#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The status of a party as the service keeps it. `Frozen` is the paused state; `Scoring` the
// state between a finish request and the confirmed scores.
enum class GamePartyStatus : int32_t {
    Unknown = 0,
    Awaiting = 10,
    ReadyCheck = 12,
    Playing = 15,
    Frozen = 20,
    Scoring = 25,
    Finished = 30,
    Archived = 40,
};

}  // namespace cv

CV_ENUM_NAMES(cv::GamePartyStatus, Unknown, Awaiting, ReadyCheck, Playing, Frozen, Scoring, Finished, Archived);
