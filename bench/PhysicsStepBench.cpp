// What the physics layer adds to Bullet's own step: a table of 200 resting cards (kinematic
// bodies of one box each, on a static table) stepped through Physics::Step on the Bullet back
// end, side by side with the same world built directly in Bullet and stepped bare. Once
// nothing moves, a step must allocate nothing; with one card moved per step, only that card
// is pushed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// The baseline builds its world in Bullet directly.
#include <btBulletDynamicsCommon.h>

#include "AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int Cards = 200;
constexpr float Step = 0.02f;
// Three seconds: the cards are built and Bullet has put them to sleep.
constexpr int SettleSteps = 150;

cv::Vec3 CardPlace(int i) { return {static_cast<float>(i % 20) * 7 - 70, 0.015f, static_cast<float>(i / 20) * 10 - 50}; }

struct Table {
    cv::BulletPhysicsBackend bullet;
    std::shared_ptr<cv::GameObject> root = cv::GameObject::Create("bench");
    std::vector<std::shared_ptr<cv::GameObject>> cards;

    Table() {
        cv::Physics::SetBackend(&bullet);
        auto table = cv::GameObject::Create("Table", root.get());
        table->SetLayer(cv::Layers::Scene);
        table->GetTransform().SetLocalPosition({0, -0.5f, 0});
        table->AddComponent<cv::BoxCollider>()->SetSize({200, 1, 200});
        for (int i = 0; i < Cards; ++i) {
            auto card = cv::GameObject::Create("Card", root.get());
            card->SetLayer(cv::Layers::Scene);
            card->GetTransform().SetLocalPosition(CardPlace(i));
            card->AddComponent<cv::Rigidbody>()->SetIsKinematic(true);
            auto collider = cv::GameObject::Create("collider", card.get());
            collider->SetLayer(cv::Layers::Scene);
            collider->AddComponent<cv::BoxCollider>()->SetSize({6, 0.03f, 9});
            cards.push_back(card);
        }
        for (int i = 0; i < SettleSteps; ++i) cv::Physics::Step(Step);
    }
    ~Table() {
        cv::Scene::Current().DestroyImmediate(root.get());
        cv::Physics::SetBackend(nullptr);
    }
};

struct BareTable {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape tableShape{btVector3(100, 0.5f, 100)};
    btBoxShape cardShape{btVector3(3, 0.015f, 4.5f)};
    std::unique_ptr<btCollisionObject> table;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> cards;

    BareTable() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        table = std::make_unique<btCollisionObject>();
        table->setCollisionShape(&tableShape);
        table->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(table.get());
        for (int i = 0; i < Cards; ++i) {
            auto compound = std::make_unique<btCompoundShape>(true, 1);
            compound->addChildShape(btTransform::getIdentity(), &cardShape);
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
            cv::Vec3 at = CardPlace(i);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
            auto card = std::make_unique<btRigidBody>(info);
            card->setCollisionFlags(card->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            world.addRigidBody(card.get());
            compounds.push_back(std::move(compound));
            cards.push_back(std::move(card));
        }
        for (int i = 0; i < SettleSteps; ++i) world.stepSimulation(Step, 0, Step);
    }
    ~BareTable() {
        for (auto& card : cards) world.removeRigidBody(card.get());
        world.removeCollisionObject(table.get());
    }
};

void BM_PhysicsIdleStep(benchmark::State& state) {
    Table table;
    cv::bench::AllocationScope scope;
    for (auto _ : state) cv::Physics::Step(Step);
    cv::bench::ReportAllocations(state, scope);
}
BENCHMARK(BM_PhysicsIdleStep);

void BM_PhysicsIdleStepBaseline(benchmark::State& state) {
    BareTable table;
    for (auto _ : state) table.world.stepSimulation(Step, 0, Step);
}
BENCHMARK(BM_PhysicsIdleStepBaseline);

// One card lifted and put back in turn, each step: the sync pushes that one alone.
void BM_PhysicsOneMovedStep(benchmark::State& state) {
    Table table;
    int i = 0;
    cv::bench::AllocationScope scope;
    for (auto _ : state) {
        auto& t = table.cards[static_cast<size_t>(i++ % Cards)]->GetTransform();
        cv::Vec3 at = t.LocalPosition();
        at.y = at.y > 0.5f ? 0.015f : 1.0f;
        t.SetLocalPosition(at);
        cv::Physics::Step(Step);
    }
    cv::bench::ReportAllocations(state, scope);
}
BENCHMARK(BM_PhysicsOneMovedStep);

void BM_PhysicsOneMovedStepBaseline(benchmark::State& state) {
    BareTable table;
    int i = 0;
    for (auto _ : state) {
        btRigidBody& card = *table.cards[static_cast<size_t>(i++ % Cards)];
        btTransform pose = card.getWorldTransform();
        btVector3 at = pose.getOrigin();
        at.setY(at.y() > 0.5f ? 0.015f : 1.0f);
        pose.setOrigin(at);
        card.setWorldTransform(pose);
        card.setInterpolationWorldTransform(pose);
        card.activate(true);
        table.world.updateSingleAabb(&card);
        table.world.stepSimulation(Step, 0, Step);
        // Bullet never puts a woken body of mass 0 back to sleep: after one step, asleep again.
        card.setActivationState(ISLAND_SLEEPING);
    }
}
BENCHMARK(BM_PhysicsOneMovedStepBaseline);

}  // namespace
