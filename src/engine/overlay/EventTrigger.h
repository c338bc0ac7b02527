#pragma once
// Pointer notifications of an object's hit-target widget as signals that anyone may listen
// to: click, double click, press (down or up), hover (over or out) and selection. While a trigger runs its
// listeners it is the toolkit's current trigger, so that kinds which take one trigger at a
// time (UIBetterEventTrigger, AdvancedEventTrigger) can tell that another one is running.
#include "engine/input/IPointerHandler.h"
#include "engine/overlay/ScopedCurrent.h"
#include "engine/scene/Component.h"
#include "platform/compose/Signal.h"

namespace cv {

class EventTrigger : public Component, public IPointerHandler {
public:
    EventTrigger() = default;

    Signal<> OnClickSignal;
    Signal<> OnDoubleClickSignal;
    Signal<bool> OnPressSignal;
    Signal<bool> OnHoverSignal;
    Signal<bool> OnSelectSignal;

    // The trigger running its listeners now, or null.
    static EventTrigger* Current() { return _current; }

    void OnClick() override { Run(OnClickSignal); }
    void OnDoubleClick() override { Run(OnDoubleClickSignal); }
    void OnPress(bool isDown) override { Run(OnPressSignal, isDown); }
    void OnHover(bool isOver) override { Run(OnHoverSignal, isOver); }
    void OnSelect(bool selected) override { Run(OnSelectSignal, selected); }

protected:
    // Runs `run` as the current trigger; a nested run keeps the outer one current after it.
    template <class F>
    void AsCurrent(F&& run) {
        ScopedCurrent<EventTrigger> current(_current, this);
        run();
    }

private:
    template <class S, class... A>
    void Run(S& signal, const A&... args) {
        AsCurrent([&] { signal.Dispatch(args...); });
    }

    static inline EventTrigger* _current = nullptr;
};

}  // namespace cv
