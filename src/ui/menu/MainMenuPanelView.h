#pragma once
// The in-game main menu: a panel that its menu button slides in and out, with the game's
// name, the setup's description, a players line and the logo, and one item per main action
// the local player may take in the mode (Player::GetMainActions), each with its label, its
// confirmation where the action is destructive, its usage report and its separator. The
// items are made again at every opening, so they follow the party's status and the player's
// rights of that moment. A press on an item runs its action and closes the menu, unless the
// panel is sliding (a template without an appear tween never slides); a press of the primary
// button outside the visible panel closes it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/overlay/Button.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WindowTemplate.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"
#include "ui/menus/SimpleMenuElement.h"

namespace cv {

class ConfirmationWrapper;
class IAction;
class IAnalytics;
class Player;
class Texture2D;
enum class ActionType : int32_t;
enum class ModelMode : int32_t;

class MainMenuPanelView : public BasePanelView {
public:
    // Added to the content area's height for the panel's full height.
    static constexpr int32_t AreaMargin = 26;

    // Set in the template.
    std::weak_ptr<Widget> ContentArea;
    // Its grid lays the items out in rows; its bottom anchor follows the number of items.
    std::weak_ptr<Widget> MenuContainer;
    // Makes one item under the given parent, inactive: a VisualElement with a child named
    // "Separator".
    WindowTemplate::Builder ElementSample;
    std::weak_ptr<Button> LinkButton;
    std::weak_ptr<Label> GameNameLabel;
    std::weak_ptr<Label> GameSetupLabel;
    std::weak_ptr<Label> PlayersInfoLabel;
    std::weak_ptr<UITexture> GameLogo;
    // What the appear tween moves.
    std::weak_ptr<Widget> MainContainer;
    std::weak_ptr<Widget> Background;
    std::weak_ptr<Widget> LinkWidget;

    // The panel's visibility before a press of the menu button.
    Signal<bool> LinkClickedSignal;
    // After an item's action has run.
    Signal<std::shared_ptr<IAction>> OnSetupAction;
    // The items in the order they were made, at most one per action type.
    std::vector<std::pair<ActionType, std::shared_ptr<SimpleMenuElement>>> Elements;

    std::shared_ptr<Player> CurrentPlayer;
    ModelMode Mode{};
    std::shared_ptr<ConfirmationWrapper> Confirmator;
    std::shared_ptr<IAnalytics> Analytics;
    std::weak_ptr<Grid> MenuGrid;

    void SetVisible(bool isVisible) override;
    virtual void Initialize(std::shared_ptr<Player> currentPlayer, ModelMode mode, std::shared_ptr<ConfirmationWrapper> confirmator,
                            std::shared_ptr<IAnalytics> analytics);
    virtual void Refresh();
    virtual void UpdateElements();
    virtual void Build();
    virtual void UpdateContainer();
    virtual void BindListeners();
    virtual void RemoveListeners();
    virtual void TriggerVisibility();
    virtual int32_t GetAreaHeightImmidiate();

    void SetTitle(const std::string& text);
    void SetDescription(const std::string& text);
    void SetDescription2(const std::string& text);
    void SetLogo(const std::shared_ptr<Texture2D>& texture);
    Vec2 GetPictureSize() const;
    void CheckAnimationBounds();
    std::vector<std::shared_ptr<IAction>> GetActions() const;
    std::shared_ptr<Widget> GetLinkWidget() const { return LinkButton.lock(); }
    void ShowHelp();
    void ShowTooltip();
    void HideHelp() { CloseHelpSignal.Dispatch(); }
    void OnLinkClick();

    // Whether the appear tween is playing (none counts as not playing).
    bool IsSliding() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnItemPressed(const std::function<void()>& callback, const std::shared_ptr<IAction>& action);

    ListenerId _linkClick = 0;
    Callback _help;
    Callback _tooltip;
    Callback _hideHelp;
    Vec2 _logoBounds{0, 0};
};

}  // namespace cv
