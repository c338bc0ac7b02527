// The hidden-area controller and its hand memory on a table with a scripted peer: who sees
// what lies in a closed area, opening and closing it, popped cards, the take out of an area,
// and the modes that hide nothing.
#include <gtest/gtest.h>

#include "PlayersTableFixture.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "commands/frame/NotificationCode.h"
#include "core/input/InputReciever.h"
#include "model/containers/HiddenArea.h"
#include "model/events/ModelEvents.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/HiddenAreaStateInfo.h"
#include "scene/controllers/HiddenAreaController.h"
#include "scene/controllers/HiddenAreaHandController.h"

namespace cv::test {
namespace {

using Events = Model::Events;

// The tests raise model events and dispatch scene signals, then check which elements are active,
// which ids the hand memory holds and what was sent to the room. Start builds the hand memory
// first because the area controller takes it as a dependency, and both listen to the same event
// manager. RedsTable comes after Start, since its closing signal has to reach a controller that is
// already initialised. Sit and Flip then change who is looking and whether the area is closed.
class HiddenAreaControllerTest : public PlayersTableFixture {
protected:
    void Start() {
        hand = std::make_shared<HiddenAreaHandController>(&model, &EventManager::Instance(), handUpdated);
        hand->Init();
        HiddenAreaController::Dependencies d;
        d.GameScene = scene;
        d.SceneView = view;
        d.Elements = &scene->Registry();
        d.DomainModel = &model;
        d.Events = &EventManager::Instance();
        d.SeatsRefreshed = seatsRefreshed;
        d.SeatUpdated = seatUpdated;
        d.GameSceneLoaded = loaded;
        d.HandController = hand;
        controller = std::make_shared<HiddenAreaController>(std::move(d));
        controller->Init();
    }
    void TearDown() override {
        // The controller holds the hand memory, so it is disposed first. After the Setup and
        // Preview test this is a second Dispose on the same pair, so both must bear being called
        // twice.
        if (controller) controller->Dispose();
        if (hand) hand->Dispose();
        PlayersTableFixture::TearDown();
    }
    // Red's closed area around the origin, a card in it and one far outside; the scene loads.
    void RedsTable() {
        // The area reaches 10 units from the origin each way, so the card at (1, 1) lies in it and
        // the one at (100, 100) far outside.
        auto manifest = FlatManifest(GameElementType::HiddenAreas, {20, 20, 0.03f});
        area = std::make_shared<HiddenArea>();
        area->SetManifest(manifest);
        area->SetBehaviour(std::make_shared<BehaviourInfo>());
        area->SetId(60);
        area->HiddenAreaState()->SetSeatColor(SeatColor::Red);
        // Bottom face 1 is the closed side and 0 the open one, as the Flip calls show.
        area->State()->SetBottomFace(1);
        model.AddElementInternal(area, nullptr);
        Drain();
        ASSERT_NE(nullptr, Show(area));
        inside = PlaceCard(61, {1, 0, 1});
        outside = PlaceCard(62, {100, 0, 100});
        // The load signal goes out last, when the area and both cards already exist, so the
        // controller meets a complete table.
        loaded->Dispatch();
    }
    void Sit(const std::shared_ptr<Seat>& seat) {
        model.CurrentPlayer()->SetSeat(seat);
        // Setting the seat changes just the model; the signal is what tells the controller to work
        // out visibility again. A null seat stands for a player who is not seated.
        seatsRefreshed->Dispatch(&model);
    }
    void Flip(uint8_t face) {
        // The face is changed before the event is raised, so a listener that reads the state finds
        // the new side.
        area->State()->SetBottomFace(face);
        EventManager::Instance().Raise(std::make_shared<Events::ElementFlippedEvent>(area, peer->User()));
    }

    std::shared_ptr<SeatHandUpdatedSignal> handUpdated = std::make_shared<SeatHandUpdatedSignal>();
    std::shared_ptr<SeatsRefreshedSignal> seatsRefreshed = std::make_shared<SeatsRefreshedSignal>();
    std::shared_ptr<SeatUpdatedSignal> seatUpdated = std::make_shared<SeatUpdatedSignal>();
    std::shared_ptr<GameSceneLoadedSignal> loaded = std::make_shared<GameSceneLoadedSignal>();
    std::shared_ptr<HiddenAreaHandController> hand;
    std::shared_ptr<HiddenAreaController> controller;
    std::shared_ptr<HiddenArea> area;
    // Both pointers stay null until RedsTable has run.
    SceneElement* inside = nullptr;
    SceneElement* outside = nullptr;
};

TEST_F(HiddenAreaControllerTest, ACardInRedsClosedAreaShowsOnlyForRedAndFollowsOpenAndClose) {
    Start();
    RedsTable();
    EXPECT_FALSE(inside->IsActive()) << "Blue does not see it";
    EXPECT_TRUE(outside->IsActive());

    // This seats the local player at Red's place; the peer itself does nothing here.
    Sit(peerSeat);
    EXPECT_TRUE(inside->IsActive()) << "Red does";
    Sit(nullptr);
    EXPECT_FALSE(inside->IsActive()) << "nor does a player without a seat";

    // Back at the player's own seat, the card's return to view can come only from opening the
    // area, not from ownership.
    Sit(mySeat);
    Flip(0);
    EXPECT_TRUE(inside->IsActive()) << "an open area hides nothing";
    Flip(1);
    EXPECT_FALSE(inside->IsActive());
}

TEST_F(HiddenAreaControllerTest, ACardInADeckInsideStaysHiddenForTheOwnerToo) {
    Start();
    RedsTable();
    SceneElement* deck = PlaceDeck(70, {71}, {2, 0, 2});
    Sit(peerSeat);
    EXPECT_TRUE(deck->IsActive());
    // The deck shows to Red while the card in it does not: owning the area does not uncover what a
    // deck holds.
    EXPECT_FALSE(ObjectOf(71)->IsActive());
}

// A card popped inside another seat's closed area keeps the area's rule until it is dropped.
TEST_F(HiddenAreaControllerTest, APoppedCardInAnotherSeatsClosedAreaStaysHidden) {
    Start();
    RedsTable();
    // The card is hidden already; the point is that the pop, which can switch an element back on,
    // leaves it so.
    EventManager::Instance().Raise(std::make_shared<Events::ElementPopedEvent>(inside->DomainElement(), peer->User()));
    EXPECT_FALSE(inside->IsActive());
}

// A card known to be on its way to a hand is only forgotten at its first pop, which leaves it
// as the transfer left it (off the table); the next pop is an ordinary one.
TEST_F(HiddenAreaControllerTest, ACardMovedToAHandIsRememberedOnceAndForgottenAtItsPop) {
    Start();
    RedsTable();
    // The same id is announced twice and must be remembered once, or one pop would not empty the
    // list.
    for (int i = 0; i < 2; ++i)
        EventManager::Instance().Raise(std::make_shared<Events::ElementsMovedToHandEvent>(
            std::make_pair(model.CurrentPlayer(), std::vector<int32_t>{62})));
    EXPECT_EQ(std::vector<int32_t>{62}, hand->TransferedIds());
    // This puts the card in the state a transfer to a hand leaves behind, so a pop that wrongly
    // shows it would be noticed.
    outside->SetActive(false);

    auto pop = [&] {
        EventManager::Instance().Raise(std::make_shared<Events::ElementPopedEvent>(outside->DomainElement(), peer->User()));
    };
    pop();
    EXPECT_TRUE(hand->TransferedIds().empty());
    EXPECT_FALSE(outside->IsActive()) << "a dealt card came back to the table";
    // With the id forgotten, nothing holds this pop back and the card becomes active; it lies
    // outside the area, so no hiding rule applies.
    pop();
    EXPECT_TRUE(outside->IsActive());
}

TEST_F(HiddenAreaControllerTest, ADragStartingInsideAnAreaAnnouncesTheTakeUnlessShiftIsHeld) {
    Start();
    RedsTable();
    Sit(peerSeat);
    // shared_from_this may return a pointer to a base type, so it is cast back to the type the
    // signal carries.
    auto receiver = std::static_pointer_cast<InputReciever>(inside->InputReciever()->shared_from_this());
    for (bool shift : {true, false}) {
        SCOPED_TRACE(shift ? "shift" : "plain");
        keys.Held = shift ? std::set<KeyCode>{KeyCode::LeftShift} : std::set<KeyCode>{};
        // Earlier messages are cleared on each pass, so the check sees just what this drag start
        // sent.
        room->ClearSent();
        view->InputOnDragStart().Dispatch(receiver, Vec2(0));
        EXPECT_EQ(!shift, !room->SentWith(NotificationCode::ElementAnimationStateChange).empty());
    }
}

TEST_F(HiddenAreaControllerTest, ADragEndHandsTheElementsToTheModelOnlyOnATableWithAreas) {
    Start();
    auto receiverOf = [](SceneElement* element) {
        return std::static_pointer_cast<InputReciever>(element->InputReciever()->shared_from_this());
    };
    // At (50, 50) the card is outside the area added later. The transfer is still sent then, so
    // what counts is that the table has an area, not where the card lies.
    SceneElement* card = PlaceCard(80, {50, 0, 50});
    view->InputOnDragEnd().Dispatch(receiverOf(card));
    EXPECT_TRUE(room->SentWith(NotificationCode::HiddenAreaElementsTransfer).empty());
    RedsTable();
    view->InputOnDragEnd().Dispatch(receiverOf(card));
    EXPECT_EQ(1u, room->SentWith(NotificationCode::HiddenAreaElementsTransfer).size());
}

TEST_F(HiddenAreaControllerTest, SetupAndPreviewHideNothingAndRememberNothing) {
    for (ModelMode mode : {ModelMode::Setup, ModelMode::Preview}) {
        SCOPED_TRACE(EnumName(mode));
        // The mode is set before Start, so both controllers are initialised in it. The player is
        // not Red, so in play the inside card would be hidden.
        model.SetMode(mode);
        Start();
        RedsTable();
        EXPECT_TRUE(inside->IsActive());
        EventManager::Instance().Raise(std::make_shared<Events::ElementsMovedToHandEvent>(
            std::make_pair(model.CurrentPlayer(), std::vector<int32_t>{61})));
        EXPECT_TRUE(hand->TransferedIds().empty());
        // Start replaces both pointers on the next pass, so the old pair is disposed first and no
        // longer reacts to events. Clearing the registry and the model frees ids 60 to 62, which
        // RedsTable uses again.
        controller->Dispose();
        hand->Dispose();
        scene->Registry().Clear();
        model.ClearElements();
    }
}

}  // namespace
}  // namespace cv::test
