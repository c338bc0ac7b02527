/*
 * Holds a body's settings and motion state and passes accepted changes to the current back end.
 * Settings go through Changed, velocity and sleep through MotionChanged. Both stay silent while
 * the body is disabled; the fields keep the values, and enabling registers the body with them.
 * Results of a simulation come back through SetSimulated.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/Physics.h"

namespace cv {

void IPhysicsBackend::SetSimulated(Rigidbody& body, const Vec3& velocity, const Vec3& angularVelocity, bool sleeping) {
    // Written straight to the fields: the public setters would wake the body and report the step's
    // own result as a new change.
    body._velocity = velocity;
    body._angularVelocity = angularVelocity;
    body._sleeping = sleeping;
}

void Rigidbody::Changed() {
    if (IsActiveAndEnabled()) Physics::Backend().Changed(*this);
}

void Rigidbody::MotionChanged() {
    if (IsActiveAndEnabled()) Physics::Backend().MotionChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // Sleep refuses kinematic bodies, so one that was asleep is woken as it switches.
    if (kinematic) _sleeping = false;
    Changed();
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN is refused along with zero and negative values; the
    // old mass stays.
    if (!(mass > 0) || mass == _mass) return;
    _mass = mass;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0) || drag == _drag) return;
    _drag = drag;
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0) || drag == _angularDrag) return;
    _angularDrag = drag;
    Changed();
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (gravity == _useGravity) return;
    _useGravity = gravity;
    Changed();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (mode == _detectionMode) return;
    _detectionMode = mode;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == _constraints) return;
    _constraints = constraints;
    Changed();
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    // No test for equality, unlike the settings: setting the same velocity again still wakes the
    // body.
    _velocity = velocity;
    _sleeping = false;
    MotionChanged();
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    _angularVelocity = velocity;
    _sleeping = false;
    MotionChanged();
}

void Rigidbody::WakeUp() {
    // Also when awake: it starts the count towards sleep again.
    _sleeping = false;
    MotionChanged();
}

void Rigidbody::Sleep() {
    if (_isKinematic || _sleeping) return;
    _sleeping = true;
    // Cleared before MotionChanged, so the back end sees a resting body when it is told.
    _velocity = Vec3(0);
    _angularVelocity = Vec3(0);
    MotionChanged();
}

void Rigidbody::OnEnable() { Physics::Register(*this); }

// Physics lists raw pointers, so the body must leave them before it is destroyed.
void Rigidbody::OnDisable() { Physics::Unregister(*this); }

}  // namespace cv
