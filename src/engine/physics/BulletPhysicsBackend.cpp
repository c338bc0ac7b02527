#include "engine/physics/BulletPhysicsBackend.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
#include "engine/scene/ITransformObserver.h"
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

constexpr size_t Unlisted = std::numeric_limits<size_t>::max();

// A list of proxies in which each proxy keeps its place (the member `Place`), so that adding,
// removing and asking cost the same at any length; the order is not kept.
template <class T, size_t T::*Place>
class Listed {
public:
    bool Holds(const T& item) const { return item.*Place != Unlisted; }
    void Add(T& item) {
        if (Holds(item)) return;
        item.*Place = _items.size();
        _items.push_back(&item);
    }
    void Remove(T& item) {
        if (!Holds(item)) return;
        const size_t at = item.*Place;
        _items[at] = _items.back();
        _items[at]->*Place = at;
        _items.pop_back();
        item.*Place = Unlisted;
    }
    T& Pop() {
        T& item = *_items.back();
        _items.pop_back();
        item.*Place = Unlisted;
        return item;
    }
    bool Empty() const { return _items.empty(); }
    size_t Size() const { return _items.size(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<T*> _items;
};

struct BodyProxy;
struct ColliderProxy;

// What hears of the proxies' transforms moving: the back end's world, which lists them for
// the next sync.
class MoveSink {
public:
    virtual void Moved(ColliderProxy& collider) = 0;
    virtual void Moved(BodyProxy& body) = 0;

protected:
    ~MoveSink() = default;
};

// What a Bullet collision object stands for: its user pointer points here.
struct Tag {
    ColliderProxy* Standalone = nullptr;
    BodyProxy* Body = nullptr;
    // The body the object belongs to, for telling parts of one body apart.
    Rigidbody* Owner = nullptr;
    // The broadphase entries the object overlaps, kept by the pair cache, so its pairs go in
    // the time of its own pairs when it leaves the world.
    std::vector<btBroadphaseProxy*> Partners;

    void Set(ColliderProxy* standalone, BodyProxy* body, Rigidbody* owner) {
        Standalone = standalone;
        Body = body;
        Owner = owner;
    }
};

const Tag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const Tag*>(object->getUserPointer()) : nullptr;
}
Tag* TagOf(btBroadphaseProxy* proxy) {
    auto* object = proxy ? static_cast<btCollisionObject*>(proxy->m_clientObject) : nullptr;
    return object ? static_cast<Tag*>(object->getUserPointer()) : nullptr;
}

struct ColliderProxy final : ITransformObserver {
    MoveSink* Owner = nullptr;
    Collider* Target = nullptr;
    Transform* Pose = nullptr;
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
    BodyProxy* Follows = nullptr;  // the body proxy of the object's owner, when it has one
    Mat4 Relative{1.0f};  // the pose against the body's rigid frame, scale included
    uint64_t Seen = 0;
    // For a trigger: what touches it now, by the other Bullet object, as the narrow phase
    // found it the last time it tested the pair.
    struct Touch {
        const btCollisionObject* Object;
        Collider* Part;
    };
    std::vector<Touch> Inside;
    int64_t TestedStep = -1;
    size_t DirtyPlace = Unlisted, MovedPlace = Unlisted, FollowerPlace = Unlisted, OccupiedPlace = Unlisted,
           WokenPlace = Unlisted;

    void TransformMoved(const Transform&) override;
};

struct BodyProxy final : ITransformObserver {
    MoveSink* Owner = nullptr;
    Rigidbody* Target = nullptr;
    Transform* Pose = nullptr;
    bool Dynamic = false;
    size_t Slot = 0;
    std::vector<ColliderProxy*> Parts;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Rigid;
    Tag ObjectTag;
    uint64_t Seen = 0;
    bool InWorld = false;
    bool ReportedSleep = false;
    // Triggers and triangle meshes of the body that follow it as objects of their own.
    Listed<ColliderProxy, &ColliderProxy::FollowerPlace> Followers;
    size_t DirtyPlace = Unlisted, MovedPlace = Unlisted, DynamicPlace = Unlisted, WokenPlace = Unlisted;

    void TransformMoved(const Transform&) override;
};

// --- reading Bullet's answers -----------------------------------------------------------

// The collider of a Bullet object; for a body the part of the compound's child index.
Collider* ColliderOf(const btCollisionObject* object, int child) {
    const Tag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->Standalone) return tag->Standalone->Target;
    if (!tag->Body || tag->Body->Parts.empty()) return nullptr;
    const auto& parts = tag->Body->Parts;
    return child >= 0 && static_cast<size_t>(child) < parts.size() ? parts[child]->Target : parts.front()->Target;
}

bool IsTrigger(const btCollisionObject* object) { return !object->hasContactResponse(); }

// A pair of Bullet objects in one order, whichever way Bullet names them.
struct TouchKey {
    btCollisionObject* A;
    btCollisionObject* B;
    static TouchKey Of(btCollisionObject* a, btCollisionObject* b) { return a < b ? TouchKey{a, b} : TouchKey{b, a}; }
    auto operator<=>(const TouchKey&) const = default;
};

}  // namespace

struct BulletPhysicsBackend::World final : MoveSink {

    // The broadphase's rule: layers as groups, no pair within one body, a trigger with anything
    // but another static collider, and otherwise no pair of two objects that are static or
    // kinematic (nothing would move either).
    struct Filter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
                return false;
            auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
            auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
            const Tag* ta = TagOf(oa);
            const Tag* tb = TagOf(ob);
            if (ta && tb && ta->Owner && ta->Owner == tb->Owner) return false;
            if (IsTrigger(oa) || IsTrigger(ob)) return ta && tb && (ta->Owner || tb->Owner);
            return !(oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject());
        }
    };

    // Bullet's pair cache, but an object that leaves drops its pairs by its own partners
    // (Tag::Partners) instead of a walk over every pair of the world, so a clear costs the
    // same per object at any table size.
    struct PairCache final : btHashedOverlappingPairCache {
        std::vector<btBroadphaseProxy*> Leaving;
        void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
            Tag* tag = TagOf(proxy);
            if (!tag) return btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
            for (btBroadphaseProxy* other : tag->Partners)
                if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
        }
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
            Tag* tag = TagOf(proxy);
            if (!tag) return btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
            // Each removal takes the partner off the list.
            Leaving.assign(tag->Partners.begin(), tag->Partners.end());
            for (btBroadphaseProxy* other : Leaving) removeOverlappingPair(proxy, other, dispatcher);
        }
    };

    // Hears of every pair as Bullet makes and drops it.
    struct PairWatch final : btOverlappingPairCallback {
        World* Owner = nullptr;
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
            if (Tag* ta = TagOf(a)) ta->Partners.push_back(b);
            if (Tag* tb = TagOf(b)) tb->Partners.push_back(a);
            return nullptr;
        }
        void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override {
            if (Tag* ta = TagOf(a)) std::erase(ta->Partners, b);
            if (Tag* tb = TagOf(b)) std::erase(tb->Partners, a);
            Owner->PairGone(static_cast<btCollisionObject*>(a->m_clientObject),
                            static_cast<btCollisionObject*>(b->m_clientObject));
            return nullptr;
        }
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
    };

    struct PairDispatcher final : btCollisionDispatcher {
        World* Owner;
        PairDispatcher(btCollisionConfiguration* configuration, World* owner) : btCollisionDispatcher(configuration), Owner(owner) {}
    };

    // Bullet's dynamics world, but a body leaves its list of moving bodies in constant time
    // (Bullet searches the list).
    struct DynamicsWorld final : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        using btDiscreteDynamicsWorld::addRigidBody;
        void addRigidBody(btRigidBody* body, int group, int mask) override {
            btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
            if (!body->isStaticObject()) body->setUserIndex2(m_nonStaticRigidBodies.size() - 1);
        }
        void removeRigidBody(btRigidBody* body) override {
            const int at = body->getUserIndex2();
            const int last = m_nonStaticRigidBodies.size() - 1;
            if (at >= 0 && at <= last && m_nonStaticRigidBodies[at] == body) {
                m_nonStaticRigidBodies.swap(at, last);
                m_nonStaticRigidBodies[at]->setUserIndex2(at);
                m_nonStaticRigidBodies.pop_back();
            } else {
                m_nonStaticRigidBodies.remove(body);
            }
            body->setUserIndex2(-1);
            btCollisionWorld::removeCollisionObject(body);
        }
    };

    btDefaultCollisionConfiguration Configuration;
    PairDispatcher Dispatcher{&Configuration, this};
    PairCache Pairs;
    btDbvtBroadphase Broadphase{&Pairs};
    btSequentialImpulseConstraintSolver Solver;
    DynamicsWorld Dynamics{&Dispatcher, &Broadphase, &Solver, &Configuration};
    Filter PairFilter;
    PairWatch Watch;

    std::vector<std::unique_ptr<ColliderProxy>> Colliders;
    std::unordered_map<const Collider*, ColliderProxy*> ColliderIndex;
    std::vector<std::unique_ptr<BodyProxy>> Bodies;
    std::unordered_map<const Rigidbody*, BodyProxy*> BodyIndex;
    // What changed its settings, what moved, and what the simulation moves: the sync visits
    // these and nothing else.
    Listed<ColliderProxy, &ColliderProxy::DirtyPlace> DirtyColliders;
    Listed<BodyProxy, &BodyProxy::DirtyPlace> DirtyBodies;
    Listed<ColliderProxy, &ColliderProxy::MovedPlace> MovedColliders;
    Listed<BodyProxy, &BodyProxy::MovedPlace> MovedBodies;
    Listed<BodyProxy, &BodyProxy::DynamicPlace> DynamicBodies;
    // Awake for one step: moved kinematic bodies, and objects of their own that moved, were
    // built or were woken by what touched them; asleep again after the step.
    Listed<BodyProxy, &BodyProxy::WokenPlace> Woken;
    Listed<ColliderProxy, &ColliderProxy::WokenPlace> WokenColliders;
    // The triggers that something touches.
    Listed<ColliderProxy, &ColliderProxy::OccupiedPlace> Occupied;
    SyncCounts Counting, Last;
    int64_t StepNumber = 0;

    // The pairs of solid objects that touched at the end of the last narrow phase that tested
    // them, sorted; and the ones that started touching in this step.
    std::vector<TouchKey> Touching;
    std::vector<TouchKey> Entered;
    btManifoldArray Manifolds;
    std::vector<uint8_t> PartsAtRest;

    World() {
        Dynamics.setGravity(btVector3(0, Gravity, 0));
        Pairs.setOverlapFilterCallback(&PairFilter);
        Watch.Owner = this;
        // Bullet's hashed cache keeps this call private; the cache's own interface offers it.
        static_cast<btOverlappingPairCache&>(Pairs).setInternalGhostPairCallback(&Watch);
        Dispatcher.setNearCallback(&NearCallback);
        // Only what is awake or was moved gets a new box each step.
        Dynamics.setForceUpdateAllAabbs(false);
    }

    ~World() {
        for (auto& body : Bodies) TakeOut(*body);
        for (auto& collider : Colliders) DropObject(*collider);
        for (auto& body : Bodies) body->Pose->RemoveObserver(body.get());
        for (auto& collider : Colliders) collider->Pose->RemoveObserver(collider.get());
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

    void MarkDirty(ColliderProxy& p) { DirtyColliders.Add(p); }
    void MarkDirty(BodyProxy& b) { DirtyBodies.Add(b); }

    void TakeOut(BodyProxy& b) {
        Woken.Remove(b);
        DynamicBodies.Remove(b);
        if (!b.InWorld) return;
        Dynamics.removeRigidBody(b.Rigid.get());
        b.InWorld = false;
    }

    void DropObject(ColliderProxy& p) {
        if (p.Follows) p.Follows->Followers.Remove(p);
        p.Follows = nullptr;
        WokenColliders.Remove(p);
        if (!p.Object) return;
        Dynamics.removeCollisionObject(p.Object.get());
        p.Object.reset();
        p.Inside.clear();
        Occupied.Remove(p);
    }

    void Detach(ColliderProxy& p) {
        if (!p.Body) return;
        BodyProxy& b = *p.Body;
        TakeOut(b);
        // The part's place among the parts is its child index: the last part takes it (the
        // body is built again before it is simulated).
        auto& parts = b.Parts;
        const size_t at = static_cast<size_t>(p.Child);
        if (p.Child >= 0 && at < parts.size() && parts[at] == &p) {
            parts[at] = parts.back();
            parts[at]->Child = static_cast<int32_t>(at);
            parts.pop_back();
        } else {
            std::erase(parts, &p);
        }
        p.Body = nullptr;
        p.Child = -1;
        MarkDirty(b);
    }

    // --- what Bullet reports -------------------------------------------------------------

    // Bullet's narrow phase of a pair, then what it found: the trigger lists and the touches of
    // solid objects follow the pairs Bullet tested, so nothing that rests is visited.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!dispatcher.needsCollision(a, b)) return;
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        if (pair.m_algorithm) static_cast<PairDispatcher&>(dispatcher).Owner->Tested(*pair.m_algorithm, a, b);
    }

    void Tested(btCollisionAlgorithm& algorithm, btCollisionObject* a, btCollisionObject* b) {
        Manifolds.resizeNoInitialize(0);
        algorithm.getAllContactManifolds(Manifolds);
        for (const btCollisionObject* side : {a, b}) {
            const Tag* tag = TagOf(side);
            // Objects of their own rest asleep between steps; what woke one is done with it.
            if (tag && tag->Standalone && side->isActive()) WokenColliders.Add(*tag->Standalone);
        }
        if (IsTrigger(a) || IsTrigger(b)) {
            for (const btCollisionObject* side : {a, b}) {
                const Tag* tag = TagOf(side);
                if (IsTrigger(side) && tag && tag->Standalone) Relist(*tag->Standalone, side == a ? b : a);
            }
            return;
        }
        bool touching = false;
        for (int i = 0; i < Manifolds.size() && !touching; ++i) touching = Manifolds[i]->getNumContacts() > 0;
        const TouchKey key = TouchKey::Of(a, b);
        auto at = std::lower_bound(Touching.begin(), Touching.end(), key);
        const bool was = at != Touching.end() && *at == key;
        if (touching && !was) {
            Touching.insert(at, key);
            Entered.push_back(key);
        } else if (!touching && was) {
            Touching.erase(at);
        }
    }

    // The trigger's list for one other object, from the contacts of the pair just tested.
    void Relist(ColliderProxy& trigger, const btCollisionObject* other) {
        auto& inside = trigger.Inside;
        std::erase_if(inside, [&](const ColliderProxy::Touch& t) { return t.Object == other; });
        const uint32_t mask = Physics::CollisionMask(trigger.Target->Layer());
        for (int i = 0; i < Manifolds.size(); ++i) {
            const btPersistentManifold* m = Manifolds[i];
            const bool otherIsFirst = m->getBody0() == other;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& point = m->getContactPoint(j);
                // Bullet also keeps points a little apart (within the contact-breaking distance).
                if (point.getDistance() > 0) continue;
                Collider* part = ColliderOf(other, otherIsFirst ? point.m_index0 : point.m_index1);
                if (!part || part == trigger.Target || !(Layers::MaskOf(part->Layer()) & mask)) continue;
                if (std::none_of(inside.begin(), inside.end(), [&](const auto& t) { return t.Part == part; }))
                    inside.push_back({other, part});
            }
        }
        if (inside.empty()) Occupied.Remove(trigger);
        else Occupied.Add(trigger);
        if (trigger.TestedStep != StepNumber) {
            trigger.TestedStep = StepNumber;
            ++Counting.TriggerTests;
        }
    }

    // Bullet dropped the pair (the boxes parted, or one of them left the world).
    void PairGone(btCollisionObject* a, btCollisionObject* b) {
        for (const btCollisionObject* side : {a, b}) {
            const Tag* tag = TagOf(side);
            if (!tag || !tag->Standalone) continue;
            ColliderProxy& p = *tag->Standalone;
            const btCollisionObject* other = side == a ? b : a;
            if (std::erase_if(p.Inside, [&](const ColliderProxy::Touch& t) { return t.Object == other; }) && p.Inside.empty())
                Occupied.Remove(p);
        }
        const TouchKey key = TouchKey::Of(a, b);
        if (auto at = std::lower_bound(Touching.begin(), Touching.end(), key); at != Touching.end() && *at == key)
            Touching.erase(at);
        std::erase(Entered, key);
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
        const Transform& t = *p.Pose;
        Pose pose = Decompose(t.LocalToWorld());
        if (!BuildShape(p, pose.Scale)) return;
        Rigidbody* owner = c.AttachedRigidbody();
        p.ObjectTag.Set(&p, nullptr, owner);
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
        Dynamics.addCollisionObject(p.Object.get(), Group(c.Layer()), Mask(c.Layer()));
        if (BodyProxy* body = Find(owner)) {
            p.Follows = body;
            body->Followers.Add(p);
        }
        p.Seen = t.ChangeCount();
        // Awake for its first step, so the narrow phase tests it against what it overlaps.
        WakeForOneStep(p);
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
        DirtyBodies.Remove(b);
        Rigidbody& body = *b.Target;
        const Transform& t = *b.Pose;
        // The parts: the solid convex colliders whose nearest body this is.
        for (auto* part : b.Parts) {
            part->Body = nullptr;
            part->Child = -1;
        }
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
            DirtyColliders.Remove(*p);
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
        b.Seen = t.ChangeCount();
        b.Rigid.reset();
        ++Counting.Rebuilt;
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
        b.ObjectTag.Set(nullptr, &b, &body);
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
        if (b.Dynamic) DynamicBodies.Add(b);
        ApplyMotion(b);
    }

    // Bullet counts a body of mass 0 as static and never puts it back to sleep once woken,
    // so an awake kinematic body would cost every later step. One moved is kept awake for
    // the next step only, long enough to wake what it touches.
    void WakeForOneStep(BodyProxy& b) {
        if (b.Rigid->getActivationState() == ISLAND_SLEEPING) Woken.Add(b);
        b.Rigid->activate(true);
    }
    // An object of its own (asleep for Bullet, so that it neither gets a new box each step
    // nor keeps the bodies it touches awake): awake for one step after it moved or was built.
    void WakeForOneStep(ColliderProxy& p) {
        p.Object->forceActivationState(ACTIVE_TAG);
        WokenColliders.Add(p);
    }

    void SleepWoken() {
        while (!Woken.Empty()) {
            BodyProxy& b = Woken.Pop();
            if (b.InWorld) b.Rigid->setActivationState(ISLAND_SLEEPING);
        }
        while (!WokenColliders.Empty()) {
            ColliderProxy& p = WokenColliders.Pop();
            if (p.Object) p.Object->forceActivationState(ISLAND_SLEEPING);
        }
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
        while (!DirtyColliders.Empty() || !DirtyBodies.Empty()) {
            // The colliders that changed: each leaves the body it was a part of, or the
            // world; the ones that are parts now wait for their body.
            while (!DirtyColliders.Empty()) {
                ColliderProxy& p = DirtyColliders.Pop();
                Detach(p);
                DropObject(p);
                Collider& c = *p.Target;
                BodyProxy* body = IsConvexSolid(c) ? Find(c.AttachedRigidbody()) : nullptr;
                if (body) MarkDirty(*body);
                else BuildStandalone(p);
            }
            while (!DirtyBodies.Empty()) BuildBody(DirtyBodies.Pop());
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
        WakeForOneStep(p);
        ++Counting.PosesPushed;
    }

    // Settings first, then the poses of what moved since the last sync: nothing else is visited.
    void Sync() {
        Refresh();
        while (!MovedColliders.Empty()) {
            ColliderProxy& p = MovedColliders.Pop();
            if (p.Object) PushStandalone(p);
            else if (p.Body) MovedBodies.Add(*p.Body);
        }
        while (!MovedBodies.Empty()) {
            BodyProxy& b = MovedBodies.Pop();
            if (b.InWorld) PushBody(b);
        }
    }

    void Moved(ColliderProxy& p) override { MovedColliders.Add(p); }
    void Moved(BodyProxy& b) override { MovedBodies.Add(b); }
};

namespace {
void ColliderProxy::TransformMoved(const Transform&) { Owner->Moved(*this); }
void BodyProxy::TransformMoved(const Transform&) { Owner->Moved(*this); }
}  // namespace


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


// A new proxy of a collider or body, in the last slot and in the index, told of its
// transform's moves.
template <class P, class T>
P& AddSlot(std::vector<std::unique_ptr<P>>& proxies, std::unordered_map<const T*, P*>& index, T& target, MoveSink& owner) {
    auto proxy = std::make_unique<P>();
    proxy->Owner = &owner;
    proxy->Target = &target;
    proxy->Pose = &target.GetTransform();
    proxy->Slot = proxies.size();
    proxy->Pose->AddObserver(proxy.get());
    index[&target] = proxy.get();
    proxies.push_back(std::move(proxy));
    return *proxies.back();
}

// Removes a proxy in constant time: the last one takes its slot.
template <class P>
void EraseSlot(std::vector<std::unique_ptr<P>>& proxies, size_t slot) {
    proxies[slot]->Pose->RemoveObserver(proxies[slot].get());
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
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() > 0 && !IsTrigger(m->getBody0()) && !IsTrigger(m->getBody1())) ++count;
    }
    return count;
}

int32_t BulletPhysicsBackend::OverlappingPairs() const { return _world->Pairs.getNumOverlappingPairs(); }

void BulletPhysicsBackend::Add(Collider& collider) {
    auto& w = *_world;
    if (!w.Find(collider)) w.MarkDirty(AddSlot(w.Colliders, w.ColliderIndex, collider, w));
}

void BulletPhysicsBackend::Remove(Collider& collider) {
    auto& w = *_world;
    ColliderProxy* p = w.Find(collider);
    if (!p) return;
    w.Detach(*p);
    w.DropObject(*p);
    w.DirtyColliders.Remove(*p);
    w.MovedColliders.Remove(*p);
    w.ColliderIndex.erase(&collider);
    EraseSlot(w.Colliders, p->Slot);
}

void BulletPhysicsBackend::Add(Rigidbody& body) {
    auto& w = *_world;
    if (!w.Find(&body)) w.MarkDirty(AddSlot(w.Bodies, w.BodyIndex, body, w));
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
    // What followed it as objects of their own belong to another body now, or to none.
    while (!b->Followers.Empty()) {
        ColliderProxy& follower = b->Followers.Pop();
        follower.Follows = nullptr;
        w.MarkDirty(follower);
    }
    w.DirtyBodies.Remove(*b);
    w.MovedBodies.Remove(*b);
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
    auto& w = *_world;
    if (BodyProxy* b = w.Find(&body); b && !w.DirtyBodies.Holds(*b)) w.ApplyMotion(*b);
}

void BulletPhysicsBackend::LayerCollisionsChanged() {
    auto& w = *_world;
    for (auto& b : w.Bodies) w.MarkDirty(*b);
    for (auto& p : w.Colliders) w.MarkDirty(*p);
}

void BulletPhysicsBackend::PushKinematicPoses() { _world->Sync(); }

void BulletPhysicsBackend::Simulate(float dt) {
    if (!(dt > 0)) return;
    auto& w = *_world;
    ++w.StepNumber;
    // One step of exactly dt: the frame loop already runs fixed steps.
    w.Dynamics.stepSimulation(dt, 0, dt);
    w.SleepWoken();
}

void BulletPhysicsBackend::PullDynamicPoses() {
    auto& w = *_world;
    for (BodyProxy* owned : w.DynamicBodies) {
        BodyProxy& b = *owned;
        if (!b.Rigid->isActive()) {
            if (!b.ReportedSleep) {
                SetSimulated(*b.Target, Vec3(0), Vec3(0), true);
                b.ReportedSleep = true;
            }
            continue;
        }
        const btTransform& pose = b.Rigid->getWorldTransform();
        Transform& t = *b.Pose;
        // The parts move with the body: their poses against it stay, so the next sync has
        // nothing to push for them (unless they moved against it before the step).
        auto& resting = w.PartsAtRest;
        resting.clear();
        for (ColliderProxy* part : b.Parts) resting.push_back(part->Pose->ChangeCount() == part->Seen);
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.Seen = t.ChangeCount();
        for (size_t i = 0; i < b.Parts.size(); ++i)
            if (resting[i]) b.Parts[i]->Seen = b.Parts[i]->Pose->ChangeCount();
        SetSimulated(*b.Target, FromBt(b.Rigid->getLinearVelocity()), FromBt(b.Rigid->getAngularVelocity()), false);
        b.ReportedSleep = false;
        ++w.Counting.PosesPulled;
    }
}

void BulletPhysicsBackend::CollectTriggerStays(std::vector<TriggerPair>& stays) {
    for (ColliderProxy* trigger : _world->Occupied)
        for (const auto& touch : trigger->Inside) stays.push_back({trigger->Target, touch.Part});
}

void BulletPhysicsBackend::CollectCollisionEnters(std::vector<ContactPair>& enters, std::vector<ContactPoint>& contacts) {
    auto& w = *_world;
    auto& entered = w.Entered;
    std::sort(entered.begin(), entered.end());
    entered.erase(std::unique(entered.begin(), entered.end()), entered.end());
    for (const TouchKey& key : entered) {
        // Both still in the world: a pair that went since the step left the list.
        btBroadphasePair* touching = w.Pairs.findPair(key.A->getBroadphaseHandle(), key.B->getBroadphaseHandle());
        if (!touching || !touching->m_algorithm) continue;
        w.Manifolds.resizeNoInitialize(0);
        touching->m_algorithm->getAllContactManifolds(w.Manifolds);
        for (int k = 0; k < w.Manifolds.size(); ++k) {
            const btPersistentManifold* m = w.Manifolds[k];
            if (m->getNumContacts() == 0) continue;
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
    }
    entered.clear();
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
    // What moved since the last sync, only: a resting table costs nothing before the cast.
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
