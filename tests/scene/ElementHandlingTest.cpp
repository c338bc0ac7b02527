// The local element handling on the table input fixture: real drags through the scene view,
// the scripted physics back end stepping the falls, and a scripted peer in the room that sees
// what this client sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "commands/frame/ParameterCode.h"
#include "engine/runtime/Runtime.h"
#include "model/ModelExtensions.h"
#include "model/containers/Bag.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/elements/Dice.h"
#include "model/elements/PictureCounter.h"
#include "model/elements/Tile.h"
#include "model/elements/Token.h"
#include "model/elements/VerticalToken.h"
#include "model/players/Player.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "scene/TableInputFixture.h"
#include "scene/controllers/BagController.h"
#include "scene/controllers/ElementController.h"
#include "scene/controllers/SceneController.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/elements/SceneDice.h"
#include "service/records/BehaviourInfo.h"
#include "support/RecordingAudio.h"
#include "support/RecordingLocalCursor.h"
#include "support/ScriptedRoom.h"

namespace cv {
namespace {

using test::FlatManifest;

class ElementHandlingTest : public test::TableInputFixture {
protected:
    void SetUp() override {
        TableInputFixture::SetUp();
        room = std::make_unique<test::ScriptedRoom>(&Model::Instance());
        peer = &room->AddPeer(2, 8);
        Model::Instance().CurrentPlayer()->SetIsMaster(true);
        gameScene->ActiveIsSelection = true;
        gameScene->Audio = sounds.get();
        gameScene->Cursor = cursor.get();
        bags = std::make_shared<BagController>(BagController::Dependencies{
            view, gameScene, inputManager, &Model::Instance(), nullptr, sounds, nullptr, nullptr});
        controller = std::make_unique<ElementController>(ElementController::Dependencies{
            view, gameScene, scene, inputManager, &Model::Instance(), nullptr, bags, rotate, afk, drop, showActions});
        controller->Init();
    }
    void TearDown() override {
        controller.reset();
        room.reset();
        TableInputFixture::TearDown();
    }

    SceneElement* CardAt(int32_t id, const Vec3& at) { return Place<Card>(FlatManifest(GameElementType::Cards), id, at); }
    SceneElement* TokenAt(int32_t id, const Vec3& at) {
        return Place<Token>(FlatManifest(GameElementType::Tokens, {1, 1, 0.1f}), id, at);
    }
    static Element& Domain(SceneElement* element) { return *element->DomainElement(); }

    // Presses at `from`, crosses the drag threshold and moves to `to` over `frames` frames,
    // one step a frame; the button stays down.
    void DragTo(const Vec2& from, const Vec2& to, int frames = 10) {
        input->MoveMouse(from).NextFrame().MouseDown().NextFrame();
        input->MoveMouse(from + glm::normalize(to - from) * 12.0f).NextFrame();
        RunInput();
        for (int i = 1; i <= frames; ++i) {
            input->MoveMouse(from + (to - from) * (float(i) / float(frames)));
            RunFrames(1);
        }
    }
    void Release() {
        input->MouseUp();
        RunInput();
    }
    Vec3 PositionOf(SceneElement* element) const { return element->CachedTransform().LocalPosition(); }

    std::unique_ptr<test::ScriptedRoom> room;
    const test::ScriptedRoom::Peer* peer = nullptr;
    std::shared_ptr<test::RecordingAudio> sounds = std::make_shared<test::RecordingAudio>();
    std::shared_ptr<test::RecordingLocalCursor> cursor = std::make_shared<test::RecordingLocalCursor>();
    std::shared_ptr<SceneController> scene = std::make_shared<SceneController>(SceneController::Dependencies{});
    std::shared_ptr<RotateElementSignal> rotate = std::make_shared<RotateElementSignal>();
    std::shared_ptr<AfkCameraActionSignal> afk = std::make_shared<AfkCameraActionSignal>();
    std::shared_ptr<DropElementsSignal> drop = std::make_shared<DropElementsSignal>();
    std::shared_ptr<ShowElementActionsSignal> showActions = std::make_shared<ShowElementActionsSignal>();
    std::shared_ptr<BagController> bags;
    std::unique_ptr<ElementController> controller;
};

TEST_F(ElementHandlingTest, ADragOfTheSelectionCarriesWhatLiesOnItAndThePeerSeesThrottledMoves) {
    auto* first = CardAt(1, {0, 0, 0});
    auto* second = CardAt(2, {12, 0, 0});
    auto* token = TokenAt(3, {2, 0.1f, 3});
    gameScene->LayingOn[first] = {token};
    const Vec2 grip = ScreenOf({-2, 0, -3});
    Domain(first).Select();
    Domain(second).Select();
    room->ClearSent();

    const Vec3 start[] = {PositionOf(first), PositionOf(second), PositionOf(token)};
    input->MoveMouse(grip).NextFrame().MouseDown().NextFrame();
    input->MoveMouse(grip + Vec2(12, 0)).NextFrame();
    RunInput();
    ASSERT_TRUE(controller->IsMoving());
    for (auto* element : {first, second, token}) EXPECT_TRUE(element->IsMoving()) << element->Id();
    EXPECT_TRUE(Domain(token).IsSelectedByCurrentUser()) << "what lies on a selected element joins the drag";
    ASSERT_FALSE(room->SentWith(NotificationCode::ElementsMoved).empty()) << "reported on the physics step after the take";

    // Moves over one second: every report at least UpdatesRate after the one before.
    std::vector<double> reports;
    size_t seen = room->SentWith(NotificationCode::ElementsMoved).size();
    for (int i = 1; i <= 60; ++i) {
        input->MoveMouse(grip + Vec2(12 + i * 3.0f, i * 2.0f));
        RunFrames(1);
        const size_t now = room->SentWith(NotificationCode::ElementsMoved).size();
        if (now > seen) reports.push_back(Runtime::Instance().Time());
        seen = now;
    }
    ASSERT_GE(reports.size(), 10u);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i] - reports[i - 1], 0.07 - 1e-6) << i;
    const Vec3 moved = PositionOf(first) - start[0];
    EXPECT_GT(glm::length(Vec2(moved.x, moved.z)), 1.0f);
    for (int i = 1; i < 3; ++i) {
        SceneElement* element = i == 1 ? second : token;
        const Vec3 d = PositionOf(element) - start[i];
        EXPECT_NEAR(d.x, moved.x, 1e-3f) << "all three move together";
        EXPECT_NEAR(d.z, moved.z, 1e-3f);
    }

    room->ClearSent();
    Release();
    for (auto* element : {first, second, token}) {
        EXPECT_FALSE(Domain(element).IsSelected()) << "the drag of a selection deselects it at release";
        EXPECT_FALSE(Domain(element).IsControlledBy(1));
    }
    RunFrames(90);  // the falls end and the master reports them
    auto drops = room->SentWith(NotificationCode::ElementsDropped);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_TRUE(drops[0].Reliable);
    // One message for the three falls, with each element's resting pose.
    const auto* ids = drops[0].Data.Get<std::vector<int32_t>>(ParameterCode::Element);
    const auto* positions = drops[0].Data.Get<std::vector<float>>(ParameterCode::Position);
    ASSERT_TRUE(ids && positions);
    ASSERT_EQ(ids->size(), 3u);
    ASSERT_EQ(positions->size(), 9u);
    for (size_t i = 0; i < ids->size(); ++i) {
        auto* element = gameScene->GetById((*ids)[i]);
        ASSERT_TRUE(element);
        const Vec3 rest = PositionOf(element);
        EXPECT_NEAR((*positions)[3 * i], rest.x, 1e-3f);
        EXPECT_NEAR((*positions)[3 * i + 2], rest.z, 1e-3f);
    }
}

TEST_F(ElementHandlingTest, ANonMasterReportsNoFinishedFall) {
    Model::Instance().CurrentPlayer()->SetIsMaster(false);
    auto* card = CardAt(1, {0, 0, 0});
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({4, 0, 4}));
    Release();
    RunFrames(90);
    EXPECT_TRUE(room->SentWith(NotificationCode::ElementsDropped).empty());
    EXPECT_FALSE(card->IsMoving());
}

TEST_F(ElementHandlingTest, AnUnselectedElementIsDraggedAloneAndALockedOneNotAtAll) {
    auto* dragged = CardAt(1, {0, 0, 0});
    auto* other = CardAt(2, {12, 0, 0});
    auto* locked = CardAt(3, {-12, 0, 0});
    Domain(other).Select();
    Domain(locked).State()->SetLocked(true);

    DragTo(ScreenOf({0, 0, 0}), ScreenOf({3, 0, 3}));
    EXPECT_TRUE(dragged->IsMoving());
    EXPECT_FALSE(other->IsMoving());
    EXPECT_FALSE(Domain(other).IsSelected()) << "the rest of the selection was dropped";
    EXPECT_TRUE(Domain(dragged).IsSelectedByCurrentUser());
    Release();
    EXPECT_FALSE(Domain(dragged).IsSelected()) << "a single released element is deselected";

    DragTo(ScreenOf({-12, 0, 0}), ScreenOf({-8, 0, 3}));
    EXPECT_FALSE(locked->IsMoving());
    EXPECT_FALSE(controller->IsMoving());
    Release();
}

TEST_F(ElementHandlingTest, ControlTurnsTheSelectionAboutTheGrabbedElement) {
    auto* grabbed = CardAt(1, {0, 0, 0});
    auto* other = CardAt(2, {10, 0, 0});
    Domain(grabbed).Select();
    Domain(other).Select();
    sounds->Heard.clear();
    input->KeyDown(KeyCode::LeftControl).NextFrame();
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({-3, 0, 6}), 20);
    EXPECT_TRUE(grabbed->IsRotating());
    EXPECT_TRUE(other->IsRotating());
    EXPECT_EQ(sounds->Heard, (std::vector<std::string>{"element Turn 1"}));
    // Both turned by the same angle; the other one swung about the grabbed one's centre.
    const float turn = grabbed->CachedTransform().LocalEulerAngles().y;
    EXPECT_GT(std::fabs(std::remainder(turn, 360.0f)), 1.0f);
    EXPECT_NEAR(glm::length(PositionOf(other) - PositionOf(grabbed)), 10, 1e-2f);
    Release();
    input->KeyUp(KeyCode::LeftControl).NextFrame();
    RunFrames(1);
}

TEST_F(ElementHandlingTest, FocusLostDropsTheDraggedElementsWhereTheyAre) {
    auto* card = CardAt(1, {0, 0, 0});
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({5, 0, 0}));
    ASSERT_TRUE(card->IsMoving());
    const Vec3 at = PositionOf(card);
    view->OnFocusChanged().Dispatch(false);
    EXPECT_FALSE(card->IsMoving());
    EXPECT_FALSE(Domain(card).IsControlledBy(1));
    EXPECT_NEAR(PositionOf(card).x, at.x, 1e-3f);
    EXPECT_TRUE(Domain(card).SimulatePhysics()) << "handed to physics";
    Release();
}

TEST_F(ElementHandlingTest, ADraggedElementDestroyedMidDragEndsTheDrag) {
    auto* doomed = CardAt(1, {0, 0, 0});
    auto* carried = CardAt(2, {10, 0, 0});
    Domain(doomed).Select();
    Domain(carried).Select();
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({3, 0, 3}));
    ASSERT_TRUE(carried->IsMoving());
    Scene::Current().DestroyImmediate(doomed->GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(controller->IsMoving());
    EXPECT_FALSE(carried->IsMoving()) << "what it carried is released";
    EXPECT_FALSE(Domain(carried).IsControlledBy(1));
    Release();
}

}  // namespace
}  // namespace cv
