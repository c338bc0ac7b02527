/*
 * Passes the clicks of the menu, end-turn and delegate buttons on as the panel's own signals, and
 * makes the delegate buttons in code instead of taking them from the template. Awake connects the
 * two template buttons and OnDestroy disconnects them. ShowDelegateButtons replaces the whole row
 * on each call, and each new button carries its seat's colour in its click listener.
 */
#include "ui/hud/TurnbasedPanelView.h"

#include "base/EnumNames.h"
#include "core/color/SeatDisplayColors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/dialogs/TemplateParts.h"

namespace cv {

void TurnbasedPanelView::Awake() {
    if (auto button = MenuButton.lock()) _menu = button->OnClickSignal.AddListener([this] { MenuClickedSignal.Dispatch(); });
    if (auto button = EndTurnButton.lock())
        _endTurn = button->OnClickSignal.AddListener([this] {
            // Hidden before the dispatch, so a listener that shows the button again has the last
            // word.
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

void TurnbasedPanelView::ShowDelegateButtons(const std::vector<SeatColor>& seats) {
    // The old row goes first, so an empty list, or the early return below, leaves no buttons
    // behind.
    for (const auto& button : _delegates)
        if (auto* object = button->GetGameObject()) Scene::Current().Destroy(object);
    _delegates.clear();
    auto* panel = GetGameObject();
    auto menu = MenuButton.lock();
    if (!panel || !menu) return;
    // Leftwards from the menu button, on its line.
    const float start = -menu->Width() / 2 - DelegateGap - DelegateSize / 2;
    // With a menu button 100 wide, start is -50 - 8 - 36 = -94, and the next buttons follow 80
    // apart, at -174 and -254.
    for (size_t i = 0; i < seats.size(); ++i) {
        const SeatColor color = seats[i];
        auto button = TemplateParts::Child<Button>(*panel, "DelegateButton " + EnumName(color),
                                                   start - static_cast<float>(i) * (DelegateSize + DelegateGap),
                                                   menu->GetGameObject()->GetTransform().LocalPosition().y, DelegateSize,
                                                   DelegateSize);
        button->SetDepth(1);
        TemplateParts::Skin(*button, "ActionButton");
        auto face = TemplateParts::Child<Sprite>(*button->GetGameObject(), "Avatar", 0, 0, DelegateSize - 20, DelegateSize - 20);
        TemplateParts::Picture(*face, "player_avatar").SetDepth(2);
        const Color tint = SeatDisplayColors::Of(color);
        // Alpha is fixed at 1, so the face's tint is opaque whatever alpha the seat's colour has.
        face->SetColor(Vec4(tint.r, tint.g, tint.b, 1.0f));
        // The colour is captured by value, as the loop's variable is gone by the time of a click.
        button->OnClickSignal.AddListener([this, color] { DelegateClickedSignal.Dispatch(color); });
        _delegates.push_back(button);
    }
}

void TurnbasedPanelView::OnDestroy() {
    if (auto button = MenuButton.lock()) button->OnClickSignal.RemoveListener(_menu);
    if (auto button = EndTurnButton.lock()) button->OnClickSignal.RemoveListener(_endTurn);
    MenuClickedSignal.RemoveAllListeners();
    EndTurnClickedSignal.RemoveAllListeners();
    DelegateClickedSignal.RemoveAllListeners();
    BasePanelView::OnDestroy();
}

}  // namespace cv
