#include "ui/hud/TurnbasedPanelView.h"

#include "engine/scene/GameObject.h"

namespace cv {

void TurnbasedPanelView::Awake() {
    if (auto button = MenuButton.lock()) _menu = button->OnClickSignal.AddListener([this] { MenuClickedSignal.Dispatch(); });
    if (auto button = EndTurnButton.lock())
        _endTurn = button->OnClickSignal.AddListener([this] {
            ShowEndTurnButton(false);
            EndTurnClickedSignal.Dispatch();
        });
    BasePanelView::Awake();
}

void TurnbasedPanelView::ShowEndTurnButton(bool isShown) {
    if (auto button = EndTurnButton.lock())
        if (auto* object = button->GetGameObject()) object->SetActive(isShown);
}

bool TurnbasedPanelView::IsEndTurnButtonShown() const {
    auto button = EndTurnButton.lock();
    return button && button->GetGameObject() && button->GetGameObject()->ActiveSelf();
}

void TurnbasedPanelView::OnDestroy() {
    if (auto button = MenuButton.lock()) button->OnClickSignal.RemoveListener(_menu);
    if (auto button = EndTurnButton.lock()) button->OnClickSignal.RemoveListener(_endTurn);
    MenuClickedSignal.RemoveAllListeners();
    EndTurnClickedSignal.RemoveAllListeners();
    BasePanelView::OnDestroy();
}

}  // namespace cv
