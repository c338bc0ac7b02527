/*
 * Keeps each transform's world pose in step with its local one. The setters drop changes that
 * change nothing, store the local values and call Recompute, which takes one new stamp and walks
 * down the hierarchy, parents before children. The world setters first convert their values into
 * the parent's space and then go through the local setters, so both kinds of change share one
 * path.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/ITransformObserver.h"

namespace cv {
namespace {
// One stamp per change, shared by every transform, so a count only grows; a change
// and everything it moves below take the same stamp.
uint64_t NextStamp() {
    // Counts up before returning, so the first stamp is 1 and differs from the 0 of a transform
    // that was never recomputed.
    static uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

const Transform* Transform::ParentTransform() const {
    auto* owner = GetGameObject();
    if (!owner || !owner->Parent()) return nullptr;
    return &owner->Parent()->GetTransform();
}

void Transform::Recompute() { Recompute(NextStamp()); }

// Reads the parent's stored world pose, so that must be current already; the recursion ensures it
// by finishing a parent before its children. The product applies scale first, then rotation, then
// translation.
void Transform::Recompute(uint64_t stamp) {
    Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.0f), _localScale);
    if (auto* parent = ParentTransform()) {
        _localToWorld = parent->_localToWorld * local;
        // Normalized so that rounding errors do not build up along a deep hierarchy.
        _rotation = glm::normalize(parent->_rotation * _localRotation);
        // Multiplied axis by axis without regard to rotation: a parent of (2, 1, 1) and a local
        // (3, 1, 1) give (6, 1, 1).
        _lossyScale = parent->_lossyScale * _localScale;
    } else {
        _localToWorld = local;
        _rotation = _localRotation;
        _lossyScale = _localScale;
    }
    _changeCount = stamp;
    // Observers run before the children are recomputed, so they see this transform's new pose but
    // the descendants' old ones. They must not add or remove observers here while the list is
    // being walked.
    for (ITransformObserver* observer : _observers) observer->TransformMoved(*this);
    // A destroyed object has no children and keeps its last pose.
    if (auto* owner = GetGameObject())
        for (const auto& child : owner->Children()) child->GetTransform().Recompute(stamp);
}

void Transform::AddObserver(ITransformObserver* observer) {
    // Null is ignored, and a second add of the same observer too, so one removal is enough.
    if (observer && std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
        _observers.push_back(observer);
}

void Transform::RemoveObserver(ITransformObserver* observer) { std::erase(_observers, observer); }

void Transform::SetLocalPosition(const Vec3& v) {
    if (v == _localPosition) return;
    _localPosition = v;
    Recompute();
}

void Transform::SetLocalRotation(const Quat& q) {
    // Normalized before the comparison, so a longer or shorter quaternion for the current rotation
    // is not taken for a change.
    Quat normalized = glm::normalize(q);
    if (normalized == _localRotation) return;
    _localRotation = normalized;
    Recompute();
}

void Transform::SetLocalScale(const Vec3& v) {
    if (v == _localScale) return;
    _localScale = v;
    Recompute();
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Quat normalized = glm::normalize(rotation);
    if (position == _localPosition && normalized == _localRotation && scale == _localScale) return;
    _localPosition = position;
    _localRotation = normalized;
    _localScale = scale;
    Recompute();
}

void Transform::SetPosition(const Vec3& world) {
    if (auto* parent = ParentTransform()) SetLocalPosition(parent->InverseTransformPoint(world));
    else SetLocalPosition(world);
}

void Transform::SetRotation(const Quat& world) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one, in that order.
    if (auto* parent = ParentTransform()) SetLocalRotation(glm::inverse(parent->_rotation) * world);
    else SetLocalRotation(world);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    auto* parent = ParentTransform();
    // Both values are worked out from the parent before anything is stored; the local scale is
    // passed on unchanged.
    Vec3 localPosition = parent ? parent->InverseTransformPoint(position) : position;
    Quat localRotation = parent ? glm::inverse(parent->_rotation) * rotation : rotation;
    SetLocalPose(localPosition, localRotation, _localScale);
}

}  // namespace cv
