#pragma once
// The bare Bullet world of the large table: the same bodies as the physics layer hands its
// back end, built directly in Bullet from the colliders that take part now (one compound
// body of its solid parts per rigid body, kinematic or dynamic as the body says; an object
// of its own, asleep, for a collider without a body and for a trigger, which has no contact
// response), and stepped and ray cast bare. Boxes and convex meshes are mirrored, with the
// shapes the back end makes of them; Skipped() counts any other collider with a shape.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace cv {
class Rigidbody;
}

namespace cv::bench {

class LargeTableBullet {
public:
    // What both worlds step before they are measured: the bodies built and asleep.
    static constexpr int SettleSteps = 150;

    LargeTableBullet();
    ~LargeTableBullet();
    LargeTableBullet(const LargeTableBullet&) = delete;
    LargeTableBullet& operator=(const LargeTableBullet&) = delete;

    void Step(float dt) { _world.stepSimulation(dt, 0); }
    // Puts the mirror of a body of the scene and the objects of its own that follow it (its
    // triggers) at `offset` from where they were built, as a moved card is: awake, with their
    // boxes anew; false when the body has no mirror.
    bool Lift(const Rigidbody& body, const btVector3& offset);
    // What the last Lift woke, asleep again: Bullet never puts a woken body of mass 0 back to
    // sleep.
    void Rest();
    // The nearest hit along the ray, as picking asks it.
    bool RayHits(const Ray& ray, float maxDistance);
    size_t Bodies() const { return _bodies.size(); }
    size_t Shapes() const { return _shapes.size(); }
    size_t Skipped() const { return _skipped; }
    // Colliders without a shape yet (a mesh collider without its mesh), which the back end
    // leaves out too.
    size_t Shapeless() const { return _shapeless; }

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btMotionState>> _motions;
    std::vector<std::unique_ptr<btCollisionObject>> _bodies;
    // The mirrored objects of each body of the scene, its rigid body first, with the poses
    // they were built at.
    std::map<const Rigidbody*, std::vector<std::pair<btCollisionObject*, btTransform>>> _mirrors;
    std::vector<btCollisionObject*> _lifted;
    size_t _skipped = 0;
    size_t _shapeless = 0;
};

}  // namespace cv::bench
