/*
 * Stores the signals behind IInputDispatcher as plain members of a component, so their lifetime is
 * the component's own. Accessors only expose them; the sending is done by whoever holds the
 * dispatcher, as InputManager does for scrolling, key presses and generic drags. OnDestroy then
 * cuts the listeners off.
 */
#pragma once
// A component that owns the sixteen input signals. Its signals drop every listener when the
// component is destroyed. The scene view is an InputDispatcher of its own.
#include "core/input/IInputDispatcher.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

class InputDispatcher : public Behaviour, public IInputDispatcher {
public:
    InputDispatcher() = default;

    // This and the following accessors return references to members, so a caller must not keep one
    // beyond the component's life. Listeners are removed through the same accessor they were added
    // with.
    LongPressSignal& InputOnLongPress() override { return _longPress; }
    HoverInputSignal& InputOnHover() override { return _hover; }
    PressInputSignal& InputOnPress() override { return _press; }
    SelectInputSignal& InputOnSelect() override { return _select; }
    ClickInputSignal& InputOnClick() override { return _click; }
    DoubleClickInputSignal& InputOnDoubleClick() override { return _doubleClick; }
    DragStartInputSignal& InputOnDragStart() override { return _dragStart; }
    DragInputSignal& InputOnDrag() override { return _drag; }
    DragOverInputSignal& InputOnDragOver() override { return _dragOver; }
    DragOutInputSignal& InputOnDragOut() override { return _dragOut; }
    DragEndInputSignal& InputOnDragEnd() override { return _dragEnd; }
    GenericDragSignal& GenericOnDrag() override { return _genericDrag; }
    GenericDragEndSignal& GenericOnDragEnd() override { return _genericDragEnd; }
    OnKeysDownSignal& OnKeysDown() override { return _keysDown; }
    OnMouseScrollSignal& OnMouseScroll() override { return _scroll; }
    OnMouseScrollSignal& OnMouseScrollDiscrete() override { return _scrollDiscrete; }

protected:
    // A derived class that overrides this has to call it as well, or its listeners stay attached
    // after the component is destroyed.
    void OnDestroy() override;

private:
    LongPressSignal _longPress;
    HoverInputSignal _hover;
    PressInputSignal _press;
    SelectInputSignal _select;
    ClickInputSignal _click;
    DoubleClickInputSignal _doubleClick;
    DragStartInputSignal _dragStart;
    DragInputSignal _drag;
    DragOverInputSignal _dragOver;
    DragOutInputSignal _dragOut;
    DragEndInputSignal _dragEnd;
    GenericDragSignal _genericDrag;
    GenericDragEndSignal _genericDragEnd;
    OnKeysDownSignal _keysDown;
    // Same type as the next member, so swapping the two in the accessors would still compile while
    // sending raw offsets to listeners that expect whole steps.
    OnMouseScrollSignal _scroll;
    OnMouseScrollSignal _scrollDiscrete;
};

}  // namespace cv
