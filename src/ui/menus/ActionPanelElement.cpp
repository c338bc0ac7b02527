/*
 * Ties a panel entry to its button's click signal and carries out the press. AttachButton
 * subscribes and Dispose unsubscribes. A toggle flips its state before the callback runs; a plain
 * entry sends the click upwards after it.
 */
#include "ui/menus/ActionPanelElement.h"

#include "engine/overlay/UITexture.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/menus/IButtonClickReceiver.h"

namespace cv {

void ActionPanelElement::AttachButton(const std::shared_ptr<cv::Button>& button) {
    // Removes the listener while Button still refers to the earlier button.
    Dispose();
    Button = button;
    if (!button) return;
    // The listener must not keep the entry alive. This needs the entry to be owned by a
    // shared_ptr.
    std::weak_ptr<ActionPanelElement> self = weak_from_this();
    _click = button->OnClickSignal.AddListener([self] {
        if (auto entry = self.lock()) entry->HandleButton_OnClick();
    });
    if (Info) button->SetIsEnabled(false);
}

void ActionPanelElement::Dispose() {
    if (auto button = Button.lock(); button && _click) button->OnClickSignal.RemoveListener(_click);
    _click = 0;
}

void ActionPanelElement::HandleButton_OnClick() {
    // The rebuild below disposes this entry; keep it until the press is handled.
    auto keep = shared_from_this();
    if (IsToggle) ChangeToggleValue();
    if (Callback) Callback();
    if (IsToggle) return;
    // The callback may have destroyed the button, so it is checked afresh.
    if (auto button = Button.lock(); button && !button->IsDestroyed()) IButtonClickReceiver::SendUpwards(*button->GetGameObject());
}

void ActionPanelElement::ChangeToggleValue() {
    ToggleValue = !ToggleValue;
    Log::Debug(std::string("TOGGLE VALUE: ") + (ToggleValue ? "True" : "False"));
    auto button = Button.lock();
    if (!button) return;
    if (auto texture = button->GetGameObject()->GetComponentInChildren<UITexture>(true))
        texture->SetColor(ToggleValue ? ToggleOnColor : Vec4(1, 1, 1, 1));
}

}  // namespace cv
