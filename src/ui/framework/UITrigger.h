#pragma once
// A two-state control that shows its state by a sprite name: SpriteOn while on, SpriteOff
// while off. When it is made live the sprite takes the state set in the template; each
// later SetState updates the sprite and then informs every other listener of
// StateChangedSignal, in subscription order. Initialize sets a state quietly.
#include <string>

#include "engine/runtime/Behaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class UITrigger : public Behaviour {
public:
    std::string SpriteOn;
    std::string SpriteOff;
    bool On = false;
    Signal<bool> StateChangedSignal;

    // Sets the state and shows it, dispatching nothing.
    virtual void Initialize(bool initState);
    virtual std::string CurrentSpriteName() const { return On ? SpriteOn : SpriteOff; }
    virtual void ChangeSprite(bool isOn) = 0;
    virtual void SetState(bool newState);
    virtual void TriggerState() { SetState(!On); }
    virtual void Notify() { StateChangedSignal.Dispatch(On); }

protected:
    UITrigger() = default;
    // The creation hook: the sprite listens first, then shows the template's state.
    void Awake() override;
};

}  // namespace cv
