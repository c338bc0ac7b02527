#pragma once
// The one view of the 3D table as the controllers reach it: its frame, fixed-step and focus
// relays, the surface's registration, and the placing of element and cursor objects under the
// scene root. Its sixteen input signals come with the view's IInputDispatcher face (cast the
// view to it).
#include <memory>

#include "engine/scene/EngineMath.h"
#include "scene/SceneSignals.h"

namespace cv {

class GameObject;
class SceneSurface;

class ISceneView {
public:
    virtual ~ISceneView() = default;
    virtual UpdateSignal& OnUpdate() = 0;
    virtual UpdateSignal& OnFixedUpdate() = 0;
    virtual FocusChangedSignal& OnFocusChanged() = 0;
    // Makes the view the dispatcher of the surface's receiver.
    virtual void RegisterSceneSurface(SceneSurface& surface) = 0;
    // Puts the object under the scene root at the local pose (Euler degrees) and sets the
    // layer of the object itself, not of its children, to "Scene".
    virtual void AddElement(GameObject& object, const Vec3& position, const Vec3& rotation) = 0;
    // The same, keeping the object's local pose.
    virtual void AddElement(GameObject& object) = 0;
    virtual void RemoveElement(GameObject& object) = 0;
    virtual void AddNetworkCursor(GameObject& object, const Vec3& position, const Vec3& rotation) = 0;
    virtual void RemoveNetworkCursor(GameObject& object) = 0;
};

}  // namespace cv
