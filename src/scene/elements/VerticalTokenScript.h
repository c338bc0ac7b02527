#pragma once
// Stands a vertical token (a standee) up while the table camera looks at the table from below
// 55 degrees, turned to face the camera's place on the ground, and lays it flat showing its
// picture from 55 degrees up. Upright, the flat base is drawn plain white (one material shared
// by every token), so the picture shows only on the standee. On the view's upright mesh
// object; checks the camera every frame. Main thread only.
#include <memory>

#include "engine/render/Material.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Handle.h"

namespace cv {

class Camera;
class GameObject;
class ISceneCamera;
class MeshRenderer;
class SceneElement;

class VerticalTokenScript final : public Behaviour {
public:
    static constexpr float VerticalAngleLimit = 55;

    void Init(Camera* worldCamera, ISceneCamera* sceneCamera, GameObject* basement);
    // Stands the token up or lays it down as the camera's angle asks; on `init` it sets the
    // look even when it did not change. Whether it stands.
    bool UpdateMode(bool init);
    // Turns the standee to face the camera's place on the ground; only its yaw changes.
    void UpdateAngle();
    // The plain base material again (undoing a hover or highlight tint while upright).
    void ResetMaterial();
    bool IsVertical() const { return _isVertical; }

    // The token it belongs to; null when missing or destroyed.
    SceneElement* Element() const;
    void SetElement(SceneElement& element);

protected:
    void Update() override;
    void OnDestroy() override { _camera = nullptr; }

private:
    Handle<Camera> _camera;
    ISceneCamera* _sceneCamera = nullptr;
    bool _isVertical = false;
    bool _hasCamera = false;
    Handle<GameObject> _mesh;
    Handle<GameObject> _basement;
    Handle<MeshRenderer> _basementRenderer;
    std::shared_ptr<Material> _sharedMaterial;
    std::shared_ptr<Material> _defaultMaterial;
    Handle<SceneElement> _element;
};

}  // namespace cv
