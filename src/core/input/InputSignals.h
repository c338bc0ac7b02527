#pragma once
// The typed input signals of the input dispatchers, one line each.
#include <memory>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class GameObject;
class InputReciever;

using InputRecieverRef = std::shared_ptr<InputReciever>;

class LongPressSignal : public Signal<InputRecieverRef> {};
// Receiver, is over.
class HoverInputSignal : public Signal<InputRecieverRef, bool> {};
// Receiver, is down.
class PressInputSignal : public Signal<InputRecieverRef, bool> {};
// Receiver, selected.
class SelectInputSignal : public Signal<InputRecieverRef, bool> {};
class ClickInputSignal : public Signal<InputRecieverRef> {};
class DoubleClickInputSignal : public Signal<InputRecieverRef> {};
// Receiver, where the press that began the drag went down (screen pixels).
class DragStartInputSignal : public Signal<InputRecieverRef, Vec2> {};
// Receiver, the pointer's movement since the last drag signal (screen pixels).
class DragInputSignal : public Signal<InputRecieverRef, Vec2> {};
// Receiver under the pointer, the dragged object.
class DragOverInputSignal : public Signal<InputRecieverRef, std::shared_ptr<GameObject>> {};
class DragOutInputSignal : public Signal<InputRecieverRef, std::shared_ptr<GameObject>> {};
class DragEndInputSignal : public Signal<InputRecieverRef> {};
// The pointer's movement during a drag anywhere.
class GenericDragSignal : public Signal<Vec2> {};
class GenericDragEndSignal : public Signal<> {};
class OnKeysDownSignal : public Signal<std::vector<KeyCode>> {};
// A wheel offset, or a discrete step of +1 or -1.
class OnMouseScrollSignal : public Signal<float> {};
class MouseLockTimeoutSignal : public Signal<> {};

}  // namespace cv
