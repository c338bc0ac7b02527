#pragma once
#include <cstdint>
#include <optional>

#include "service/records/DateTime.h"
#include "service/json/Json.h"
#include "service/records/SeatColor.h"

namespace cv {

// The turn state of a table: read from the table's web-API answer and written by the turn
// commands; the turn control and the commands share one instance.
struct TurnbasedStateInfo {
    std::optional<int32_t> CurrentStepIdx;
    SeatColor CurrentPlayerColor = SeatColor::Unknown;
    // When the turn last passed (UTC).
    DateTime CurrentPlayerModificationTime;
    // Seconds the current turn has spent with the party paused.
    int64_t OnPauseTotalSeconds = 0;
    CV_JSON_MEMBERS();
};

}  // namespace cv
