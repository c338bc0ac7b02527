#pragma once
// The pose of a scene object: local position, rotation and scale against its parent, and
// the world pose made from them. Euler angles follow the conventions of EngineMath.h.
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Transform final : public Component {
public:
    Transform() = default;

    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& v) { _localPosition = v; }
    const Quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q) { _localRotation = glm::normalize(q); }
    Vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { _localRotation = EulerToQuat(degrees); }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& v) { _localScale = v; }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // The world scale, as far as a scale can be read from a rotated hierarchy.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    // The matrix from this object's space to world space.
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Directions are rotated only, neither scaled nor moved.
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    // Rotates about the given axes by Euler degrees in local space.
    void Rotate(const Vec3& degrees) { SetLocalRotation(_localRotation * EulerToQuat(degrees)); }

private:
    const Transform* ParentTransform() const;

    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
};

}  // namespace cv
