/*
 * Rolls the die by moving and turning its mesh container, while the element itself stays in place
 * and is only set upright. Launch chains four tween steps, ends them on the face rotation read
 * from the model, and calls SyncFace at completion. The running sequence is kept in _roll so that
 * a new launch or the destruction of the die can kill it.
 */
#include "scene/elements/SceneDice.h"

#include <string>

#include "base/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/EulerTweenProperty.h"
#include "engine/runtime/Tween.h"
#include "engine/runtime/TweenSequence.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "model/elements/Element.h"
#include "scene/elements/ElementView.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void SceneDice::Start() {
    // A diagnostic of the mesh colliders the die's template brought.
    GameObject& object = *GetGameObject();
    // Colliders are looked for on the grandchildren only, not on the die or its direct children.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = *object.GetChild(i);
        for (size_t j = 0; j < child.ChildCount(); ++j) {
            auto collider = child.GetChild(j)->GetComponent<MeshCollider>();
            if (!collider) continue;
            Log::Debug(std::string("Collider: is a mesh and convex is ") + TrueFalse(collider->Convex()) +
                       " | sharedMesh != null is " + TrueFalse(collider->SharedMesh() != nullptr));
        }
    }
}

float SceneDice::LiftUnit() const {
    const auto domain = DomainElement();
    const float scale = domain && domain->Manifest() ? domain->Manifest()->Scale : 0;
    // A scale of 1.5 gives 3; a missing manifest counts as scale 0 and gives 2.
    return scale <= 0.01f ? 2.0f : 2 * scale;
}

void SceneDice::Launch() {
    auto* view = View();
    Transform* container = view ? view->MeshContainer() : nullptr;
    if (!container) return;
    if (Faces().empty()) {
        Log::Warn("Dice {0} has no faces to roll to", Id());
        return;
    }
    // Upright at its yaw.
    const float yaw = TargetRotation().y;
    // Levelling the element first makes the container's local y point straight up during the
    // tumble.
    SyncAngles(0, yaw, 0);

    // The turns are added to the angles the mesh has now, so a roll starts without a jump from the
    // face shown.
    const Vec3 a = container->LocalEulerAngles();
    const float s = LiftUnit();
    using Kind = TransformTweenProperty::Kind;
    auto position = [&](float height) {
        return std::make_shared<TransformTweenProperty>(*container, Kind::LocalPosition, Vec3(0, height, 0));
    };
    auto turn = [&](const Vec3& angles) { return std::make_shared<EulerTweenProperty>(*container, true, angles); };
    TweenSequence chain;
    // With a unit of 2 the mesh goes to heights 7, 14, 7 and 0 in four steps of 0.2 seconds, 0.8
    // in all. Each Join runs its turn alongside the step just appended.
    chain.Append(StepDuration, position(3.5f * s)).Join(turn(a + Vec3(90, 90, 0)));
    chain.Append(StepDuration, position(7 * s)).Join(turn(a + Vec3(180, 180, 0)));
    chain.Append(StepDuration, position(3.5f * s)).Join(turn(a + Vec3(180, 270, 90)));
    chain.Append(StepDuration, position(0));
    if (const auto face = FaceRotation()) chain.Join(turn(*face));

    // Two sequences on one container would write the same position and angles, so the earlier roll
    // ends first.
    if (_roll) _roll->Kill();
    _roll = chain.Build();
    // The handle does not keep the die alive; if it is gone by the end of the roll, nothing is
    // done.
    _roll->AddOnCompleteHandler([self = Handle<SceneElement>(*this)](Tween&) {
        // The mesh lies exactly on the model's face even when a step was cut short.
        if (auto die = self.Lock()) die->SyncFace();
    });
    _roll->Play();
}

void SceneDice::OnDestroy() {
    // The sequence writes to the container, so it is stopped before the base class tears down.
    if (_roll) _roll->Kill();
    SceneElement::OnDestroy();
}

}  // namespace cv
