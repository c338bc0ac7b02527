/*
 * Builds and runs the sliding main menu. The player's actions are matched to a table of labels,
 * confirmations and reports, become menu elements, and get their pieces from the template's
 * sample; the container's height is then set from the number of pieces. That height also decides
 * where the slide starts, so the items must be made and the anchors updated before the panel is
 * shown. Opening therefore goes through Refresh and then SetVisible, while closing skips the
 * rebuild.
 */
#include "ui/menu/MainMenuPanelView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/EnumNames.h"
#include "base/Log.h"
#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"
#include "core/IAnalytics.h"
#include "engine/content/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "ui/framework/ConfirmationWrapper.h"
#include "ui/menus/VisualElement.h"

namespace cv {
namespace {

// What an action looks like in the menu.
struct ItemRow {
    const char* Label;
    // When empty, the action runs without asking.
    std::optional<AlertDialogs> Confirmation;
    // Null when a press on the item is not reported.
    void (IAnalytics::*Report)() = nullptr;
    bool Separator = false;
};

// A type without a row gives nullopt, and UpdateElements then makes no item for it, even if the
// player has the action.
std::optional<ItemRow> RowOf(ActionType type, ModelMode mode) {
    switch (type) {
        case ActionType::Undefined: return ItemRow{"main_menu_start_game", {}, nullptr, false};
        case ActionType::Exit:
            // Leaving asks first in Setup and in the modes that reach the default; Preview and
            // Undefined leave without a dialog.
            switch (mode) {
                case ModelMode::Setup: return ItemRow{"main_menu_exit", AlertDialogs::LeaveSetup, &IAnalytics::SendMainMenuExitPressed, true};
                case ModelMode::Preview: return ItemRow{"main_menu_exit", {}, &IAnalytics::SendMainMenuExitPressed, true};
                case ModelMode::Undefined: return ItemRow{"main_menu_exit_game", {}, &IAnalytics::SendMainMenuExitPressed, true};
                default: return ItemRow{"main_menu_exit_game", AlertDialogs::LeaveGame, &IAnalytics::SendMainMenuExitPressed, true};
            }
        case ActionType::Help: return ItemRow{"main_menu_show_help", {}, &IAnalytics::SendmainMenuMenuHelpPressed, false};
        case ActionType::LearnMore: return ItemRow{"main_menu_learn_more", {}, nullptr, false};
        case ActionType::StartGame: return ItemRow{"main_menu_start_game", {}, nullptr, true};
        case ActionType::RestartGame: return ItemRow{"main_menu_restart_game", {}, nullptr, false};
        case ActionType::PauseGame: return ItemRow{"main_menu_pause_game", {}, nullptr, true};
        case ActionType::ResumeGame: return ItemRow{"main_menu_resume_game", {}, nullptr, true};
        case ActionType::SaveSetup: return ItemRow{"main_menu_save_setup", {}, nullptr, true};
        case ActionType::ShowSettingsDialog: return ItemRow{"main_menu_show_settings", {}, nullptr, true};
        case ActionType::SaveAndPublishSetup: return ItemRow{"main_menu_save_publish_setup", {}, nullptr, false};
        case ActionType::FinishGame: return ItemRow{"main_menu_finish_game", {}, &IAnalytics::SendMainMenuFinishGamePressed, false};
        case ActionType::ResetGame: return ItemRow{"main_menu_reset_game", AlertDialogs::ResetGame, nullptr, true};
        case ActionType::AbandonGame: return ItemRow{"main_menu_abandon_game", AlertDialogs::AbandonGame, nullptr, false};
        case ActionType::ShowRules: return ItemRow{"Rules", {}, nullptr, false};
        case ActionType::GoToMenu: return ItemRow{"Menu", {}, nullptr, false};
        default: return std::nullopt;
    }
}

void UpdateNow(const std::weak_ptr<Widget>& widget) {
    if (auto w = widget.lock()) w->UpdateAnchors();
}

}  // namespace

// May be called again: BindListeners skips a button that is already bound, and UpdateElements
// replaces the items. The grid is looked up before UpdateElements, as UpdateContainer does nothing
// without it.
void MainMenuPanelView::Initialize(std::shared_ptr<Player> currentPlayer, ModelMode mode,
                                   std::shared_ptr<ConfirmationWrapper> confirmator, std::shared_ptr<IAnalytics> analytics) {
    CurrentPlayer = std::move(currentPlayer);
    Mode = mode;
    Confirmator = std::move(confirmator);
    Analytics = std::move(analytics);
    auto container = MenuContainer.lock();
    MenuGrid = container ? container->GetGameObject()->GetComponent<Grid>() : nullptr;
    BindListeners();
    UpdateElements();
}

std::vector<std::shared_ptr<IAction>> MainMenuPanelView::GetActions() const {
    if (!CurrentPlayer) {
        Log::Error("Attempt to get main actions for main menu, while CurrentPlayer is null");
        return {};
    }
    return CurrentPlayer->GetMainActions();
}

// The old pieces are destroyed at once, before Build puts the new ones under the same container.
void MainMenuPanelView::UpdateElements() {
    for (const auto& [type, element] : Elements)
        if (auto piece = element->View(); piece && piece->GetGameObject())
            Scene::Current().DestroyImmediate(piece->GetGameObject());
    Elements.clear();
    for (const auto& action : GetActions()) {
        if (!action || action->Type() == ActionType::LeaveSeat) continue;
        auto row = RowOf(action->Type(), Mode);
        if (!row) continue;
        bool taken = false;
        // The first action of a type wins and later ones are dropped. Undefined and StartGame
        // share a label but are different types, so both can appear.
        for (const auto& entry : Elements) taken = taken || entry.first == action->Type();
        if (taken) continue;
        // The action is captured by value, so the item keeps it alive after the list from
        // GetActions is gone.
        std::function<void()> callback = [action] { action->Execute(); };
        if (row->Confirmation && Confirmator) callback = Confirmator->Wrap(callback, *row->Confirmation);
        // The report is wrapped around the confirmation, so it is sent once the wrapped callback
        // returns. It holds the analytics of this moment; a later change reaches the items only
        // when they are made again.
        if (row->Report)
            callback = [callback, report = row->Report, analytics = Analytics] {
                callback();
                if (analytics) ((*analytics).*report)();
            };
        auto element = std::make_shared<SimpleMenuElement>(row->Label, false);
        element->SetWithSeparator(row->Separator);
        element->OnSelect.AddListener([this, callback, action] { OnItemPressed(callback, action); });
        Elements.emplace_back(action->Type(), element);
    }
    Build();
}

// A press during the slide is dropped whole, without running the action. Otherwise the action runs
// before OnSetupAction tells its listeners, and the toggle then closes the visible panel.
void MainMenuPanelView::OnItemPressed(const std::function<void()>& callback, const std::shared_ptr<IAction>& action) {
    if (IsSliding()) return;
    callback();
    OnSetupAction.Dispatch(action);
    TriggerVisibility();
}

// Looks at the first appear tween only; an expired one counts as not playing.
bool MainMenuPanelView::IsSliding() const {
    auto tween = AppearTween.empty() ? nullptr : AppearTween.front().lock();
    return tween && tween->IsPlaying();
}

// Without a container or a sample no pieces are made, but the elements stay in the list.
void MainMenuPanelView::Build() {
    auto container = MenuContainer.lock();
    if (container && ElementSample)
        for (const auto& [type, element] : Elements) {
            auto piece = ElementSample(container->GetGameObject());
            if (!piece) continue;
            // Named by its action, so a script finds the item of an action.
            piece->SetName("MenuItem " + EnumName(type));
            // The sample comes inactive, and UpdateContainer counts active pieces only.
            piece->SetActive(true);
            if (!element->WithSeparator())
                if (auto separator = piece->Find("Separator")) separator->SetActive(false);
            auto visual = piece->GetComponent<VisualElement>();
            if (!visual) continue;
            visual->Initialize();
            element->AttachView(visual);
        }
    UpdateContainer();
}

// Moves the container's bottom edge below its top by one cell height per active piece, dropping
// the fraction of the cell height. With a top offset of 0, five items and a cell height of 40.5,
// the bottom offset becomes 0 - 5 * 40 = -200. No items leave the container with no height.
void MainMenuPanelView::UpdateContainer() {
    auto container = MenuContainer.lock();
    auto grid = MenuGrid.lock();
    if (!container || !grid) return;
    int32_t count = 0;
    for (const auto& [type, element] : Elements)
        if (auto piece = element->View(); piece && piece->GetGameObject() && piece->GetGameObject()->ActiveSelf()) ++count;
    const Vec4 offsets = container->AnchorOffsets();
    const float rows = static_cast<float>(count) * std::trunc(grid->CellHeight);
    container->SetAnchor(container->AnchorTarget(), offsets.x, offsets.w - rows, offsets.z, offsets.w);
    grid->Reposition();
}

void MainMenuPanelView::SetTitle(const std::string& text) {
    if (auto label = GameNameLabel.lock()) label->SetText(text);
}
void MainMenuPanelView::SetDescription(const std::string& text) {
    if (auto label = GameSetupLabel.lock()) label->SetText(text);
}
void MainMenuPanelView::SetDescription2(const std::string& text) {
    if (auto label = PlayersInfoLabel.lock()) label->SetText(text);
}

void MainMenuPanelView::SetLogo(const std::shared_ptr<Texture2D>& texture) {
    auto logo = GameLogo.lock();
    if (!logo || !texture) return;
    logo->SetMainTexture(texture);
    // The picture keeps its shape inside the logo's place in the template, however large it
    // comes: a larger one would reach over the texts or past the screen's edge.
    if (_logoBounds.x <= 0 || _logoBounds.y <= 0) _logoBounds = logo->Size();
    const auto width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    float scale = 1;
    // Never enlarges. In a place of 160 by 120, a 320 by 120 texture gets min(1, 0.5, 1) = 0.5 and
    // is shown at 160 by 60, while an 80 by 60 one keeps its size.
    if (width > 0 && height > 0) scale = std::min({1.0f, _logoBounds.x / width, _logoBounds.y / height});
    logo->SetSize(width * scale, height * scale);
}

Vec2 MainMenuPanelView::GetPictureSize() const {
    auto logo = GameLogo.lock();
    return logo ? logo->Size() : Vec2(0, 0);
}

// The tween's start is set from the current height before the base class changes the visibility.
void MainMenuPanelView::SetVisible(bool isVisible) {
    CheckAnimationBounds();
    BasePanelView::SetVisible(isVisible);
}

void MainMenuPanelView::TriggerVisibility() {
    if (IsVisible()) {
        SetVisible(false);
        return;
    }
    // Has to come before SetVisible, which measures the height with the new items in place.
    Refresh();
    SetVisible(true);
}

void MainMenuPanelView::OnLinkClick() {
    // Sent before the toggle, so listeners get the state the press found.
    LinkClickedSignal.Dispatch(IsVisible());
    TriggerVisibility();
}

// A visible panel only gets new items. A hidden one is also moved up by its full new height, so
// that it waits above its resting place, and the anchors that depend on it are then updated.
void MainMenuPanelView::Refresh() {
    UpdateElements();
    if (IsVisible()) return;
    if (auto main = MainContainer.lock()) {
        Vec3 at = main->GetTransform().LocalPosition();
        at.y = static_cast<float>(GetAreaHeightImmidiate());
        main->GetTransform().SetLocalPosition(at);
    }
    UpdateNow(Background);
    UpdateNow(LinkWidget);
    UpdateNow(MainContainer);
}

// The order matters: in the menu's template the content area is anchored to the container, so the
// container is updated first. With a header of 220 and five rows of 40, the area is 420 high and
// the result is 420 + 26 = 446. Without a content area only the margin is left.
int32_t MainMenuPanelView::GetAreaHeightImmidiate() {
    for (const auto* label : {&GameNameLabel, &GameSetupLabel, &PlayersInfoLabel}) {
        if (auto l = label->lock()) l->UpdateAnchors();
    }
    UpdateNow(MenuContainer);
    UpdateNow(ContentArea);
    auto area = ContentArea.lock();
    return (area ? static_cast<int32_t>(area->Height()) : 0) + AreaMargin;
}

void MainMenuPanelView::CheckAnimationBounds() {
    auto tween = AppearTween.empty() ? nullptr : AppearTween.front().lock();
    // A tween of another property, such as alpha, keeps its own start value.
    if (tween && tween->Animates() == WidgetTween::Property::LocalPosition)
        tween->SetFrom(Vec3(0, static_cast<float>(GetAreaHeightImmidiate()), 0));
}

void MainMenuPanelView::ShowHelp() { ShowHelpSignal.Dispatch(GetLinkWidget(), UIHelp::MainMenu, false); }
void MainMenuPanelView::ShowTooltip() { ShowHelpSignal.Dispatch(GetLinkWidget(), UIHelp::MainMenu, true); }

void MainMenuPanelView::BindListeners() {
    auto link = LinkButton.lock();
    // A nonzero id marks the button as bound, which keeps a second Initialize from subscribing
    // twice.
    if (!link || _linkClick) return;
    _linkClick = link->OnClickSignal.AddListener([this] { OnLinkClick(); });
    // The callbacks are kept in members because RemoveListeners has to pass the same ones to
    // unsubscribe.
    _help = [this] { ShowHelp(); };
    _tooltip = [this] { ShowTooltip(); };
    _hideHelp = [this] { HideHelp(); };
    SubscribeHelp(*link->GetGameObject(), _help);
    SubscribeTooltip(*link->GetGameObject(), _tooltip, _hideHelp);
}

void MainMenuPanelView::RemoveListeners() {
    auto link = LinkButton.lock();
    if (!link || !_linkClick) return;
    link->OnClickSignal.RemoveListener(_linkClick);
    UnsubscribeHelp(*link->GetGameObject(), _help);
    UnsubscribeTooltip(*link->GetGameObject(), _tooltip, _hideHelp);
    // Clearing the id lets BindListeners bind the button again.
    _linkClick = 0;
}

void MainMenuPanelView::Update() {
    if (!IsVisible() || !Input::Instance().GetMouseButtonDown(0)) return;
    auto* hit = PointerEventSystem::Instance().Raycast(Input::Instance().MousePosition());
    auto* self = GetGameObject();
    // Presses on the view's own object or its children are left alone. That includes the menu
    // button in the template: closing here as well would make its click open the menu again. A
    // press that hits nothing closes the menu.
    if (hit && (hit == self || hit->IsChildOf(*self))) return;
    SetVisible(false);
}

// The button's listeners come off before the elements are dropped, and the base class's cleanup
// runs last.
void MainMenuPanelView::OnDestroy() {
    RemoveListeners();
    Elements.clear();
    LinkClickedSignal.RemoveAllListeners();
    OnSetupAction.RemoveAllListeners();
    BasePanelView::OnDestroy();
}

}  // namespace cv
