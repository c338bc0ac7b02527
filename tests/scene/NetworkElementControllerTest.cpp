// The network element controller on a table with a scripted peer: which element events reach
// the scene objects, and how.
#include <gtest/gtest.h>

#include "PlayersTableFixture.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "model/events/ModelEvents.h"
#include "model/states/ElementStateInfo.h"
#include "scene/controllers/NetworkElementController.h"
#include "scene/cursors/NetworkCursor.h"
#include "scene/cursors/NetworkCursors.h"
#include "service/connection/RoomTable.h"
#include "support/BuiltInArt.h"

namespace cv::test {
namespace {

using Events = Model::Events;
using Floats = std::vector<float>;

// Drives the controller from both of its sources and checks what changes on the table. PeerSends
// passes a notification through the scripted room and drains the event queue, while other tests
// raise a model event directly on the EventManager. The outcome is read from the elements, from
// the peer's pointer, or from the notifications this client sent. A peer's move sets a target to
// glide to and its drop sets the position itself, unless this client has the element selected.
class NetworkElementControllerTest : public PlayersTableFixture {
protected:
    void SetUp() override {
        PlayersTableFixture::SetUp();
        controller = std::make_shared<NetworkElementController>(scene, &scene->Registry(), &model, &EventManager::Instance());
        controller->Init();
    }
    void TearDown() override {
        // Disposed before the base takes down the scene whose registry the controller was given.
        controller->Dispose();
        PlayersTableFixture::TearDown();
    }
    // The queue is drained before returning, so the caller can check the scene at once. No frame
    // runs in between, which is why a glide has not advanced yet.
    void PeerSends(NotificationCode code, int32_t id, const Vec3& position) {
        peer->Send(code, {{ParameterCode::Element, RoomValue(id)},
                          {ParameterCode::Position, RoomValue(Floats{position.x, position.y, position.z})},
                          {ParameterCode::Player, RoomValue(peerId)}});
        Drain();
    }
    std::shared_ptr<NetworkElementController> controller;
};

TEST_F(NetworkElementControllerTest, APeersMoveGlidesAndItsDropLandsWhileOwnOnesLeaveTheObjectAlone) {
    SceneElement* card = PlaceCard(12);
    const Vec3 start = card->GetTransform().LocalPosition();

    PeerSends(NotificationCode::ElementMoved, 12, {3, 0.5f, 4});
    EXPECT_EQ(Vec3(3, 0.5f, 4), card->TargetPosition());
    EXPECT_EQ(start, card->GetTransform().LocalPosition()) << "a move is interpolated, not set";

    PeerSends(NotificationCode::ElementDropped, 12, {5, 0, 6});
    EXPECT_EQ(Vec3(5, 0, 6), card->GetTransform().LocalPosition());
    EXPECT_FALSE(card->IsMoving());

    // The own move is compared with whatever target the drop left, so the check does not depend on
    // what a drop does to it.
    const Vec3 before = card->TargetPosition();
    card->DomainElement()->Move(Vector3(9, 0, 9));
    Drain();
    EXPECT_EQ(before, card->TargetPosition());
    card->DomainElement()->Drop(Vector3(8, 0, 8), std::nullopt);
    Drain();
    EXPECT_EQ(Vec3(5, 0, 6), card->GetTransform().LocalPosition());
}

TEST_F(NetworkElementControllerTest, APeersDropOnAnElementThisClientSelectedLeavesItWhereItIs) {
    SceneElement* card = PlaceCard(12);
    card->DomainElement()->SetSelectedBy(me);
    const Vec3 start = card->GetTransform().LocalPosition();
    PeerSends(NotificationCode::ElementDropped, 12, {5, 0, 6});
    EXPECT_EQ(start, card->GetTransform().LocalPosition());
}

TEST_F(NetworkElementControllerTest, ADeckFlipSetsItsCardsFacesAndSkipsCardsWithoutObjects) {
    SceneElement* deck = PlaceDeck(30, {31, 32});
    // Card 33 is in the model and in the deck's list but gets no scene object, so the flip must
    // pass over it and leave its face at 0.
    auto missing = Place<Card>(GameElementType::Cards, 33);
    std::dynamic_pointer_cast<Deck>(deck->DomainElement())->DeckState()->SetElements({31, 32, 33});
    // The event carries no face: the deck's state has to show 1 before it is raised, and cards 31
    // and 32 take that value.
    deck->DomainElement()->State()->SetBottomFace(1);
    EventManager::Instance().Raise(std::make_shared<Events::ElementFlippedEvent>(deck->DomainElement(), peer->User()));
    EXPECT_EQ(1, ObjectOf(31)->DomainElement()->State()->BottomFace());
    EXPECT_EQ(1, ObjectOf(32)->DomainElement()->State()->BottomFace());
    EXPECT_EQ(0, missing->State()->BottomFace());
}

TEST_F(NetworkElementControllerTest, DragAndReleaseSwitchOnlyThePeersPointer) {
    const BuiltInArt art;
    ASSERT_TRUE(art.Loaded);
    NetworkCursor::Register();
    peer->User()->SetStatus(PlayerStatus::Online);
    scene->RemoteCursors().CreateForPlayer(peer->User(), nullptr);
    auto pointer = scene->RemoteCursors().GetByPlayer(peer->User());
    ASSERT_TRUE(pointer);
    auto picture = [&] { return pointer->Renderer()->GetMaterial()->MainTexture()->Name(); };
    SceneElement* card = PlaceCard(12);
    const Vec3 start = card->GetTransform().LocalPosition();

    struct Case {
        ElementAnimationState State;
        std::string Picture;
    };
    // The order matters: AreaRelease comes after Drag and must still show cursor_drag, and Release
    // then has a drag picture to turn back into cursor_pointer.
    for (const auto& c : {Case{ElementAnimationState::Drag, "cursor_drag"}, Case{ElementAnimationState::AreaRelease, "cursor_drag"},
                          Case{ElementAnimationState::Release, "cursor_pointer"}}) {
        SCOPED_TRACE(EnumName(c.State));
        EventManager::Instance().Raise(
            std::make_shared<Events::ElementAnimationStateChangedEvent>(card->DomainElement(), c.State, peer->User()));
        EXPECT_EQ(c.Picture, picture());
        EXPECT_EQ(start, card->GetTransform().LocalPosition());
        EXPECT_FALSE(card->IsMoving());
    }
}

TEST_F(NetworkElementControllerTest, AControlChangeStopsPhysicsOnlyOnTheMaster) {
    struct Case {
        const char* Name;
        bool Master;
        bool Stopped;
    };
    for (const auto& c : {Case{"master", true, true}, Case{"other client", false, false}}) {
        SCOPED_TRACE(c.Name);
        model.CurrentPlayer()->SetIsMaster(c.Master);
        auto card = Place<Card>(GameElementType::Cards, 12);
        card->State()->SetSimulatePhysics(true);
        card->SetControlledBy(peerId);
        // Whatever was sent while placing the card is left out, so only what the event makes this
        // client send is looked at.
        room->ClearSent();
        EventManager::Instance().Raise(std::make_shared<Events::ElementControlEvent>(card, peer->User()));
        EXPECT_EQ(c.Stopped, !room->SentWith(NotificationCode::ElementsSimulationChange).empty());
        // Both rounds place a card with id 12, so the first one has to leave the model.
        model.ClearElements();
    }
}

}  // namespace
}  // namespace cv::test
