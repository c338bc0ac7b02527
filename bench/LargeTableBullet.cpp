/*
 * Mirrors the physics layer's colliders into a bare Bullet world and offers calls to displace,
 * re-sleep and ray cast what was built. The constructor runs in two passes: the first gives
 * triggers and bodiless colliders objects of their own and groups solid parts by rigid body, the
 * second turns each group into one compound body. Both passes turn matrices into poses and then
 * shapes, and leave their results in the owning vectors and in a map from scene body to mirrored
 * objects. Lift works from the poses in that map and records what it woke, which Rest then puts to
 * sleep.
 */
#include "LargeTableBullet.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv::bench {
namespace {

// Scale is kept apart because a btTransform holds only rotation and translation; Shape bakes it
// into the geometry instead.
struct Pose {
    Vec3 Position, Scale;
    Quat Rotation;
};

// Scale is the length of each basis column, and dividing it out leaves the rotation axes: a column
// (0, 0, -2) gives scale 2 and axis (0, 0, -1). No column may have zero length, since each is
// divided by its own.
Pose Decompose(const Mat4& m) {
    Pose pose;
    pose.Position = Vec3(m[3]);
    pose.Scale = {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
    glm::mat3 rotation(Vec3(m[0]) / pose.Scale.x, Vec3(m[1]) / pose.Scale.y, Vec3(m[2]) / pose.Scale.z);
    pose.Rotation = glm::quat_cast(rotation);
    return pose;
}

btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                       btVector3(position.x, position.y, position.z));
}

// The collider's shape at its scale, as the back end makes it (a box, or the hull of a convex
// mesh with the back end's margin), placed within `pose`; null for any other shape.
std::unique_ptr<btCollisionShape> Shape(const Collider& collider, const Pose& pose, btTransform& placed) {
    placed = ToBt(pose.Position, pose.Rotation);
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // Bullet takes half extents: a size of 6 at scale -1 becomes 3. The floor keeps a flat box
        // from having no thickness.
        const Vec3 half = glm::max(glm::abs(box->Size() * pose.Scale) * 0.5f, Vec3(1e-5f));
        // A btBoxShape is centred on its own origin, so the collider's centre, scaled and then
        // rotated, moves into the placement.
        placed = ToBt(pose.Position + pose.Rotation * (box->Center() * pose.Scale), pose.Rotation);
        return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    }
    auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    if (!mesh || !mesh->Convex() || !mesh->HasShape()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : mesh->SharedMesh()->Vertices()) {
        const Vec3 scaled = v * pose.Scale;
        // False puts off the bounding box update, which recalcLocalAabb does once after the last
        // point.
        hull->addPoint(btVector3(scaled.x, scaled.y, scaled.z), false);
    }
    hull->recalcLocalAabb();
    btVector3 lo, hi;
    hull->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    hull->setMargin(std::clamp(0.05f * std::min({size.x(), size.y(), size.z()}), 1e-4f, 0.004f));
    return hull;
}

}  // namespace

LargeTableBullet::LargeTableBullet() {
    _world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the boxes of active objects only, which is why Lift updates those it
    // moves itself.
    _world.setForceUpdateAllAabbs(false);
    std::map<Rigidbody*, std::vector<const Collider*>> parts;
    std::map<const Rigidbody*, std::vector<std::pair<btCollisionObject*, btTransform>>> followers;
    for (Collider* collider : Physics::Colliders()) {
        // The back end has nothing to simulate for it either.
        if (!collider->HasShape()) {
            ++_shapeless;
            continue;
        }
        Rigidbody* owner = collider->AttachedRigidbody();
        // A trigger goes on below even when it has an owner, as the no-contact flag applies to a
        // whole object and not to one child of a compound.
        if (owner && !collider->IsTrigger()) {
            parts[owner].push_back(collider);
            continue;
        }
        // Standalone: following its transform, pushed by nothing, asleep until moved.
        btTransform placed;
        auto shape = Shape(*collider, Decompose(collider->GetTransform().LocalToWorld()), placed);
        if (!shape) {
            ++_skipped;
            continue;
        }
        // Bullet keeps raw pointers to shapes. The vector may grow, but the shape each unique_ptr
        // owns stays at its address.
        _shapes.push_back(std::move(shape));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(_shapes.back().get());
        object->setWorldTransform(placed);
        int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(object->getCollisionFlags() | flags);
        object->setActivationState(ISLAND_SLEEPING);
        _world.addCollisionObject(object.get());
        if (owner) followers[owner].push_back({object.get(), placed});
        _bodies.push_back(std::move(object));
    }
    // Moved before the second pass, which puts each rigid body ahead of its triggers. An owner
    // with triggers alone keeps an entry without a rigid body.
    _mirrors = std::move(followers);
    for (const auto& [body, solids] : parts) {
        // Children of a compound are placed in the body's space, so each part's world matrix goes
        // through this inverse.
        const Mat4 toBody = glm::inverse(body->GetTransform().LocalToWorld());
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (const Collider* part : solids) {
            btTransform placed;
            auto shape = Shape(*part, Decompose(toBody * part->GetTransform().LocalToWorld()), placed);
            if (!shape) {
                ++_skipped;
                continue;
            }
            compound->addChildShape(placed, shape.get());
            _shapes.push_back(std::move(shape));
        }
        if (compound->getNumChildShapes() == 0) continue;
        // Mass 0 tells Bullet that forces don't move the body; its inertia then stays zero.
        const float mass = body->IsKinematic() ? 0.0f : body->Mass();
        btVector3 inertia(0, 0, 0);
        if (mass > 0) compound->calculateLocalInertia(mass, inertia);
        const Pose pose = Decompose(body->GetTransform().LocalToWorld());
        _motions.push_back(std::make_unique<btDefaultMotionState>(ToBt(pose.Position, pose.Rotation)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, _motions.back().get(), compound.get(), inertia);
        info.m_friction = 0.6f;
        info.m_linearSleepingThreshold = 0.2f;
        info.m_angularSleepingThreshold = 0.2f;
        auto rigid = std::make_unique<btRigidBody>(info);
        // Set before the body is added, because addRigidBody picks the collision group and mask
        // from these flags.
        if (body->IsKinematic())
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        _world.addRigidBody(rigid.get());
        auto& mirror = _mirrors[body];
        mirror.insert(mirror.begin(), {rigid.get(), rigid->getWorldTransform()});
        _shapes.push_back(std::move(compound));
        _bodies.push_back(std::move(rigid));
    }
}

// Members are destroyed in reverse order, so the bodies would go while the world still pointed to
// them.
LargeTableBullet::~LargeTableBullet() {
    for (auto& body : _bodies) _world.removeCollisionObject(body.get());
}

// The offset counts from the built pose, not the current one: two calls with y = 1 leave the body
// 1 up, not 2. An entry whose first object is no rigid body is refused.
bool LargeTableBullet::Lift(const Rigidbody& body, const btVector3& offset) {
    auto it = _mirrors.find(&body);
    if (it == _mirrors.end() || it->second.empty() || !btRigidBody::upcast(it->second.front().first)) return false;
    for (auto& [object, built] : it->second) {
        btTransform pose = built;
        pose.getOrigin() += offset;
        // A kinematic body takes its pose from its motion state on each step.
        if (auto* rigid = btRigidBody::upcast(object); rigid && rigid->getMotionState())
            rigid->getMotionState()->setWorldTransform(pose);
        object->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between this pose and the new
        // one; setting both alike keeps the jump from counting as motion.
        object->setInterpolationWorldTransform(pose);
        object->forceActivationState(ACTIVE_TAG);
        // Lets a ray cast find the object at its new place even before the next step.
        _world.updateSingleAabb(object);
        _lifted.push_back(object);
    }
    return true;
}

// Changes activation only: the objects stay where Lift put them, and a Lift with a zero offset
// brings them back.
void LargeTableBullet::Rest() {
    for (btCollisionObject* object : _lifted) object->forceActivationState(ISLAND_SLEEPING);
    _lifted.clear();
}

bool LargeTableBullet::RayHits(const Ray& ray, float maxDistance) {
    const Vec3 end = ray.GetPoint(maxDistance);
    const btVector3 from(ray.Origin.x, ray.Origin.y, ray.Origin.z), to(end.x, end.y, end.z);
    // Triggers never take a tap.
    struct Solid final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        // Asked before an object's shape is tested, so a trigger in front doesn't hide the solid
        // object behind it.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
                   ClosestRayResultCallback::needsCollision(proxy);
        }
    } nearest(from, to);
    _world.rayTest(from, to, nearest);
    return nearest.hasHit();
}

}  // namespace cv::bench
