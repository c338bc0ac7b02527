/*
 * Runs deck and hand commands in an online party from both ends: calls on Deck and Seat stand for
 * the local player, and messages sent through scripted peers stand for the others. A local command
 * is checked in four places, namely the model state, the tapped events, the room messages and the
 * save requests; a received one must change the state and queue its event without sending or
 * saving again. Local deck commands raise their event at once, while local hand commands and
 * received messages queue theirs. The fixture's tap, room and server keep collecting during a
 * test, so events are drained and sent messages cleared between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "commands/container/PopElementsFromDeckAction.h"
#include "commands/container/ShuffleDeckAction.h"
#include "containers/SequenceRandom.h"
#include "model/elements/Card.h"
#include "model/elements/Counter.h"
#include "model/containers/Deck.h"
#include "model/elements/Dice.h"
#include "model/states/ElementStateInfo.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"
#include "support/HttpPump.h"
#include "support/PartyStateEntries.h"
#include "support/ScriptedRoom.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

using test::EventTap;
using test::ScriptedRoom;
using Ids = std::vector<int32_t>;
using Floats = std::vector<float>;
using Faces = std::vector<uint8_t>;
using ElementList = std::vector<std::shared_ptr<Element>>;
using Entry = test::PartyStateEntry;
using PlayerIds = std::pair<std::shared_ptr<Player>, std::vector<int32_t>>;

constexpr int32_t kMe = 7;     // seat 1
constexpr int32_t kPeer = 8;   // seat 2
constexpr int32_t kThird = 9;  // no seat
// A deck command's save starts with the member list, a hand command's with a seat.
constexpr int32_t kDeckSave = 5;
// Both values are property numbers, the second field of a save entry after the element id. A deck
// save may also hold a seat entry further down, as a push does to clear the card's seat, so the
// two kinds can be told apart by the first entry alone.
constexpr int32_t kHandSave = 6;

// The online party of OnlinePartyTest, with player 8 (actor 2) seated at seat 2 and
// player 9 (actor 3) watching without a seat.
class HandAndDeckTest : public test::OnlinePartyTest {
protected:
    void SetUp() override {
        OnlinePartyTest::SetUp();
        // The base set-up has to run first, because seat 1 is read from the model it prepares.
        mySeat = model.Seats().front();
        peerSeat = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, kPeer);
    }

    // Builds an element with just enough manifest and behaviour for the commands under test and
    // registers it as added by the current player. The id is set before the element is added, and
    // Get finds it by that id afterwards.
    template <class T = Card>
    std::shared_ptr<T> Place(int32_t id, GameElementType type = GameElementType::Cards) {
        auto element = std::make_shared<T>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = type;
        manifest->ElementName = "card " + std::to_string(id);
        element->SetManifest(manifest);
        auto behaviour = std::make_shared<BehaviourInfo>();
        behaviour->AllowFlip = true;
        element->SetBehaviour(behaviour);
        element->SetId(id);
        model.AddElementInternal(element, model.CurrentPlayer());
        // Throws away what the placing itself queued, so that a test sees just the events of its
        // commands. Events still waiting from an earlier step go with it, so check those before
        // placing more.
        tap.DrainQueued();
        return element;
    }
    // A deck at (2, 0, 3) turned by 180 degrees, holding cards of these ids (made when missing).
    std::shared_ptr<Deck> PlaceDeck(int32_t id, const Ids& members, uint8_t bottomFace = 0) {
        // A card made here gets the deck's id, but one that already exists keeps its own state.
        // Deck 51 listing cards 1 and 2 after deck 50 made them leaves their deck id at 50.
        for (int32_t member : members)
            if (!ModelExtensions::ElementById(&model, member)) Place(member)->State()->SetDeckId(id);
        auto deck = Place<Deck>(id, GameElementType::Decks);
        deck->DeckState()->SetBottomFace(bottomFace);
        deck->DeckState()->SetPosition(Vector3(2, 0, 3));
        deck->DeckState()->SetRotation(Vector3(0, 180, 0));
        // Writes the list straight into the state instead of pushing, so the set-up leaves no
        // message, save or deck event for the test to count.
        deck->DeckState()->SetElements(members);
        return deck;
    }
    std::shared_ptr<Element> Get(int32_t id) { return ModelExtensions::ElementById(&model, id); }
    static Ids IdsOf(const ElementList& elements) {
        Ids ids;
        for (const auto& e : elements) ids.push_back(e->Id());
        return ids;
    }
    static Ids IdsOf(const std::shared_ptr<Seat>& seat) { return IdsOf(seat->Elements()); }

    // The saves of the deck or the hand commands (told apart from the flips' by their first
    // entry), once `atLeast` of them arrived.
    std::vector<std::vector<Entry>> SavesOf(int32_t firstProperty, size_t atLeast = 1) {
        // Reads the requests anew on each call, so the result covers the saves recorded so far and
        // not just those since the last call. A body without entries is skipped before its first
        // entry is looked at.
        auto matching = [&] {
            std::vector<std::vector<Entry>> found;
            for (const auto& request : server.RequestsTo(kSavePath)) {
                auto entries = test::PartyStateEntries(request.Body);
                if (!entries.empty() && std::get<1>(entries[0]) == firstProperty) found.push_back(entries);
            }
            return found;
        };
        // Zero skips the waiting, for tests that expect no further save and just want the count.
        if (atLeast > 0) {
            EXPECT_TRUE(test::PumpUntil([&] { return matching().size() >= atLeast; }));
        }
        // Pumps a little longer after enough saves have come, so that a surplus request can still
        // arrive and make the caller's exact comparison fail.
        test::PumpFor(30);
        return matching();
    }
    static ElementList List(std::initializer_list<std::shared_ptr<Element>> elements) { return elements; }
    // The codes this client sent, in order, of those given.
    std::vector<uint8_t> SentCodes(std::initializer_list<NotificationCode> codes) const {
        // Keeps repeats and the order of sending, so a comparison proves both that one message
        // went out before another and that none was doubled.
        std::vector<uint8_t> sent;
        for (const auto& m : room->Sent()) {
            if (std::any_of(codes.begin(), codes.end(), [&](auto c) { return Byte(c) == m.Code; }))
                sent.push_back(m.Code);
        }
        return sent;
    }
    // The one message of that code this client sent; all of these are reliable and meant
    // for the other players only.
    RoomTable OnlySent(NotificationCode code) const {
        // Counts what was sent since the last ClearSent, so a second message with the same code
        // fails here. If there is none, an empty table is returned and the caller's comparison
        // fails instead of reading past the end.
        auto sent = room->SentWith(code);
        EXPECT_EQ(1u, sent.size()) << EnumName(code);
        if (sent.empty()) return {};
        EXPECT_TRUE(sent[0].Reliable) << EnumName(code);
        EXPECT_FALSE(sent[0].SendAll) << EnumName(code);
        return sent[0].Data;
    }
    template <class E>
    static std::shared_ptr<E> As(const std::shared_ptr<Event>& e) {
        // Gives null for an event of another type, which is why the pop tests assert the result
        // before reading its fields.
        return std::dynamic_pointer_cast<E>(e);
    }

    std::shared_ptr<Seat> mySeat;
    std::shared_ptr<Seat> peerSeat;
    // The expected event lists in the tests are made of these names. No flip event is among them,
    // so the flip that follows a deal does not show up there.
    EventTap tap{"Model.Deck.Pushed",          "Model.Deck.Pop",
                 "Model.Deck.Shuffled",        "Model.Seats.HandUpdated",
                 "Model.Element.MovedTohand",  "Model.Seats.StartTransferToTable",
                 "Model.Seats.TransferToTable", "Model.Element.ImposibleUserAction"};
};

TEST_F(HandAndDeckTest, PopTakesTheTopCardsSavesThemInOneRequestAndTellsThePeers) {
    // Bottom face 1: the deck lies turned over, so the first id is its top card.
    auto deck = PlaceDeck(50, {1, 2, 3, 4}, 1);
    auto popped = deck->PopN(3);

    ASSERT_TRUE(popped.has_value());
    EXPECT_EQ((Ids{1, 2, 3}), *popped);
    EXPECT_EQ((Ids{4}), deck->Elements());
    // Each popped card leaves the deck and lies where the deck lies, with the deck's bottom face,
    // position and rotation.
    for (int32_t id : {1, 2, 3}) {
        auto state = Get(id)->State();
        EXPECT_EQ(std::nullopt, state->DeckId()) << id;
        EXPECT_EQ(1, state->BottomFace()) << id;
        EXPECT_EQ(Vector3(2, 0, 3), state->Position()) << id;
        EXPECT_EQ(Vector3(0, 180, 0), state->Rotation()) << id;
    }
    // The last card still belongs to the deck: a pop that leaves one card does not dissolve it.
    EXPECT_EQ(50, Get(4)->State()->DeckId());

    auto raised = tap.TakeRaised();
    ASSERT_EQ(1u, raised.size());
    auto event = As<Model::Events::DeckPopEvent>(raised[0]);
    ASSERT_TRUE(event);
    EXPECT_EQ(deck, event->Args());
    EXPECT_EQ((Ids{1, 2, 3}), IdsOf(event->Elements));
    EXPECT_EQ(model.CurrentPlayer(), event->InitiatedBy());

    // Face and rotation are not sent. The receiver takes them from its own copy of the deck and
    // needs the position because the deck may have moved.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{50})},
                         {ParameterCode::DeckElements, RoomValue(Ids{1, 2, 3})},
                         {ParameterCode::Position, RoomValue(Floats{2, 0, 3})}}),
              OnlySent(NotificationCode::DeckPop));

    // Components that are zero are left out of the saved vector, so (2, 0, 3) has no Y and (0,
    // 180, 0) has Y alone.
    const std::string position = R"({"X":2.0,"Z":3.0})";
    const std::string rotation = R"({"Y":180.0})";
    // An entry is element id, property and value: 5 is the member list, 1 the position, 2 the
    // rotation, 3 the bottom face and 4 the deck id. The deck's two entries come first, then four
    // for each card in popped order, which makes 14 entries in a single request.
    std::vector<Entry> expected = {{50, 5, "[4]"}, {50, 1, position}};
    for (int32_t id : {1, 2, 3})
        expected.insert(expected.end(), {{id, 4, "<none>"}, {id, 3, "1"}, {id, 1, position}, {id, 2, rotation}});
    EXPECT_EQ(std::vector<std::vector<Entry>>{expected}, SavesOf(kDeckSave));
}

TEST_F(HandAndDeckTest, APopMadeBeforeAPeersDrawTakesOnlyTheCardsLeft) {
    auto deck = PlaceDeck(50, {1, 2, 3, 4}, 1);
    PopElementsFromDeckAction pop(deck, 3, false);
    // A peer's draw lands between the command's making and its run.
    deck->DeckState()->SetElements({4});
    // The cards are picked when the command runs and not when it is made. Three were asked for,
    // but the list is down to [4] by then, so one card is popped; picking earlier would take cards
    // the peer already drew.
    pop.Execute();
    EXPECT_EQ((Ids{4}), pop.Popped);
    EXPECT_TRUE(deck->Elements().empty());
    // The message names the cards really taken, not the number asked for.
    EXPECT_EQ((Ids{4}), *OnlySent(NotificationCode::DeckPop).Get<Ids>(ParameterCode::DeckElements));
}

TEST_F(HandAndDeckTest, AReceivedPopMovesTheDeckAndLaysTheNamedCardsAtIt) {
    auto deck = PlaceDeck(50, {1, 2, 3}, 1);
    // Gives the card another face than the deck's, so that the 1 expected below can only come from
    // the deck.
    Get(2)->State()->SetBottomFace(0);
    // Peers' messages use the raw key numbers, here 10 for the deck, 60 for the card ids and 30
    // for the position, so a renumbered key would show up as a failing test. Card 99 does not
    // exist.
    peer->Send(NotificationCode::DeckPop, {{10, RoomValue(int32_t{50})},
                                           {60, RoomValue(Ids{2, 99})},
                                           {30, RoomValue(Floats{5, 0, -1})}});
    EXPECT_EQ(Vector3(5, 0, -1), deck->DeckState()->Position());
    EXPECT_EQ((Ids{1, 3}), deck->Elements());
    auto card = Get(2)->State();
    EXPECT_EQ(std::nullopt, card->DeckId());
    EXPECT_EQ(1, card->BottomFace());
    EXPECT_EQ(Vector3(5, 0, -1), card->Position());
    EXPECT_EQ(Vector3(0, 180, 0), card->Rotation());
    // A received pop raises nothing at once. Its event waits in the queue and names the sending
    // player as the initiator.
    EXPECT_TRUE(tap.TakeRaised().empty());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    auto event = As<Model::Events::DeckPopEvent>(queued[0]);
    ASSERT_TRUE(event);
    EXPECT_EQ((Ids{2}), IdsOf(event->Elements)) << "an id without element is not reported";
    EXPECT_EQ(peer->User(), event->InitiatedBy());

    // The same ids again change no list; a position alone only moves the deck; an unknown
    // deck changes nothing.
    peer->Send(NotificationCode::DeckPop, {{10, RoomValue(int32_t{50})}, {60, RoomValue(Ids{2})}});
    EXPECT_EQ((Ids{1, 3}), deck->Elements());
    // The repeated pop leaves the list alone but still queues its event, since the named card
    // exists.
    EXPECT_EQ(1u, tap.DrainQueued().size());
    peer->Send(NotificationCode::DeckPop, {{10, RoomValue(int32_t{50})}, {30, RoomValue(Floats{1, 1, 1})}});
    EXPECT_EQ(Vector3(1, 1, 1), deck->DeckState()->Position());
    EXPECT_EQ((Ids{1, 3}), deck->Elements());
    peer->Send(NotificationCode::DeckPop, {{10, RoomValue(int32_t{77})}, {60, RoomValue(Ids{1})}});
    EXPECT_EQ(50, Get(1)->State()->DeckId());
    // Covers the last two messages together: neither the bare move of the deck nor the pop from
    // unknown deck 77 queues an event.
    EXPECT_TRUE(tap.QueuedNames().empty());
    // Receiving must not send or save again, because the player who made the pop has already done
    // both.
    EXPECT_TRUE(room->Sent().empty());
    EXPECT_TRUE(SavesAfterPump().empty());
}

TEST_F(HandAndDeckTest, PushAddsOnlyNewMembersAndSavesAndSendsOnlyThose) {
    auto deck = PlaceDeck(50, {2});
    auto two = Get(2);
    auto seven = Place(7);
    seven->State()->SetBottomFace(1);
    // Card 2 is a member already and card 7 is given twice, so a single card is new. The deck lies
    // on face 0, where the top is the end of the list, and [2] becomes [2,7].
    ASSERT_TRUE(deck->Push({two, seven, seven}));

    EXPECT_EQ((Ids{2, 7}), deck->Elements());
    EXPECT_EQ(50, seven->State()->DeckId());
    EXPECT_EQ(0, seven->State()->BottomFace());
    EXPECT_EQ(Vector3(2, 0, 3), seven->State()->Position());
    auto raised = tap.TakeRaised();
    ASSERT_EQ(1u, raised.size());
    EXPECT_EQ((Ids{7}), IdsOf(As<Model::Events::DeckPushedEvent>(raised[0])->Elements));
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{50})},
                         {ParameterCode::DeckElements, RoomValue(Ids{7})},
                         {ParameterCode::BottomFace, RoomValue(uint8_t{0})},
                         {ParameterCode::CustomFlag, RoomValue(false)}}),
              OnlySent(NotificationCode::DeckPush));
    // The deck's entry holds the whole list, while card entries are written for the new card
    // alone. The seat is cleared even though card 7 was in no hand, so the same save also serves a
    // card pushed from one.
    const std::vector<Entry> expected = {{50, 5, "[2,7]"},  {7, 4, "50"}, {7, 6, "<none>"},
                                         {7, 3, "0"},       {7, 1, R"({"X":2.0,"Z":3.0})"},
                                         {7, 2, R"({"Y":180.0})"}};
    EXPECT_EQ(std::vector<std::vector<Entry>>{expected}, SavesOf(kDeckSave));

    // Nothing new: the member list alone is saved, and nothing is announced.
    room->ClearSent();
    ASSERT_TRUE(deck->PushToBack({two}));
    auto saves = SavesOf(kDeckSave, 2);
    ASSERT_EQ(2u, saves.size());
    EXPECT_EQ((std::vector<Entry>{{50, 5, "[2,7]"}}), saves[1]);
    EXPECT_TRUE(room->SentWith(NotificationCode::DeckPush).empty());
    EXPECT_TRUE(tap.TakeRaised().empty());
}

// A received push is placed by the sender's bottom face; ids the deck already holds (after
// some divergence) are not listed twice.
TEST_F(HandAndDeckTest, AReceivedPushPlacesTheIdsOnceByTheSendersFace) {
    struct Case {
        const char* name;
        Ids members;
        Ids received;
        uint8_t face;
        bool toBack;
        Ids expected;
    };
    // With face 0 the top is the end of the list, with face 1 its start. New ids therefore go to
    // the end for a push on top with face 0 or under with face 1, and to the start otherwise,
    // keeping the order they came in. The receiving deck lies on face 0 in each case, so the face
    // 1 rows prove that the sender's face decides.
    const std::vector<Case> cases = {
        {"on top, face 0", {1, 2}, {7, 8}, 0, false, {1, 2, 7, 8}},
        {"under, face 0", {1, 2}, {7, 8}, 0, true, {7, 8, 1, 2}},
        {"on top, face 1", {1, 2}, {7, 8}, 1, false, {7, 8, 1, 2}},
        {"under, face 1", {1, 2}, {7, 8}, 1, true, {1, 2, 7, 8}},
        {"members and repeats skipped", {1, 2}, {2, 7, 7, 1}, 0, false, {1, 2, 7}},
        {"unknown ids still listed", {1}, {99}, 0, false, {1, 99}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case gets a deck of its own, 50 to 55, so no list carries over from the case
        // before.
        const int32_t deckId = 50 + static_cast<int32_t>(i);
        auto deck = PlaceDeck(deckId, c.members);
        // Card 7 is made once and moves from deck to deck. Card 8 is never made, so the first four
        // cases list an id without an element as well.
        if (!Get(7)) Place(7);
        // A position unlike the deck's shows below that a received push leaves it alone, whereas a
        // local push moves the card to the deck.
        Get(7)->State()->SetPosition(Vector3(9, 9, 9));
        peer->Send(NotificationCode::DeckPush, {{10, RoomValue(deckId)},
                                                {60, RoomValue(c.received)},
                                                {50, RoomValue(c.face)},
                                                {69, RoomValue(c.toBack)}});
        EXPECT_EQ(c.expected, deck->Elements());
        auto queued = tap.DrainQueued();
        ASSERT_EQ(1u, queued.size());
        EXPECT_EQ(peer->User(), queued[0]->InitiatedBy());
        // The last case does not name card 7, so there is no card state to check.
        if (std::find(c.received.begin(), c.received.end(), 7) == c.received.end()) continue;
        auto card = Get(7)->State();
        EXPECT_EQ(deckId, card->DeckId());
        EXPECT_EQ(c.face, card->BottomFace());
        EXPECT_EQ(Vector3(0, 180, 0), card->Rotation());
        EXPECT_EQ(Vector3(9, 9, 9), card->Position()) << "the position is the sender's to drop";
    }
    // Deck 77 does not exist, so the push has no effect and queues no event.
    peer->Send(NotificationCode::DeckPush, {{10, RoomValue(int32_t{77})},
                                            {60, RoomValue(Ids{7})},
                                            {50, RoomValue(uint8_t{0})},
                                            {69, RoomValue(false)}});
    EXPECT_TRUE(tap.QueuedNames().empty());
    EXPECT_TRUE(room->Sent().empty());
}

TEST_F(HandAndDeckTest, ACardTakenIntoTheHandAndPushedBackLeavesTheHandFirst) {
    auto deck = PlaceDeck(50, {1});
    auto card = Place(12);
    card->State()->SetBottomFace(1);
    auto taken = List({card});
    ASSERT_TRUE(mySeat->AddElements(&taken));

    EXPECT_EQ((Ids{12}), IdsOf(mySeat));
    EXPECT_EQ(1, card->State()->Seat());
    EXPECT_EQ((RoomTable{{ParameterCode::Seats, RoomValue(int32_t{1})},
                         {ParameterCode::GameElementId, RoomValue(Ids{12})},
                         {ParameterCode::BottomFace, RoomValue(Faces{1})},
                         {ParameterCode::Player, RoomValue(int32_t{kMe})}}),
              OnlySent(NotificationCode::ElementsAddToSeat))
        << "the face as it was before the card was turned";
    // Taking a card into the hand saves its seat and nothing else.
    EXPECT_EQ((std::vector<std::vector<Entry>>{{{12, 6, "1"}}}), SavesOf(kHandSave));
    // Hand events are queued even for the local player, unlike the deck events, which are raised.
    auto queued = tap.DrainQueued();
    ASSERT_EQ((std::vector<std::string>{"Model.Seats.HandUpdated", "Model.Element.MovedTohand"}),
              EventTap::Names(queued));
    EXPECT_EQ(mySeat, As<Model::Events::SeatHandUpdatedEvent>(queued[0])->Args());
    EXPECT_EQ((PlayerIds{model.CurrentPlayer(), {12}}), As<Model::Events::ElementsMovedToHandEvent>(queued[1])->Args());

    ASSERT_TRUE(deck->Push({card}));
    EXPECT_TRUE(mySeat->Elements().empty());
    EXPECT_EQ(std::nullopt, card->State()->Seat());
    EXPECT_EQ(50, card->State()->DeckId());
    EXPECT_EQ((Ids{1, 12}), deck->Elements());
    // The peers have to take the card out of the hand before they put it into the deck, so the
    // push sends the transfer first and its own message second.
    const std::vector<uint8_t> order = {Byte(NotificationCode::ElementsAddToSeat),
                                        Byte(NotificationCode::ElementsTransferedToTable),
                                        Byte(NotificationCode::DeckPush)};
    EXPECT_EQ(order, SentCodes({NotificationCode::ElementsAddToSeat, NotificationCode::ElementsTransferedToTable,
                                NotificationCode::DeckPush, NotificationCode::ElementsTransferedToSeat}));
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{1})},
                         {ParameterCode::GameElementId, RoomValue(Ids{12})},
                         {ParameterCode::Player, RoomValue(int32_t{kMe})}}),
              room->SentWith(NotificationCode::ElementsTransferedToTable)[0].Data);
    auto deckSaves = SavesOf(kDeckSave);
    ASSERT_EQ(1u, deckSaves.size());
    // Six entries are the deck's list plus five for the card. The third clears the seat, so one
    // request both empties the hand and fills the deck.
    ASSERT_EQ(6u, deckSaves[0].size());
    EXPECT_EQ((Entry{50, 5, "[1,12]"}), deckSaves[0][0]);
    EXPECT_EQ((Entry{12, 6, "<none>"}), deckSaves[0][2]);
    EXPECT_EQ(1u, SavesOf(kHandSave, 0).size()) << "the hand's transfer saves nothing of its own";
    EXPECT_EQ((std::vector<std::string>{"Model.Deck.Pushed"}), tap.RaisedNames());
    // A push from the local hand reports the changed hand but no transfer to the table; that event
    // comes when a peer's transfer message is received.
    EXPECT_EQ((std::vector<std::string>{"Model.Seats.HandUpdated"}), tap.QueuedNames());
}

TEST_F(HandAndDeckTest, APeersHandAndPushLeaveTheSameStateHere) {
    auto deck = PlaceDeck(50, {1});
    auto card = Place(13);
    card->State()->SetBottomFace(1);
    card->State()->SetPosition(Vector3(4, 0, 4));

    // Dealing names the seat under key 85, while the messages that take cards out of a hand name
    // it under key 10. Key 70 holds the card ids, 50 one face for each id, and 20 the player.
    peer->Send(NotificationCode::ElementsAddToSeat, {{85, RoomValue(int32_t{2})},
                                                     {70, RoomValue(Ids{13, 99})},
                                                     {50, RoomValue(Faces{0, 0})},
                                                     {20, RoomValue(kPeer)}});
    EXPECT_EQ((Ids{13}), IdsOf(peerSeat));
    EXPECT_EQ(2, card->State()->Seat());
    EXPECT_EQ(0, card->State()->BottomFace()) << "the face the sender had";
    auto queued = tap.DrainQueued();
    ASSERT_EQ((std::vector<std::string>{"Model.Seats.HandUpdated", "Model.Element.MovedTohand"}),
              EventTap::Names(queued));
    EXPECT_EQ(peerSeat, As<Model::Events::SeatHandUpdatedEvent>(queued[0])->Args());
    // The event passes on the ids as they were received, 99 included, though the hand holds just
    // card 13. The pop event, by contrast, lists existing elements.
    EXPECT_EQ((PlayerIds{peer->User(), {13, 99}}), As<Model::Events::ElementsMovedToHandEvent>(queued[1])->Args());

    // The start of a drag out of the hand changes nothing but its event.
    peer->Send(NotificationCode::ElementsStartTransferedToTable,
               {{10, RoomValue(int32_t{2})}, {70, RoomValue(Ids{13})}, {20, RoomValue(kPeer)}});
    EXPECT_EQ((Ids{13}), IdsOf(peerSeat));
    queued = tap.DrainQueued();
    ASSERT_EQ((std::vector<std::string>{"Model.Seats.StartTransferToTable"}), EventTap::Names(queued));
    EXPECT_EQ((PlayerIds{peer->User(), {13}}), As<Model::Events::ElementsStartTransferToTableEvent>(queued[0])->Args());

    // The peer pushes the card from its hand: first it leaves the hand, then joins the deck.
    peer->Send(NotificationCode::ElementsTransferedToTable,
               {{10, RoomValue(int32_t{2})}, {70, RoomValue(Ids{13})}, {20, RoomValue(kPeer)}});
    peer->Send(NotificationCode::DeckPush, {{10, RoomValue(int32_t{50})},
                                            {60, RoomValue(Ids{13})},
                                            {50, RoomValue(uint8_t{0})},
                                            {69, RoomValue(false)}});
    EXPECT_TRUE(peerSeat->Elements().empty());
    EXPECT_EQ(std::nullopt, card->State()->Seat());
    EXPECT_EQ((Ids{1, 13}), deck->Elements());
    EXPECT_EQ(50, card->State()->DeckId());
    queued = tap.DrainQueued();
    ASSERT_EQ((std::vector<std::string>{"Model.Seats.HandUpdated", "Model.Seats.TransferToTable", "Model.Deck.Pushed"}),
              EventTap::Names(queued));
    EXPECT_EQ((PlayerIds{peer->User(), {13}}), As<Model::Events::ElementsTransferToTableEvent>(queued[1])->Args());
    EXPECT_TRUE(room->Sent().empty());
    EXPECT_TRUE(SavesAfterPump().empty());

    // Ids and faces of different lengths: nothing changes, an error is logged.
    peer->Send(NotificationCode::ElementsAddToSeat, {{85, RoomValue(int32_t{2})},
                                                     {70, RoomValue(Ids{13, 1, 2})},
                                                     {50, RoomValue(Faces{0, 0})},
                                                     {20, RoomValue(kPeer)}});
    // Three ids with two faces refuse the message as a whole; the two ids that do have a face are
    // not dealt either.
    EXPECT_TRUE(peerSeat->Elements().empty());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error,
                                     "ElementsAddToSeatNotification failed. ids '13,1,2', faces 0,0. Seat position '2'"));
    EXPECT_TRUE(tap.QueuedNames().empty());
}

TEST_F(HandAndDeckTest, GivingHandCardsToAnotherSeat) {
    auto card = Place(12);
    // Puts the card into the hand directly. This leaves no save and no queued event, so the counts
    // below belong to the transfer alone.
    mySeat->AddElementsInternal(ElementList{card});
    auto given = List({card});
    ASSERT_TRUE(mySeat->TransferToSeat(peerSeat, &given));

    EXPECT_TRUE(mySeat->Elements().empty());
    EXPECT_EQ((Ids{12}), IdsOf(peerSeat));
    EXPECT_EQ(2, card->State()->Seat());
    // Both numbers are seat positions here: 1 gives and 2 receives. The player key does not hold a
    // user id in this message, as it does in the other hand messages.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{1})},
                         {ParameterCode::Player, RoomValue(int32_t{2})},
                         {ParameterCode::GameElementId, RoomValue(Ids{12})}}),
              OnlySent(NotificationCode::ElementsTransferedToSeat));
    EXPECT_EQ((std::vector<std::vector<Entry>>{{{12, 6, "2"}}}), SavesOf(kHandSave));
    auto queued = tap.DrainQueued();
    ASSERT_EQ(2u, queued.size());
    EXPECT_EQ(mySeat, As<Model::Events::SeatHandUpdatedEvent>(queued[0])->Args()) << "the giving seat first";
    EXPECT_EQ(peerSeat, As<Model::Events::SeatHandUpdatedEvent>(queued[1])->Args());

    // The peer gives it back: here the receiving seat is announced first.
    peer->Send(NotificationCode::ElementsTransferedToSeat,
               {{10, RoomValue(int32_t{2})}, {20, RoomValue(int32_t{1})}, {70, RoomValue(Ids{12})}});
    EXPECT_TRUE(peerSeat->Elements().empty());
    EXPECT_EQ((Ids{12}), IdsOf(mySeat));
    EXPECT_EQ(1, card->State()->Seat());
    queued = tap.DrainQueued();
    ASSERT_EQ(2u, queued.size());
    EXPECT_EQ(mySeat, As<Model::Events::SeatHandUpdatedEvent>(queued[0])->Args());
    EXPECT_EQ(peerSeat, As<Model::Events::SeatHandUpdatedEvent>(queued[1])->Args());
}

// Hands belong to their seats: only the seat's player or the host moves cards out of a hand,
// only a seated player or the host deals into one, and the player key names the sender.
TEST_F(HandAndDeckTest, HandMessagesFromPlayersWithoutTheRightChangeNothing) {
    auto card = Place(12);
    peerSeat->AddElementsInternal(ElementList{card});
    auto loose = Place(13);
    struct Case {
        const char* name;
        const ScriptedRoom::Peer* from;
        NotificationCode code;
        RoomTable data;
        const char* reason;
    };
    // The first and fourth cases are sent again by index at the end of the test, so they must keep
    // their places. Each one is refused for a reason of its own, which the log has to name.
    const std::vector<Case> cases = {
        {"a stranger takes from seat 2", third, NotificationCode::ElementsTransferedToTable,
         {{10, RoomValue(int32_t{2})}, {70, RoomValue(Ids{12})}, {20, RoomValue(kThird)}},
         "neither the player of seat 2 nor the table's host"},
        {"a stranger gives from seat 2", third, NotificationCode::ElementsTransferedToSeat,
         {{10, RoomValue(int32_t{2})}, {20, RoomValue(int32_t{1})}, {70, RoomValue(Ids{12})}},
         "neither the player of seat 2 nor the table's host"},
        {"the peer empties seat 2 in another's name", peer, NotificationCode::ElementsTransferedToTable,
         {{10, RoomValue(int32_t{2})}, {70, RoomValue(Ids{12})}, {20, RoomValue(kThird)}}, "it names player 9"},
        {"an unseated player deals", third, NotificationCode::ElementsAddToSeat,
         {{85, RoomValue(int32_t{1})}, {70, RoomValue(Ids{13})}, {50, RoomValue(Faces{0})}, {20, RoomValue(kThird)}},
         "holds no seat and is not the table's host"},
        {"the peer deals in another's name", peer, NotificationCode::ElementsAddToSeat,
         {{85, RoomValue(int32_t{1})}, {70, RoomValue(Ids{13})}, {50, RoomValue(Faces{0})}, {20, RoomValue(kThird)}},
         "it names player 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, a warning from the case before could satisfy the check for this one.
        env.Logger->Clear();
        c.from->Send(c.code, c.data);
        // Looks at both hands and both cards after each message, so a refused one may neither take
        // card 12 out nor deal card 13 in.
        EXPECT_EQ((Ids{12}), IdsOf(peerSeat));
        EXPECT_EQ(2, card->State()->Seat());
        EXPECT_TRUE(mySeat->Elements().empty());
        EXPECT_EQ(std::nullopt, loose->State()->Seat());
        EXPECT_TRUE(tap.QueuedNames().empty());
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, c.reason));
    }

    // The host may do both, seated or not.
    model.SetHostUserId(kThird);
    // These are the very messages refused above. Only the host has changed, so the right itself
    // makes the difference.
    third->Send(NotificationCode::ElementsAddToSeat, cases[3].data);
    EXPECT_EQ((Ids{13}), IdsOf(mySeat));
    third->Send(NotificationCode::ElementsTransferedToTable, cases[0].data);
    EXPECT_TRUE(peerSeat->Elements().empty());
    // Four names in total: two for the deal and two for the transfer.
    EXPECT_EQ((std::vector<std::string>{"Model.Seats.HandUpdated", "Model.Element.MovedTohand",
                                        "Model.Seats.HandUpdated", "Model.Seats.TransferToTable"}),
              tap.QueuedNames());
}

TEST_F(HandAndDeckTest, DecksRefuseLockedAndTemporaryCardsAndEmptyOrTemporaryDecks) {
    auto deck = PlaceDeck(50, {1});
    auto locked = Place(12);
    locked->State()->SetLocked(true);
    auto temporary = Place(13);
    // Without a permanent id the element goes by its temporary one. Decks 50 to 52 are placed with
    // ids first, and the last one loses its id below in the same way.
    temporary->SetId(std::nullopt);
    temporary->SetTemporarlyId(-3);
    auto empty = PlaceDeck(51, {});
    auto temporaryDeck = PlaceDeck(52, {2});
    temporaryDeck->SetId(std::nullopt);
    temporaryDeck->SetTemporarlyId(-4);

    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"push of a locked card", [&] { deck->Push({locked}); }},
        {"push of a card without a permanent id", [&] { deck->PushToBack({temporary}); }},
        {"pop from an empty deck", [&] { EXPECT_EQ(std::nullopt, empty->PopN(2)); }},
        {"pop from a temporary deck", [&] { EXPECT_EQ(std::nullopt, temporaryDeck->Pop()); }},
        {"push onto a temporary deck", [&] { EXPECT_FALSE(temporaryDeck->Push({Get(1)})); }},
    };
    // The same checks follow each case, so a refused command must leave both filled decks, the
    // cards, the events and the messages as they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_EQ((Ids{1}), deck->Elements());
        EXPECT_EQ((Ids{2}), temporaryDeck->Elements());
        EXPECT_EQ(std::nullopt, locked->State()->DeckId());
        EXPECT_EQ(std::nullopt, temporary->State()->DeckId());
        EXPECT_TRUE(tap.RaisedNames().empty());
        EXPECT_TRUE(SentCodes({NotificationCode::DeckPush, NotificationCode::DeckPop}).empty());
    }
    EXPECT_TRUE(SavesAfterPump().empty());

    // Mixed with an open card, only the open card goes in.
    auto open = Place(14);
    ASSERT_TRUE(deck->Push({locked, open, temporary}));
    EXPECT_EQ((Ids{1, 14}), deck->Elements());
    // The peers hear of card 14 alone; the two refused cards are named in warnings, the temporary
    // one by its id -3.
    EXPECT_EQ((Ids{14}), *room->SentWith(NotificationCode::DeckPush)[0].Data.Get<Ids>(60));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "element '12' is locked"));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "element '-3' has no permanent id"));
}

TEST_F(HandAndDeckTest, ShuffleDrawsOnceHereAndThePeersCopyTheOrder) {
    auto deck = PlaceDeck(50, {1, 2, 3, 4, 5});
    deck->SetSelectedBy(kMe);
    // i=0: j=0+1; i=1: j=1+3; i=2: j=2+0; i=3: j=3+1; i=4: j=4.
    RandomProvider::Install(std::make_shared<test::SequenceRandom>(std::vector<double>{0.3, 0.9, 0.1, 0.7, 0.0}));
    ASSERT_TRUE(deck->Shuffle());

    // Each step swaps place i with j, which is i plus the draw times the cards left, rounded down.
    // From [1,2,3,4,5], 0.3 of 5 swaps places 0 and 1, 0.9 of 4 swaps 1 and 4, 0.1 of 3 leaves 2,
    // 0.7 of 2 swaps 3 and 4, and the last card stays. That gives [2,5,3,1,4].
    EXPECT_EQ((Ids{2, 5, 3, 1, 4}), deck->Elements());
    auto raised = tap.TakeRaised();
    ASSERT_EQ(1u, raised.size());
    EXPECT_EQ("Model.Deck.Shuffled", raised[0]->Name());
    EXPECT_EQ(model.CurrentPlayer(), raised[0]->InitiatedBy());
    const RoomTable shuffled = OnlySent(NotificationCode::DeckShuffled);
    EXPECT_EQ((RoomTable{{10, RoomValue(int32_t{50})}, {60, RoomValue(Ids{2, 5, 3, 1, 4})}}), shuffled);
    EXPECT_EQ((std::vector<std::vector<Entry>>{{{50, 5, "[2,5,3,1,4]"}}}), SavesOf(kDeckSave));

    // The peer's client takes the order as it comes, without drawing.
    deck->DeckState()->SetElements({1, 2, 3, 4, 5});
    // A draw would now be noticed: 0.5 of 5 picks place 2 and would put card 3 first instead of
    // card 2.
    RandomProvider::Install(std::make_shared<test::SequenceRandom>(std::vector<double>{0.5}));
    // Feeds the message this client sent back in as a peer's, so sender and receiver are tested
    // against the same table.
    peer->Send(NotificationCode::DeckShuffled, shuffled);
    EXPECT_EQ((Ids{2, 5, 3, 1, 4}), deck->Elements());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(peer->User(), queued[0]->InitiatedBy());
    // Without a list the order stays and the event still comes.
    peer->Send(NotificationCode::DeckShuffled, {{10, RoomValue(int32_t{50})}});
    EXPECT_EQ((Ids{2, 5, 3, 1, 4}), deck->Elements());
    EXPECT_EQ((std::vector<std::string>{"Model.Deck.Shuffled"}), tap.QueuedNames());

    // An empty deck is not shuffled: no save, no event, no message.
    room->ClearSent();
    auto empty = PlaceDeck(51, {});
    ShuffleDeckAction(empty).Execute();
    EXPECT_TRUE(tap.RaisedNames().empty());
    EXPECT_TRUE(room->SentWith(NotificationCode::DeckShuffled).empty());
    // The one save is still that of the first shuffle, so the count is read without waiting for
    // another.
    EXPECT_EQ(1u, SavesOf(kDeckSave, 0).size());
}

TEST_F(HandAndDeckTest, DealingTurnsCardsFaceDownButNotDice) {
    auto card = Place(12);
    auto die = Place<Dice>(13, GameElementType::Dice);
    auto counter = Place<Counter>(14, GameElementType::Counters);
    card->State()->SetBottomFace(1);
    die->State()->SetBottomFace(4);

    auto dealt = List({card, die});
    ASSERT_TRUE(mySeat->AddElements(&dealt));
    EXPECT_EQ((Ids{12, 13}), IdsOf(mySeat));
    // Both elements go into one request, with a seat entry for each in the order they were dealt.
    EXPECT_EQ((std::vector<std::vector<Entry>>{{{12, 6, "1"}, {13, 6, "1"}}}), SavesOf(kHandSave));
    // The faces stand in the order of the ids, and they are those from before the turning: 1 for
    // the card and 4 for the die.
    EXPECT_EQ((Faces{1, 4}), *room->SentWith(NotificationCode::ElementsAddToSeat)[0].Data.Get<Faces>(50));
    EXPECT_EQ(4, die->State()->BottomFace());
    // The card then lies face down in the hand, and the others turn it with the flip message
    // that follows the hand message.
    EXPECT_EQ(0, card->State()->BottomFace());
    // The order matters because a received hand message sets the card to the face it carries, here
    // 1. If the flip came first, the peers would end up with the card turned the wrong way.
    EXPECT_EQ((std::vector<uint8_t>{Byte(NotificationCode::ElementsAddToSeat), Byte(NotificationCode::ElementsFlipped)}),
              SentCodes({NotificationCode::ElementsAddToSeat, NotificationCode::ElementsFlipped}));
    auto flips = room->SentWith(NotificationCode::ElementsFlipped);
    ASSERT_EQ(1u, flips.size());
    EXPECT_EQ((Ids{12}), *flips[0].Data.Get<Ids>(ParameterCode::Element));
    EXPECT_EQ((Faces{0}), *flips[0].Data.Get<Faces>(ParameterCode::BottomFace));
    EXPECT_EQ((std::vector<std::string>{"Model.Seats.HandUpdated", "Model.Element.MovedTohand"}), tap.QueuedNames());

    // Nothing that may be turned: the player hears that it is impossible.
    auto counters = List({counter});
    // The deal still succeeds and its two hand events come first; the extra event concerns just
    // the turning. The earlier deal had no such event, since one of its two elements could be
    // turned.
    ASSERT_TRUE(mySeat->AddElements(&counters));
    EXPECT_EQ((std::vector<std::string>{"Model.Seats.HandUpdated", "Model.Element.MovedTohand",
                                        "Model.Element.ImposibleUserAction"}),
              tap.QueuedNames());
    // Already in the hand: no command at all.
    room->ClearSent();
    auto again = List({card});
    EXPECT_FALSE(mySeat->AddElements(&again));
    EXPECT_TRUE(room->Sent().empty());
    EXPECT_TRUE(tap.QueuedNames().empty());
}

}  // namespace
}  // namespace cv
