/*
 * Defines the access points through which input events travel: senders dispatch on a signal and
 * listeners subscribe to the same one. Each accessor returns a reference, so both sides must reach
 * the same dispatcher object to meet.
 */
#pragma once
// The sixteen input signals of a dispatcher.
#include "core/input/InputSignals.h"

namespace cv {

class IInputDispatcher {
public:
    virtual ~IInputDispatcher() = default;
    virtual LongPressSignal& InputOnLongPress() = 0;
    virtual HoverInputSignal& InputOnHover() = 0;
    virtual PressInputSignal& InputOnPress() = 0;
    virtual SelectInputSignal& InputOnSelect() = 0;
    virtual ClickInputSignal& InputOnClick() = 0;
    virtual DoubleClickInputSignal& InputOnDoubleClick() = 0;
    virtual DragStartInputSignal& InputOnDragStart() = 0;
    virtual DragInputSignal& InputOnDrag() = 0;
    virtual DragOverInputSignal& InputOnDragOver() = 0;
    virtual DragOutInputSignal& InputOnDragOut() = 0;
    virtual DragEndInputSignal& InputOnDragEnd() = 0;
    virtual GenericDragSignal& GenericOnDrag() = 0;
    virtual GenericDragEndSignal& GenericOnDragEnd() = 0;
    virtual OnKeysDownSignal& OnKeysDown() = 0;
    // Both scroll signals share one type; InputManager sends the scaled offset on the first and
    // whole steps of 1 or -1 on the second.
    virtual OnMouseScrollSignal& OnMouseScroll() = 0;
    virtual OnMouseScrollSignal& OnMouseScrollDiscrete() = 0;
};

}  // namespace cv
