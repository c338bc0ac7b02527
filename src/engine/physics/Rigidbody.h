#pragma once
// A rigid body: makes the solid colliders of its object and of its descendants (down to the
// next body) one compound body that the physics back end moves. A kinematic body moves only
// with its transform and pushes what it touches; a dynamic one falls under gravity, is
// pushed by contacts and writes its pose back to the transform after every physics step.
// The settings are kept here and passed to the back end as they change; velocity and sleep
// are the back end's, read back after every step.
#include <cstddef>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class IPhysicsBackend;

enum class CollisionDetectionMode : int32_t { Discrete = 0, Continuous = 1 };

// Axes on which the physics back end may not move or turn the body.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePosition = 1,
    FreezeRotation = 2,
    FreezeAll = 3,
};

class Rigidbody final : public Component {
public:
    Rigidbody() = default;

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    // Kilograms; values of 0 or less are refused.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Slowing of the linear and angular speed, per second: a drag d takes about the share
    // 1 - e^-d of the speed each second (0 keeps it).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool gravity);
    CollisionDetectionMode DetectionMode() const { return _detectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World velocity in units per second and angular velocity in radians per second;
    // setting either wakes the body.
    const Vec3& Velocity() const { return _velocity; }
    void SetVelocity(const Vec3& velocity);
    const Vec3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vec3& velocity);
    // A sleeping body is not simulated until something touches or wakes it; a kinematic one
    // never sleeps.
    bool IsSleeping() const { return _sleeping; }
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The back ends write what the simulation made of the body.
    friend class IPhysicsBackend;
    friend class Physics;
    void Changed();
    void MotionChanged();

    bool _isKinematic = false;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    CollisionDetectionMode _detectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vec3 _velocity{0, 0, 0};
    Vec3 _angularVelocity{0, 0, 0};
    bool _sleeping = false;
    // The body's place in the physics layer's list, while it takes part.
    size_t _physicsSlot = 0;
};

}  // namespace cv
