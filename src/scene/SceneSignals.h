#pragma once
// The table scene's own typed signals, one line each: the start and stop of its parts, the
// events of one scene element, and the scene view's frame and focus relays.
#include <memory>

#include "platform/compose/Signal.h"

namespace cv {

class SceneElement;

class ActivateSignal : public Signal<> {};
class DeactivateSignal : public Signal<> {};
class SceneElementEvent : public Signal<std::shared_ptr<SceneElement>> {};
class ElementHoverSignal : public Signal<std::shared_ptr<SceneElement>> {};
// Seconds since the last frame, or the fixed step.
class UpdateSignal : public Signal<float> {};
class FocusChangedSignal : public Signal<bool> {};

}  // namespace cv
