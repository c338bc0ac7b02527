#pragma once
// The help overlay: one picture of explanation at a time over the table. The picture of a
// kind of game element at a screen point, the picture of an overlay control next to the
// control (or at the pointer), or one window of the guided tutorial with its
// do-not-show-again box and its buttons, passed on to the tutorial. It keeps the picture on
// screen, and closes element and control help on the help keys or a click on the picture; a
// tutorial window closes only by its own buttons (or the tutorial), and a tooltip catches no
// clicks.
//
// Judgements kept here:
//   - The help keys work wherever the pointer is: a tooltip's pointer stays on its control.
//   - Showing again (after a change of resolution) replaces the handlers of the first show
//     rather than adding to them; the box and the buttons keep the offsets of the first show.
//   - The offsets of the box and the buttons move anchored widgets against their target and
//     other widgets by their position.
// Main thread only.
#include <memory>
#include <vector>

#include "app/HelpRequests.h"
#include "app/TutorialType.h"
#include "engine/overlay/Callback.h"
#include "engine/runtime/ViewBehaviour.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"
#include "ui/menu/HelpAliases.h"

namespace cv {

class TextButton;
class Texture2D;
class Toggle;
class UIBetterEventTrigger;
class UIKeyListener;
class UIResolutionAdapter;
class UITexture;
class Widget;

class SceneHelperView : public ViewBehaviour {
public:
    // Set in the window template.
    std::vector<HelpAlias> HelpList;
    std::vector<UIHelpAlias> UIHelpList;
    std::vector<TutorialAlias> TutorialsList;
    std::weak_ptr<UITexture> TextureContainer;
    std::weak_ptr<Toggle> Checkbox;
    std::weak_ptr<TextButton> CloseButton;
    std::weak_ptr<TextButton> NextButton;
    std::weak_ptr<TextButton> PrevButton;
    std::weak_ptr<UIResolutionAdapter> ResolutionAdapter;
    std::weak_ptr<UIBetterEventTrigger> EventTrigger;
    std::weak_ptr<UIKeyListener> KeyListener;

    Signal<> CloseSignal;
    Signal<TutorialType> CloseTutorialSignal;
    Signal<TutorialType, bool> SwitchTutorialSignal;
    Signal<TutorialType, bool> CheckboxSwitchSignal;

    // The control or tutorial request shown last; none before.
    std::shared_ptr<HelpRequestBase> Request;
    bool TooltipMode = false;

    bool Show(const Vec2& targetPosition, const SceneHelpRequest& helpRequest);
    bool Show(const std::shared_ptr<UIHelpRequest>& helpRequest);
    bool Show(const std::shared_ptr<TutorialRequest>& tutorialRequest);
    // The common display step of the three.
    void Show(const Vec2& targetPosition, const std::shared_ptr<Texture2D>& texture, bool asTooltip, bool hideByKeysAndClick,
              TutorialType tutorial);
    void ApplyOffset(Widget* target, const Vec2& offset);
    // Shows the current tutorial request again.
    void UpdateFullscreenInternal();
    void HandleClose(TutorialType tutorial);
    void HandleNext(TutorialType tutorial);
    void HandlePrev(TutorialType tutorial);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The screen point of a control's pivot; the pointer's last position without a control.
    Vec2 AnchorOf(const std::weak_ptr<Widget>& element, Pivot targetPivot, const Vec2& fallback) const;
    void PlacePicture(Pivot pivot);
    void WireButton(const std::weak_ptr<TextButton>& button, ListenerId& listener, bool active, Callback press);
    void ClearCloseHandlers();

    bool _offsetApplyed = false;
    bool _checkboxValue = false;
    ListenerId _checkboxListener = 0, _nextListener = 0, _closeListener = 0, _clickListener = 0;
    // The close handler of the last common step, on the keys and the click catcher.
    Callback _closeHandler;
};

}  // namespace cv
