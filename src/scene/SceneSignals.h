#pragma once
// The typed signals of the table scene: one line each, no behaviour of their own. The
// classes they carry are only declared here.
#include <memory>

#include "platform/compose/Signal.h"

namespace cv {

class Counter;
class ISceneCameraView;
class ISceneView;
class SceneElement;
class Texture2D;

// An element's scene object was added to or removed from the scene, or moved.
class SceneElementEvent : public Signal<std::shared_ptr<SceneElement>> {};
// The scene's creation queue has run dry: every element it held has its object or failed.
class ElementsQueueCompleteSignal : public Signal<> {};
// Dresses the room around the table in the pictures of the model's skybox element.
class UpdateSkyboxSignal : public Signal<> {};
// A screenshot of the table is ready; the same texture is written again by the next one.
class ScreenshotReadySignal : public Signal<std::shared_ptr<Texture2D>> {};
// The scene build made the camera rig and the scene view.
class SceneCameraCreatedSignal : public Signal<std::shared_ptr<ISceneCameraView>> {};
class SceneViewCreatedSignal : public Signal<std::shared_ptr<ISceneView>> {};
// A part of the scene was switched on or off.
class ActivateSignal : public Signal<> {};
class DeactivateSignal : public Signal<> {};
// The element under the pointer starts or stops being hovered.
class ElementHoverSignal : public Signal<std::shared_ptr<SceneElement>> {};
// The scene view's focus relay.
class FocusChangedSignal : public Signal<bool> {};
// Declared for the scene's set of signals; nothing dispatches or handles them.
class ActivateSceneSignal : public Signal<> {};
class UpdateTableSignal : public Signal<> {};
// A counter's scene object shows the model's new value.
class CounterValueChangedSignal : public Signal<std::shared_ptr<Counter>> {};
// The scene view's frame and fixed-step relay: seconds since the last frame (or the step).
class UpdateSignal : public Signal<float> {};

}  // namespace cv
