#pragma once
// Pointer notifications of an object's hit-target widget as signals that anyone may listen
// to: click, press (down or up) and hover (over or out).
#include "engine/input/IPointerHandler.h"
#include "engine/scene/Component.h"
#include "platform/compose/Signal.h"

namespace cv {

class EventTrigger final : public Component, public IPointerHandler {
public:
    EventTrigger() = default;

    Signal<> OnClickSignal;
    Signal<bool> OnPressSignal;
    Signal<bool> OnHoverSignal;

    void OnClick() override { OnClickSignal.Dispatch(); }
    void OnPress(bool isDown) override { OnPressSignal.Dispatch(isDown); }
    void OnHover(bool isOver) override { OnHoverSignal.Dispatch(isOver); }
};

}  // namespace cv
