/*
 * Checks how moves, drops, drag releases, position syncs and cursor moves travel between this
 * client and its peers. A local action runs on a card or as an action object, and the tests then
 * look at the stored state, the model events, the message left in the scripted room and the save
 * request at the test server. In the other direction a peer sends a message through the room, and
 * state, events and log show whether it was applied or refused. Events are either raised or
 * queued, and reading one of these lists also empties it, so the order of the checks matters. Each
 * test gets a fresh fixture and places its own cards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "commands/element/DropElementAction.h"
#include "commands/element/MoveCursorAction.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "commands/table/SyncElementsAction.h"
#include "model/elements/Card.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"
#include "service/connection/SingleConnection.h"
#include "support/OnlinePartyTest.h"
#include "support/HttpPump.h"
#include "support/PartyStateEntries.h"
#include "support/ScriptedRoom.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

using test::EventTap;
using test::ScriptedRoom;
using Floats = std::vector<float>;

constexpr int32_t kMe = 7;
constexpr int32_t kPeer = 8;
// Appears only as the player id inside messages that player 8 sends, so that the named player and
// the real sender differ.
constexpr int32_t kThird = 9;

// The online party of OnlinePartyTest: this client is player 7, the peers are 8 and 9.
class ElementMotionTest : public test::OnlinePartyTest {
protected:
    // Adds a card to the model for the current player and returns it at the zero position and
    // rotation, which many checks use as the sign of an untouched card. Passing no id leaves only
    // the temporary id to identify the element, as with -4 in the drop tests.
    std::shared_ptr<Card> Place(std::optional<int32_t> id, int32_t temporaryId = -1) {
        auto card = std::make_shared<Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Cards;
        card->SetManifest(manifest);
        card->SetBehaviour(std::make_shared<BehaviourInfo>());
        card->SetTemporarlyId(temporaryId);
        card->SetId(id);
        model.AddElementInternal(card, model.CurrentPlayer());
        // Throws away whatever is queued, so that a test sees only the events it causes itself.
        // This also discards events queued before the call: a test that places another card midway
        // has to read its queue first. Raised events are not cleared here.
        tap.DrainQueued();
        return card;
    }
    static std::shared_ptr<Player> Initiator(const std::shared_ptr<Event>& e) { return e->InitiatedBy(); }

    using Entry = test::PartyStateEntry;
    static std::vector<Entry> Entries(const std::string& body) { return test::PartyStateEntries(body); }

    // The names have to match the model's event names letter for letter, including the three p's
    // in "Droppped", which the expectations below repeat.
    EventTap tap{"Model.Element.Moved", "Model.Element.Droppped", "Model.Element.DragRelease",
                 "Model.Element.PositionSynced", "Model.Cursor.Moved"};
};

TEST_F(ElementMotionTest, MoveStreamsTheUnroundedPositionAndSavesNothing) {
    auto card = Place(12);
    // The values have more than three decimals on purpose: a drop would round them to 1.235 and
    // -2, so finding them unchanged in state and message shows that a move skips the rounding.
    ASSERT_TRUE(card->Move(Vector3(1.23456f, 0.5f, -2.0001f)));

    EXPECT_EQ(Vector3(1.23456f, 0.5f, -2.0001f), card->State()->Position());
    EXPECT_EQ(std::vector<std::string>{"Model.Element.Moved"}, tap.RaisedNames());
    auto sent = room->SentWith(NotificationCode::ElementMoved);
    ASSERT_EQ(1u, sent.size());
    // A move goes out unreliably, whereas the drop and the drag release tested below are sent
    // reliably.
    EXPECT_FALSE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    const RoomTable expected{{ParameterCode::Element, RoomValue(int32_t{12})},
                             {ParameterCode::Position, RoomValue(Floats{1.23456f, 0.5f, -2.0001f})},
                             {ParameterCode::Player, RoomValue(int32_t{kMe})}};
    EXPECT_EQ(expected, sent[0].Data);
    EXPECT_TRUE(SavesAfterPump().empty());
}

TEST_F(ElementMotionTest, ReceivedMovesAreAppliedAsSentAndAttributedToTheSender) {
    auto card = Place(12);
    peer->Send(NotificationCode::ElementMoved, {{ParameterCode::Element, RoomValue(int32_t{12})},
                                                {ParameterCode::Position, RoomValue(Floats{1.23456f, 2, 3})},
                                                {ParameterCode::Player, RoomValue(int32_t{kPeer})}});
    EXPECT_EQ(Vector3(1.23456f, 2, 3), card->State()->Position());
    // Takes the events themselves instead of their names, because the initiator has to be compared
    // with the sending peer. A single received move raises its event at once.
    auto raised = tap.TakeRaised();
    ASSERT_EQ(1u, raised.size());
    EXPECT_EQ(peer->User(), Initiator(raised[0]));

    // The list move queues its events; an unknown first id skips its values.
    auto second = Place(13);
    // The arrays run parallel to the ids: the element at index i owns floats 3i to 3i+2 and
    // timestamp i. Id 99 is unknown at index 0, so 13 must read from index 1: position 4, 5, 6,
    // rotation 0, 90, 0 and pace 0.07. If the unknown id did not use up its values, 13 would end
    // at 0, 0, 0 with 0.01.
    peer->Send(NotificationCode::ElementsMoved,
               {{ParameterCode::Element, RoomValue(std::vector<int32_t>{99, 13})},
                {ParameterCode::Position, RoomValue(Floats{0, 0, 0, 4, 5, 6})},
                {ParameterCode::Rotation, RoomValue(Floats{0, 0, 0, 0, 90, 0})},
                {ParameterCode::Player, RoomValue(int32_t{kPeer})},
                {ParameterCode::Timestamp, RoomValue(Floats{0.01f, 0.07f})}});
    EXPECT_TRUE(tap.TakeRaised().empty());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ("Model.Element.Moved", queued[0]->Name());
    EXPECT_EQ(peer->User(), Initiator(queued[0]));
    EXPECT_EQ(Vector3(4, 5, 6), second->State()->Position());
    EXPECT_EQ(Vector3(0, 90, 0), second->State()->Rotation());
    EXPECT_FLOAT_EQ(0.07f, second->State()->SimulationDeltaTime);
    // Applying what a peer moved must not make this client save it.
    EXPECT_TRUE(SavesAfterPump().empty());
}

TEST_F(ElementMotionTest, AMessageNamingAnotherPlayerThanItsSenderChangesNothing) {
    auto card = Place(12);
    // Position and seat get values that a wrongly applied message would change: each pose in the
    // cases is 5, 5, 5, and a received single drop also clears the seat.
    card->State()->SetPosition(Vector3(1, 1, 1));
    card->State()->SetSeat(2);
    const Floats pose{5, 5, 5};
    struct Case {
        NotificationCode Code;
        RoomTable Data;
    };
    // The bare keys match the ParameterCode names used in other tests: 10 is the element, 30 the
    // position, 40 the rotation and 20 the player. Each message comes from player 8 but names
    // player 9, and is otherwise filled in so that the mismatch is the reason for the refusal.
    const std::vector<Case> cases = {
        {NotificationCode::ElementMoved,
         {{10, RoomValue(int32_t{12})}, {30, RoomValue(pose)}, {20, RoomValue(int32_t{kThird})}}},
        {NotificationCode::ElementsMoved,
         {{10, RoomValue(std::vector<int32_t>{12})}, {30, RoomValue(pose)}, {40, RoomValue(pose)},
          {20, RoomValue(int32_t{kThird})}, {100, RoomValue(Floats{0.1f})}}},
        {NotificationCode::ElementDropped,
         {{10, RoomValue(int32_t{12})}, {30, RoomValue(pose)}, {40, RoomValue(pose)}, {20, RoomValue(int32_t{kThird})}}},
        {NotificationCode::ElementsDropped,
         {{10, RoomValue(std::vector<int32_t>{12})}, {30, RoomValue(pose)}, {40, RoomValue(pose)},
          {20, RoomValue(int32_t{kThird})}}},
        {NotificationCode::ElementDragRelease, {{10, RoomValue(int32_t{12})}, {20, RoomValue(int32_t{kThird})}}},
    };
    for (const auto& c : cases) {
        // Without this, the warning logged for an earlier case would satisfy the log check of the
        // next one.
        env.Logger->Clear();
        peer->Send(c.Code, c.Data);
        EXPECT_EQ(Vector3(1, 1, 1), card->State()->Position()) << EnumName(c.Code);
        EXPECT_EQ(std::optional<int32_t>(2), card->State()->Seat()) << EnumName(c.Code);
        EXPECT_TRUE(tap.RaisedNames().empty()) << EnumName(c.Code);
        EXPECT_TRUE(tap.QueuedNames().empty()) << EnumName(c.Code);
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "dropped: it names player 9")) << EnumName(c.Code);
    }
    // A sender that is no player of the table is dropped too.
    room->Deliver(Byte(NotificationCode::ElementDragRelease), 40,
                  {{10, RoomValue(int32_t{12})}, {20, RoomValue(int32_t{kPeer})}});
    EXPECT_TRUE(tap.QueuedNames().empty());
}

TEST_F(ElementMotionTest, DropRoundsStoresSavesAndSendsReliably) {
    auto card = Place(12);
    card->SetLastControlledPlayer(kMe);
    card->State()->SetSeat(3);
    // Rounding is to three decimals, with halves going away from zero. 0.0625 is exact in binary
    // and therefore a true tie: it becomes 0.063, and -0.0625 becomes -0.063, where rounding half
    // to even would give 0.062. 1.23449 goes down to 1.234 and the angle 90.0004 to 90.
    ASSERT_TRUE(card->Drop(Vector3(0.0625f, -0.0625f, 1.23449f), Vector3(0, 90.0004f, 180)));

    EXPECT_EQ(Vector3(0.063f, -0.063f, 1.234f), card->State()->Position());
    EXPECT_EQ(Vector3(0, 90, 180), card->State()->Rotation());
    EXPECT_EQ(std::vector<std::string>{"Model.Element.Droppped"}, tap.RaisedNames());
    auto sent = room->SentWith(NotificationCode::ElementDropped);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    // Peers get the rounded numbers, the same ones that were stored, so both sides hold an
    // identical pose after a drop.
    const RoomTable expected{{ParameterCode::Element, RoomValue(int32_t{12})},
                             {ParameterCode::Position, RoomValue(Floats{0.063f, -0.063f, 1.234f})},
                             {ParameterCode::Rotation, RoomValue(Floats{0, 90, 180})},
                             {ParameterCode::Player, RoomValue(int32_t{kMe})}};
    EXPECT_EQ(expected, sent[0].Data);

    // The save travels over HTTP and arrives some time after Drop has returned, so the test pumps
    // until the server has seen a request before it collects the saves.
    ASSERT_TRUE(test::PumpUntil([&] { return server.RequestCount() >= 1; }));
    auto saves = SavesAfterPump();
    ASSERT_EQ(1u, saves.size());
    EXPECT_EQ("POST", saves[0].Method);
    // A drop writes three entries per element: 1 holds the position, 2 the rotation and 6 the
    // seat. Components that are zero are left out of the JSON, so the rotation 0, 90, 180 is
    // written with Y and Z only.
    const std::vector<Entry> entries = {
        {12, 1, R"({"X":0.063,"Y":-0.063,"Z":1.234})"},
        {12, 2, R"({"Y":90.0,"Z":180.0})"},
        {12, 6, "3"},
    };
    EXPECT_EQ(entries, Entries(saves[0].Body));
}

TEST_F(ElementMotionTest, ATemporaryElementIsDroppedAndSentButNotSaved) {
    // With no id set, the card has only its temporary id -4. The peers still hear of the drop, but
    // this single drop produces no save; the list drop in the next test does save such an element.
    auto card = Place(std::nullopt, -4);
    ASSERT_TRUE(card->Drop(Vector3(1, 2, 3), Vector3()));
    EXPECT_EQ(1u, room->SentWith(NotificationCode::ElementDropped).size());
    EXPECT_TRUE(SavesAfterPump().empty());
}

TEST_F(ElementMotionTest, ListDropSavesEveryElementInOrderAndQueuesTheirEvents) {
    auto a = Place(12);
    auto b = Place(std::nullopt, -4);
    a->SetLastControlledPlayer(kMe);
    // Positions and rotations are matched to the elements by index, so the three lists need the
    // same order.
    ASSERT_TRUE(ModelExtensions::DropElements(&model, {a, b}, {Vector3(1.0004f, 0, 0), Vector3(2, 0, 0)},
                                              {Vector3(), Vector3(0, 0, 45)}));
    EXPECT_TRUE(tap.RaisedNames().empty());
    // Unlike the single drop, which raises its event at once, the list drop puts one event per
    // element in the queue.
    EXPECT_EQ((std::vector<std::string>{"Model.Element.Droppped", "Model.Element.Droppped"}), tap.QueuedNames());

    auto sent = room->SentWith(NotificationCode::ElementsDropped);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    // One message carries the whole list, with the vectors flattened to three floats per element.
    // The card without an id is named by its temporary id -4, and 1.0004 has already been rounded
    // to 1.
    const RoomTable expected{{ParameterCode::Element, RoomValue(std::vector<int32_t>{12, -4})},
                             {ParameterCode::Position, RoomValue(Floats{1, 0, 0, 2, 0, 0})},
                             {ParameterCode::Rotation, RoomValue(Floats{0, 0, 0, 0, 0, 45})},
                             {ParameterCode::Player, RoomValue(int32_t{kMe})}};
    EXPECT_EQ(expected, sent[0].Data);

    ASSERT_TRUE(test::PumpUntil([&] { return server.RequestCount() >= 1; }));
    auto saves = SavesAfterPump();
    ASSERT_EQ(1u, saves.size());
    // The entries follow the order of the list, three for each element. A zero rotation is written
    // as an empty object and a missing seat as null, so those entries are still present instead of
    // being skipped.
    const std::vector<Entry> entries = {
        {12, 1, R"({"X":1.0})"}, {12, 2, "{}"}, {12, 6, "null"},
        {-4, 1, R"({"X":2.0})"}, {-4, 2, R"({"Z":45.0})"}, {-4, 6, "null"},
    };
    EXPECT_EQ(entries, Entries(saves[0].Body));
}

TEST_F(ElementMotionTest, ReceivedDropsPlaceTheElements) {
    auto card = Place(12);
    auto other = Place(13);
    card->State()->SetSeat(2);
    other->State()->SetSeat(2);

    // Only a rotation: the element turns in place and leaves the hand.
    card->State()->SetPosition(Vector3(1, 1, 1));
    // The position key is missing here, which leaves the stored position alone. The seat is
    // cleared by this received single drop, whereas a local drop keeps it and saves it.
    peer->Send(NotificationCode::ElementDropped, {{10, RoomValue(int32_t{12})},
                                                  {40, RoomValue(Floats{0, 90.0004f, 0})},
                                                  {20, RoomValue(int32_t{kPeer})}});
    EXPECT_EQ(Vector3(1, 1, 1), card->State()->Position());
    EXPECT_EQ(Vector3(0, 90.0004f, 0), card->State()->Rotation()) << "stored as received, not rounded again";
    EXPECT_EQ(std::nullopt, card->State()->Seat());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(peer->User(), Initiator(queued[0]));

    // A list drop leaves the seats; a first id without element drops the whole message.
    const RoomTable unknownFirst{{10, RoomValue(std::vector<int32_t>{99, 13})},
                                 {30, RoomValue(Floats{0, 0, 0, 7, 7, 7})},
                                 {40, RoomValue(Floats{0, 0, 0, 0, 0, 0})},
                                 {20, RoomValue(int32_t{kPeer})}};
    // This differs from the list move, which skips an unknown id and goes on: here 13 stays at
    // zero although its own values, 7, 7, 7, are complete.
    peer->Send(NotificationCode::ElementsDropped, unknownFirst);
    EXPECT_EQ(Vector3(), other->State()->Position());
    peer->Send(NotificationCode::ElementsDropped, {{10, RoomValue(std::vector<int32_t>{13})},
                                                   {30, RoomValue(Floats{7, 7, 7})},
                                                   {40, RoomValue(Floats{0, 0, 0})},
                                                   {20, RoomValue(int32_t{kPeer})}});
    EXPECT_EQ(Vector3(7, 7, 7), other->State()->Position());
    EXPECT_EQ(std::optional<int32_t>(2), other->State()->Seat());
    // The queue was last emptied before both list drops, so a single event also shows that the
    // refused message queued nothing.
    EXPECT_EQ(std::vector<std::string>{"Model.Element.Droppped"}, tap.QueuedNames());
    EXPECT_TRUE(SavesAfterPump().empty());
}

TEST_F(ElementMotionTest, TruncatedAndMistypedMessagesAreLoggedAndTheNextIsHandled) {
    auto a = Place(12);
    auto b = Place(13);
    auto c = Place(14);
    // Positions for two of three elements: the first two move, then the handling stops.
    peer->Send(NotificationCode::ElementsDropped, {{10, RoomValue(std::vector<int32_t>{12, 13, 14})},
                                                   {30, RoomValue(Floats{1, 1, 1, 2, 2, 2})},
                                                   {40, RoomValue(Floats{0, 0, 0, 0, 0, 0, 0, 0, 0})},
                                                   {20, RoomValue(int32_t{kPeer})}});
    EXPECT_EQ(Vector3(1, 1, 1), a->State()->Position());
    EXPECT_EQ(Vector3(2, 2, 2), b->State()->Position());
    EXPECT_EQ(Vector3(), c->State()->Position());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 54 (ElementsDropped) could not be handled"));

    // An id of another type is a handling error; the move after it is applied.
    peer->Send(NotificationCode::ElementDropped,
               {{10, RoomValue(12.0f)}, {30, RoomValue(Floats{9, 9, 9})}, {20, RoomValue(int32_t{kPeer})}});
    // The id is sent as the float 12.0. It is not converted to an integer, so the card stays at 1,
    // 1, 1, where the previous message left it.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "key 10 holds a value of type Float"));
    EXPECT_EQ(Vector3(1, 1, 1), a->State()->Position());
    peer->Send(NotificationCode::ElementMoved, {{10, RoomValue(int32_t{12})},
                                                {30, RoomValue(Floats{3, 3, 3})},
                                                {20, RoomValue(int32_t{kPeer})}});
    // Shows that a failed message does not stop the connection from handling later ones.
    EXPECT_EQ(Vector3(3, 3, 3), a->State()->Position());

    // Four position values, or the position under a 32-bit key, move nothing.
    peer->Send(NotificationCode::ElementMoved, {{10, RoomValue(int32_t{12})},
                                                {30, RoomValue(Floats{4, 4, 4, 4})},
                                                {20, RoomValue(int32_t{kPeer})}});
    // A room key is made of its type as well as its number, so 30 as a 32-bit integer is a
    // different key from the plain 30 used elsewhere and the position is not found.
    peer->Send(NotificationCode::ElementMoved, {{10, RoomValue(int32_t{12})},
                                                {RoomKey::Of<int32_t>(30), RoomValue(Floats{4, 4, 4})},
                                                {20, RoomValue(int32_t{kPeer})}});
    EXPECT_EQ(Vector3(3, 3, 3), a->State()->Position());
}

// A peer's pose that holds a number that is not finite, or lies far off the table, is refused
// whole and logged like any failing read: no element (nor cursor) of the table moves, not even
// those a list names before the bad one.
TEST_F(ElementMotionTest, PosesThatAreNotFiniteOrFarOffTheTableChangeNothing) {
    // Both cards stay at the zero pose, while the valid poses in the lists are not zero. A list
    // that was applied element by element up to the bad entry would therefore show up in the
    // checks.
    auto a = Place(12);
    auto b = Place(13);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RoomValue player(int32_t{kPeer});
    struct Case {
        const char* Name;
        NotificationCode Code;
        RoomTable Data;
    };
    // 3e38 is still a finite float, as the type reaches about 3.4e38, so a test for NaN and
    // infinity alone would let it through; the range has to be checked too. The cases put the bad
    // number in a position, a rotation, a scale or a pace, and in the second element of a list as
    // well as the first.
    const Case cases[] = {
        {"a move to NaN", NotificationCode::ElementMoved, {{10, RoomValue(int32_t{12})}, {30, RoomValue(Floats{nan, nan, nan})}, {20, player}}},
        {"a move to 3e38", NotificationCode::ElementMoved, {{10, RoomValue(int32_t{12})}, {30, RoomValue(Floats{3e38f, 0, 0})}, {20, player}}},
        {"a drop far off the table", NotificationCode::ElementDropped,
         {{10, RoomValue(int32_t{12})}, {30, RoomValue(Floats{0, 0, -5000})}, {40, RoomValue(Floats{0, 0, 0})}, {20, player}}},
        {"a drop turned by infinity", NotificationCode::ElementDropped,
         {{10, RoomValue(int32_t{12})}, {30, RoomValue(Floats{1, 0, 1})}, {40, RoomValue(Floats{0, inf, 0})}, {20, player}}},
        {"a list drop whose second pose is 3e38", NotificationCode::ElementsDropped,
         {{10, RoomValue(std::vector<int32_t>{12, 13})}, {30, RoomValue(Floats{1, 0, 1, 3e38f, 3e38f, 3e38f})},
          {40, RoomValue(Floats{0, 0, 0, 0, 0, 0})}, {20, player}}},
        {"a list move with a NaN pace", NotificationCode::ElementsMoved,
         {{10, RoomValue(std::vector<int32_t>{12})}, {30, RoomValue(Floats{1, 0, 1})}, {40, RoomValue(Floats{0, 0, 0})},
          {100, RoomValue(Floats{nan})}}},
        {"a sync turned by NaN", NotificationCode::ElementsSynced,
         {{10, RoomValue(std::vector<int32_t>{12, 13})}, {30, RoomValue(Floats{1, 0, 1, 2, 0, 2})},
          {40, RoomValue(Floats{0, 0, 0, nan, 0, 0})}}},
        {"a cursor at NaN", NotificationCode::CursorMoved, {{30, RoomValue(Floats{nan, 0, 0})}}},
        {"a cursor turned by 3e38", NotificationCode::CursorMoved, {{30, RoomValue(Floats{1, 0, 1, 0, 3e38f, 0})}}},
        {"an added card scaled by 3e38", NotificationCode::ElementAdded,
         {{10, RoomValue(int32_t{20})}, {70, RoomValue(int64_t{500})}, {71, RoomValue(static_cast<int32_t>(GameElementType::Cards))},
          {45, RoomValue(Floats{3e38f, 1, 1})}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        env.Logger->Clear();
        // Needed for the added card: its refusal can only be seen in the number of elements, since
        // it must not enter the model at all.
        const size_t elements = model.ElementCount();
        peer->Send(c.Code, c.Data);
        EXPECT_EQ(Vector3(), a->State()->Position());
        EXPECT_EQ(Vector3(), a->State()->Rotation());
        EXPECT_EQ(Vector3(), b->State()->Position());
        EXPECT_EQ(Vector3(), b->State()->Rotation());
        // A cursor message moves the cursor of its sender, so the peer's cursor is the one to
        // watch.
        EXPECT_EQ(Vector3(), peer->User()->Cursor().Position());
        EXPECT_EQ(Vector3(), peer->User()->Cursor().Rotation());
        EXPECT_EQ(elements, model.ElementCount());
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "could not be handled")) << env.Logger->AllText();
    }
    // Nothing in the loop reads the queue, so this one check covers all the cases: an event queued
    // by any of them would still be there.
    EXPECT_TRUE(tap.QueuedNames().empty());

    // The margin is the table's: a table the scene built wider takes a drop further out.
    const RoomTable far{{10, RoomValue(int32_t{12})}, {30, RoomValue(Floats{0, 0, -5000})}, {20, player}};
    // The same z of -5000 was refused in the loop above and is accepted once the bounds are wider,
    // so the limit must follow the current table bounds and not a fixed number.
    model.SetTableBounds({Vector3(0, 0, 0), Vector3(1000, 5, 600)});
    peer->Send(NotificationCode::ElementDropped, far);
    EXPECT_EQ(Vector3(0, 0, -5000), a->State()->Position());
}

TEST_F(ElementMotionTest, CursorAndDragRelease) {
    auto me = model.CurrentPlayer();
    MoveCursorAction(me, Vector3(1, 2, 3), Vector3(0, 45, 0)).Execute();
    EXPECT_EQ(std::vector<std::string>{"Model.Cursor.Moved"}, tap.RaisedNames());
    auto sent = room->SentWith(NotificationCode::CursorMoved);
    ASSERT_EQ(1u, sent.size());
    EXPECT_FALSE(sent[0].Reliable);
    // Position and rotation share one array of six floats under the position key. No player is
    // named, because the receiver takes the cursor's owner from the sender.
    EXPECT_EQ((RoomTable{{ParameterCode::Position, RoomValue(Floats{1, 2, 3, 0, 45, 0})}}), sent[0].Data);

    // Three values move the sender's cursor; six turn it as well.
    peer->Send(NotificationCode::CursorMoved, {{30, RoomValue(Floats{4, 5, 6})}});
    EXPECT_EQ(Vector3(4, 5, 6), peer->User()->Cursor().Position());
    EXPECT_EQ(Vector3(), peer->User()->Cursor().Rotation());
    peer->Send(NotificationCode::CursorMoved, {{30, RoomValue(Floats{4, 5, 6, 0, 10, 0})}});
    EXPECT_EQ(Vector3(0, 10, 0), peer->User()->Cursor().Rotation());
    // A peer's cursor moves are queued, whereas this client's own move above was raised at once.
    // The check has to come before the next Place, which empties the queue.
    EXPECT_EQ((std::vector<std::string>{"Model.Cursor.Moved", "Model.Cursor.Moved"}), tap.QueuedNames());

    auto card = Place(12);
    card->SetSelectedBy(kMe);
    ASSERT_TRUE(card->DragRelease());
    // A drag release is queued even when it is this client's own.
    EXPECT_TRUE(tap.RaisedNames().empty());
    EXPECT_EQ(std::vector<std::string>{"Model.Element.DragRelease"}, tap.QueuedNames());
    sent = room->SentWith(NotificationCode::ElementDragRelease);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_EQ((RoomTable{{10, RoomValue(int32_t{12})}, {20, RoomValue(int32_t{kMe})}}), sent[0].Data);

    // A position other than zero makes it visible that a received release only reports the event
    // and leaves the card where it is.
    card->State()->SetPosition(Vector3(1, 1, 1));
    peer->Send(NotificationCode::ElementDragRelease, {{10, RoomValue(int32_t{12})}, {20, RoomValue(int32_t{kPeer})}});
    EXPECT_EQ(std::vector<std::string>{"Model.Element.DragRelease"}, tap.QueuedNames());
    EXPECT_EQ(Vector3(1, 1, 1), card->State()->Position());

    // Not joined: the cursor event stays, the message does not leave.
    room->ClearSent();
    model.Connection()->SetState(ConnectionState::Disconnected);
    MoveCursorAction(me, Vector3(), Vector3()).Execute();
    EXPECT_EQ(std::vector<std::string>{"Model.Cursor.Moved"}, tap.RaisedNames());
    EXPECT_TRUE(room->Sent().empty());
}

TEST_F(ElementMotionTest, NothingHappensWhileThePlayerMayNotInteract) {
    auto card = Place(12);
    // The card is placed before the party is finished, so only the move and the drop meet the new
    // status.
    model.CurrentGame()->CurrentParty()->SetStatus(GamePartyStatus::Finished);
    card->Move(Vector3(1, 1, 1));
    // Runs the action directly instead of through the card's Drop, so the refusal is tested on the
    // action itself.
    DropElementAction(card, Vector3(2, 2, 2), Vector3()).Execute();
    EXPECT_EQ(Vector3(), card->State()->Position());
    EXPECT_TRUE(tap.RaisedNames().empty());
    EXPECT_TRUE(room->Sent().empty());
    EXPECT_TRUE(SavesAfterPump().empty());
}

TEST_F(ElementMotionTest, SyncsSendTheirPosesAndOnlyTheListSyncIsTaken) {
    auto a = Place(12);
    auto b = Place(13);
    a->SetSelectedBy(kMe);
    ASSERT_TRUE(a->SyncPosition(Vector3(1.0004f, 0, 0), Vector3()));
    EXPECT_EQ(std::vector<std::string>{"Model.Element.PositionSynced"}, tap.RaisedNames());
    auto sent = room->SentWith(NotificationCode::ElementPositionSynced);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    // The position is rounded like a drop, 1.0004 to 1, and no player is named in the message.
    EXPECT_EQ((RoomTable{{10, RoomValue(int32_t{12})}, {30, RoomValue(Floats{1, 0, 0})}, {40, RoomValue(Floats{0, 0, 0})}}),
              sent[0].Data);

    SyncElementsAction(&model, {a, b}, {Vector3(2, 0, 0), Vector3(3, 0, 0)}, {Vector3(), Vector3()}).Execute();
    auto queued = tap.DrainQueued();
    ASSERT_EQ(2u, queued.size());
    // Only the events run backwards, with b before a; the message checked next still lists the ids
    // as 12, 13.
    EXPECT_EQ(b, std::static_pointer_cast<Model::Events::ElementPositionSyncedEvent>(queued[0])->Args())
        << "queued from the last element to the first";
    sent = room->SentWith(NotificationCode::ElementsSynced);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((std::vector<int32_t>{12, 13}), *sent[0].Data.Get<std::vector<int32_t>>(10));
    // Two saves are expected here, one from the single sync and one from the list sync.
    ASSERT_TRUE(test::PumpUntil([&] { return server.RequestsTo(kSavePath).size() >= 2; }));

    // A received single sync is taken by nobody; a list sync is the sender's.
    peer->Send(NotificationCode::ElementPositionSynced,
               {{10, RoomValue(int32_t{12})}, {30, RoomValue(Floats{9, 9, 9})}, {40, RoomValue(Floats{0, 0, 0})}});
    // 2, 0, 0 is the pose from this client's own list sync, so the 9, 9, 9 of the received single
    // sync was ignored.
    EXPECT_EQ(Vector3(2, 0, 0), a->State()->Position());
    peer->Send(NotificationCode::ElementsSynced, {{10, RoomValue(std::vector<int32_t>{13})},
                                                  {30, RoomValue(Floats{5, 5, 5})},
                                                  {40, RoomValue(Floats{0, 0, 0})}});
    EXPECT_EQ(Vector3(5, 5, 5), b->State()->Position());
    queued = tap.DrainQueued();
    // The queue was emptied after the local list sync, so the one event belongs to the received
    // list, and the ignored single sync queued none.
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(peer->User(), Initiator(queued[0]));
}

// Offline play: the loop-back connection, no web service, no handler for a message meant
// for the others.
TEST_F(ElementMotionTest, OfflineDropIsRoundedAndStoredOnly) {
    // Lets go of the fixture's scripted room before another connection takes its place; from here
    // on this test must not use room.
    room.reset();
    model.SetMode(ModelMode::Demo);
    auto connection = GameConnection::Make<SingleConnection>(&model);
    model.SetConnection(connection);
    auto card = Place(12);
    card->SetLastControlledPlayer(kMe);
    card->State()->SetSeat(1);
    ASSERT_TRUE(card->Drop(Vector3(0.0625f, 0, 0), Vector3()));
    EXPECT_EQ(Vector3(0.063f, 0, 0), card->State()->Position());
    // A received single drop would clear the seat, so the seat still being 1 shows that the
    // loop-back connection did not hand the drop back to this client.
    EXPECT_EQ(std::optional<int32_t>(1), card->State()->Seat()) << "its own drop never reaches its handler";
    EXPECT_EQ(std::vector<std::string>{"Model.Element.Droppped"}, tap.RaisedNames());
    EXPECT_TRUE(tap.QueuedNames().empty());
    EXPECT_TRUE(SavesAfterPump().empty());
    // The model lets go of the connection before it is closed, so it no longer holds one that has
    // shut down; the local handle is what Close is called on.
    model.SetConnection(nullptr);
    connection->Close();
}

}  // namespace
}  // namespace cv
