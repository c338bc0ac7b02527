/*
 * Writes points between two fixed ends into a transform it holds weakly, so the tween does not
 * keep its target alive. Alive turns false once the target is released or destroyed.
 */
#include "scene/view/CustomTweenPosition.h"

#include "engine/scene/Transform.h"

namespace cv {

CustomTweenPosition::CustomTweenPosition(Transform& target, const Vec3& from, const Vec3& to)
    : _target(std::static_pointer_cast<Transform>(target.shared_from_this())), _from(from), _to(to) {}

void CustomTweenPosition::Apply(float t) {
    auto target = _target.lock();
    if (!target) return;
    const Vec3 current = target->LocalPosition();
    // From 2 to 10 at t = 0.25 gives 4; t is not clamped here.
    const Vec3 lerped = _to * t + (1 - t) * _from;
    target->SetLocalPosition({LerpX ? lerped.x : current.x, LerpY ? lerped.y : current.y, lerped.z});
}

bool CustomTweenPosition::Alive() const {
    auto target = _target.lock();
    return target && !target->IsDestroyed();
}

}  // namespace cv
