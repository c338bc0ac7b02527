/*
 * Passes the abandon button's click on as AbandonClickedSignal, and shows or hides the label and
 * the button by switching their game objects. The template's parts are held weakly, so each method
 * locks the part it needs and skips it when it is gone. The listener added in Awake is taken off
 * in OnDestroy.
 */
#include "ui/hud/StatusPanelView.h"

#include "engine/scene/GameObject.h"

namespace cv {

void StatusPanelView::Awake() {
    if (auto button = AbandonButton.lock()) _click = button->OnClickSignal.AddListener([this] { AbandonClickedSignal.Dispatch(); });
    BasePanelView::Awake();
}

void StatusPanelView::OnDestroy() {
    if (auto button = AbandonButton.lock()) button->OnClickSignal.RemoveListener(_click);
    AbandonClickedSignal.RemoveAllListeners();
    BasePanelView::OnDestroy();
}

void StatusPanelView::ShowStatus(const std::string& text) {
    if (auto label = StatusLabel.lock()) {
        label->SetText(text);
        if (auto* object = label->GetGameObject()) object->SetActive(!text.empty());
    }
}

void StatusPanelView::ShowAbandon(bool shown) {
    if (auto button = AbandonButton.lock())
        if (auto* object = button->GetGameObject()) object->SetActive(shown);
}

std::string StatusPanelView::StatusText() const {
    auto label = StatusLabel.lock();
    // Reports what is displayed: a label that is gone or switched off gives an empty text.
    return label && label->GetGameObject() && label->GetGameObject()->ActiveSelf() ? label->Text() : std::string();
}

bool StatusPanelView::IsAbandonShown() const {
    auto button = AbandonButton.lock();
    return button && button->GetGameObject() && button->GetGameObject()->ActiveSelf();
}

}  // namespace cv
