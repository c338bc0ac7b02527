#pragma once
// The seat records of setups and tables as the web API sends them, and the seat record of
// a saved setup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "service/records/CameraSettings.h"
#include "service/json/Json.h"
#include "service/records/SeatColor.h"
#include "service/records/TableRecords.h"

namespace cv {

enum class SeatReadyCheckStatus : int32_t { Unknown = 0, Ready = 10 };

// A seat of a setup.
struct GameSetupSeat {
    int32_t Position = 0;
    SeatColor Color = SeatColor::Unknown;
    // The default view as JSON text of one CameraSettings.
    std::string DefaultCamera;
    // Ids of the elements in the seat's hand.
    std::vector<int32_t> Elements;

    CV_JSON_MEMBERS();
};

// A seat of a table.
struct GameTableSeat : GameSetupSeat {
    // User id of the seated player; none for a free seat.
    std::optional<int32_t> PlayerId;
    // Camera presets (empty slots are null).
    CameraPresetArray Cameras;
    std::shared_ptr<TextStatus> CurrentTextStatus;
    std::vector<std::string> HistoryTextStatuses;
    // Seconds the seat has spent on turns in the party.
    int64_t TurnTimeTotal = 0;
    SeatReadyCheckStatus ReadyCheckStatus = SeatReadyCheckStatus::Unknown;

    CV_JSON_MEMBERS();
};

// The seat of a setup as the client saves it.
struct SeatState {
    int32_t Position = 0;
    SeatColor Color = SeatColor::Unknown;
    // JSON text of the default view; none when the seat has none.
    std::optional<std::string> DefaultCamera;
    // Ids of the hand's elements that have a server id.
    std::vector<int32_t> Elements;

    CV_JSON_MEMBERS();
};

}  // namespace cv

CV_ENUM_NAMES(cv::SeatReadyCheckStatus, Unknown, Ready);
