#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace cv {

const Transform* Transform::ParentTransform() const {
    auto* owner = GetGameObject();
    if (!owner || !owner->Parent()) return nullptr;
    return &owner->Parent()->GetTransform();
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.0f), _localScale);
    if (auto* parent = ParentTransform()) return parent->LocalToWorld() * local;
    return local;
}

Vec3 Transform::Position() const {
    if (auto* parent = ParentTransform()) return parent->TransformPoint(_localPosition);
    return _localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    if (auto* parent = ParentTransform()) _localPosition = parent->InverseTransformPoint(world);
    else _localPosition = world;
}

Quat Transform::Rotation() const {
    if (auto* parent = ParentTransform()) return glm::normalize(parent->Rotation() * _localRotation);
    return _localRotation;
}

void Transform::SetRotation(const Quat& world) {
    if (auto* parent = ParentTransform()) _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * world);
    else _localRotation = glm::normalize(world);
}

Vec3 Transform::LossyScale() const {
    if (auto* parent = ParentTransform()) return parent->LossyScale() * _localScale;
    return _localScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * glm::vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * glm::vec4(world, 1.0f)); }

}  // namespace cv
