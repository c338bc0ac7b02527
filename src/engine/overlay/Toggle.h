#pragma once
// A two-state widget: a click turns it over (unless disabled), and every change of its value
// is dispatched; its check mark, when set, shows only while it is on. A hit target from the
// start.
#include <memory>

#include "engine/input/IPointerHandler.h"
#include "engine/overlay/Widget.h"
#include "platform/compose/Signal.h"

namespace cv {

class Toggle final : public Widget, public IPointerHandler {
public:
    Toggle() { SetHitTarget(true); }

    Signal<bool> OnChangeSignal;
    std::weak_ptr<Widget> Checkmark;

    bool Value() const { return _value; }
    // Dispatches the new value when it changed.
    void SetValue(bool value);
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }

    void OnClick() override {
        if (_isEnabled) SetValue(!_value);
    }

protected:
    void Awake() override { ShowValue(); }

private:
    void ShowValue();

    bool _value = false;
    bool _isEnabled = true;
};

}  // namespace cv
