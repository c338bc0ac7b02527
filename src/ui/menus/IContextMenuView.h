#pragma once
// A context menu's view (the radial menu, the list context menu): its parts ask for system
// sounds through this signal.
#include "core/audio/SystemSounds.h"
#include "platform/compose/Signal.h"

namespace cv {

class IContextMenuView {
public:
    virtual ~IContextMenuView() = default;
    virtual Signal<SystemSounds>& PlaySystemSoundSignal() = 0;
};

}  // namespace cv
