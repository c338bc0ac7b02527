// The scene element: set-up from the model, the body set-up per state, drags and rotation
// drags, other players' moves, falls and their end, and the writes into the model.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layers.h"
#include "model/containers/Bag.h"
#include "model/elements/Card.h"
#include "model/elements/GameBoard.h"
#include "model/elements/VerticalToken.h"
#include "model/players/Player.h"
#include "scene/ElementTestSupport.h"

namespace cv {
namespace {

using test::FlatManifest;

class SceneElementTest : public test::ElementFixture {
protected:
    // The element type is spelled cv::Card here because inside the fixture the plain name Card
    // finds this method first. Calls that pass no id all build an element with id 1.
    SceneElement* Card(int32_t id = 1) {
        return Build(DomainElement<cv::Card>(FlatManifest(GameElementType::Cards), id));
    }
    static float Yaw(const SceneElement& element) { return element.CachedTransform().LocalEulerAngles().y; }
    // Dereferences the view and its collider without a check, so it may only be called on an
    // element that Build has set up.
    static Collider& MainCollider(SceneElement& element) { return *element.View()->Collider(); }
    // One physics step as the frame loop runs it: fixed updates, then the step.
    void Step() { RunFrames(1, Runtime::Instance().FixedDeltaTime()); }
};

TEST_F(SceneElementTest, SetUpFromTheModelTheElementRestsAsAKinematicSolidOnTheSceneLayer) {
    auto domain = DomainElement<cv::Card>(FlatManifest(GameElementType::Cards), 5);
    // The state is filled before Build, so the transform checked below can only have come from the
    // set-up. Nothing is synced afterwards.
    domain->State()->SetPosition(Vector3(1, 2, 3));
    domain->State()->SetRotation(Vector3(0, 30, 0));
    auto* card = Build(domain);
    EXPECT_EQ(card->Id(), 5);
    EXPECT_EQ(card->ElementId(), 5);
    EXPECT_EQ(card->ObjectType(), SceneObjectType::ELEMENT);
    EXPECT_EQ(card->State(), SceneElementState::Idle);
    EXPECT_EQ(card->CachedTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(Yaw(*card), 30, 1e-4f);
    // A simulation step of 1 means that interpolation is over. A resting element must start there,
    // or it would begin by easing towards a target nobody gave it.
    EXPECT_GE(card->SimulationStep(), 1);
    EXPECT_FALSE(card->IsAxisAligned());
    EXPECT_TRUE(card->Body()->IsKinematic());
    EXPECT_FALSE(MainCollider(*card).IsTrigger());
    EXPECT_EQ(MainCollider(*card).Layer(), Layers::Scene);
}

TEST_F(SceneElementTest, EachStateSetsTheBodyUp) {
    auto* card = Card();
    Collider& collider = MainCollider(*card);
    struct Case {
        const char* Name;
        void (*Enter)(SceneElement&);
        bool Kinematic;
        bool Trigger;
        int32_t Layer;
    };
    // The cases run in this order on one card and nothing is reset between them, so the order is
    // part of the test. The rotation expects no trigger because the drop before it cleared the
    // flag; placed straight after the take, it would have to expect true.
    const Case cases[] = {
        {"take", [](SceneElement& e) { e.Take(Vec3(0), Vec3(0)); }, true, true, Layers::Default},
        {"drop", [](SceneElement& e) { e.StopMove(); }, true, false, Layers::Scene},
        // A rotation leaves the trigger flag as it was.
        {"rotate", [](SceneElement& e) { e.TakeToRotate(Vec3(1, 0, 0), Vec3(0)); }, true, false, Layers::Default},
        {"abort", [](SceneElement& e) { e.AbortTake(); }, true, false, Layers::Scene},
        {"fall", [](SceneElement& e) { e.Fall(); }, false, false, Layers::Scene},
        {"fake stop", [](SceneElement& e) { e.FakeStopMove(); }, true, false, Layers::Scene},
        {"fake fall", [](SceneElement& e) { e.FakeFall(); }, false, false, Layers::Scene},
    };
    for (const auto& c : cases) {
        c.Enter(*card);
        EXPECT_EQ(card->Body()->IsKinematic(), c.Kinematic) << c.Name;
        EXPECT_EQ(collider.IsTrigger(), c.Trigger) << c.Name;
        EXPECT_EQ(collider.Layer(), c.Layer) << c.Name;
    }
    // A change made behind its back is undone by the unforced check, at most every 3 s.
    card->AbortTake();
    // Frames last 1/60 s. After 60 of them, 1 s, the wrong layer must still be there; after 150
    // more, 3.5 s in all, the 3 s limit has passed and the check must have put the scene layer
    // back.
    collider.GetGameObject()->SetLayer(Layers::Default);
    RunFrames(60);
    EXPECT_EQ(collider.Layer(), Layers::Default);
    RunFrames(150);
    EXPECT_EQ(collider.Layer(), Layers::Scene);
}

TEST_F(SceneElementTest, ThreeFramesAfterAMoveTheRotationIsHalfWayAndThePositionThere) {
    auto* card = Card();
    card->TakeToRotate(Vec3(1, 0, 0), Vec3(0));
    card->Rotate(90);
    // Move returns the new target. The position takes it over in full on the way, while the
    // rotation is spread over several frames.
    EXPECT_EQ(card->Move(Vec3(5, 0, 5)), Vec3(5, 0, 5));
    for (int i = 0; i < 3; ++i) {
        RunFrames(1);
        card->MoveToPosition(false);
    }
    // Three frames bring the step to 0.5, a sixth per frame, so the yaw is 90 * 0.5 = 45. The
    // second three frames bring it to 1 and the yaw to 90.
    EXPECT_NEAR(card->SimulationStep(), 0.5f, 1e-5f);
    EXPECT_NEAR(Yaw(*card), 45, 1e-3f);
    EXPECT_EQ(card->CachedTransform().LocalPosition(), Vec3(5, 0, 5));
    // The model follows the rotation as it is applied.
    EXPECT_NEAR(card->DomainElement()->State()->Rotation().Y, 45, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        RunFrames(1);
        card->MoveToPosition(false);
    }
    // Compared exactly, unlike the half-way value: the step has to land on 1 itself and not merely
    // close to it.
    EXPECT_EQ(card->SimulationStep(), 1);
    EXPECT_NEAR(Yaw(*card), 90, 1e-3f);
}

TEST_F(SceneElementTest, ARotationDragSnapsToTheNearestQuarterTurnWithinTenDegrees) {
    struct Case {
        float Start;
        float Angle;
        float Yaw;
    };
    // The start yaw is added before snapping: 30 + 55 = 85 is 5 short of 90 and snaps, while 79 is
    // 11 short and stays. The limit itself is outside: 10 is kept, 9.9 goes to 0. Negative turns
    // snap with their sign, -85 to -90, and are not wrapped to 270. Halfway angles such as 45 and
    // 135 stay as they are.
    const Case cases[] = {
        {0, 84, 90},   {0, 79, 79},  {0, 45, 45},   {0, 10, 10},   {0, 9.9f, 0},
        {0, -85, -90}, {30, 55, 90}, {0, 181, 180}, {0, 135, 135},
    };
    for (const auto& c : cases) {
        auto* card = Card();
        card->SyncAngles(0, c.Start, 0);
        card->TakeToRotate(Vec3(1, 0, 0), Vec3(0));
        card->Rotate(c.Angle);
        EXPECT_NEAR(card->TargetRotation().y, c.Yaw, 1e-4f) << c.Start << " + " << c.Angle;
        card->StopMove();
    }
}

TEST_F(SceneElementTest, ARotationDragTurnsThePositionAboutThePivot) {
    auto* card = Card();
    card->SyncPosition(Vec3(2, 1, 0));
    // Two centres are in play. The pointer's angle is measured about the element at x 2, so the
    // start at x 3 is one unit along +x from it, but the turn itself goes about the pivot at the
    // origin.
    card->TakeToRotate(Vec3(3, 0, 0), Vec3(0, 5, 0));
    // The angle is the pointer's about the element: from +x to -z, a quarter turn (positive
    // yaw turns +z towards +x, so +x towards -z).
    EXPECT_NEAR(card->GetRotationAngle(Vec3(2, 0, -1)), 90, 1e-3f);
    // The card lies 2 units along +x from the pivot, and a quarter turn carries that to 2 units
    // along -z: (2, 1, 0) becomes (0, 1, -2). The pivot's height of 5 plays no part, so y stays 1.
    card->Rotate(90);
    EXPECT_NEAR(card->TargetPosition().x, 0, 1e-5f);
    EXPECT_NEAR(card->TargetPosition().z, -2, 1e-5f);
    EXPECT_EQ(card->TargetPosition().y, 1);
    EXPECT_EQ(card->MoveStartHeight(), 1);
}

TEST_F(SceneElementTest, ADragFollowsThePointerAtOnceAndHandsItsLastStepOnWhenDropped) {
    auto* card = Card();
    card->SyncPosition(Vec3(0, 0.5f, 0));
    card->Take(Vec3(0), Vec3(1, 7, 2));
    EXPECT_EQ(card->MoveStartHeight(), 0.5f);
    // The offset's height is dropped; the drag height comes from the ground delta.
    EXPECT_EQ(card->Move(Vec3(3, 0, 3)), Vec3(4, 0, 5));
    // The delta is added to the height at which the drag began: 0.5 + 0.25 = 0.75. It shows up
    // when the move is applied, not in what Move returns.
    card->PrecalculatePositionDelta(0.25f);
    RunFrames(1);
    card->MoveToPosition(true);
    EXPECT_EQ(card->CachedTransform().LocalPosition(), Vec3(4, 0.75f, 5));
    // The new offset replaces the old (1, 7, 2) and is not added to it, so the same pointer
    // position now gives (3, 0, 3). Its height of 9 is dropped as before.
    card->UpdateMoveOffset(Vec3(0, 9, 0));
    EXPECT_EQ(card->Move(Vec3(3, 0, 3)), Vec3(3, 0, 3));
    card->StopMove();
    EXPECT_EQ(card->State(), SceneElementState::Idle);
    // The last Move was never applied by MoveToPosition, so the drop keeps the position the card
    // had actually reached and not (3, 0, 3).
    EXPECT_EQ(card->TargetPosition(), Vec3(4, 0.75f, 5));
}

TEST_F(SceneElementTest, AnotherPlayersMoveIsInterpolatedOverItsSendersInterval) {
    auto* card = Card();
    auto state = card->DomainElement()->State();
    // The sender's interval of 0.1 s is six frames of 1/60 s: the first three must leave the card
    // under way, the next three must bring it to its target.
    state->SimulationDeltaTime = 0.1f;
    state->SetRotation(Vector3(0, 90, 0));
    card->NetworkSetPosition(Vec3(6, 0, 0), true);
    // Without an argument the target rotation is read from the model, so the state has to hold the
    // 90 degrees before this call.
    card->SyncRotation();
    EXPECT_TRUE(MainCollider(*card).IsTrigger());
    RunFrames(3);  // 0.05 s of 0.1
    const Vec3 half = card->CachedTransform().LocalPosition();
    EXPECT_GT(half.x, 0);
    EXPECT_LT(half.x, 6);
    RunFrames(3);
    EXPECT_NEAR(card->CachedTransform().LocalPosition().x, 6, 1e-4f);
    EXPECT_NEAR(Yaw(*card), 90, 1e-3f);
    EXPECT_NEAR(state->Rotation().Y, 90, 1e-3f);

    // Not while the element simulates physics, nor without the sender's interval.
    card->NetworkSetPosition(Vec3(0), false);
    // The call above set a new target at x 0. The card staying at x 6 therefore proves that
    // interpolation was held back, not that there was nowhere to go.
    state->SetSimulatePhysics(true);
    RunFrames(10);
    EXPECT_NEAR(card->CachedTransform().LocalPosition().x, 6, 1e-4f);
    // Physics goes off again before the interval is cleared, so that the second wait tests the
    // missing interval alone.
    state->SetSimulatePhysics(false);
    state->SimulationDeltaTime = 0;
    RunFrames(10);
    EXPECT_NEAR(card->CachedTransform().LocalPosition().x, 6, 1e-4f);
}

TEST_F(SceneElementTest, AFallThatNeverRestsEndsWhenItsCounterReachesSevenBelowZero) {
    auto* card = Card();
    card->Fall();
    EXPECT_TRUE(card->IsFalling());
    // It keeps moving: every physics step puts it elsewhere.
    float x = 0;
    // Called before each step, so that no two steps see the card in the same place. A card left
    // lying would end its fall much earlier, through the still time.
    auto move = [&] { card->CachedTransform().SetLocalPosition(Vec3(x += 1, 0, 0)); };
    // 0.35 s, then 7 s: step 367 leaves the counter at -6.99, step 368 at -7.01.
    for (int i = 0; i < 367; ++i) {
        move();
        Step();
    }
    EXPECT_TRUE(card->IsFalling());
    move();
    Step();
    EXPECT_EQ(card->State(), SceneElementState::Idle);
    EXPECT_TRUE(card->RequireSimulationStop());
    EXPECT_TRUE(card->Body()->IsKinematic());
    // The target has to follow the card to where the fall ended; until then it could still name a
    // place from before the fall.
    EXPECT_EQ(card->TargetPosition(), card->CachedTransform().LocalPosition());
}

TEST_F(SceneElementTest, StillTimeAddsUpOverAFall) {
    auto* card = Card();
    card->FakeFall();
    // Steps are 0.02 s long. 18 moving steps make 0.36 s and get past the first 0.35 s. Six still
    // steps give 0.12 s, three more 0.18 s, and the last two 0.22 s, which ends the fall. Only 0.1
    // s of that follows the move, less than the 0.12 s that was not enough before, so the move
    // cannot have reset the sum.
    auto steps = [&](int count, bool moving) {
        for (int i = 0; i < count; ++i) {
            if (moving)
                card->CachedTransform().SetLocalPosition(card->CachedTransform().LocalPosition() + Vec3(1, 0, 0));
            Step();
        }
    };
    // The first 0.35 s never count; then 0.12 s still, a move, and 0.1 s still again.
    steps(18, true);
    steps(6, false);
    EXPECT_TRUE(card->IsFalling());
    steps(1, true);
    steps(3, false);
    EXPECT_TRUE(card->IsFalling());
    steps(2, false);
    EXPECT_EQ(card->State(), SceneElementState::Idle);
}

TEST_F(SceneElementTest, AFallEndingDeselectsWhenTheTemplateAsksForIt) {
    auto* card = Card(4);
    card->SetDeselectOnStopFalling(true);
    card->Fall();
    card->StopFalling();
    EXPECT_EQ(gameScene->Deselected, std::vector<int32_t>{4});
    // The request is used up by the first fall that ends. The second fall below therefore adds no
    // further entry to the deselected ids.
    EXPECT_FALSE(card->DeselectOnStopFalling());
    card->Fall();
    card->StopFalling();
    EXPECT_EQ(gameScene->Deselected.size(), 1u);
}

TEST_F(SceneElementTest, PhysicsTurnedOnFallsWithAuthorityOnlyOnTheMaster) {
    const auto& player = Model::Instance().CurrentPlayer();
    for (bool master : {true, false}) {
        auto* card = Card(master ? 1 : 2);
        // The role has to be set before SyncSimulation, which picks the kind of fall by it. Both
        // kinds report IsFalling and free the body, so among these checks only the log line tells
        // them apart.
        player->SetIsMaster(master);
        card->DomainElement()->State()->SetSimulatePhysics(true);
        card->DomainElement()->State()->SetPosition(Vector3(0, 3, 0));
        card->SyncSimulation();
        EXPECT_TRUE(card->IsFalling());
        // The position was only written to the state; SyncSimulation must also bring the element
        // there as the fall begins.
        EXPECT_EQ(card->CachedTransform().LocalPosition(), Vec3(0, 3, 0));
        EXPECT_TRUE(log->Contains(LogLevel::Debug, master ? "Fall " : "Fake Fall "));
        EXPECT_FALSE(card->Body()->IsKinematic());
    }
    // Without physics in the model nothing starts.
    auto* idle = Card(3);
    idle->SyncSimulation();
    EXPECT_EQ(idle->State(), SceneElementState::Idle);
}

TEST_F(SceneElementTest, AnElementInADeckIsHidden) {
    auto* card = Card();
    card->DomainElement()->State()->SetDeckId(9);
    // Changing the deck id in the state does not hide the object in this test until the element is
    // told to update. An empty id means that the card is in no deck.
    card->UpdateState();
    EXPECT_FALSE(card->IsActive());
    card->DomainElement()->State()->SetDeckId(std::nullopt);
    card->UpdateState();
    EXPECT_TRUE(card->IsActive());
    // Visibility is a second reason to be hidden, independent of the deck: the card is in none by
    // now.
    card->DomainElement()->State()->SetIsVisible(false);
    card->SyncVisibility();
    EXPECT_FALSE(card->IsActive());
}

TEST_F(SceneElementTest, BoardsBagsAndUprightTokensKeepPitchAndRollAtZero) {
    struct Case {
        GameElementType Type;
        bool Aligned;
    };
    int32_t id = 1;
    for (auto [type, aligned] : {Case{GameElementType::Boards, true}, Case{GameElementType::VerticalTokens, true},
                                 Case{GameElementType::Tiles, false}}) {
        std::shared_ptr<Element> domain;
        if (type == GameElementType::Boards)
            domain = DomainElement<GameBoard>(FlatManifest(type), id++);
        else if (type == GameElementType::VerticalTokens)
            domain = DomainElement<VerticalToken>(FlatManifest(type), id++);
        else
            domain = DomainElement<cv::Card>(FlatManifest(type), id++);
        domain->State()->SetRotation(Vector3(20, 40, 10));
        auto* element = Build(domain);
        // The levelling is checked after a frame has run, on the transform and not on the state.
        RunFrames(1);
        const Vec3 angles = element->CachedTransform().LocalEulerAngles();
        // For the type that is not aligned the condition must be false, so at least one of pitch
        // and roll has to survive. The yaw of 40 is kept in all three cases.
        EXPECT_EQ(Approximately(angles.x, 0) && Approximately(angles.z, 0), aligned) << EnumName(type);
        EXPECT_NEAR(angles.y, 40, 1e-3f) << EnumName(type);
        // The model keeps what it was given.
        EXPECT_EQ(domain->State()->Rotation(), Vector3(20, 40, 10));
    }
    // (270, 0, 0) stands on the gimbal: it reads back as yaw +0, and levels to (0, 0, 0).
    auto* board = Build(DomainElement<GameBoard>(FlatManifest(GameElementType::Boards), id++));
    board->SetRotation(270, 0, 0);
    RunFrames(1);
    const Vec3 angles = board->CachedTransform().LocalEulerAngles();
    EXPECT_EQ(angles, Vec3(0));
    // Negative zero compares equal to zero, so the comparison above would let a yaw of -0 through.
    // Only the sign bit shows the difference.
    EXPECT_FALSE(std::signbit(angles.y));
}

TEST_F(SceneElementTest, ABagIsAxisAlignedToo) {
    auto manifest = FlatManifest(GameElementType::Bags);
    manifest->Representation = RepresentationType::Prefab;
    // No template: the bag's mesh is empty, and its set-up still runs.
    auto* element = Build(DomainElement<Bag>(manifest));
    EXPECT_TRUE(element->IsAxisAligned());
}

TEST_F(SceneElementTest, PositionAndRotationWritesReachTheModel) {
    auto* card = Card();
    auto state = card->DomainElement()->State();
    // This setter writes through: transform target and model change together. SyncPosition below
    // moves the element alone, and the model keeps (1, 2, 3) until SyncTransformToModel copies the
    // position over.
    card->SetLocalPosition(Vec3(1, 2, 3));
    EXPECT_EQ(state->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(card->TargetPosition(), Vec3(1, 2, 3));
    card->SyncPosition(Vec3(4, 5, 6));
    EXPECT_EQ(state->Position(), Vector3(1, 2, 3));
    card->SyncTransformToModel();
    EXPECT_EQ(state->Position(), Vector3(4, 5, 6));
    // With an argument, SyncRotation sets the target and writes the model at once, with no
    // separate copy needed.
    card->SyncRotation(60);
    EXPECT_NEAR(state->Rotation().Y, 60, 1e-4f);
    EXPECT_NEAR(card->TargetRotation().y, 60, 1e-4f);
    state->SetPosition(Vector3(7, 0, 0));
    state->SetRotation(Vector3(0, 10, 0));
    // The opposite direction: the state's values replace the element's own, both position and yaw.
    card->SyncTransformFromModel();
    EXPECT_EQ(card->CachedTransform().LocalPosition(), Vec3(7, 0, 0));
    EXPECT_NEAR(Yaw(*card), 10, 1e-4f);
}

TEST_F(SceneElementTest, WithoutADomainElementNothingIsBuiltOrWritten) {
    auto object = test::ElementObject();
    objects.push_back(object);
    auto* element = object->GetComponent<SceneElement>().get();
    // A null domain element makes the set-up report failure and switch the object off. The calls
    // after it must then return without touching a state that does not exist, and leave the
    // transform at the origin.
    EXPECT_FALSE(element->InitElement(nullptr, gameScene.get()));
    EXPECT_FALSE(object->ActiveSelf());
    element->SetLocalPosition(Vec3(1));
    element->SetRotation(1, 2, 3);
    element->SyncVisibility();
    EXPECT_EQ(object->GetTransform().LocalPosition(), Vec3(0));
}

}  // namespace
}  // namespace cv
