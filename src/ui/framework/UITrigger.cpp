#include "ui/framework/UITrigger.h"

namespace cv {

void UITrigger::Initialize(bool initState) {
    On = initState;
    ChangeSprite(initState);
}

void UITrigger::SetState(bool newState) {
    On = newState;
    Notify();
}

void UITrigger::Awake() {
    StateChangedSignal.AddListener([this](bool isOn) { ChangeSprite(isOn); });
    // Only the sprite: a panel that woke first and listens already hears later changes only.
    ChangeSprite(On);
}

}  // namespace cv
