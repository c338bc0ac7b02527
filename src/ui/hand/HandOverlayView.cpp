/*
 * Turns a toggle whose on value means hidden into a visibility signal, and keeps the button in
 * step with the element count of the hand panel in the current scene. Init subscribes to the
 * toggle, and UpdateButton has to be called again whenever the count may have changed.
 */
#include "ui/hand/HandOverlayView.h"

#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/hand/HandPanelView.h"

namespace cv {

void HandOverlayView::Init() {
    auto toggle = HandToggle.lock();
    // A nonzero id means already subscribed, so a second Init adds no second listener.
    if (!toggle || _change) return;
    _change = toggle->OnChangeSignal.AddListener([this](bool) { HandleToggleChange(); });
}

void HandOverlayView::HandleToggleChange() {
    auto toggle = HandToggle.lock();
    if (!toggle) return;
    if (auto sprite = HandSprite.lock()) sprite->SetEnabled(!toggle->Value());
    OnHandVisibilityChanged.Dispatch(!toggle->Value());
}

void HandOverlayView::ResetButton() {
    if (auto toggle = HandToggle.lock()) toggle->SetValue(false);
    if (auto sprite = HandSprite.lock()) sprite->SetEnabled(true);
    UpdateButton();
}

void HandOverlayView::UpdateButton() {
    std::shared_ptr<HandPanelView> panel;
    for (const auto& root : Scene::Current().Roots())
        if ((panel = root->GetComponentInChildren<HandPanelView>())) break;
    // Without a panel there is no count, and the button keeps its state.
    if (!panel) return;
    const int32_t count = panel->GetCount();
    if (auto toggle = HandToggle.lock()) toggle->SetIsEnabled(count > 0);
    if (auto sprite = ToggleSprite.lock(); sprite && sprite->GetGameObject()) sprite->GetGameObject()->SetActive(count > 0);
    // An empty hand puts the sprite back on.
    if (count == 0)
        if (auto sprite = HandSprite.lock()) sprite->SetEnabled(true);
}

void HandOverlayView::OnDestroy() {
    if (auto toggle = HandToggle.lock(); toggle && _change) toggle->OnChangeSignal.RemoveListener(_change);
    _change = 0;
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
