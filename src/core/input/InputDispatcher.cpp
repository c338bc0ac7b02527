/*
 * Disconnects the listeners on destruction through the common SignalBase type; a signal added to
 * the class must be added to this list too.
 */
#include "core/input/InputDispatcher.h"

namespace cv {

void InputDispatcher::OnDestroy() {
    for (SignalBase* signal : std::initializer_list<SignalBase*>{
             &_longPress, &_hover, &_press, &_select, &_click, &_doubleClick, &_dragStart, &_drag, &_dragOver,
             &_dragOut, &_dragEnd, &_genericDrag, &_genericDragEnd, &_keysDown, &_scroll, &_scrollDiscrete})
        signal->RemoveAllListeners();
}

}  // namespace cv
