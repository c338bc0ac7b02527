#pragma once
#include <map>
#include <optional>
#include <vector>

#include "service/records/CameraSettings.h"
#include "service/json/Json.h"
#include "service/records/SeatColor.h"
#include "service/records/TableRecords.h"

namespace cv {

// The locally saved state of a table played on one device. The third key is spelled
// "CameraSerttings" in the save files, and stays so.
struct LocalSaveState {
    // One entry per saved element; null when nothing was saved (an empty list is a save of
    // no elements).
    std::optional<std::vector<ElementSetupState>> Elements;
    // The seat whose turn it is in hot-seat turn-based play; Unknown when not saved.
    SeatColor TurnbasedCurrentPlayer = SeatColor::Unknown;
    // The camera presets of each seat that has presets, slot by slot (an empty slot is null);
    // null when not saved.
    std::optional<std::map<SeatColor, CameraPresetArray>> CameraSerttings;

    CV_JSON_MEMBERS();
};

}  // namespace cv
