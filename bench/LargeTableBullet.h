#pragma once
// The bare Bullet world of the large table: the same bodies as the physics layer hands its
// back end, built directly in Bullet from the colliders that take part now (one compound
// body of its solid parts per rigid body, kinematic or dynamic as the body says; an object
// of its own, asleep, for a collider without a body and for a trigger, which has no contact
// response), and stepped and ray cast bare. Boxes and convex meshes are mirrored, with the
// shapes the back end makes of them; Skipped() counts any other collider with a shape.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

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
    size_t _skipped = 0;
    size_t _shapeless = 0;
};

}  // namespace cv::bench
