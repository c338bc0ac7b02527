#pragma once
// A two-state button: a click turns its state over, and the button's normal sprite shows the
// state.
#include <memory>

#include "engine/overlay/Button.h"
#include "ui/framework/UITrigger.h"

namespace cv {

class ButtonTrigger final : public UITrigger {
public:
    ButtonTrigger() = default;

    // The button on the trigger's own object, found when the trigger is made live.
    std::weak_ptr<Button> MainButton;

    bool State() const { return On; }
    void Trigger() { TriggerState(); }
    void ChangeSprite(bool isOn) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId _click = 0;
};

}  // namespace cv
