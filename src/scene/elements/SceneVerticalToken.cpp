/*
 * Adds an upright mode to a scene element. InitElement puts a VerticalTokenScript on the view's
 * upright mesh, and colour resets and flips then depend on whether that script reports the token
 * as standing. A view without an upright mesh gets no script, so its token takes the base's paths.
 */
#include "scene/elements/SceneVerticalToken.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/VerticalTokenScript.h"

namespace cv {
namespace {

std::string Text(const Vec3& v) { return Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z); }

}  // namespace

bool SceneVerticalToken::InitElement(std::shared_ptr<Element> element, IGameScene* scene) {
    if (!SceneElement::InitElement(std::move(element), scene)) return false;
    auto* view = View();
    Transform* upright = view ? view->VerticalMesh() : nullptr;
    if (!upright) return true;
    GameObject& object = *upright->GetGameObject();
    auto script = object.AddComponent<VerticalTokenScript>();
    _verticalToken = script;
    script->SetElement(*this);
    auto* util = scene ? scene->Util() : nullptr;
    Transform* container = view->MeshContainer();
    script->Init(util ? util->GetCamera() : nullptr, scene ? scene->Camera() : nullptr,
                 container ? container->GetGameObject() : nullptr);
    // The script yaws the upright object towards the camera, while the face turn goes on its first
    // child, so neither rotation overwrites the other.
    _innerMesh = object.ChildCount() > 0 ? Handle<Transform>(object.GetChild(0)->GetTransform()) : nullptr;
    SyncVertical();
    return true;
}

bool SceneVerticalToken::IsVertical() const {
    const auto* script = Script();
    return script && script->IsVertical();
}

std::optional<Vec3> SceneVerticalToken::VerticalFace() const {
    const uint8_t face = BottomFace();
    // Face 0 gives no turn and face 1 a yaw of -180; from 2 up there is no entry and the standee
    // keeps its rotation.
    if (face >= _verticalFaces.size()) return std::nullopt;
    return _verticalFaces[face];
}

void SceneVerticalToken::SyncVertical() {
    Transform* inner = _innerMesh.Get();
    const auto face = VerticalFace();
    if (inner && face) inner->SetLocalEulerAngles(*face);
}

void SceneVerticalToken::ResetColor() {
    // Upright, the base is plain: a tint is undone without bringing the picture back.
    if (auto* script = Script(); script && script->IsVertical()) script->ResetMaterial();
    else SceneElement::ResetColor();
}

void SceneVerticalToken::Flip(bool initiated) {
    if (!IsVertical()) {
        SceneElement::Flip(initiated);
        // Runs after the base's flip because it reads the bottom face, and readies the standee for
        // when the token next stands up.
        SyncVertical();
        return;
    }
    SyncFace();
    Transform* inner = _innerMesh.Get();
    const auto face = VerticalFace();
    if (!inner || !face) return;
    Log::Debug("Vertical mesh rotation: " + Text(inner->LocalEulerAngles()));
    Log::Debug("Vertical mesh target rotation: " + Text(*face));
    // A turn still running would drive the same rotation as the new one.
    if (_verticalFlip) _verticalFlip->Kill();
    _verticalFlip = Tween::Create(VerticalFlipDuration);
    _verticalFlip->Add(std::make_shared<TransformTweenProperty>(*inner, TransformTweenProperty::Kind::LocalRotation,
                                                                EulerToQuat(*face)));
    _verticalFlip->Play();
}

void SceneVerticalToken::OnDestroy() {
    // The tween works on this token's inner mesh, so it is stopped before the base's own cleanup.
    if (_verticalFlip) _verticalFlip->Kill();
    SceneElement::OnDestroy();
}

}  // namespace cv
