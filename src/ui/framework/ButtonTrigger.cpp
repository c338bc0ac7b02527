/*
 * Connects a UITrigger to the Button on its own object: a click runs TriggerState, ChangeSprite
 * shows the current sprite name on the button, and OnDestroy removes the listener, which holds a
 * raw this.
 */
#include "ui/framework/ButtonTrigger.h"

#include "engine/scene/GameObject.h"

namespace cv {

void ButtonTrigger::Awake() {
    if (auto button = GetGameObject()->GetComponent<Button>()) {
        MainButton = button;
        _click = button->OnClickSignal.AddListener([this] { TriggerState(); });
    }
    UITrigger::Awake();
}

void ButtonTrigger::OnDestroy() {
    if (auto button = MainButton.lock()) button->OnClickSignal.RemoveListener(_click);
    UITrigger::OnDestroy();
}

void ButtonTrigger::ChangeSprite(bool) {
    if (auto button = MainButton.lock()) button->SetNormalSprite(CurrentSpriteName());
}

}  // namespace cv
