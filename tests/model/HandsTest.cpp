/*
 * Exercises how elements move between the table and the hands of seats, checking both the list a
 * seat holds and the seat number kept in an element's state. The fixture prepares the shared model
 * with three seats and four cards and empties the event queue, so a test starts from known hands.
 * Tests change hands through the Internal calls, judged by lists and states, and through the
 * announcing calls, judged also by the events a tap finds in the queue. Further tests use the same
 * cards for temporary ids, clearing the model and the master's work when a player leaves.
 */
#include <gtest/gtest.h>

#include "model/elements/Card.h"
#include "model/elements/Element.h"
#include "model/players/Game.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {

class HandsTest : public ::testing::Test {
protected:
    // Processing the queue comes last, so events queued while seats and cards are added are gone
    // before a test opens its tap.
    void SetUp() override {
        model.SetMode(ModelMode::Setup);
        model.SetContentId(100);
        model.UpdateCurrentPlayerId(1);
        for (int i = 0; i < 3; ++i) model.AddNewSeat();
        // Card i gets id 10 + i and the name "Card i", so cards[2] has id 12 and is "Card 2". The
        // tests switch between index, id and name on this basis.
        for (int i = 0; i < 4; ++i) cards.push_back(AddCard(10 + i, "Card " + std::to_string(i)));
        EventManager::Instance().ProcessQueue();
    }
    std::shared_ptr<Element> AddCard(int32_t id, const std::string& name) {
        auto card = std::make_shared<Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementName = name;
        card->SetManifest(manifest);
        card->SetId(id);
        return model.AddElementInternal(card, model.CurrentPlayer());
    }
    // Searches afresh on each call, which matters once seats are renumbered: the same position can
    // then give another seat. An unknown position gives null, and the tests use the result
    // unchecked, so they must ask for positions that exist.
    std::shared_ptr<Seat> SeatAt(int32_t position) {
        for (const auto& seat : model.Seats())
            if (seat->PositionNo() == position) return seat;
        return nullptr;
    }
    // Keeps the order of the indexes, so comparing a hand with this list checks the order of the
    // cards as well as which ones are there.
    std::vector<std::shared_ptr<Element>> Of(std::initializer_list<int> indexes) {
        std::vector<std::shared_ptr<Element>> list;
        for (int i : indexes) list.push_back(cards[static_cast<size_t>(i)]);
        return list;
    }

    // Declared above the other members so that it is built before Model::Instance() is asked for
    // and destroyed after the cards are released.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
    std::vector<std::shared_ptr<Element>> cards;
};

TEST_F(HandsTest, InternalAddsRecordTheSeatAndNeverTakeAnElementTwice) {
    auto seat = SeatAt(2);
    auto added = seat->AddElementsInternal(Of({0, 1}));
    EXPECT_EQ(added, Of({0, 1}));
    EXPECT_EQ(cards[0]->State()->Seat(), 2);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "<color=yellow>Add element '10' seat 'Red'</color>"));
    // Card 0 is already in this hand, so the returned list, which names the elements really taken,
    // is empty and the size stays 2.
    EXPECT_TRUE(seat->AddElementsInternal(Of({0})).empty());
    EXPECT_EQ(seat->HandSize(), 2);

    // An element of no model (or another one) is skipped.
    auto stray = std::make_shared<Card>();
    EXPECT_TRUE(seat->AddElementsInternal(std::vector<std::shared_ptr<Element>>{stray}).empty());

    // By id: the model's elements in the model's order, those already held left out.
    auto byId = seat->AddElementsInternal(std::vector<int32_t>{13, 11, 12, 99});
    EXPECT_EQ(byId, Of({2, 3}));
    EXPECT_EQ(seat->Elements(), Of({0, 1, 2, 3}));
}

TEST_F(HandsTest, InternalRemovalClearsOnlyThisSeatsMark) {
    auto seat = SeatAt(1);
    seat->AddElementsInternal(Of({0, 1, 2}));
    cards[1]->State()->SetSeat(3);  // already claimed by another seat
    // Cards 1 and 2 both leave the list, but the mark is cleared only where it still says seat 1:
    // card 1 keeps its 3, card 2 loses its 1. Id 42 is not in the hand and is ignored.
    seat->RemoveElementsInternal({11, 12, 42});
    EXPECT_EQ(seat->Elements(), Of({0}));
    EXPECT_EQ(cards[1]->State()->Seat(), 3);
    EXPECT_FALSE(cards[2]->State()->Seat().has_value());
    // An empty list removes nothing; it does not mean the whole hand.
    seat->RemoveElementsInternal({});
    EXPECT_EQ(seat->HandSize(), 1);
    seat->ClearElements();
    EXPECT_EQ(seat->HandSize(), 0);
    EXPECT_EQ(cards[0]->State()->Seat(), 1);  // clearing the hand leaves the states alone
}

TEST_F(HandsTest, RemovingASeatRenumbersTheHandsThatMove) {
    // All three hands are filled before seat 1 goes. The seat at 3 then moves to 2 and the one at
    // 2 to 1, and the marks of cards 0, 1 and 2 have to follow.
    SeatAt(3)->AddElementsInternal(Of({0, 1}));
    SeatAt(2)->AddElementsInternal(Of({2}));
    SeatAt(1)->AddElementsInternal(Of({3}));
    model.RemoveSeat(SeatAt(1));
    // The removed seat's hand names no seat any more (not the seat now at its position).
    EXPECT_FALSE(cards[3]->State()->Seat().has_value());
    EXPECT_EQ(cards[0]->State()->Seat(), 2);
    EXPECT_EQ(cards[1]->State()->Seat(), 2);
    EXPECT_EQ(cards[2]->State()->Seat(), 1);
    // The renumbered hand still clears its mark when the element leaves.
    SeatAt(2)->RemoveElementsInternal({10});
    EXPECT_FALSE(cards[0]->State()->Seat().has_value());
}

TEST_F(HandsTest, AddElementsPutsNewElementsIntoTheHandForEverybody) {
    auto seat = SeatAt(1);
    test::EventTap tap({Model::Events::SeatHandUpdated, Model::Events::ElementsMovedToHand});
    auto batch = Of({0, 1});
    EXPECT_TRUE(seat->AddElements(&batch));
    EXPECT_EQ(seat->Elements(), batch);
    // Neither event is raised at once. Both wait in the queue, the hand update ahead of the move,
    // and the indexes used below depend on that order.
    EXPECT_TRUE(tap.TakeRaised().empty());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(test::EventTap::Names(queued),
              (std::vector<std::string>{"Model.Seats.HandUpdated", "Model.Element.MovedTohand"}));
    auto moved = std::dynamic_pointer_cast<Model::Events::ElementsMovedToHandEvent>(queued[1]);
    EXPECT_EQ(moved->Args().first, model.CurrentPlayer());
    // The event carries element ids rather than the elements themselves, paired with the player
    // who moved them.
    EXPECT_EQ(moved->Args().second, (std::vector<int32_t>{10, 11}));

    env.Logger->Clear();
    EXPECT_FALSE(seat->AddElements(&batch));  // all held already: no warning
    EXPECT_TRUE(env.Logger->Texts(LogLevel::Warn).empty());
    EXPECT_TRUE(tap.DrainQueued().empty());
}

TEST_F(HandsTest, TransfersAreAllOrNothing) {
    auto from = SeatAt(1);
    auto to = SeatAt(2);
    from->AddElementsInternal(Of({0, 1}));
    to->AddElementsInternal(Of({2}));
    test::EventTap tap({Model::Events::SeatHandUpdated});

    // Card 0 is in the source hand but card 2 is in the other one. That one foreign card makes all
    // three calls refuse, leaving card 0 in place and queueing no hand update.
    auto mixed = Of({0, 2});
    EXPECT_FALSE(from->TransferToTable(&mixed));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Card 2"));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Blue"));
    EXPECT_FALSE(from->TransferToSeat(to, &mixed));
    EXPECT_FALSE(from->StartTransferToTable(&mixed));
    EXPECT_EQ(from->HandSize(), 2);
    EXPECT_TRUE(tap.DrainQueued().empty());

    auto one = Of({1});
    EXPECT_TRUE(from->TransferToSeat(to, &one));
    EXPECT_EQ(from->Elements(), Of({0}));
    // The arriving card goes to the end of the hand: {2} becomes {2, 1}.
    EXPECT_EQ(to->Elements(), Of({2, 1}));
    EXPECT_EQ(cards[1]->State()->Seat(), 2);
    auto queued = tap.DrainQueued();
    ASSERT_EQ(queued.size(), 2u);
    // Two hands changed, so there are two updates, the giving seat's before the receiving seat's.
    EXPECT_EQ(std::dynamic_pointer_cast<Model::Events::SeatHandUpdatedEvent>(queued[0])->Args(), from);
    EXPECT_EQ(std::dynamic_pointer_cast<Model::Events::SeatHandUpdatedEvent>(queued[1])->Args(), to);

    auto rest = Of({0});
    EXPECT_TRUE(from->StartTransferToTable(&rest));
    EXPECT_EQ(from->HandSize(), 1);  // only announced
    EXPECT_TRUE(from->TransferToTable(&rest));
    EXPECT_EQ(from->HandSize(), 0);
    EXPECT_FALSE(cards[0]->State()->Seat().has_value());
    // Both calls together leave a single hand update, matching the one real change of the hand.
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Model.Seats.HandUpdated"});
}

TEST_F(HandsTest, TemporaryIdsSkipTheModelsAndTheIssuedOnes) {
    // Removes the fixture's cards, so the ids set below are the ones the generator has to work
    // around.
    model.ClearElements();
    auto a = std::make_shared<Card>();
    a->SetTemporarlyId(-1);
    auto b = std::make_shared<Card>();
    b->SetTemporarlyId(-5);
    model.AddElementInternal(a, nullptr);
    model.AddElementInternal(b, nullptr);
    // The lowest id in the model is -5, so the next is -6 even though -2 to -4 are free. No
    // element takes -6 yet, but it is remembered, so the second call gives -7.
    EXPECT_EQ(model.GenerateTemporarlyElementId(), -6);
    EXPECT_EQ(model.GenerateTemporarlyElementId(), -7);
    // An issued id whose element is not in the model yet is never issued twice; an id whose
    // element was removed may be issued again.
    auto c = std::make_shared<Card>();
    c->SetTemporarlyId(-6);
    model.AddElementInternal(c, nullptr);
    model.RemoveElementInternal(c);
    model.RemoveElementInternal(b);
    model.RemoveElementInternal(a);
    // With a, b and c removed, counting starts again at -1. The next calls still step on to -2 and
    // -3 though no element was given -1.
    EXPECT_EQ(model.GenerateTemporarlyElementId(), -1);
    EXPECT_EQ(model.GenerateTemporarlyElementId(), -2);
    EXPECT_EQ(model.GenerateTemporarlyElementId(), -3);
}

TEST_F(HandsTest, ClearElementsDetachesElementsAndEmptiesTheHands) {
    SeatAt(1)->AddElementsInternal(Of({0}));
    test::EventTap tap({Model::Events::ModelEmpty});
    model.ClearElements();
    EXPECT_TRUE(model.Elements().empty());
    // The fixture's own pointer keeps the card alive after the model lets go of it, so its cleared
    // link to the model can be read.
    EXPECT_EQ(cards[0]->Model(), nullptr);
    EXPECT_EQ(SeatAt(1)->HandSize(), 0);
    EXPECT_EQ(tap.RaisedNames(), std::vector<std::string>{"Model.Empty"});
}

}  // namespace
}  // namespace cv

namespace cv {
namespace {

TEST_F(HandsTest, TheMasterStartsFallingElementsAndReleasesWhatADepartedPlayerHeld) {
    // The local player becomes master in setup editing and starts the elements that fall.
    cards[1]->State()->SetSimulatePhysics(true);
    cards[2]->State()->SetSimulatePhysics(true);
    model.InitializeMasterClient();
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "Simulate physics. Elements count: '2'"));

    // In a game, the master releases the departed player's elements (and saves where they
    // are handed to physics; the request is never pumped here).
    Config::Instance().SetApiUrl("http://127.0.0.1:1/api/");
    HttpWebClientFactory::Install();
    model.SetMode(ModelMode::Game);
    model.JoinNetworkPlayer(1, "Me", 1, "", ClientPlatformType::Android, false, 0);
    model.JoinNetworkPlayer(7, "Ann", 7, "", ClientPlatformType::Android, false, 0);
    SeatAt(1)->SetPlayerId(1);
    model.UpdatePlayersSeats();
    // Player 7 holds two cards in different ways, one by control and one by selection, before
    // leaving.
    cards[0]->SetControlledBy(7);
    cards[3]->SetSelectedBy(7);
    // Drops the lines of the first start, so the messages checked below come from the player's
    // departure.
    env.Logger->Clear();
    model.LeavePlayer(7);
    EXPECT_TRUE(model.CurrentPlayer()->IsMaster());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "ReleaseElementsByPlayerAction. Player 'Ann' (7-7)."));
    // Two outcomes are accepted: a control action was logged, or the card's controller is already
    // cleared.
    EXPECT_TRUE(env.Logger->ContainsAny("Execute ControlChangedAction") ||
                !cards[0]->ControlledBy().has_value());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "Simulate physics. Elements count: '1'"));
}

}  // namespace
}  // namespace cv
