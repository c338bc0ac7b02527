// The other players' pointers: who gets one, its colour and pictures, how it follows its
// player's cursor, the sending of the local pointer, and its end.
#include <gtest/gtest.h>

#include "PlayersTableFixture.h"
#include "commands/frame/NotificationCode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "app/events/ModelEventProcessor.h"
#include "platform/compose/Injector.h"
#include "model/events/ModelEvents.h"
#include "scene/cursors/NetworkCursor.h"
#include "scene/cursors/NetworkCursorController.h"
#include "scene/cursors/NetworkCursors.h"
#include "support/BuiltInArt.h"

namespace cv::test {
namespace {

// Runs the pointers that stand for the other players on a table with one scripted peer, in both
// directions. Inbound, a CursorMovedEvent raised on the EventManager gives the player's
// NetworkCursor a target, which it approaches as frames run. Outbound, FrameWithMouseAt moves the
// simulated mouse, runs a frame, dispatches the view's update signal and looks for a new
// CursorMoved in the room's record. The tests make and destroy pointers through the scene's
// RemoteCursors and compare its answers with the view's cursor list and the live scene.
class NetworkCursorsTest : public PlayersTableFixture {
protected:
    // The base has already given the peer the Red seat; going online is the other condition it
    // must meet to get a pointer.
    void SetUp() override {
        PlayersTableFixture::SetUp();
        // The pointer's pictures come from the client's interface art.
        ASSERT_TRUE(art.Loaded);
        NetworkCursor::Register();
        controller = std::make_shared<NetworkCursorController>(view, scene, &model, &EventManager::Instance());
        controller->Init();
        peer->User()->SetStatus(PlayerStatus::Online);
    }
    // The controller is disposed first, while the scene and the room it was working with still
    // exist.
    void TearDown() override {
        controller->Dispose();
        PlayersTableFixture::TearDown();
    }
    NetworkCursors& Cursors() { return scene->RemoteCursors(); }
    std::string Picture(const NetworkCursor& pointer) { return pointer.Renderer()->GetMaterial()->MainTexture()->Name(); }
    Vec4 Colour(const NetworkCursor& pointer) { return pointer.Renderer()->GetMaterial()->Color(); }
    // One frame of 20 ms with the mouse at the point; true when this client sent its cursor.
    bool FrameWithMouseAt(const Vec2& point) {
        const size_t before = room->SentWith(NotificationCode::CursorMoved).size();
        input->MoveMouse(point);
        RunFrames(1, 0.02f);
        view->Update.Dispatch(0.02f);
        return room->SentWith(NotificationCode::CursorMoved).size() > before;
    }

    BuiltInArt art;
    std::shared_ptr<NetworkCursorController> controller;
};

TEST_F(NetworkCursorsTest, OnlySeatedOnlineOtherPlayersGetOnePointerEach) {
    auto& seatless = room->AddPeer(3, 9);
    seatless.User()->SetStatus(PlayerStatus::Online);
    auto& offline = room->AddPeer(4, 10);
    offline.User()->SetStatus(PlayerStatus::Offline);
    offline.User()->SetSeat(mySeat);
    // Each is refused on a different ground: the first is this client's own player, the second is
    // online without a seat, the third is seated but offline.
    for (const auto& player : {model.CurrentPlayer(), seatless.User(), offline.User()}) {
        Cursors().CreateForPlayer(player, nullptr);
        EXPECT_EQ(nullptr, Cursors().GetByPlayer(player)) << player->Id();
    }
    EXPECT_TRUE(view->Cursors.empty());

    Cursors().CreateForPlayer(peer->User(), nullptr);
    auto pointer = Cursors().GetByPlayer(peer->User());
    ASSERT_TRUE(pointer);
    EXPECT_EQ(Layers::NetworkCursors, pointer->GetGameObject()->Layer());
    EXPECT_EQ(util->GetColorById(static_cast<int32_t>(SeatColor::Red)), Colour(*pointer));
    EXPECT_EQ("cursor_pointer", Picture(*pointer));

    // Asked again (a seat change): the same pointer, in the given seat's colour.
    Cursors().CreateForPlayer(peer->User(), mySeat);
    EXPECT_EQ(pointer, Cursors().GetByPlayer(peer->User()));
    EXPECT_EQ(util->GetColorById(static_cast<int32_t>(SeatColor::Blue)), Colour(*pointer));
    // Counted in the scene, so a second pointer would show even if the lookup still returned the
    // first.
    EXPECT_EQ(1u, Scene::Current().FindObjectsOfType<NetworkCursor>(true).size());
}

TEST_F(NetworkCursorsTest, ThePointersPictureFollowsItsState) {
    Cursors().CreateForPlayer(peer->User(), nullptr);
    auto pointer = Cursors().GetByPlayer(peer->User());
    ASSERT_TRUE(pointer);
    struct Case {
        NetworkCursorState State;
        std::string Picture;
    };
    // The value 7 comes last, after cursor_drag, so the plain pointer has to be set again and
    // cannot be left over from creation.
    for (const auto& c : {Case{NetworkCursorState::HandWithElements, "cursor_carry"}, Case{NetworkCursorState::Drag, "cursor_drag"},
                          Case{static_cast<NetworkCursorState>(7), "cursor_pointer"}}) {
        Cursors().SetStateForPlayer(peer->User(), c.State);
        EXPECT_EQ(c.Picture, Picture(*pointer));
    }
}

TEST_F(NetworkCursorsTest, APointerCoversTenTimesTheFrameTimeOfTheWayAndLandsFromATenthOfASecond) {
    Cursors().CreateForPlayer(peer->User(), nullptr);
    auto pointer = Cursors().GetByPlayer(peer->User());
    ASSERT_TRUE(pointer);
    peer->User()->Cursor().SetPosition(Vector3(12, 0, 0));
    peer->User()->Cursor().SetRotation(Vector3(0, 90, 0));
    // The event carries only the player, so position and rotation must be in the model's cursor
    // before it is raised.
    EventManager::Instance().Raise(std::make_shared<Model::Events::CursorMovedEvent>(peer->User()));
    EXPECT_EQ(Vec3(12, 0, 0), pointer->TargetPosition());

    // A step is the distance left times ten times the frame time: 0.05 s covers half of 12, giving
    // 6; 0.025 s covers a quarter of the remaining 6, giving 7.5; at 0.1 s the factor reaches 1
    // and the pointer lands exactly.
    RunFrames(1, 0.05f);
    EXPECT_NEAR(6.0f, pointer->GetTransform().LocalPosition().x, 1e-4f);
    EXPECT_NEAR(90.0f, pointer->GetTransform().LocalEulerAngles().y, 1e-3f) << "the rotation is taken at once";
    RunFrames(1, 0.025f);
    EXPECT_NEAR(7.5f, pointer->GetTransform().LocalPosition().x, 1e-4f);
    RunFrames(1, 0.1f);
    EXPECT_EQ(Vec3(12, 0, 0), pointer->GetTransform().LocalPosition());

    // This client's own cursor moves no pointer.
    model.CurrentPlayer()->Cursor().SetPosition(Vector3(1, 0, 1));
    EXPECT_NO_THROW(EventManager::Instance().Raise(std::make_shared<Model::Events::CursorMovedEvent>(model.CurrentPlayer())));
    EXPECT_EQ(Vec3(12, 0, 0), pointer->TargetPosition());
}

TEST_F(NetworkCursorsTest, TheLocalPointerIsSentAtMostEvery101MillisecondsOnlyWhileActiveMovingAndOnScreen) {
    EXPECT_FALSE(FrameWithMouseAt({100, 100})) << "not sending before the scene is ready";
    Cursors().Start();
    // The frame before left the mouse at this same point, so it counts as still. The next two
    // calls do move it, but past the left edge and past the screen's height.
    EXPECT_FALSE(FrameWithMouseAt({100, 100})) << "a still mouse sends nothing";
    EXPECT_FALSE(FrameWithMouseAt({-5, 100})) << "nor one off the screen";
    EXPECT_FALSE(FrameWithMouseAt({100, ScreenHeight + 1.0f}));

    // The mouse moving every frame: a send, then none until 101 ms have passed.
    std::vector<int> sentAt;
    // One pixel further each frame keeps the mouse from counting as still. At 20 ms a frame, five
    // frames fall just short of 101 ms, so the next send comes on the sixth, at 120 ms.
    for (int frame = 0; frame < 20; ++frame)
        if (FrameWithMouseAt({200.0f + frame, 300})) sentAt.push_back(frame);
    // With fewer than two sends the loop below would compare nothing and pass.
    ASSERT_GE(sentAt.size(), 2u);
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_EQ(6, sentAt[i] - sentAt[i - 1]) << "5 frames are 100 ms";
    Cursors().Stop();
    EXPECT_FALSE(FrameWithMouseAt({900, 300}));
}

// A pointer destroyed with the scene counts as absent: the player gets a new one.
TEST_F(NetworkCursorsTest, DestroyedPointersAreGoneAndMadeAnew) {
    Cursors().CreateForPlayer(peer->User(), nullptr);
    ASSERT_EQ(1u, view->Cursors.size());
    // The view's list and the player's tag are cleared within the call; the scene is checked only
    // after a frame has run.
    Cursors().DestroyForPlayer(peer->User());
    EXPECT_TRUE(view->Cursors.empty());
    EXPECT_EQ(0u, peer->User()->Tags().count(std::string(NetworkCursors::TagNetworkCursor)));
    RunFrames(1);
    EXPECT_TRUE(Scene::Current().FindObjectsOfType<NetworkCursor>(true).empty());

    Cursors().CreateForPlayer(peer->User(), nullptr);
    Cursors().Clear();
    RunFrames(1);
    EXPECT_EQ(nullptr, Cursors().GetByPlayer(peer->User()));
    Cursors().CreateForPlayer(peer->User(), nullptr);
    EXPECT_NE(nullptr, Cursors().GetByPlayer(peer->User()));
}

// The model's processor reaches the scene's pointers through the application layer's face.
TEST_F(NetworkCursorsTest, EveryPointerGoesWhenTheModelUnloadsItsResources) {
    auto& third = room->AddPeer(3, 9);
    third.User()->SetStatus(PlayerStatus::Online);
    third.User()->SetSeat(mySeat);
    for (const auto& player : {peer->User(), third.User()}) Cursors().CreateForPlayer(player, nullptr);
    ASSERT_EQ(2u, view->Cursors.size());
    Injector injector;
    // The aliasing constructor points at the face but shares ownership of the scene, so the
    // binding keeps the scene alive and never deletes the face on its own.
    injector.BindValue<IPlayerCursors>(std::shared_ptr<IPlayerCursors>(scene, scene->Cursors()));
    auto processor = Injector::Construct<ModelEventProcessor>(injector);
    processor->Process(std::make_shared<Model::Events::ModelUnloadRresourcesEvent>(&model));
    EXPECT_TRUE(view->Cursors.empty());
    RunFrames(1);
    EXPECT_TRUE(Scene::Current().FindObjectsOfType<NetworkCursor>(true).empty());
}

}  // namespace
}  // namespace cv::test
