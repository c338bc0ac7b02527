/*
 * Plays a panel's appear tweens and attaches help and tooltip callbacks to its controls. The
 * subscribe helpers put the needed listener component on the control, and the unsubscribe helpers
 * take out the callback but leave the component. Destroying the panel drops the listeners of its
 * two help signals.
 */
#include "ui/framework/BasePanelView.h"

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/framework/UIKeyListener.h"

namespace cv {

void BasePanelView::SetVisible(bool isVisible) {
    _isVisible = isVisible;
    for (const auto& entry : AppearTween) {
        auto tween = entry.lock();
        // An empty entry is logged and skipped, so the remaining tweens still play.
        if (!tween) {
            Log::Error("Appear tween is empty");
            continue;
        }
        if (isVisible)
            tween->PlayForward();
        else
            tween->PlayReverse();
    }
}

namespace {
constexpr KeyCode HelpKeys[] = {KeyCode::Slash, KeyCode::Question};

// Reuses a component that is already there, so several subscriptions on one control share it.
template <class T>
std::shared_ptr<T> Ensure(GameObject& target) {
    auto found = target.GetComponent<T>();
    return found ? found : target.AddComponent<T>();
}
}  // namespace

void BasePanelView::SubscribeHelp(GameObject& target, const Callback& callback) {
    auto listener = Ensure<UIKeyListener>(target);
    for (KeyCode key : HelpKeys) listener->AddListener(key, callback, KeyState::Down, true);
}

// Pass the same callback as was subscribed; the key state has to match too, hence Down in both
// places.
void BasePanelView::UnsubscribeHelp(GameObject& target, const Callback& callback) {
    auto listener = target.GetComponent<UIKeyListener>();
    if (!listener) return;
    for (KeyCode key : HelpKeys) listener->RemoveListener(key, callback, KeyState::Down);
}

void BasePanelView::SubscribeTooltip(GameObject& target, const Callback& onShow, const Callback& onHide) {
    auto trigger = Ensure<UIBetterEventTrigger>(target);
    trigger->onTooltipShow.Add(onShow);
    // An empty onHide is never added, so the removal below skips it as well.
    if (onHide) trigger->onTooltipHide.Add(onHide);
}

void BasePanelView::UnsubscribeTooltip(GameObject& target, const Callback& onShow, const Callback& onHide) {
    auto trigger = target.GetComponent<UIBetterEventTrigger>();
    if (!trigger) return;
    trigger->onTooltipShow.Remove(onShow);
    if (onHide) trigger->onTooltipHide.Remove(onHide);
}

void BasePanelView::OnDestroy() {
    ViewBehaviour::OnDestroy();
    ShowHelpSignal.RemoveAllListeners();
    CloseHelpSignal.RemoveAllListeners();
}

}  // namespace cv
