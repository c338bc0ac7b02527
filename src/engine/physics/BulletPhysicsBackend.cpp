#include "engine/physics/BulletPhysicsBackend.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

// Bullet's collision and dynamics worlds, shapes and queries.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace cv {
namespace {
constexpr float Gravity = -9.81f;
constexpr float Friction = 0.6f;
// Longer queries lose Bullet's precision; nothing on a table is that far away.
constexpr float QueryLength = 1e5f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A matrix without shear as a rigid pose and a scale on the local axes.
struct Pose {
    Vec3 Position{0};
    Quat Rotation{1, 0, 0, 0};
    Vec3 Scale{1};
};

Pose Decompose(const Mat4& m) {
    Pose pose;
    pose.Position = Vec3(m[3]);
    glm::mat3 axes(m);
    for (int i = 0; i < 3; ++i) {
        float length = glm::length(axes[i]);
        pose.Scale[i] = length > 1e-12f ? length : 1e-12f;
        axes[i] /= pose.Scale[i];
    }
    // A mirrored matrix: mirror the x axis into the scale, so the rotation stays proper.
    if (glm::determinant(axes) < 0) {
        axes[0] = -axes[0];
        pose.Scale.x = -pose.Scale.x;
    }
    pose.Rotation = glm::normalize(glm::quat_cast(axes));
    return pose;
}

btTransform ToBt(const Vec3& position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

Mat4 LocalMatrix(const Transform& t) {
    return glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(Mat4(1.0f), t.LocalScale());
}

// Bullet takes damping as the share of speed kept per second to the power of dt; the drag
// of a body is the rate of an exponential slowing, so the share lost per second is 1 - e^-d.
btScalar Damping(float drag) { return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f); }

bool IsConvexSolid(const Collider& collider) {
    if (collider.IsTrigger() || !collider.HasShape()) return false;
    if (dynamic_cast<const BoxCollider*>(&collider)) return true;
    auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    return mesh && mesh->Convex();
}
struct BodyProxy;
struct ColliderProxy;

// What a Bullet collision object stands for: its user pointer points here.
struct Tag {
    ColliderProxy* Standalone = nullptr;
    BodyProxy* Body = nullptr;
    // The body the object belongs to, for telling parts of one body apart.
    Rigidbody* Owner = nullptr;
};

struct ColliderProxy {
    Collider* Target = nullptr;
    // Its transform, kept so the idle poll of change counts reads one pointer.
    const Transform* Pose = nullptr;
    size_t Slot = 0;
    BodyProxy* Body = nullptr;  // set while a part of a body's compound
    int32_t Child = -1;
    std::shared_ptr<const ColliderMesh> Mesh;  // Bullet's triangle arrays point into it
    std::unique_ptr<btTriangleIndexVertexArray> Triangles;
    std::unique_ptr<btBvhTriangleMeshShape> TriangleShape;
    std::unique_ptr<btCollisionShape> Shape;
    Vec3 ShapeScale{0};
    std::unique_ptr<btCollisionObject> Object;  // set while standalone in the world
    Tag ObjectTag;
    Mat4 Relative{1.0f};  // the pose against the body's rigid frame, scale included
    uint64_t Seen = 0;
    bool Dirty = true;
    bool InsideValid = false;
    std::vector<Collider*> Inside;  // what touches it, for a trigger
};

struct BodyProxy {
    Rigidbody* Target = nullptr;
    Transform* Pose = nullptr;
    bool Dynamic = false;
    size_t Slot = 0;
    std::vector<ColliderProxy*> Parts;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Rigid;
    Tag ObjectTag;
    uint64_t Seen = 0;
    bool Dirty = true;
    bool InWorld = false;
    bool ReportedSleep = false;
};


// --- reading Bullet's answers -----------------------------------------------------------

// The collider of a Bullet object; for a body the part of the compound's child index.
Collider* ColliderOf(const btCollisionObject* object, int child) {
    auto* tag = object ? static_cast<const Tag*>(object->getUserPointer()) : nullptr;
    if (!tag) return nullptr;
    if (tag->Standalone) return tag->Standalone->Target;
    if (!tag->Body || tag->Body->Parts.empty()) return nullptr;
    const auto& parts = tag->Body->Parts;
    return child >= 0 && static_cast<size_t>(child) < parts.size() ? parts[child]->Target : parts.front()->Target;
}

}  // namespace

struct BulletPhysicsBackend::World {

    // The broadphase's rule: layers as groups, no trigger in a pair, no pair of two objects
    // that are static or kinematic, and no pair within one body.
    struct Filter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
                return false;
            auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
            auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
            if (!oa->hasContactResponse() || !ob->hasContactResponse()) return false;
            if (oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject()) return false;
            auto* ta = static_cast<const Tag*>(oa->getUserPointer());
            auto* tb = static_cast<const Tag*>(ob->getUserPointer());
            return !(ta && tb && ta->Owner && ta->Owner == tb->Owner);
        }
    };

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld Dynamics{&Dispatcher, &Broadphase, &Solver, &Configuration};
    Filter PairFilter;

    std::vector<std::unique_ptr<ColliderProxy>> Colliders;
    std::unordered_map<const Collider*, ColliderProxy*> ColliderIndex;
    std::vector<std::unique_ptr<BodyProxy>> Bodies;
    std::unordered_map<const Rigidbody*, BodyProxy*> BodyIndex;
    bool AnyDirty = false;
    // Something moved or changed since the triggers were last tested.
    bool Moved = true;
    SyncCounts Counting, Last;

    struct TouchKey {
        const btCollisionObject* A;
        const btCollisionObject* B;
        auto operator<=>(const TouchKey&) const = default;
    };
    struct Touch {
        TouchKey Key;
        const btPersistentManifold* Manifold;
    };
    std::vector<Touch> Touching;
    std::vector<BodyProxy*> Woken;
    std::vector<TouchKey> PreviousTouching;

    World() {
        Dynamics.setGravity(btVector3(0, Gravity, 0));
        Dynamics.getPairCache()->setOverlapFilterCallback(&PairFilter);
        // Only what is awake or was moved gets a new box each step.
        Dynamics.setForceUpdateAllAabbs(false);
    }

    ~World() {
        for (auto& body : Bodies) TakeOut(*body);
        for (auto& collider : Colliders) DropObject(*collider);
    }

    // --- the proxies -------------------------------------------------------------------

    ColliderProxy* Find(const Collider& collider) {
        auto it = ColliderIndex.find(&collider);
        return it == ColliderIndex.end() ? nullptr : it->second;
    }
    BodyProxy* Find(const Rigidbody* body) {
        if (!body) return nullptr;
        auto it = BodyIndex.find(body);
        return it == BodyIndex.end() ? nullptr : it->second;
    }

    void MarkDirty(ColliderProxy& p) {
        p.Dirty = true;
        AnyDirty = true;
    }
    void MarkDirty(BodyProxy& b) {
        b.Dirty = true;
        AnyDirty = true;
    }

    // Forgets the contacts of an object about to go, so its address can't pass for a new one.
    void ForgetTouches(const btCollisionObject* object) {
        std::erase_if(PreviousTouching, [&](const TouchKey& k) { return k.A == object || k.B == object; });
    }

    void TakeOut(BodyProxy& b) {
        std::erase(Woken, &b);
        if (!b.InWorld) return;
        Dynamics.removeRigidBody(b.Rigid.get());
        ForgetTouches(b.Rigid.get());
        b.InWorld = false;
        Moved = true;
    }

    void DropObject(ColliderProxy& p) {
        if (!p.Object) return;
        Dynamics.removeCollisionObject(p.Object.get());
        ForgetTouches(p.Object.get());
        p.Object.reset();
        Moved = true;
    }

    void Detach(ColliderProxy& p) {
        if (!p.Body) return;
        BodyProxy& b = *p.Body;
        TakeOut(b);
        std::erase(b.Parts, &p);
        p.Body = nullptr;
        p.Child = -1;
        MarkDirty(b);
    }

    // --- shapes ------------------------------------------------------------------------

    // Builds the collider's shape at the given scale; false when it has none.
    bool BuildShape(ColliderProxy& p, const Vec3& scale) {
        Collider& c = *p.Target;
        p.Shape.reset();
        p.TriangleShape.reset();
        p.Triangles.reset();
        p.Mesh.reset();
        p.ShapeScale = scale;
        if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
            Vec3 half = glm::abs(box->Size() * scale) * 0.5f;
            p.Shape = std::make_unique<btBoxShape>(ToBt(glm::max(half, Vec3(1e-5f))));
            return true;
        }
        auto* meshCollider = dynamic_cast<MeshCollider*>(&c);
        if (!meshCollider || !meshCollider->HasShape()) return false;
        p.Mesh = meshCollider->SharedMesh();
        const auto& vertices = p.Mesh->Vertices();
        if (meshCollider->Convex()) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const auto& v : vertices) hull->addPoint(ToBt(v * scale), false);
            hull->recalcLocalAabb();
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            // Bullet grows a hull by its margin: keep it a small share of the thinnest side.
            btVector3 size = hi - lo;
            float thinnest = std::min({size.x(), size.y(), size.z()});
            hull->setMargin(std::clamp(0.05f * thinnest, 1e-4f, 0.004f));
            p.Shape = std::move(hull);
            return true;
        }
        if (p.Mesh->TriangleCount() == 0) return false;
        const auto& indices = p.Mesh->Indices();
        // The mesh is immutable and held by the proxy, so Bullet may point into it.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(p.Mesh->TriangleCount());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        p.Triangles = std::make_unique<btTriangleIndexVertexArray>();
        p.Triangles->addIndexedMesh(part, PHY_INTEGER);
        p.TriangleShape = std::make_unique<btBvhTriangleMeshShape>(p.Triangles.get(), true);
        p.Shape = std::make_unique<btScaledBvhTriangleMeshShape>(p.TriangleShape.get(), ToBt(scale));
        return true;
    }

    // Where the shape sits: the collider's pose, moved to a box's centre.
    static btTransform ShapePose(const Collider& c, const Pose& pose) {
        Vec3 offset(0);
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) offset = box->Center() * pose.Scale;
        return ToBt(pose.Position + pose.Rotation * offset, pose.Rotation);
    }

    int Group(int32_t layer) const { return static_cast<int>(Layers::MaskOf(layer)); }
    int Mask(int32_t layer) const { return static_cast<int>(Physics::CollisionMask(layer)); }

    // --- rebuilding ------------------------------------------------------------------

    void BuildStandalone(ColliderProxy& p) {
        DropObject(p);
        Collider& c = *p.Target;
        const Transform& t = c.GetTransform();
        Pose pose = Decompose(t.LocalToWorld());
        if (!BuildShape(p, pose.Scale)) return;
        Rigidbody* owner = c.AttachedRigidbody();
        p.ObjectTag = Tag{&p, nullptr, owner};
        p.Object = std::make_unique<btCollisionObject>();
        p.Object->setCollisionShape(p.Shape.get());
        p.Object->setWorldTransform(ShapePose(c, pose));
        p.Object->setUserPointer(&p.ObjectTag);
        p.Object->setFriction(Friction);
        int flags = p.Object->getCollisionFlags();
        // Standalone objects follow their transforms: the ones on a body move, the others
        // are static; neither is pushed by contacts.
        flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.Object->setCollisionFlags(flags);
        // Asleep for Bullet, so it neither boxes them anew each step nor keeps the bodies
        // they touch awake; a push gives a moved one its new box.
        p.Object->setActivationState(ISLAND_SLEEPING);
        Dynamics.addCollisionObject(p.Object.get(), Group(c.Layer()), Mask(c.Layer()));
        p.Seen = t.ChangeCount();
        p.InsideValid = false;
        Moved = true;
        ++Counting.Rebuilt;
    }

    // The part's pose against the body's rigid frame, from the local poses only, so that an
    // unchanged hierarchy gives the very same matrix after the body moved.
    static Mat4 RelativePose(const Transform& body, const Transform& part) {
        Mat4 chain(1.0f);
        const GameObject* bodyObject = body.GetGameObject();
        for (const GameObject* o = part.GetGameObject(); o && o != bodyObject; o = o->Parent())
            chain = LocalMatrix(o->GetTransform()) * chain;
        return glm::scale(Mat4(1.0f), body.LossyScale()) * chain;
    }

    void BuildBody(BodyProxy& b) {
        TakeOut(b);
        Rigidbody& body = *b.Target;
        const Transform& t = body.GetTransform();
        // The parts: the solid convex colliders whose nearest body this is.
        for (auto* part : b.Parts) part->Body = nullptr;
        b.Parts.clear();
        for (const auto& collider : body.GetGameObject()->GetComponentsInChildren<Collider>()) {
            ColliderProxy* p = Find(*collider);
            if (!p || collider->AttachedRigidbody() != &body) continue;
            if (!IsConvexSolid(*collider)) {
                // A trigger or triangle mesh of this body follows it as an object of its own.
                if (p->Object && p->ObjectTag.Owner != &body) MarkDirty(*p);
                continue;
            }
            if (p->Body && p->Body != &b) Detach(*p);
            DropObject(*p);
            p->Dirty = false;
            p->Body = &b;
            b.Parts.push_back(p);
        }
        b.Compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.Parts.size()));
        int group = 0, mask = 0;
        for (size_t i = 0; i < b.Parts.size(); ++i) {
            ColliderProxy& p = *b.Parts[i];
            const Transform& pt = *p.Pose;
            p.Relative = RelativePose(t, pt);
            Pose pose = Decompose(p.Relative);
            p.Seen = pt.ChangeCount();
            p.Child = static_cast<int32_t>(i);
            BuildShape(p, pose.Scale);
            b.Compound->addChildShape(ShapePose(*p.Target, pose), p.Shape.get());
            group |= Group(p.Target->Layer());
            mask |= Mask(p.Target->Layer());
        }
        b.Dirty = false;
        b.Seen = t.ChangeCount();
        b.Rigid.reset();
        ++Counting.Rebuilt;
        Moved = true;
        if (b.Parts.empty()) return;  // a body without solid parts has nothing to simulate

        b.Dynamic = !body.IsKinematic();
        float mass = body.IsKinematic() ? 0.0f : body.Mass();
        btVector3 inertia(0, 0, 0);
        if (mass > 0) b.Compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.Compound.get(), inertia);
        info.m_startWorldTransform = ToBt(t.Position(), t.Rotation());
        info.m_linearDamping = Damping(body.Drag());
        info.m_angularDamping = Damping(body.AngularDrag());
        info.m_friction = Friction;
        info.m_linearSleepingThreshold = 0.2f;
        info.m_angularSleepingThreshold = 0.2f;
        b.Rigid = std::make_unique<btRigidBody>(info);
        b.ObjectTag = Tag{nullptr, &b, &body};
        b.Rigid->setUserPointer(&b.ObjectTag);
        if (body.IsKinematic()) {
            b.Rigid->setCollisionFlags(b.Rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            bool freezePosition = (static_cast<int32_t>(body.Constraints()) & 1) != 0;
            bool freezeRotation = (static_cast<int32_t>(body.Constraints()) & 2) != 0;
            b.Rigid->setLinearFactor(freezePosition ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
            b.Rigid->setAngularFactor(freezeRotation ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
            if (!body.UseGravity()) b.Rigid->setFlags(b.Rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (body.DetectionMode() == CollisionDetectionMode::Continuous) {
                btVector3 lo, hi;
                b.Compound->getAabb(btTransform::getIdentity(), lo, hi);
                btVector3 size = hi - lo;
                float thinnest = 0.5f * std::min({size.x(), size.y(), size.z()});
                b.Rigid->setCcdMotionThreshold(thinnest);
                b.Rigid->setCcdSweptSphereRadius(0.9f * thinnest);
            }
        }
        Dynamics.addRigidBody(b.Rigid.get(), group, mask);
        if (!body.UseGravity() && !body.IsKinematic()) b.Rigid->setGravity(btVector3(0, 0, 0));
        b.InWorld = true;
        ApplyMotion(b);
    }

    // Bullet counts a body of mass 0 as static and never puts it back to sleep once woken,
    // so an awake kinematic body would cost every later step. One moved is kept awake for
    // the next step only, long enough to wake what it touches.
    void WakeForOneStep(BodyProxy& b) {
        if (b.Rigid->getActivationState() == ISLAND_SLEEPING) Woken.push_back(&b);
        b.Rigid->activate(true);
    }

    void SleepWoken() {
        for (BodyProxy* b : Woken)
            if (b->InWorld) b->Rigid->setActivationState(ISLAND_SLEEPING);
        Woken.clear();
    }

    void ApplyMotion(BodyProxy& b) {
        if (!b.InWorld) return;
        Rigidbody& body = *b.Target;
        if (body.IsKinematic()) {
            WakeForOneStep(b);
            return;
        }
        b.Rigid->setLinearVelocity(ToBt(body.Velocity()));
        b.Rigid->setAngularVelocity(ToBt(body.AngularVelocity()));
        if (body.IsSleeping()) {
            b.Rigid->setActivationState(ISLAND_SLEEPING);
        } else {
            b.Rigid->activate(true);
            b.ReportedSleep = false;
        }
    }

    void Refresh() {
        // Settles in a few rounds: a body built anew may hand colliders another owner.
        while (AnyDirty) {
            AnyDirty = false;
            // The colliders that changed: each leaves the body it was a part of, or the
            // world; the ones that are parts now wait for their body.
            for (auto& owned : Colliders) {
                ColliderProxy& p = *owned;
                if (!p.Dirty) continue;
                Detach(p);
                DropObject(p);
                p.Dirty = false;
                Collider& c = *p.Target;
                BodyProxy* body = IsConvexSolid(c) ? Find(c.AttachedRigidbody()) : nullptr;
                if (body) MarkDirty(*body);
                else BuildStandalone(p);
            }
            for (auto& owned : Bodies)
                if (owned->Dirty) BuildBody(*owned);
        }
    }

    // --- poses ---------------------------------------------------------------------------

    void PushBody(BodyProxy& b) {
        const Transform& t = *b.Pose;
        bool compoundChanged = false;
        for (auto* p : b.Parts) {
            const Transform& pt = *p->Pose;
            if (pt.ChangeCount() == p->Seen) continue;
            p->Seen = pt.ChangeCount();
            Mat4 relative = RelativePose(t, pt);
            if (relative == p->Relative) continue;
            Pose pose = Decompose(relative);
            if (pose.Scale != p->ShapeScale) {
                // A new scale is a new shape: build the body again.
                BuildBody(b);
                return;
            }
            p->Relative = relative;
            b.Compound->updateChildTransform(p->Child, ShapePose(*p->Target, pose), false);
            compoundChanged = true;
        }
        if (compoundChanged) b.Compound->recalculateLocalAabb();
        if (t.ChangeCount() != b.Seen || compoundChanged) {
            b.Seen = t.ChangeCount();
            btTransform pose = ToBt(t.Position(), t.Rotation());
            b.Rigid->setWorldTransform(pose);
            b.Rigid->setInterpolationWorldTransform(pose);
            if (!b.Dynamic) WakeForOneStep(b);
            else b.Rigid->activate(true);
            Dynamics.updateSingleAabb(b.Rigid.get());
            ++Counting.PosesPushed;
            Moved = true;
        }
    }

    void PushStandalone(ColliderProxy& p) {
        const Transform& t = *p.Pose;
        if (t.ChangeCount() == p.Seen) return;
        p.Seen = t.ChangeCount();
        Pose pose = Decompose(t.LocalToWorld());
        if (pose.Scale != p.ShapeScale) {
            BuildStandalone(p);
            return;
        }
        p.Object->setWorldTransform(ShapePose(*p.Target, pose));
        Dynamics.updateSingleAabb(p.Object.get());
        p.InsideValid = false;
        ++Counting.PosesPushed;
        Moved = true;
    }

    void Sync() {
        Refresh();
        for (auto& b : Bodies)
            if (b->InWorld) PushBody(*b);
        for (auto& p : Colliders)
            if (p->Object) PushStandalone(*p);
    }

};

namespace {
bool OnLayers(const Collider* collider, uint32_t layerMask) {
    return collider && (Layers::MaskOf(collider->Layer()) & layerMask) != 0;
}

// Keeps the nearest hit of each collider.
void NearestPerCollider(std::vector<RaycastHit>& hits, size_t from) {
    auto first = hits.begin() + static_cast<std::ptrdiff_t>(from);
    std::sort(first, hits.end(), [](const auto& a, const auto& b) {
        return a.Hit != b.Hit ? std::less<const Collider*>()(a.Hit, b.Hit) : a.Distance < b.Distance;
    });
    hits.erase(std::unique(first, hits.end(), [](const auto& a, const auto& b) { return a.Hit == b.Hit; }), hits.end());
}

// Finds layers by the group of a broadphase entry only: a query has no group of its own.
bool GroupInMask(const btBroadphaseProxy* proxy, uint32_t layerMask) {
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
}

struct RayHits final : btCollisionWorld::RayResultCallback {
    RayHits(const btVector3& from, const btVector3& to, float length, uint32_t mask, std::vector<RaycastHit>& hits)
        : From(from), To(to), Length(length), LayerMask(mask), Hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return GroupInMask(proxy, LayerMask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOf(r.m_collisionObject, child);
        if (!OnLayers(collider, LayerMask)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hits.push_back({FromBt(From.lerp(To, r.m_hitFraction)), FromBt(normal.normalized()), r.m_hitFraction * Length,
                        collider});
        // Every hit counts, not only the nearest.
        return m_closestHitFraction;
    }
    btVector3 From, To;
    float Length;
    uint32_t LayerMask;
    std::vector<RaycastHit>& Hits;
};

// The nearest solid hit only: each closer hit shortens the ray that the broadphase walks on.
struct NearestSolid final : btCollisionWorld::RayResultCallback {
    NearestSolid(const btVector3& from, const btVector3& to, float length, uint32_t mask)
        : From(from), To(to), Length(length), LayerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Triggers are objects of their own that take no contact response.
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        return GroupInMask(proxy, LayerMask) && m_closestHitFraction > 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOf(r.m_collisionObject, child);
        if (!OnLayers(collider, LayerMask) || collider->IsTrigger() || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        Hit = {FromBt(From.lerp(To, r.m_hitFraction)), FromBt(normal.normalized()), r.m_hitFraction * Length, collider};
        return r.m_hitFraction;
    }
    btVector3 From, To;
    float Length;
    uint32_t LayerMask;
    RaycastHit Hit;
};

struct SweepHits final : btCollisionWorld::ConvexResultCallback {
    SweepHits(float length, uint32_t mask, std::vector<RaycastHit>& hits) : Length(length), LayerMask(mask), Hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return GroupInMask(proxy, LayerMask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOf(r.m_hitCollisionObject, child);
        if (!OnLayers(collider, LayerMask)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hits.push_back({FromBt(r.m_hitPointLocal), FromBt(normal.normalized()), r.m_hitFraction * Length, collider});
        return m_closestHitFraction;
    }
    float Length;
    uint32_t LayerMask;
    std::vector<RaycastHit>& Hits;
};

// The colliders touching one object: the other side of every contact point it reports.
struct Touching final : btCollisionWorld::ContactResultCallback {
    Touching(const btCollisionObject* probe, uint32_t mask, std::vector<Collider*>& found)
        : Probe(probe), LayerMask(mask), Found(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return GroupInMask(proxy, LayerMask); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports points a little apart (within the contact-breaking distance).
        if (point.getDistance() > 0) return 0;
        bool probeIsA = a->getCollisionObject() == Probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        Collider* collider = ColliderOf(other, probeIsA ? indexB : indexA);
        if (OnLayers(collider, LayerMask) && (Found.empty() || Found.back() != collider)) Found.push_back(collider);
        return 0;
    }
    const btCollisionObject* Probe;
    uint32_t LayerMask;
    std::vector<Collider*>& Found;
};

// A new proxy of a collider or body, in the last slot and in the index.
template <class P, class T>
P& AddSlot(std::vector<std::unique_ptr<P>>& proxies, std::unordered_map<const T*, P*>& index, T& target) {
    auto proxy = std::make_unique<P>();
    proxy->Target = &target;
    proxy->Pose = &target.GetTransform();
    proxy->Slot = proxies.size();
    index[&target] = proxy.get();
    proxies.push_back(std::move(proxy));
    return *proxies.back();
}

// Removes a proxy in constant time: the last one takes its slot.
template <class P>
void EraseSlot(std::vector<std::unique_ptr<P>>& proxies, size_t slot) {
    if (slot + 1 != proxies.size()) {
        std::swap(proxies[slot], proxies.back());
        proxies[slot]->Slot = slot;
    }
    proxies.pop_back();
}

void SortUnique(std::vector<Collider*>& colliders, size_t from) {
    auto first = colliders.begin() + static_cast<std::ptrdiff_t>(from);
    std::sort(first, colliders.end(), std::less<Collider*>());
    colliders.erase(std::unique(first, colliders.end()), colliders.end());
}
}  // namespace

BulletPhysicsBackend::BulletPhysicsBackend() : _world(std::make_unique<World>()) {}

BulletPhysicsBackend::~BulletPhysicsBackend() {
    if (&Physics::Backend() == this) Physics::SetBackend(nullptr);
}

const BulletPhysicsBackend::SyncCounts& BulletPhysicsBackend::LastStep() const { return _world->Last; }

int32_t BulletPhysicsBackend::TouchingManifolds() const {
    int32_t count = 0;
    auto& dispatcher = _world->Dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++count;
    return count;
}

void BulletPhysicsBackend::Add(Collider& collider) {
    if (!_world->Find(collider)) _world->MarkDirty(AddSlot(_world->Colliders, _world->ColliderIndex, collider));
}

void BulletPhysicsBackend::Remove(Collider& collider) {
    auto& w = *_world;
    ColliderProxy* p = w.Find(collider);
    if (!p) return;
    w.Detach(*p);
    w.DropObject(*p);
    // The triggers' lists may name it: test them all again.
    w.Moved = true;
    w.ColliderIndex.erase(&collider);
    EraseSlot(w.Colliders, p->Slot);
}

void BulletPhysicsBackend::Add(Rigidbody& body) {
    if (!_world->Find(&body)) _world->MarkDirty(AddSlot(_world->Bodies, _world->BodyIndex, body));
}

void BulletPhysicsBackend::Remove(Rigidbody& body) {
    auto& w = *_world;
    BodyProxy* b = w.Find(&body);
    if (!b) return;
    w.TakeOut(*b);
    for (auto* part : b->Parts) {
        part->Body = nullptr;
        part->Child = -1;
        w.MarkDirty(*part);
    }
    for (auto& p : w.Colliders)
        if (p->ObjectTag.Owner == &body) w.MarkDirty(*p);
    w.BodyIndex.erase(&body);
    EraseSlot(w.Bodies, b->Slot);
}

void BulletPhysicsBackend::Changed(Collider& collider) {
    auto& w = *_world;
    if (ColliderProxy* p = w.Find(collider)) {
        if (p->Body) w.MarkDirty(*p->Body);
        w.MarkDirty(*p);
    }
}

void BulletPhysicsBackend::Changed(Rigidbody& body) {
    if (BodyProxy* b = _world->Find(&body)) _world->MarkDirty(*b);
}

void BulletPhysicsBackend::MotionChanged(Rigidbody& body) {
    if (BodyProxy* b = _world->Find(&body); b && !b->Dirty) _world->ApplyMotion(*b);
}

void BulletPhysicsBackend::LayerCollisionsChanged() {
    auto& w = *_world;
    for (auto& b : w.Bodies) w.MarkDirty(*b);
    for (auto& p : w.Colliders) w.MarkDirty(*p);
}

void BulletPhysicsBackend::PushKinematicPoses() { _world->Sync(); }

void BulletPhysicsBackend::Simulate(float dt) {
    if (!(dt > 0)) return;
    // One step of exactly dt: the frame loop already runs fixed steps.
    _world->Dynamics.stepSimulation(dt, 0, dt);
    _world->SleepWoken();
}

void BulletPhysicsBackend::PullDynamicPoses() {
    auto& w = *_world;
    for (auto& owned : w.Bodies) {
        BodyProxy& b = *owned;
        if (!b.InWorld || !b.Dynamic) continue;
        if (!b.Rigid->isActive()) {
            if (!b.ReportedSleep) {
                SetSimulated(*b.Target, Vec3(0), Vec3(0), true);
                b.ReportedSleep = true;
            }
            continue;
        }
        const btTransform& pose = b.Rigid->getWorldTransform();
        Transform& t = *b.Pose;
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.Seen = t.ChangeCount();
        SetSimulated(*b.Target, FromBt(b.Rigid->getLinearVelocity()), FromBt(b.Rigid->getAngularVelocity()), false);
        b.ReportedSleep = false;
        w.Moved = true;
        ++w.Counting.PosesPulled;
    }
}

void BulletPhysicsBackend::CollectTriggerStays(std::vector<TriggerPair>& stays) {
    auto& w = *_world;
    // The triggers that follow bodies moved with the pull.
    for (auto& p : w.Colliders)
        if (p->Object) w.PushStandalone(*p);
    for (auto& owned : w.Colliders) {
        ColliderProxy& p = *owned;
        if (!p.Object || !p.Target->IsTrigger()) continue;
        if (w.Moved || !p.InsideValid) {
            p.Inside.clear();
            Touching touching(p.Object.get(), Physics::CollisionMask(p.Target->Layer()), p.Inside);
            // Some of Bullet's pair algorithms make no contacts between two sleeping objects:
            // the trigger is awake for its test only.
            p.Object->forceActivationState(ACTIVE_TAG);
            w.Dynamics.contactTest(p.Object.get(), touching);
            p.Object->forceActivationState(ISLAND_SLEEPING);
            SortUnique(p.Inside, 0);
            Rigidbody* owner = p.ObjectTag.Owner;
            std::erase_if(p.Inside, [&](Collider* other) {
                if (other == p.Target) return true;
                Rigidbody* otherOwner = other->AttachedRigidbody();
                // Parts of one body don't touch, and two static colliders never report.
                return (owner && otherOwner == owner) || (!owner && !otherOwner);
            });
            p.InsideValid = true;
            ++w.Counting.TriggerTests;
        }
        for (Collider* other : p.Inside) stays.push_back({p.Target, other});
    }
    w.Moved = false;
}

void BulletPhysicsBackend::CollectCollisionEnters(std::vector<ContactPair>& enters, std::vector<ContactPoint>& contacts) {
    auto& w = *_world;
    w.Touching.clear();
    for (int i = 0; i < w.Dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = w.Dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
        World::TouchKey key = a < b ? World::TouchKey{a, b} : World::TouchKey{b, a};
        w.Touching.push_back({key, m});
    }
    std::sort(w.Touching.begin(), w.Touching.end(), [](const auto& x, const auto& y) { return x.Key < y.Key; });
    for (const auto& touch : w.Touching) {
        if (std::binary_search(w.PreviousTouching.begin(), w.PreviousTouching.end(), touch.Key)) continue;
        const btPersistentManifold* m = touch.Manifold;
        ContactPair pair;
        pair.FirstContact = static_cast<uint32_t>(contacts.size());
        for (int i = 0; i < m->getNumContacts(); ++i) {
            const btManifoldPoint& point = m->getContactPoint(i);
            ContactPoint contact;
            contact.Point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from B to A, the way A is pushed.
            contact.Normal = FromBt(point.m_normalWorldOnB);
            contact.Separation = point.getDistance();
            contact.ThisCollider = ColliderOf(m->getBody0(), point.m_index0);
            contact.OtherCollider = ColliderOf(m->getBody1(), point.m_index1);
            if (!contact.ThisCollider || !contact.OtherCollider) continue;
            if (!pair.A) {
                pair.A = contact.ThisCollider;
                pair.B = contact.OtherCollider;
            }
            contacts.push_back(contact);
        }
        pair.ContactCount = static_cast<uint32_t>(contacts.size()) - pair.FirstContact;
        if (pair.ContactCount > 0) enters.push_back(pair);
    }
    w.PreviousTouching.clear();
    for (const auto& touch : w.Touching) w.PreviousTouching.push_back(touch.Key);
    w.Last = w.Counting;
    w.Counting = {};
}

void BulletPhysicsBackend::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits) {
    auto& w = *_world;
    w.Sync();
    float length = std::min(maxDistance, QueryLength);
    if (!(length > 0)) return;
    btVector3 from = ToBt(ray.Origin), to = ToBt(ray.GetPoint(length));
    size_t first = hits.size();
    RayHits callback(from, to, length, layerMask, hits);
    w.Dynamics.rayTest(from, to, callback);
    NearestPerCollider(hits, first);
}

bool BulletPhysicsBackend::Pick(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    auto& w = *_world;
    w.Sync();
    float length = std::min(maxDistance, QueryLength);
    if (!(length > 0)) return false;
    btVector3 from = ToBt(ray.Origin), to = ToBt(ray.GetPoint(length));
    NearestSolid callback(from, to, length, layerMask);
    w.Dynamics.rayTest(from, to, callback);
    if (!callback.Hit.Hit) return false;
    hit = callback.Hit;
    return true;
}

void BulletPhysicsBackend::SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                                         std::vector<RaycastHit>& hits) {
    auto& w = *_world;
    w.Sync();
    float length = std::min(maxDistance, QueryLength);
    if (!(length > 0) || !(radius > 0)) return;
    size_t first = hits.size();
    btSphereShape sphere(radius);
    SweepHits callback(length, layerMask, hits);
    w.Dynamics.convexSweepTest(&sphere, ToBt(ray.Origin, Quat(1, 0, 0, 0)), ToBt(ray.GetPoint(length), Quat(1, 0, 0, 0)),
                               callback);
    // A sweep misses what the sphere already overlaps at its start: those hit at distance 0.
    std::vector<Collider*> atStart;
    OverlapSphere(ray.Origin, radius, layerMask, atStart);
    for (Collider* collider : atStart) hits.push_back({collider->ClosestPoint(ray.Origin), -ray.Direction, 0, collider});
    NearestPerCollider(hits, first);
}

void BulletPhysicsBackend::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                         std::vector<Collider*>& found) {
    auto& w = *_world;
    w.Sync();
    if (!(radius >= 0)) return;
    btSphereShape sphere(std::max(radius, 1e-6f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(center, Quat(1, 0, 0, 0)));
    size_t first = found.size();
    Touching touching(&probe, layerMask, found);
    w.Dynamics.contactTest(&probe, touching);
    SortUnique(found, first);
}

}  // namespace cv
