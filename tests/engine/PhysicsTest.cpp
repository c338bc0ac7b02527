#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScriptedPhysicsBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// Writes every trigger and collision call it gets as one line; throws on request.
class Recorder : public Component, public ITriggerHandler, public ICollisionHandler {
public:
    // Shared with the fixture and used without a null check, so it has to be set before the first
    // step that can reach this component; Record does that.
    std::vector<std::string>* Lines = nullptr;
    std::string Prefix;
    bool Throw = false;
    // Runs after the stay has been noted, so a test can change the scene from inside a handler.
    // With Throw set it is not reached, because Note throws first.
    std::function<void(Collider&)> OnStay;
    Collision Last;
    // A copy of the contacts in a vector of its own, which the tests read after the step is over
    // instead of going through Last.
    std::vector<ContactPoint> LastContacts;

    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override {
        Note("stay", other);
        if (OnStay) OnStay(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Last = collision;
        LastContacts.assign(collision.Contacts.begin(), collision.Contacts.end());
        // Comes last so that Last and LastContacts are already filled when Note throws.
        Note("collision", *collision.OtherCollider);
    }

private:
    // The line is written before the throw, so a failing handler still shows up in the list. The
    // name is that of the other collider's object, not of the object carrying its body.
    void Note(const char* what, Collider& other) {
        Lines->push_back(Prefix + " " + what + " " + other.GetGameObject()->Name());
        if (Throw) throw std::runtime_error("handler failed");
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The logger is global state: it is installed for each test and taken out again in TearDown,
    // so messages of one test do not end up in the logger of another.
    void SetUp() override { Log::Install(log); }
    void TearDown() override { Log::Install(nullptr); }

    std::shared_ptr<GameObject> Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false,
                                    GameObject* parent = nullptr) {
        auto object = GameObject::Create(name, parent);
        object->GetTransform().SetLocalPosition(position);
        auto box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return object;
    }
    // Can be called more than once for the same object, which then carries several recorders; the
    // prefix tells their lines apart.
    std::shared_ptr<Recorder> Record(GameObject& object, const std::string& prefix) {
        auto recorder = object.AddComponent<Recorder>();
        recorder->Lines = &lines;
        recorder->Prefix = prefix;
        return recorder;
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    ScriptedPhysicsBackend physics;
    std::vector<std::string> lines;
};

// Logs the stages as Physics::Step runs them; one of them may fail.
class StageLog final : public NullPhysicsBackend {
public:
    std::vector<std::string> Stages;
    std::string Failing;
    // Added and Removed count colliders and bodies together, while the three change counters keep
    // shape, body settings and motion apart.
    int Added = 0, Removed = 0, ColliderChanges = 0, BodyChanges = 0, MotionChanges = 0;

    void Add(Collider&) override { ++Added; }
    void Remove(Collider&) override { ++Removed; }
    void Add(Rigidbody&) override { ++Added; }
    void Remove(Rigidbody&) override { ++Removed; }
    void Changed(Collider&) override { ++ColliderChanges; }
    void Changed(Rigidbody&) override { ++BodyChanges; }
    void MotionChanged(Rigidbody&) override { ++MotionChanges; }
    void PushKinematicPoses() override { Stage("push"); }
    void Simulate(float) override { Stage("simulate"); }
    void PullDynamicPoses() override { Stage("pull"); }
    void CollectTriggerStays(std::vector<TriggerPair>&) override { Stage("stays"); }
    void CollectCollisionEnters(std::vector<ContactPair>&, std::vector<ContactPoint>&) override { Stage("enters"); }

private:
    // The name is stored before the throw, so a failing stage still appears in Stages and the
    // expected order is the same with and without a failure.
    void Stage(const std::string& name) {
        Stages.push_back(name);
        if (name == Failing) throw std::runtime_error("stage failed");
    }
};

TEST_F(PhysicsTest, StepRunsItsStagesInOrderEachGuardedAndTheFixedStepRunsIt) {
    StageLog stages;
    Physics::SetBackend(&stages);
    // Advancing by exactly one fixed delta makes the runtime run one physics step, so the five
    // stages appear once.
    Runtime::Instance().Advance(Runtime::Instance().FixedDeltaTime());  // one fixed step
    std::vector<std::string> order = {"push", "simulate", "pull", "stays", "enters"};
    EXPECT_EQ(order, stages.Stages);

    stages.Stages.clear();
    // The simulate stage now throws. Step has to catch that, log it and carry on with pull, stays
    // and enters, so the list again holds five names.
    stages.Failing = "simulate";
    Physics::Step(0.02f);
    EXPECT_EQ(order, stages.Stages);  // the later stages still ran
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Physics simulation failed"));
    // StageLog is a local variable, so Physics must stop pointing at it before the test returns.
    Physics::SetBackend(&physics);
}

TEST_F(PhysicsTest, ChangesReachTheBackEndOnlyWhenSomethingChanged) {
    StageLog counts;
    auto object = Box("Box", {0, 0, 0}, {1, 1, 1});
    auto box = object->GetComponent<BoxCollider>();
    auto body = object->AddComponent<Rigidbody>();
    // The box and the body exist before the switch, so the two additions counted next come from
    // the switch itself and not from AddComponent.
    Physics::SetBackend(&counts);
    EXPECT_EQ(2, counts.Added);  // handed over: the box and the body

    struct Step {
        const char* what;
        std::function<void()> change;
        int colliderChanges, bodyChanges, motionChanges;
    };
    auto other = GameObject::Create("Other");
    // The rows build on one another and must stay in this order: "the same size" and "the same
    // layer" expect no notice because the row before has just set that value. A move is not
    // announced either, and a mass of 0 is refused without a notice. Velocity and wake count as
    // motion, not as a change of the body's settings.
    std::vector<Step> steps = {
        {"size", [&] { box->SetSize({2, 1, 1}); }, 1, 0, 0},
        {"the same size", [&] { box->SetSize({2, 1, 1}); }, 0, 0, 0},
        {"centre", [&] { box->SetCenter({0, 1, 0}); }, 1, 0, 0},
        {"trigger flag", [&] { box->SetIsTrigger(true); }, 1, 0, 0},
        {"layer", [&] { object->SetLayer(Layers::Scene); }, 1, 0, 0},
        {"the same layer", [&] { object->SetLayer(Layers::Scene); }, 0, 0, 0},
        {"parent", [&] { object->SetParent(other.get()); }, 1, 0, 0},
        {"a move", [&] { object->GetTransform().SetLocalPosition({1, 2, 3}); }, 0, 0, 0},
        {"kinematic", [&] { body->SetIsKinematic(true); }, 0, 1, 0},
        {"mass", [&] { body->SetMass(2); }, 0, 1, 0},
        {"a refused mass", [&] { body->SetMass(0); }, 0, 0, 0},
        {"constraints", [&] { body->SetConstraints(RigidbodyConstraints::FreezeAll); }, 0, 1, 0},
        {"velocity", [&] { body->SetVelocity({0, 1, 0}); }, 0, 0, 1},
        {"wake", [&] { body->WakeUp(); }, 0, 0, 1},
    };
    for (const auto& step : steps) {
        // Each row is judged by the difference from these values, since the counters run on
        // through the whole table.
        int colliders = counts.ColliderChanges, bodies = counts.BodyChanges, motions = counts.MotionChanges;
        step.change();
        EXPECT_EQ(step.colliderChanges, counts.ColliderChanges - colliders) << step.what;
        EXPECT_EQ(step.bodyChanges, counts.BodyChanges - bodies) << step.what;
        EXPECT_EQ(step.motionChanges, counts.MotionChanges - motions) << step.what;
    }
    // The copy of a box goes through the same setters.
    auto copy = GameObject::Create("Copy")->AddComponent<BoxCollider>();
    // Taken after the new collider was created, so its own arrival does not count.
    int before = counts.ColliderChanges;
    copy->CopyFrom(*box);
    EXPECT_EQ(Vec3(0, 1, 0), copy->Center());
    EXPECT_TRUE(copy->IsTrigger());
    // By now the source has size (2, 1, 1), centre (0, 1, 0) and the trigger flag set. These three
    // differ from a fresh collider, so the copy gives three notices.
    EXPECT_EQ(before + 3, counts.ColliderChanges);
    object->SetActive(false);
    // Deactivating the object takes both its box and its body out of the back end, although
    // neither was destroyed.
    EXPECT_EQ(2, counts.Removed);
    Physics::SetBackend(&physics);
}

TEST_F(PhysicsTest, TriggerHandlersHearEnterStayAndExitOnBothSidesAndOnTheBody) {
    auto area = Box("Area", {0, 0, 0}, {4, 1, 4}, true);
    // The body sits on the parent and the collider on the child. The parent has no collider of its
    // own, so what its recorder hears comes to it as the owner of the body.
    auto card = GameObject::Create("Card");
    card->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto part = Box("Part", {0, 0, 0}, {1, 0.1f, 1}, false, card.get());
    Record(*area, "area");
    Record(*card, "body");
    Record(*part, "part");
    auto* trigger = area->GetComponent<BoxCollider>().get();
    auto* partCollider = part->GetComponent<BoxCollider>().get();

    struct Step {
        bool inside;
        std::vector<std::string> lines;
    };
    // The script says just whether the pair is inside; enter and exit come from comparing one step
    // with the one before. On the first step the three enters come before the three stays. On
    // leaving there is an exit and no stay, and a step later nothing. Within each kind the order
    // is the trigger's side, the other collider, then its body.
    std::vector<Step> steps = {
        {true, {"area enter Part", "part enter Area", "body enter Area", "area stay Part", "part stay Area", "body stay Area"}},
        {true, {"area stay Part", "part stay Area", "body stay Area"}},
        {false, {"area exit Part", "part exit Area", "body exit Area"}},
        {false, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        physics.SetInside(*trigger, *partCollider, steps[i].inside);
        // Cleared before each step, so a row is compared with the calls of that step alone.
        lines.clear();
        Physics::Step(0.02f);
        EXPECT_EQ(steps[i].lines, lines) << "step " << i;
    }
}

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheStepGoesOn) {
    auto area = Box("Area", {0, 0, 0}, {4, 1, 4}, true);
    auto card = Box("Card", {0, 0, 0}, {1, 1, 1});
    auto table = Box("Table", {0, -1, 0}, {10, 1, 10});
    auto failing = Record(*area, "area");
    // Stays set for the whole step, so this recorder throws on the stay as well as on the enter.
    // The later checks for stay lines therefore also show that a failed enter does not end the
    // pair's handling.
    failing->Throw = true;
    // A second recorder on the same object, added after the failing one, shows that the exception
    // ends one handler's call and not the round over the object's handlers.
    Record(*area, "second");
    Record(*card, "card");
    physics.SetInside(*area->GetComponent<BoxCollider>(), *card->GetComponent<BoxCollider>());
    physics.QueueCollision(*card->GetComponent<BoxCollider>(), *table->GetComponent<BoxCollider>(),
                           {ContactPoint{{0, -0.5f, 0}, {0, 1, 0}, -0.01f}});
    Physics::Step(0.02f);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "OnTriggerEnter of 'Area' failed"));
    // The next handler on the same object, the other side, and the collision all ran.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "second stay Card"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "card stay Area"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "card collision Table"), lines.end());
}

TEST_F(PhysicsTest, CollisionEnterReachesBothSidesEachSeeingItselfPushed) {
    auto card = Box("Card", {0, 0.5f, 0}, {1, 1, 1});
    auto body = card->AddComponent<Rigidbody>();
    auto table = Box("Table", {0, -0.5f, 0}, {10, 1, 10});
    auto onCard = Record(*card, "card");
    auto onTable = Record(*table, "table");
    auto* cardBox = card->GetComponent<BoxCollider>().get();
    auto* tableBox = table->GetComponent<BoxCollider>().get();
    // The normal is given as the first collider, the card, sees it: (0, 1, 0), away from the
    // table. The card gets it unchanged and the table gets (0, -1, 0), so a handler can read the
    // normal as the direction in which its own side is pushed.
    physics.QueueCollision(*cardBox, *tableBox, {ContactPoint{{0, 0, 0}, {0, 1, 0}, -0.002f}});
    Physics::Step(0.02f);
    EXPECT_EQ((std::vector<std::string>{"card collision Table", "table collision Card"}), lines);
    EXPECT_EQ(tableBox, onCard->Last.OtherCollider);
    EXPECT_EQ(nullptr, onCard->Last.OtherBody);  // the table is static
    // An assertion rather than an expectation, because the next lines index the first contact.
    ASSERT_EQ(1u, onCard->LastContacts.size());
    EXPECT_EQ(Vec3(0, 1, 0), onCard->LastContacts[0].Normal);
    EXPECT_EQ(cardBox, onCard->LastContacts[0].ThisCollider);
    // The card does have a body, so the table's side gets it, while the card's side got null
    // above.
    EXPECT_EQ(body.get(), onTable->Last.OtherBody);
    ASSERT_EQ(1u, onTable->LastContacts.size());
    EXPECT_EQ(Vec3(0, -1, 0), onTable->LastContacts[0].Normal);
    EXPECT_EQ(tableBox, onTable->LastContacts[0].ThisCollider);
    lines.clear();
    Physics::Step(0.02f);
    EXPECT_TRUE(lines.empty());  // an enter is told once
}

TEST_F(PhysicsTest, AColliderDestroyedByAHandlerGetsNoFurtherCalls) {
    auto& scene = Scene::Current();
    auto area = Box("Area", {0, 0, 0}, {4, 1, 4}, true);
    auto first = Box("First", {0, 0, 0}, {1, 1, 1});
    auto second = Box("Second", {1, 0, 0}, {1, 1, 1});
    auto* trigger = area->GetComponent<BoxCollider>().get();
    physics.SetInside(*trigger, *first->GetComponent<BoxCollider>());
    physics.SetInside(*trigger, *second->GetComponent<BoxCollider>());
    auto recorder = Record(*area, "area");
    Record(*first, "first");
    Record(*second, "second");
    // Whichever comes first destroys the other at once.
    recorder->OnStay = [&](Collider& other) {
        scene.DestroyImmediate(other.GetGameObject() == first.get() ? second.get() : first.get());
    };
    Physics::Step(0.02f);
    int stays = 0;
    // rfind with position 0 matches at the start of the line only, so this is a prefix test, and
    // its result adds 0 or 1. Both enters may have been told before; one stay remains, because the
    // second collider was gone by the time its turn came.
    for (const auto& line : lines) stays += line.rfind("area stay", 0) == 0;
    EXPECT_EQ(1, stays);
    lines.clear();
    Physics::Step(0.02f);
    // The survivor stays (both sides hear it); the destroyed one leaves without an exit.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(0u, lines[0].rfind("area stay", 0));
}

TEST_F(PhysicsTest, TheScriptedBackEndMovesAwakeDynamicBodiesByTheirVelocity) {
    auto falling = GameObject::Create("Falling");
    auto fallingBody = falling->AddComponent<Rigidbody>();
    auto kinematic = GameObject::Create("Kinematic");
    auto kinematicBody = kinematic->AddComponent<Rigidbody>();
    kinematicBody->SetIsKinematic(true);
    auto sleeping = GameObject::Create("Sleeping");
    auto sleepingBody = sleeping->AddComponent<Rigidbody>();
    // The same velocity for all three, so that the different results come from the state of the
    // body alone.
    for (auto* body : {fallingBody.get(), kinematicBody.get(), sleepingBody.get()}) body->SetVelocity({0, -1, 0});
    fallingBody->SetAngularVelocity({0, glm::half_pi<float>(), 0});
    // Has to follow SetVelocity, since falling asleep clears the velocity to zero, as the next
    // check shows.
    sleepingBody->Sleep();
    EXPECT_EQ(Vec3(0), sleepingBody->Velocity());
    kinematicBody->Sleep();  // a kinematic body never sleeps
    EXPECT_FALSE(kinematicBody->IsSleeping());
    // 50 steps of 0.02 s make one second. A velocity of -1 gives y = -1 with no gravity added, and
    // half pi radians per second gives a turn of 90 degrees.
    for (int i = 0; i < 50; ++i) Physics::Step(0.02f);
    EXPECT_NEAR(-1.0f, falling->GetTransform().Position().y, 1e-4f);
    EXPECT_NEAR(90.0f, falling->GetTransform().EulerAngles().y, 1e-2f);
    EXPECT_EQ(Vec3(0), kinematic->GetTransform().Position());
    EXPECT_EQ(Vec3(0), sleeping->GetTransform().Position());
    EXPECT_EQ(50, physics.Steps());
}

TEST_F(PhysicsTest, TheColliderWalkAnswersRaysSpheresAndOverlapsForEveryShape) {
    // A box, a convex pyramid and a triangle-mesh floor, on two layers; one box is a trigger.
    auto box = Box("Box", {0, 1, 0}, {2, 2, 2});
    box->SetLayer(Layers::Scene);
    auto trigger = Box("Trigger", {5, 1, 0}, {2, 2, 2}, true);
    auto pyramid = GameObject::Create("Pyramid");
    pyramid->GetTransform().SetLocalPosition({-5, 0, 0});
    auto convex = pyramid->AddComponent<MeshCollider>();
    convex->SetConvex(true);
    convex->SetSharedMesh(ColliderMesh::Make({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}},
                                             {0, 1, 2, 0, 2, 3, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}));
    auto floor = GameObject::Create("Floor");
    // The quad reaches from -1 to 1 in x and z, so the scale makes a floor from -20 to 20 at y =
    // 0. The casts thus also test that a mesh follows its object's scale.
    floor->GetTransform().SetLocalScale({20, 1, 20});
    floor->AddComponent<MeshCollider>()->SetSharedMesh(
        ColliderMesh::Make({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3}));
    GameObject::Create("Empty")->AddComponent<MeshCollider>();  // no mesh: nothing to find

    struct Cast {
        const char* what;
        Vec3 origin;
        float radius;  // 0: a ray
        uint32_t mask;
        std::vector<std::pair<std::string, float>> hits;  // name and distance, nearest first
    };
    // The casts go straight down from y = 10 unless the row says otherwise. The box's top is at y
    // = 2, so a ray travels 8 and a sphere of radius 0.5 stops at 7.5. At x = 1.4 the sphere's
    // centre is 0.4 beside the edge at x = 1 and touches it from sqrt(0.25 - 0.16) = 0.3 above,
    // after 7.7. A sphere starting inside a shape reports distance 0.
    std::vector<Cast> casts = {
        {"ray onto the box", {0, 10, 0}, 0, Physics::AllLayers, {{"Box", 8}, {"Floor", 10}}},
        {"ray, the box's layer left out", {0, 10, 0}, 0, Layers::MaskOf(Layers::Default), {{"Floor", 10}}},
        {"ray onto the trigger", {5, 10, 0}, 0, Physics::AllLayers, {{"Trigger", 8}, {"Floor", 10}}},
        {"ray onto the pyramid's top", {-5, 10, 0}, 0, Physics::AllLayers, {{"Pyramid", 8}, {"Floor", 10}}},
        {"sphere onto the box", {0, 10, 0}, 0.5f, Physics::AllLayers, {{"Box", 7.5f}, {"Floor", 9.5f}}},
        {"sphere beside the box touches its edge", {1.4f, 10, 0}, 0.5f, Physics::AllLayers,
         {{"Box", 7.5f + 0.5f - std::sqrt(0.25f - 0.16f)}, {"Floor", 9.5f}}},
        {"sphere starting inside the box", {0, 1, 0}, 0.5f, Physics::AllLayers, {{"Box", 0}, {"Floor", 0.5f}}},
        // Straight above the apex, the sphere touches the apex itself.
        {"sphere onto the pyramid's top", {-5, 10, 0}, 0.5f, Physics::AllLayers, {{"Pyramid", 7.5f}, {"Floor", 9.5f}}},
    };
    for (const auto& cast : casts) {
        Ray ray{cast.origin, {0, -1, 0}};
        auto hits = cast.radius > 0 ? Physics::SphereCastAll(ray, cast.radius, 100, cast.mask)
                                    : Physics::RaycastAll(ray, 100, cast.mask);
        // Stops the test on a wrong count, as the loop below indexes both lists with the same i.
        ASSERT_EQ(cast.hits.size(), hits.size()) << cast.what;
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(cast.hits[i].first, hits[i].Hit->GetGameObject()->Name()) << cast.what;
            EXPECT_NEAR(cast.hits[i].second, hits[i].Distance, 2e-3f) << cast.what;
        }
    }
    RaycastHit nearest;
    EXPECT_TRUE(Physics::SphereCast({{0, 10, 0}, {0, -1, 0}}, 0.5f, nearest));
    EXPECT_EQ("Box", nearest.Hit->GetGameObject()->Name());
    // The point is where the surfaces touch, not the sphere's centre, which is at y = 2.5 at that
    // moment.
    EXPECT_NEAR(2.0f, nearest.Point.y, 1e-3f);  // on the box's top
    // z = 30 lies 10 units beyond the floor's edge, so nothing is below.
    EXPECT_FALSE(Physics::SphereCast({{0, 10, 30}, {0, -1, 0}}, 0.5f, nearest, 100));

    struct Overlap {
        Vec3 center;
        float radius;
        std::vector<std::string> found;
    };
    // For the slope: at y = 1.5 the pyramid is 0.25 wide to each side of its axis at x = -5, and x
    // = -5.8 is 0.8 away from it. No row expects more than one name, so the order of the found
    // colliders does not matter.
    std::vector<Overlap> overlaps = {
        {{0, 1, 0}, 0.01f, {"Box"}},                  // inside the box
        {{0, 2.02f, 0}, 0.01f, {}},                   // 0.02 above it: not touching
        {{0, 2.005f, 0}, 0.01f, {"Box"}},             // within the radius of its top
        {{-5, 1, 0}, 0.01f, {"Pyramid"}},             // inside the convex mesh
        {{-5.8f, 1.5f, 0}, 0.01f, {}},                // outside its slope
        {{5, 1, 0}, 0.01f, {"Trigger"}},              // triggers count
        {{3, 0.005f, 3}, 0.01f, {"Floor"}},           // the floor's surface
    };
    for (const auto& overlap : overlaps) {
        std::vector<std::string> names;
        for (auto* collider : Physics::OverlapSphere(overlap.center, overlap.radius))
            names.push_back(collider->GetGameObject()->Name());
        EXPECT_EQ(overlap.found, names) << overlap.center.x << "," << overlap.center.y << "," << overlap.center.z;
    }
}

TEST_F(PhysicsTest, AColliderMeshRefusesIndicesOutsideItsVertices) {
    struct Case {
        std::vector<uint32_t> indices;
        bool valid;
    };
    // With three vertices the highest index is 2, so 3 is refused. Two indices do not make a
    // triangle and are refused too, while an empty list is accepted.
    for (const auto& c : std::vector<Case>{{{0, 1, 2}, true}, {{0, 1, 3}, false}, {{0, 1}, false}, {{}, true}}) {
        std::vector<Vec3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        if (c.valid) EXPECT_NO_THROW(ColliderMesh(vertices, c.indices));
        else EXPECT_THROW(ColliderMesh(vertices, c.indices), ArgumentException);
    }
    // Has no triangles, so the bounds must come from the vertices, taken per axis: z runs from -1
    // to 0 although the corner (0, 0, -1) is not a vertex.
    ColliderMesh mesh({{0, 0, 0}, {1, 2, -1}}, {});
    EXPECT_EQ(Vec3(0, 0, -1), mesh.Min());
    EXPECT_EQ(Vec3(1, 2, 0), mesh.Max());
}

TEST_F(PhysicsTest, LayersIgnoredForCollisionAreLeftOutOfEachOthersMasks) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::Scene, Layers::UI));
    Physics::IgnoreLayerCollision(Layers::Scene, Layers::UI);
    // Asked with the layers swapped, since ignoring a pair holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::UI, Layers::Scene));
    EXPECT_EQ(0u, Physics::CollisionMask(Layers::Scene) & Layers::MaskOf(Layers::UI));
    EXPECT_NE(0u, Physics::CollisionMask(Layers::Scene) & Layers::MaskOf(Layers::Default));
    // Passing false lifts the rule again. The setting belongs to Physics and not to the fixture,
    // so it would otherwise outlast this test.
    Physics::IgnoreLayerCollision(Layers::Scene, Layers::UI, false);
    EXPECT_EQ(Physics::AllLayers, Physics::CollisionMask(Layers::UI));
    // The mask has 32 bits, so there is no layer 40; the answer is an empty mask rather than a
    // shift out of range.
    EXPECT_EQ(0u, Physics::CollisionMask(40));
}

}  // namespace
}  // namespace cv
