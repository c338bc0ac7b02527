#pragma once
// A widget that acts when clicked: it dispatches its click signal, unless it is disabled.
// It is a hit target from the start.
#include "engine/input/IPointerHandler.h"
#include "engine/overlay/Widget.h"
#include "platform/compose/Signal.h"

namespace cv {

class Button final : public Widget, public IPointerHandler {
public:
    Button() { SetHitTarget(true); }

    Signal<> OnClickSignal;

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }

    void OnClick() override {
        if (_isEnabled) OnClickSignal.Dispatch();
    }

private:
    bool _isEnabled = true;
};

}  // namespace cv
