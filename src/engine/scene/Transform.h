#pragma once
// The pose of a scene object: local position, rotation and scale against its parent, and
// the world pose made from them. Euler angles follow the conventions of EngineMath.h.
//
// The world pose is kept, not recomputed on each read: a change of the local pose (or of the
// parent) recomputes this transform's world pose and its descendants' at once, and gives each
// of them a new change count. ChangeCount() therefore moves whenever the world pose may have
// moved, whether this transform or one of its parents changed, so the physics and render
// sync compare one number to find what moved, and its observers are told of each change, so a
// back end that keeps a list of what moved visits nothing that rests. Setting a value equal to
// the current one changes nothing and counts nothing.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class ITransformObserver;

class Transform final : public Component {
public:
    Transform() = default;

    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& v);
    const Quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& v);
    // All three at once, with one recomputation of the world pose.
    void SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale);

    Vec3 Position() const { return Vec3(_localToWorld[3]); }
    void SetPosition(const Vec3& world);
    const Quat& Rotation() const { return _rotation; }
    void SetRotation(const Quat& world);
    // World position and rotation at once, with one recomputation.
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // The world scale, as far as a scale can be read from a rotated hierarchy.
    const Vec3& LossyScale() const { return _lossyScale; }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    // The matrix from this object's space to world space.
    const Mat4& LocalToWorld() const { return _localToWorld; }
    Mat4 WorldToLocal() const { return glm::inverse(_localToWorld); }
    Vec3 TransformPoint(const Vec3& local) const { return Vec3(_localToWorld * glm::vec4(local, 1.0f)); }
    Vec3 InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * glm::vec4(world, 1.0f)); }
    // Directions are rotated only, neither scaled nor moved.
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    // Rotates about the given axes by Euler degrees in local space.
    void Rotate(const Vec3& degrees) { SetLocalRotation(_localRotation * EulerToQuat(degrees)); }
    // Turns the transform so that its forward points at the world point, its up near `up`.
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0)) {
        SetRotation(LookRotation(worldPoint - Position(), up));
    }

    // Moves on every change of the world pose, the parents' changes and re-parenting
    // included; never goes back. Two transforms' counts are not comparable.
    uint64_t ChangeCount() const { return _changeCount; }

    // Told of every change of the world pose from now on, until removed; not owned, and
    // removed before it goes. A transform has few (one per back end that follows it).
    void AddObserver(ITransformObserver* observer);
    void RemoveObserver(ITransformObserver* observer);

private:
    friend class GameObject;
    const Transform* ParentTransform() const;
    void Attached() override { Recompute(); }
    // Recomputes the world pose from the local one and the parent's, then the children's.
    void Recompute();
    void Recompute(uint64_t stamp);

    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    Mat4 _localToWorld{1.0f};
    Quat _rotation{1, 0, 0, 0};
    Vec3 _lossyScale{1, 1, 1};
    uint64_t _changeCount = 0;
    std::vector<ITransformObserver*> _observers;
};

}  // namespace cv
