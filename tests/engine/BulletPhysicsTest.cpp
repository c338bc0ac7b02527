// The Bullet back end with real simulation. Bullet is built outside the engine's
// -ffp-contract=off, so poses are compared with loose tolerances; the exact logic of the
// physics layer is tested on the scripted back end (PhysicsTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

class Contacts : public Component, public ICollisionHandler, public ITriggerHandler {
public:
    std::vector<std::string> Entered;
    std::vector<std::string> Stays;
    std::vector<ContactPoint> FirstContacts;
    void OnCollisionEnter(const Collision& collision) override {
        if (Entered.empty()) FirstContacts.assign(collision.Contacts.begin(), collision.Contacts.end());
        Entered.push_back(collision.OtherCollider->GetGameObject()->Name());
    }
    void OnTriggerStay(Collider& other) override { Stays.push_back(other.GetGameObject()->Name()); }
};

class BulletPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        Physics::SetBackend(&bullet);
        table = Box("Table", {0, -0.5f, 0}, {40, 1, 40}, Layers::Scene);
    }
    void TearDown() override {
        Physics::SetBackend(nullptr);
        Log::Install(nullptr);
    }

    std::shared_ptr<GameObject> Box(const std::string& name, const Vec3& position, const Vec3& size, int32_t layer,
                                    GameObject* parent = nullptr) {
        auto object = GameObject::Create(name, parent);
        object->SetLayer(layer);
        object->GetTransform().SetLocalPosition(position);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }
    // A card as the element factory tunes it: a body whose box sits on a child.
    std::shared_ptr<GameObject> Card(const std::string& name, const Vec3& position, bool kinematic) {
        auto card = GameObject::Create(name);
        card->SetLayer(Layers::Scene);
        card->GetTransform().SetLocalPosition(position);
        auto body = card->AddComponent<Rigidbody>();
        body->SetDrag(0.1f);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        body->SetIsKinematic(kinematic);
        Box("collider", {0, 0, 0}, {6, 0.03f, 9}, Layers::Scene, card.get());
        return card;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Physics::Step(0.02f);
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    BulletPhysicsBackend bullet;
    std::shared_ptr<GameObject> table;
};

TEST_F(BulletPhysicsTest, ADroppedCardComesToRestOnTheTableAndSleepsAfterOneCollisionEnter) {
    auto card = Card("Card", {0, 2, 0}, false);
    auto contacts = card->AddComponent<Contacts>();
    auto body = card->GetComponent<Rigidbody>();
    Steps(300);  // six seconds
    Vec3 rest = card->GetTransform().Position();
    EXPECT_NEAR(0.015f, rest.y, 0.01f);
    EXPECT_NEAR(0.0f, rest.x, 0.05f);
    EXPECT_NEAR(0.0f, rest.z, 0.05f);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(std::vector<std::string>{"Table"}, contacts->Entered);
    ASSERT_FALSE(contacts->FirstContacts.empty());
    EXPECT_GT(contacts->FirstContacts[0].Normal.y, 0.9f);  // pushed up by the table
    EXPECT_EQ(card->Find("collider")->GetComponent<BoxCollider>().get(), contacts->FirstContacts[0].ThisCollider);
    EXPECT_EQ(1, bullet.TouchingManifolds());

    // Asleep, nothing is pulled, pushed or tested any more.
    Steps(1);
    EXPECT_EQ(0, bullet.LastStep().PosesPulled);
    EXPECT_EQ(0, bullet.LastStep().PosesPushed);
}

TEST_F(BulletPhysicsTest, ASphereCastDownFindsTheCardAndTheTableAndLayersFilterIt) {
    auto card = Card("Card", {0, 0.015f, 0}, true);
    auto hits = Physics::SphereCastAll({{1, 10, 1}, {0, -1, 0}}, 0.5f, 100, Layers::MaskOf(Layers::Scene));
    ASSERT_EQ(2u, hits.size());
    EXPECT_EQ("collider", hits[0].Hit->GetGameObject()->Name());
    EXPECT_EQ("Table", hits[1].Hit->GetGameObject()->Name());
    EXPECT_NEAR(10 - 0.03f - 0.5f, hits[0].Distance, 0.01f);
    EXPECT_NEAR(10 - 0.5f, hits[1].Distance, 0.01f);
    EXPECT_NEAR(0.03f, hits[0].Point.y, 0.01f);

    // Triggers are found too.
    auto area = Box("Area", {1, 0.5f, 1}, {2, 1, 2}, Layers::Scene);
    area->GetComponent<BoxCollider>()->SetIsTrigger(true);
    hits = Physics::SphereCastAll({{1, 10, 1}, {0, -1, 0}}, 0.5f, 100, Layers::MaskOf(Layers::Scene));
    ASSERT_EQ(3u, hits.size());
    EXPECT_EQ("Area", hits[0].Hit->GetGameObject()->Name());
    Scene::Current().DestroyImmediate(area.get());

    // On the "Default" layer the card is out of a probe of the "Scene" layer.
    card->Find("collider")->SetLayer(Layers::Default);
    hits = Physics::SphereCastAll({{1, 10, 1}, {0, -1, 0}}, 0.5f, 100, Layers::MaskOf(Layers::Scene));
    ASSERT_EQ(1u, hits.size());
    EXPECT_EQ("Table", hits[0].Hit->GetGameObject()->Name());
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({{1, 10, 1}, {0, -1, 0}}, hit));
    EXPECT_EQ("collider", hit.Hit->GetGameObject()->Name());
    EXPECT_NEAR(0.03f, hit.Point.y, 1e-3f);
    EXPECT_GT(hit.Normal.y, 0.99f);
}

// What the pointer picks: the nearest solid part of a body through a trigger above it, the
// layers of the mask only.
TEST_F(BulletPhysicsTest, APickFindsTheNearestSolidColliderThroughATrigger) {
    Card("Card", {0, 0.015f, 0}, true);
    auto area = Box("Area", {1, 5, 1}, {4, 10, 4}, Layers::Scene);
    area->GetComponent<BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Pick({{1, 20, 1}, {0, -1, 0}}, hit));
    EXPECT_EQ("collider", hit.Hit->GetGameObject()->Name());
    EXPECT_NEAR(20 - 0.03f, hit.Distance, 0.01f);
    ASSERT_TRUE(Physics::Pick({{1, 20, 1}, {0, -1, 0}}, hit, 100, Layers::MaskOf(Layers::Default)) == false);
    ASSERT_TRUE(Physics::Pick({{10, 20, 10}, {0, -1, 0}}, hit));
    EXPECT_EQ("Table", hit.Hit->GetGameObject()->Name());
}

TEST_F(BulletPhysicsTest, ABodyOnALayerThatIgnoresTheTablesFallsThroughIt) {
    Physics::IgnoreLayerCollision(Layers::Scene, Layers::Default);
    auto card = Card("Card", {0, 2, 0}, false);
    card->Find("collider")->SetLayer(Layers::Default);
    Steps(100);
    EXPECT_LT(card->GetTransform().Position().y, -5.0f);
    Physics::IgnoreLayerCollision(Layers::Scene, Layers::Default, false);
}

TEST_F(BulletPhysicsTest, AKinematicTriggerListsARestingCardAfterOneStep) {
    auto card = Card("Card", {0, 0.015f, 0}, true);
    auto area = Box("Area", {0, 0.5f, 0}, {8, 1, 11}, Layers::Default);
    area->GetComponent<BoxCollider>()->SetIsTrigger(true);
    area->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto contacts = area->AddComponent<Contacts>();
    Steps(1);
    EXPECT_NE(std::find(contacts->Stays.begin(), contacts->Stays.end(), "collider"), contacts->Stays.end());
    EXPECT_EQ(1, bullet.LastStep().TriggerTests);

    // Nothing moved: the list stands without a new test.
    contacts->Stays.clear();
    Steps(1);
    EXPECT_NE(std::find(contacts->Stays.begin(), contacts->Stays.end(), "collider"), contacts->Stays.end());
    EXPECT_EQ(0, bullet.LastStep().TriggerTests);

    // The card taken away, it is gone from the list at the next step.
    card->GetTransform().SetPosition({30, 5, 0});
    contacts->Stays.clear();
    Steps(1);
    EXPECT_EQ(std::find(contacts->Stays.begin(), contacts->Stays.end(), "collider"), contacts->Stays.end());
}

TEST_F(BulletPhysicsTest, OnlyTheBodiesThatMovedArePushed) {
    std::vector<std::shared_ptr<GameObject>> cards;
    for (int i = 0; i < 3; ++i) cards.push_back(Card("Card" + std::to_string(i), {i * 10.0f - 10, 0.015f, 0}, true));
    Steps(1);
    EXPECT_EQ(4, bullet.LastStep().Rebuilt);  // the table and three bodies, built once
    Steps(1);
    EXPECT_EQ(0, bullet.LastStep().PosesPushed);
    EXPECT_EQ(0, bullet.LastStep().Rebuilt);

    cards[1]->GetTransform().SetLocalPosition({0, 1, 0});
    Steps(1);
    EXPECT_EQ(1, bullet.LastStep().PosesPushed);
    EXPECT_EQ(0, bullet.LastStep().Rebuilt);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(1.015f, hit.Point.y, 1e-3f);
}

TEST_F(BulletPhysicsTest, ACompoundBodyFallsAsOneAndAReparentedPartMovesItsCollider) {
    auto piece = GameObject::Create("Piece");
    piece->SetLayer(Layers::Scene);
    piece->GetTransform().SetLocalPosition({0, 3, 0});
    piece->AddComponent<Rigidbody>();
    auto root = GameObject::Create("colliders-root", piece.get());
    auto base = Box("Base", {0, 0, 0}, {2, 0.5f, 2}, Layers::Scene, root.get());
    auto head = Box("Head", {0, 0.75f, 0}, {1, 1, 1}, Layers::Scene, root.get());
    Steps(250);
    // The base rests on the table and the head stands on it.
    EXPECT_NEAR(0.25f, piece->GetTransform().Position().y, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ("Head", hit.Hit->GetGameObject()->Name());
    EXPECT_NEAR(1.5f, hit.Point.y, 0.03f);
    ASSERT_TRUE(Physics::Raycast({{0.8f, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ("Base", hit.Hit->GetGameObject()->Name());

    // Moved under another object, the head's collider goes with it.
    auto elsewhere = GameObject::Create("Elsewhere");
    elsewhere->GetTransform().SetLocalPosition({10, 0, 0});
    head->SetParent(elsewhere.get(), false);
    ASSERT_TRUE(Physics::Raycast({{10, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ("Head", hit.Hit->GetGameObject()->Name());
    ASSERT_TRUE(Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ("Base", hit.Hit->GetGameObject()->Name());
}

TEST_F(BulletPhysicsTest, ASmallSphereJustOutsideAConvexTriggerDoesNotTouchIt) {
    // A hidden area's trigger: a convex slab; an element's pivot 0.02 beside it is outside.
    auto area = GameObject::Create("Area");
    area->GetTransform().SetLocalPosition({0, 0.5f, 0});
    area->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto trigger = area->AddComponent<MeshCollider>();
    trigger->SetConvex(true);
    trigger->SetIsTrigger(true);
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 2.0f : -2.0f, i & 2 ? 0.5f : -0.5f, i & 4 ? 2.0f : -2.0f});
    trigger->SetSharedMesh(ColliderMesh::Make(corners, {}));
    struct Probe {
        Vec3 at;
        bool inside;
    };
    for (auto [at, inside] : std::vector<Probe>{{{0, 0.5f, 0}, true}, {{1.99f, 0.5f, 0}, true}, {{2.02f, 0.5f, 0}, false}}) {
        auto found = Physics::OverlapSphere(at, 0.01f, Layers::MaskOf(Layers::Default));
        EXPECT_EQ(inside, std::find(found.begin(), found.end(), trigger.get()) != found.end()) << at.x;
    }
}

// A trigger's list follows what Bullet's pairs say: what leaves the world leaves the list at
// once, what comes is listed after its step, a trigger riding a falling body lists what it
// lands on, and a table taken apart leaves no pair behind.
TEST_F(BulletPhysicsTest, ATriggerListsWhatComesAndForgetsWhatLeaves) {
    // Just clear of the table, down into the cards on it.
    auto area = Box("Area", {0, 0.52f, 0}, {8, 1, 11}, Layers::Default);
    area->GetComponent<BoxCollider>()->SetIsTrigger(true);
    area->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto contacts = area->AddComponent<Contacts>();
    auto stays = [&] {
        contacts->Stays.clear();
        Steps(1);
        auto listed = contacts->Stays;
        std::sort(listed.begin(), listed.end());
        return listed;
    };
    auto card = Card("Card", {0, 0.015f, 0}, true);
    EXPECT_EQ(std::vector<std::string>{"collider"}, stays());
    Scene::Current().DestroyImmediate(card.get());
    EXPECT_TRUE(stays().empty());
    auto other = Card("Other", {1, 0.015f, 1}, true);
    auto third = Card("Third", {-1, 0.015f, -1}, true);
    EXPECT_EQ((std::vector<std::string>{"collider", "collider"}), stays());

    // A trigger under a falling card, riding it: it lists the table once the card lands.
    auto falling = Card("Falling", {15, 2, 0}, false);
    auto probe = Box("Probe", {0, 0, 0}, {6, 0.5f, 9}, Layers::Default, falling.get());
    probe->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto landed = probe->AddComponent<Contacts>();
    Steps(150);
    landed->Stays.clear();
    Steps(1);
    EXPECT_NE(std::find(landed->Stays.begin(), landed->Stays.end(), "Table"), landed->Stays.end());

    for (auto* gone : {area.get(), other.get(), third.get(), falling.get(), table.get()}) Scene::Current().DestroyImmediate(gone);
    Steps(1);
    EXPECT_EQ(0, bullet.OverlappingPairs());
}

// A compound body of many parts costs the same per part to build, step once and take apart
// at any size, whatever order its parts leave in: the time per part of 10,000 parts, against
// the time per part of 1,000 in the same run (the thread's own time, the best of three of
// each, so the machine's load counts less). A list searched or closed up for each leaving part makes the large one
// three to five times dearer per part.
TEST_F(BulletPhysicsTest, ACompoundOfTenThousandPartsCostsPerPartWhatOneOfAThousandDoes) {
    enum class Leaving { WithTheirObject, NewestFirst, OldestFirst };
    auto seconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    auto perPart = [&](int parts, Leaving leaving) {
        double best = 1e30;
        for (int round = 0; round < 3; ++round) {
            const double start = seconds();
            auto piece = GameObject::Create("Piece");
            piece->SetLayer(Layers::Scene);
            piece->GetTransform().SetLocalPosition({0, 5, 0});
            piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto root = GameObject::Create("colliders-root", piece.get());
            std::vector<std::shared_ptr<GameObject>> made;
            for (int i = 0; i < parts; ++i)
                made.push_back(Box("part", {static_cast<float>(i % 100) * 0.1f, 0, static_cast<float>(i / 100) * 0.1f},
                                   {0.1f, 0.1f, 0.1f}, Layers::Scene, root.get()));
            Steps(1);
            if (leaving == Leaving::NewestFirst) std::reverse(made.begin(), made.end());
            if (leaving != Leaving::WithTheirObject)
                for (const auto& part : made) Scene::Current().DestroyImmediate(part.get());
            Scene::Current().DestroyImmediate(piece.get());
            made.clear();
            Steps(1);
            best = std::min(best, seconds() - start);
        }
        return best / parts;
    };
    for (Leaving leaving : {Leaving::WithTheirObject, Leaving::NewestFirst, Leaving::OldestFirst}) {
        const double small = perPart(1000, leaving), large = perPart(10000, leaving);
        EXPECT_LT(large / small, 2.5) << static_cast<int>(leaving) << ": " << small * 1e6 << " us a part of 1,000, "
                                      << large * 1e6 << " us a part of 10,000";
    }
    EXPECT_EQ(1u, Physics::Colliders().size());  // the table alone is left
    EXPECT_EQ(0, bullet.OverlappingPairs());
}

}  // namespace
}  // namespace cv
