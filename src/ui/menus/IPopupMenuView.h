#pragma once
// A list popup's view (status, steps, end turn): its parts ask for system sounds through this
// signal.
#include "core/audio/SystemSounds.h"
#include "platform/compose/Signal.h"

namespace cv {

class IPopupMenuView {
public:
    virtual ~IPopupMenuView() = default;
    virtual Signal<SystemSounds>& PlaySystemSoundSignal() = 0;
};

}  // namespace cv
