/*
 * Switches a token between standing and flat by the scene camera's angle. Init gathers the objects
 * and both base materials, then forces the first look; after that Update checks the mode every
 * frame and turns the standee while it stands. Both the mode switch and a colour reset put the
 * plain material on through ResetMaterial.
 */
#include "scene/elements/VerticalTokenScript.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/ISceneCamera.h"
#include "scene/elements/SceneElement.h"

namespace cv {
namespace {

// The plain white base of upright tokens: one for all of them, made from the first token's
// base material and kept while any token holds it.
std::weak_ptr<Material>& SharedDefaultMaterial() {
    static std::weak_ptr<Material> material;
    return material;
}

}  // namespace

SceneElement* VerticalTokenScript::Element() const { return _element.Get(); }

void VerticalTokenScript::SetElement(SceneElement& element) { _element = Handle<SceneElement>(element); }

void VerticalTokenScript::Init(Camera* worldCamera, ISceneCamera* sceneCamera, GameObject* basement) {
    _camera = worldCamera ? Handle<Camera>(*worldCamera) : nullptr;
    _hasCamera = worldCamera != nullptr;
    // Held as a plain pointer, unlike the handles around it, so the scene camera must outlive this
    // script's updates.
    _sceneCamera = sceneCamera;
    _basement = basement ? Handle<GameObject>(*basement) : nullptr;
    GameObject& object = *GetGameObject();
    _mesh = object.ChildCount() > 0 ? Handle<GameObject>(*object.GetChild(0)) : nullptr;
    auto renderer = basement ? basement->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    _basementRenderer = renderer;
    // Read before UpdateMode below, which may put the plain material on this renderer; afterwards
    // the picture's material could not be had from it.
    _sharedMaterial = renderer ? renderer->GetMaterial() : nullptr;
    _defaultMaterial = SharedDefaultMaterial().lock();
    if (!_defaultMaterial && _sharedMaterial) {
        // Works on a copy, so whitening it and dropping the texture leave the picture's material
        // as it was.
        _defaultMaterial = std::make_shared<Material>(*_sharedMaterial);
        _defaultMaterial->SetColor(Vec4(1));
        _defaultMaterial->SetMainTexture(nullptr);
        SharedDefaultMaterial() = _defaultMaterial;
    }
    UpdateMode(true);
    UpdateAngle();
}

bool VerticalTokenScript::UpdateMode(bool init) {
    // An angle of 54.9 stands the token up and 55 lays it flat, as does a missing scene camera.
    _isVertical = _sceneCamera && _sceneCamera->Angle() < VerticalAngleLimit;
    GameObject* mesh = _mesh.Get();
    // The mesh's active flag serves as the memory of the last mode. Without a mesh there is no
    // such memory, and the material is set on every call.
    if (!init && mesh && mesh->ActiveSelf() == _isVertical) return _isVertical;
    if (mesh) mesh->SetActive(_isVertical);
    if (_isVertical) ResetMaterial();
    else if (auto* renderer = _basementRenderer.Get(); renderer && _sharedMaterial) renderer->SetMaterial(_sharedMaterial);
    return _isVertical;
}

void VerticalTokenScript::ResetMaterial() {
    // Shared, so the next tint makes a copy of its own and leaves the plain material alone.
    if (auto* renderer = _basementRenderer.Get(); renderer && _defaultMaterial)
        renderer->SetSharedMaterial(_defaultMaterial);
}

void VerticalTokenScript::UpdateAngle() {
    const Camera* camera = _camera.Get();
    if (!camera) return;
    Transform& transform = GetTransform();
    const Vec3 eye = camera->GetTransform().Position();
    transform.LookAt(Vec3(eye.x, 0, eye.z));
    // LookAt may also tilt the mesh, as its target lies at height 0; keeping just the yaw leaves
    // the standee straight on its base.
    transform.SetLocalEulerAngles(Vec3(0, transform.LocalEulerAngles().y, 0));
}

void VerticalTokenScript::Update() {
    UpdateMode(false);
    if (_isVertical && _hasCamera) UpdateAngle();
}

}  // namespace cv
