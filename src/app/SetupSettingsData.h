#pragma once
#include <cstdint>

#include "platform/compose/Signal.h"

namespace cv {

// What the settings dialog chose: the setup's deck and hand permissions and the graphics
// quality level.
struct SetupSettingsData {
    bool AllowDecks = false;
    bool AllowHand = false;
    // The dialog always fills it in from the stored level.
    int32_t QualitySettings = 3;
    bool IsSetup = false;
};

// The player confirmed the settings dialog.
class SaveSetupSettingsSignal : public Signal<SetupSettingsData> {};

}  // namespace cv
