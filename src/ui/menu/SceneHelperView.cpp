/*
 * Turns a help request into a placed picture with the controls that suit it. Each request overload
 * finds its entry by type, and all end in the general Show, which sets the texture, scales and
 * places the picture and attaches the close handler. Presses leave through the view's own signals,
 * so the view never closes itself. A tutorial is shown again after a change of resolution, which
 * is why listeners are removed before they are added anew and button offsets are applied only
 * once.
 */
#include "ui/menu/SceneHelperView.h"

#include <cmath>

#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/UITexture.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/framework/TextButton.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/framework/UIKeyListener.h"
#include "ui/framework/UIResolutionAdapter.h"

namespace cv {

namespace {
constexpr KeyCode HelpKeys[] = {KeyCode::Slash, KeyCode::Question};

// Null when either the caption or its button is gone; ApplyOffset accepts that.
std::shared_ptr<Button> ButtonOf(const std::weak_ptr<TextButton>& button) {
    auto held = button.lock();
    return held ? held->Button.lock() : nullptr;
}
}  // namespace

void SceneHelperView::Awake() {
    // The controls start hidden, and only the tutorial overload of Show turns them on, so element
    // and topic help appears as a bare picture.
    if (auto box = Checkbox.lock()) box->GetGameObject()->SetActive(false);
    if (auto button = CloseButton.lock()) button->SetActive(false);
    if (auto button = NextButton.lock()) button->SetActive(false);
    ViewBehaviour::Awake();
}

// An empty _closeHandler means nothing is attached. The keys are released with the same handler
// they were given, so it must be cleared last.
void SceneHelperView::ClearCloseHandlers() {
    if (!_closeHandler) return;
    if (auto keys = KeyListener.lock())
        for (KeyCode key : HelpKeys) keys->RemoveListener(key, _closeHandler, KeyState::Down);
    if (auto trigger = EventTrigger.lock()) trigger->OnClickSignal.RemoveListener(_clickListener);
    _clickListener = 0;
    _closeHandler = {};
}

void SceneHelperView::Show(const Vec2& targetPosition, const std::shared_ptr<Texture2D>& texture, bool asTooltip,
                           bool hideByKeysAndClick, TutorialType tutorial) {
    TooltipMode = asTooltip;
    auto picture = TextureContainer.lock();
    if (picture) {
        picture->SetMainTexture(texture);
        // Size and scale are set before the placing below, so that the position is worked out for
        // the picture as it will appear. Without a texture the former size stays.
        if (texture) picture->SetSize(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    }
    if (auto adapter = ResolutionAdapter.lock()) adapter->UpdateScale();
    if (picture && GetGameObject())
        OverlayUiHelper::AdjustPosition(*picture, targetPosition, *GetGameObject(), RenderCamera::PixelPerfect);
    // Otherwise a second Show would leave the earlier handler in place and one click would close
    // twice.
    ClearCloseHandlers();
    _closeHandler = Callback([this, tutorial] { HandleClose(tutorial); });
    if (hideByKeysAndClick)
        if (auto keys = KeyListener.lock())
            for (KeyCode key : HelpKeys) keys->AddListener(key, _closeHandler, KeyState::Down, false);
    if (auto trigger = EventTrigger.lock()) {
        // The listener holds its own copy of the handler, so emptying _closeHandler can't leave it
        // calling nothing.
        _clickListener = trigger->OnClickSignal.AddListener([handler = _closeHandler] { handler(); });
        // A tooltip catches no clicks.
        if (asTooltip) trigger->GetGameObject()->SetActive(false);
    }
}

// The request isn't kept in Request, and the position comes from the caller. The first entry of
// the right kind wins; false tells the caller that nothing was shown.
bool SceneHelperView::Show(const Vec2& targetPosition, const SceneHelpRequest& helpRequest) {
    for (const auto& entry : HelpList) {
        if (entry.TargetType != helpRequest.ElementType) continue;
        Show(targetPosition, entry.HelpTexture, false, true, TutorialType::Uninitialized);
        return true;
    }
    Log::Error("No help sprite found for game element {0}", helpRequest.ElementType);
    return false;
}

void SceneHelperView::PlacePicture(Pivot pivot) {
    if (auto picture = TextureContainer.lock()) {
        picture->SetPivot(pivot);
        // Clears what an earlier placing left, so each Show starts from the same spot.
        picture->GetTransform().SetLocalPosition(Vec3(0));
    }
}

Vec2 SceneHelperView::AnchorOf(const std::weak_ptr<Widget>& element, Pivot targetPivot, const Vec2& fallback) const {
    auto widget = element.lock();
    // The element is held weakly and may be gone by now, or never have been given; the fallback
    // then stands in for its corner.
    if (!widget || !widget->GetGameObject()) return fallback;
    return OverlayUiHelper::WorldToScreenSpace(OverlayUiHelper::CornerByPoint(*widget, targetPivot), RenderCamera::Relative);
}

bool SceneHelperView::Show(const std::shared_ptr<UIHelpRequest>& helpRequest) {
    if (!helpRequest) return false;
    Request = helpRequest;
    for (const auto& entry : UIHelpList) {
        if (entry.TargetType != helpRequest->UIType) continue;
        PlacePicture(entry.Pivot);
        // Without an element the help appears at the last pointer position. An anchor of (400,
        // 300) with the offset (8, -8) gives the target (408, 292).
        const Vec2 anchor = AnchorOf(helpRequest->UIElement, entry.TargetPivot, UICamera::LastEventPosition());
        Show(anchor + entry.Offsset, entry.HelpTexture, helpRequest->AsTooltip, true, TutorialType::Uninitialized);
        return true;
    }
    Log::Error("No help sprite found for ui element {0}", helpRequest->UIType);
    return false;
}

bool SceneHelperView::Show(const std::shared_ptr<TutorialRequest>& tutorialRequest) {
    if (!tutorialRequest) return false;
    // Kept for UpdateFullscreenInternal, which shows it again, and for the mediator, which reads
    // the tutorial's type from it.
    Request = tutorialRequest;
    const TutorialAlias* entry = nullptr;
    for (const auto& candidate : TutorialsList)
        if (candidate.TutorialType == tutorialRequest->TutorialType) {
            entry = &candidate;
            break;
        }
    // Uninitialized stands for no tutorial, so the buttons of such an entry would send the plain
    // close instead of a tutorial signal.
    if (!entry || entry->TutorialType == TutorialType::Uninitialized) {
        Log::Error("No tutorial sprite found");
        return false;
    }
    if (!TextureContainer.lock()) return false;
    PlacePicture(entry->Pivot);
    // The place for a tutorial without an element: (960, 540) on a screen of 1920 by 1080.
    const Vec2 centre(static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2);
    const Vec2 anchor = AnchorOf(tutorialRequest->UIElement, entry->TargetPivot, centre);
    const TutorialType type = entry->TutorialType;

    if (auto box = Checkbox.lock()) {
        // Detached before the box is reset, so that SetValue(false) isn't reported as the player's
        // choice.
        box->OnChangeSignal.RemoveListener(_checkboxListener);
        _checkboxValue = false;
        box->SetValue(false);
        box->GetGameObject()->SetActive(entry->ShowCheckbox);
        _checkboxListener = box->OnChangeSignal.AddListener([this, type](bool value) {
            // Reports only real changes: a repeated value stops here.
            if (value == _checkboxValue) return;
            _checkboxValue = value;
            CheckboxSwitchSignal.Dispatch(type, value);
        });
        ApplyOffset(box.get(), entry->CheckboxOffset);
    }
    // The object named NextButton closes the window and the one named CloseButton goes on;
    // each is moved by the offset of its own name.
    WireButton(NextButton, _nextListener, entry->ShowCloseButton, [this, type] { HandleClose(type); });
    ApplyOffset(ButtonOf(NextButton).get(), entry->NextButtonOffset);
    WireButton(CloseButton, _closeListener, entry->ShowNextButton, [this, type] { HandleNext(type); });
    ApplyOffset(ButtonOf(CloseButton).get(), entry->CloseButtonOffset);
    // Offsets add to the current place. Without this flag, an offset of 10 would move a button
    // from 186 to 196 and, on the next Show, to 206.
    _offsetApplyed = true;

    // Keys and clicks use the plain close, which a tutorial window ignores.
    Show(anchor + entry->Offsset, entry->TutorialTexture, tutorialRequest->AsTooltip, entry->HideByKeysAndClick,
         TutorialType::Uninitialized);
    return true;
}

// The id is taken by reference, so the member holds the new listener and the next Show can remove
// it. A button that is switched off is wired all the same.
void SceneHelperView::WireButton(const std::weak_ptr<TextButton>& button, ListenerId& listener, bool active, Callback press) {
    auto text = button.lock();
    if (!text) return;
    text->SetActive(active);
    if (auto clickable = text->Button.lock()) {
        clickable->OnClickSignal.RemoveListener(listener);
        listener = clickable->OnClickSignal.AddListener([press] { press(); });
    }
}

void SceneHelperView::ApplyOffset(Widget* target, const Vec2& offset) {
    if (_offsetApplyed || !target) return;
    // Cuts toward zero to whole units: 3.7 becomes 3 and -3.7 becomes -3.
    const float x = std::trunc(offset.x), y = std::trunc(offset.y);
    // An anchored widget takes its place from its anchors, so those are shifted; moving its
    // transform would not last.
    if (target->AnchorTarget()) {
        target->OffsetAnchors(x, y);
    } else {
        auto& transform = target->GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + Vec3(x, y, 0));
    }
}

void SceneHelperView::UpdateFullscreenInternal() {
    // Element and topic help stay where they are, as only a tutorial request passes the cast.
    if (auto tutorial = std::dynamic_pointer_cast<TutorialRequest>(Request)) Show(tutorial);
}

// The value captured when the handler was attached picks the signal. Keys and clicks pass
// Uninitialized even in a tutorial window, so they send the plain close.
void SceneHelperView::HandleClose(TutorialType tutorial) {
    if (tutorial != TutorialType::Uninitialized)
        CloseTutorialSignal.Dispatch(tutorial);
    else
        CloseSignal.Dispatch();
}

void SceneHelperView::HandleNext(TutorialType tutorial) {
    if (tutorial != TutorialType::Uninitialized)
        SwitchTutorialSignal.Dispatch(tutorial, true);
    else
        CloseSignal.Dispatch();
}

void SceneHelperView::HandlePrev(TutorialType tutorial) {
    // Shares the signal of HandleNext; the false flag marks the step back.
    if (tutorial != TutorialType::Uninitialized)
        SwitchTutorialSignal.Dispatch(tutorial, false);
    else
        CloseSignal.Dispatch();
}

void SceneHelperView::OnDestroy() {
    ViewBehaviour::OnDestroy();  // the mediator lets go first
    // Whatever is still attached after the base class has finished is dropped here, so nothing
    // stays bound to a destroyed view.
    CloseSignal.RemoveAllListeners();
    CloseTutorialSignal.RemoveAllListeners();
    SwitchTutorialSignal.RemoveAllListeners();
    CheckboxSwitchSignal.RemoveAllListeners();
}

}  // namespace cv
