#pragma once
// An event trigger that also takes the drags and tooltips of its object, as callback lists,
// and its wheel turns, as a signal. Drag and tooltip notifications keep the toolkit's rule of
// one trigger at a time: while another trigger runs its callbacks they are ignored. The
// wheel signal has no such rule.
#include "engine/overlay/CallbackList.h"
#include "engine/overlay/EventTrigger.h"
#include "platform/compose/Signal.h"

namespace cv {

class UIBetterEventTrigger final : public EventTrigger {
public:
    UIBetterEventTrigger() = default;

    CallbackList onDragStart;
    CallbackList onDrag;
    CallbackList onDragEnd;
    CallbackList onTooltipShow;
    CallbackList onTooltipHide;
    Signal<float> OnMouseScrollSignal;

    void OnDragStart() override { RunAlone(onDragStart); }
    // The delta is not passed on.
    void OnDrag(const Vec2&) override { RunAlone(onDrag); }
    void OnDragEnd() override { RunAlone(onDragEnd); }
    void OnTooltip(bool show) override { RunAlone(show ? onTooltipShow : onTooltipHide); }
    void OnScroll(float delta) override { OnMouseScrollSignal.Dispatch(delta); }

private:
    void RunAlone(CallbackList& callbacks) {
        if (Current()) return;
        AsCurrent([&] { callbacks.Execute(); });
    }
};

}  // namespace cv
