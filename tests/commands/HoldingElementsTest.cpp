// Who holds which element, settled alike on every client: selection, control and its
// contests, the hand-over to physics (also of a departed player's elements), elements added,
// duplicated and removed, sounds, animation states and the hidden-area transfer. This client
// plays against scripted peers (tests/support/ScriptedRoom.h) and a local web service.
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/element/AddElementNotification.h"
#include "commands/element/ControlChangedAction.h"
#include "commands/element/DeselectElementsAction.h"
#include "commands/element/DeselectAllElementsAction.h"
#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "commands/element/ReleaseElementsByPlayerAction.h"
#include "commands/element/RemoveElementAction.h"
#include "commands/element/SelectElementsAction.h"
#include "model/containers/Bag.h"
#include "model/elements/Card.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"
#include "service/records/TableRecords.h"
#include "support/HttpPump.h"
#include "support/PartyStateEntries.h"
#include "support/ScriptedRoom.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

using test::EventTap;
using test::ScriptedReply;
using test::ScriptedRoom;
using Floats = std::vector<float>;
using Ids = std::vector<int32_t>;
using Names = std::vector<std::string>;

// The online party of OnlinePartyTest, with elements of any kind.
class HoldingElementsTest : public test::OnlinePartyTest {
protected:
    // Builds an element of class T, registers it for the current player and returns it. The class
    // and the manifest's type are chosen separately: Place(20, GameElementType::Bags) is still a
    // Card object whose manifest says Bags, which is enough for code that decides by the manifest.
    // A container test passes both, as in Place<Deck>(30, GameElementType::Decks).
    template <class T = Card>
    std::shared_ptr<T> Place(int32_t id, GameElementType type = GameElementType::Cards) {
        auto element = std::make_shared<T>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = type;
        // The content id is kept apart from the id on the table, so a test can tell which of the
        // two was sent: element 12 has content id 1012, element 20 has 1020. The scripted manifest
        // path of the duplicate test relies on this sum.
        manifest->ElementId = 1000 + id;
        element->SetManifest(manifest);
        element->SetBehaviour(std::make_shared<BehaviourInfo>());
        element->SetTemporarlyId(-id);
        // An id of zero or less leaves the permanent id unset, and the element then has just its
        // temporary id. The removal test uses this for a deck the service does not know yet.
        if (id > 0) element->SetId(id);
        model.AddElementInternal(element, model.CurrentPlayer());
        // Adding the element queues events of its own. They are thrown away here so that a test's
        // first drain shows nothing but what the test did. This also means that placing an element
        // in the middle of a test discards events still waiting in the tap.
        tap.DrainQueued();
        return element;
    }
    // Sets the flag on each player in turn, so the previous master loses it in the same pass and
    // two masters cannot remain.
    void MakeMaster(const std::shared_ptr<Player>& player) {
        for (const auto& p : model.Players()) p->SetIsMaster(p == player);
    }
    // Works only for events whose value is a shared pointer to Element. The cast needs that exact
    // type and throws std::bad_any_cast for anything else, so sound events must not be passed
    // through here.
    static std::shared_ptr<Element> Arg(const std::shared_ptr<Event>& e) {
        return std::any_cast<std::shared_ptr<Element>>(e->Value());
    }
    // The events' (name, element id, initiator id) in order.
    using Seen = std::tuple<std::string, int32_t, int32_t>;
    // Flattens events into tuples that compare and print well. An event without an initiator gets
    // 0 in the third place. Order is kept, so the comparisons in the tests also check the order in
    // which events came.
    static std::vector<Seen> Describe(const std::vector<std::shared_ptr<Event>>& events) {
        std::vector<Seen> seen;
        for (const auto& e : events)
            seen.emplace_back(std::string(e->Name()), Arg(e)->Id(), e->InitiatedBy() ? e->InitiatedBy()->Id() : 0);
        return seen;
    }
    // The last message this client sent with that code.
    ScriptedRoom::Message LastSent(NotificationCode code) {
        // A fatal assertion cannot be used in a function that returns a value, so an absent
        // message is recorded as a failure and an empty message is returned. The caller's
        // comparison then fails too, instead of reading the back of an empty list.
        auto sent = room->SentWith(code);
        EXPECT_FALSE(sent.empty()) << EnumName(code);
        return sent.empty() ? ScriptedRoom::Message{} : sent.back();
    }

    // Only the events named here are recorded. Sounds are not among them, so the sound tests open
    // a second tap of their own. A test for a further event has to add its name here, or its queue
    // stays empty whatever happens.
    EventTap tap{"Model.Element.Selected",      "Model.Element.ControlChanged", "Model.Element.ControlAbort",
                 "Model.Element.SimulationChanged", "Model.Element.Removed",    "Model.Element.Added",
                 "Model.Element.AnimationStateChanged", "Model.Element.HiddenAreaTransfer"};
};

// ---- Selection and control ---------------------------------------------------------------------

TEST_F(HoldingElementsTest, SelectAndTakeControlHereSendTheStateThePeerTakes) {
    auto a = Place(12);
    auto b = Place(13);
    // The result lists the elements whose selection really changed, here both of them.
    ASSERT_EQ(2u, ModelExtensions::SelectElements(&model, {a, b}).size());
    EXPECT_EQ(std::optional<int32_t>(me), a->SelectedBy());
    auto sent = LastSent(NotificationCode::ElementsSelected);
    EXPECT_TRUE(sent.Reliable);
    EXPECT_FALSE(sent.SendAll);
    // A selection message carries one player id per element, in the same order as the element ids.
    // With this client as player 7 that is {12, 13} beside {7, 7}.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(Ids{12, 13})}, {ParameterCode::Player, RoomValue(Ids{me, me})}}),
              sent.Data);
    // Selection events go through the queue while a local control change is raised at once.
    // Checking that nothing was raised before draining the queue pins down which of the two ways
    // was used.
    EXPECT_TRUE(tap.RaisedNames().empty());
    EXPECT_EQ((std::vector<Seen>{{"Model.Element.Selected", 12, me}, {"Model.Element.Selected", 13, me}}),
              Describe(tap.DrainQueued()));

    ASSERT_TRUE(ModelExtensions::TakeControl(&model, {a, b}));
    EXPECT_EQ(std::optional<int32_t>(me), b->ControlledBy());
    sent = LastSent(NotificationCode::ElementsControlChange);
    EXPECT_TRUE(sent.Reliable);
    EXPECT_FALSE(sent.SendAll);
    // Unlike a selection, a control message names one player for the whole list, so the value is a
    // single number and not an array.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(Ids{12, 13})}, {ParameterCode::Player, RoomValue(int32_t{me})}}),
              sent.Data);
    EXPECT_EQ((std::vector<Seen>{{"Model.Element.ControlChanged", 12, me}, {"Model.Element.ControlChanged", 13, me}}),
              Describe(tap.TakeRaised()));

    // Letting go: the release carries no controller, the deselection zeros.
    ASSERT_TRUE(ModelExtensions::RemoveControl(&model, {a, b}));
    EXPECT_FALSE(a->ControlledBy());
    // The player key is still present in a release, with an empty value. The receiving side has to
    // tell this from a claim by the value and not by a missing key.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(Ids{12, 13})}, {ParameterCode::Player, RoomValue()}}),
              LastSent(NotificationCode::ElementsControlChange).Data);
    ASSERT_EQ(2u, ModelExtensions::DeselectElements(&model, {a, b}).size());
    EXPECT_FALSE(a->SelectedBy());
    // A deselection stays an array with one entry per element, and an integer array has no empty
    // entry, so 0 stands for nobody.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(Ids{12, 13})}, {ParameterCode::Player, RoomValue(Ids{0, 0})}}),
              LastSent(NotificationCode::ElementsSelected).Data);
    EXPECT_TRUE(SavesAfterPump().empty()) << "selection and control are never saved";
}

TEST_F(HoldingElementsTest, ThePeersSelectionAndControlAreAppliedHereWithTheSenderAsInitiator) {
    auto a = Place(12);
    auto b = Place(13);
    auto held = Place(14);
    b->SetSelectedBy(peerId);  // already shows the peer's selection
    held->SetControlledBy(thirdId);
    // Element 99 is on no table here. It stands last in the list and must not keep the known
    // elements from being handled.
    peer->Send(NotificationCode::ElementsSelected,
               {{ParameterCode::Element, RoomValue(Ids{12, 13, 14, 99})}, {ParameterCode::Player, RoomValue(Ids{peerId, peerId, peerId, peerId})}});
    // The element that already shows the selection and the one another player moves are
    // skipped; the first element is still selected, as on the peer.
    EXPECT_EQ(std::optional<int32_t>(peerId), a->SelectedBy());
    EXPECT_FALSE(held->SelectedBy());
    // One event for four ids: 13 showed this selection already, 14 is held by the third player and
    // 99 is unknown. An event is expected only where the mark really changed.
    EXPECT_EQ((std::vector<Seen>{{"Model.Element.Selected", 12, peerId}}), Describe(tap.DrainQueued()));

    peer->Send(NotificationCode::ElementsControlChange,
               {{ParameterCode::Element, RoomValue(Ids{12, 13})}, {ParameterCode::Player, RoomValue(int32_t{peerId})}});
    EXPECT_EQ(std::optional<int32_t>(peerId), a->ControlledBy());
    EXPECT_EQ(std::optional<int32_t>(peerId), b->ControlledBy());
    // A control change that comes from the room is queued, whereas the same change made by this
    // client is raised at once. Listeners on the two paths therefore run at different moments.
    EXPECT_TRUE(tap.RaisedNames().empty());
    EXPECT_EQ((std::vector<Seen>{{"Model.Element.ControlChanged", 12, peerId}, {"Model.Element.ControlChanged", 13, peerId}}),
              Describe(tap.DrainQueued()));

    // A claim above the controller's id is ignored; the controller's release goes through.
    third->Send(NotificationCode::ElementsControlChange,
                {{ParameterCode::Element, RoomValue(Ids{12})}, {ParameterCode::Player, RoomValue(int32_t{thirdId})}});
    // The lower id keeps the element: the peer is player 8 and the claim comes from player 9, so 8
    // stays. The contest tests further down check the same rule from both sides.
    EXPECT_EQ(std::optional<int32_t>(peerId), a->ControlledBy());
    peer->Send(NotificationCode::ElementsControlChange,
               {{ParameterCode::Element, RoomValue(Ids{12})}, {ParameterCode::Player, RoomValue()}});
    EXPECT_FALSE(a->ControlledBy());
    // The single event belongs to the release and names the player who let go. The ignored claim
    // has left no event in front of it.
    EXPECT_EQ((std::vector<Seen>{{"Model.Element.ControlChanged", 12, peerId}}), Describe(tap.DrainQueued()));
}

// What a peer may not do in another player's name, and what only the holder or the master may.
// Besides its own holder, what another player holds is let go by the master (which frees a
// departed player's elements) and by whoever may take that player off its seat: the host, a
// seated player where the table lets players manage players, anybody at a demo game (which
// frees a removed player's elements on every client).
TEST_F(HoldingElementsTest, SelectionAndControlCountOnlyForTheirSenderOrWhoMayFreeThem) {
    auto card = Place(12);
    auto setup = std::make_shared<Model::SetupInfo>();
    // The loop switches AllowManagePlayers through this object for each case, so the settings have
    // to exist before the first round.
    setup->TableSettings = std::make_shared<GameTableSettings>();
    model.SetSetup(setup);
    // Each role gives the peer at most one ground for freeing what another player holds. A case
    // that applies therefore proves that this one ground is enough.
    enum class Role { Player, Master, Host, SeatedManager, DemoGamePlayer };
    struct Case {
        const char* What;
        NotificationCode Code;
        Ids Elements;
        RoomValue Player;
        std::optional<int32_t> HeldBy;  // the third player's selection or control before
        Role By;                        // what the peer is
        bool Applies;
        const char* Log;
    };
    const auto select = NotificationCode::ElementsSelected;
    const auto control = NotificationCode::ElementsControlChange;
    // The rows run through the same roles twice, for selection and then for control. Letting go is
    // written as Ids{0} in the first half and as an empty value in the second, as the two messages
    // have it. Where a refusal is expected the log text is given as well, so that a message lost
    // for some other reason does not pass.
    const std::vector<Case> cases = {
        {"selection in another's name", select, {12}, RoomValue(Ids{thirdId}), std::nullopt, Role::Player, false,
         "dropped: it names player 9"},
        {"deselection of another's selection", select, {12}, RoomValue(Ids{0}), thirdId, Role::Player, false,
         "deselection of element '12' skipped: it is selected by player 9"},
        {"the master's deselection", select, {12}, RoomValue(Ids{0}), thirdId, Role::Master, true, nullptr},
        {"the host's deselection", select, {12}, RoomValue(Ids{0}), thirdId, Role::Host, true, nullptr},
        {"a seated player manager's deselection", select, {12}, RoomValue(Ids{0}), thirdId, Role::SeatedManager, true,
         nullptr},
        {"a deselection at a demo game", select, {12}, RoomValue(Ids{0}), thirdId, Role::DemoGamePlayer, true, nullptr},
        {"claim in another's name", control, {12}, RoomValue(int32_t{1}), std::nullopt, Role::Player, false,
         "dropped: it names player 1"},
        {"release of another's control", control, {12}, RoomValue(), thirdId, Role::Player, false,
         "release of element '12' skipped: it is controlled by player 9"},
        {"the master's release", control, {12}, RoomValue(), thirdId, Role::Master, true, nullptr},
        {"the host's release", control, {12}, RoomValue(), thirdId, Role::Host, true, nullptr},
        {"a seated player manager's release", control, {12}, RoomValue(), thirdId, Role::SeatedManager, true, nullptr},
        {"a release at a demo game", control, {12}, RoomValue(), thirdId, Role::DemoGamePlayer, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const bool selection = c.Code == NotificationCode::ElementsSelected;
        // Both marks are written in each round, since the round before may have cleared one or
        // left it standing. The mark that is not under test is emptied, so that it cannot
        // influence the decision.
        card->SetSelectedBy(selection ? c.HeldBy : std::nullopt);
        card->SetControlledBy(selection ? std::nullopt : c.HeldBy);
        // In the cases that are not about the master, this client takes the role. The peer then
        // cannot pass by a right left over from an earlier round.
        MakeMaster(c.By == Role::Master ? peer->User() : model.CurrentPlayer());
        model.SetHostUserId(c.By == Role::Host ? std::optional<int64_t>(peerId) : std::nullopt);
        model.SetMode(c.By == Role::DemoGamePlayer ? ModelMode::DemoGame : ModelMode::Game);
        setup->TableSettings->AllowManagePlayers = c.By == Role::SeatedManager;
        // The peer sits here only in the SeatedManager case. That right needs the seat and the
        // table setting together, so both are switched by the same role.
        model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0,
                      c.By == Role::SeatedManager ? std::optional<int32_t>(peerId) : std::nullopt);
        env.Logger->Clear();
        // Emptied after the preparation and right before the message, because the check below
        // takes any queued event as proof that the message was applied.
        tap.DrainQueued();
        peer->Send(c.Code, {{ParameterCode::Element, RoomValue(c.Elements)}, {ParameterCode::Player, c.Player}});
        const auto& mark = selection ? card->SelectedBy() : card->ControlledBy();
        // Expecting an empty mark for each case that applies is correct only because all those
        // rows let something go. A row in which a claim succeeds would need its own expected
        // value.
        EXPECT_EQ(c.Applies ? std::nullopt : c.HeldBy, mark);
        EXPECT_EQ(c.Applies, !tap.QueuedNames().empty());
        if (c.Log) {
            EXPECT_TRUE(env.Logger->ContainsAny(c.Log));
        }
    }
}

TEST_F(HoldingElementsTest, WithoutTheRightToActOnlyLettingGoWorks) {
    auto card = Place(12);
    card->SetSelectedBy(me);
    card->SetControlledBy(me);
    // Taking this client's player off the seat is what removes the right to act. The assertion
    // after it makes sure that the rest of the test really runs without that right.
    model.Seats()[0]->SetPlayerId(std::nullopt);
    model.UpdatePlayersSeats();
    ASSERT_FALSE(ModelExtensions::AbleInteract(&model));

    // Both attempts use free elements, so nothing but the missing right can be what stops them. No
    // message may leave, or the peers would show a state this client does not have.
    SelectElementsAction({Place(13)}).Execute();
    ControlChangedAction(&model, me, {Place(14)}).Execute();
    EXPECT_TRUE(room->Sent().empty());
    DeselectElementsAction({card}).Execute();
    ControlChangedAction(&model, std::nullopt, {card}).Execute();
    EXPECT_FALSE(card->SelectedBy());
    EXPECT_FALSE(card->ControlledBy());
    // One message for the deselection and one for the release. A player who has lost the seat must
    // still be able to let go, otherwise the element would stay blocked for the others.
    EXPECT_EQ(2u, room->Sent().size());
    EXPECT_EQ(Names{"Model.Element.ControlChanged"}, tap.RaisedNames());
    EXPECT_EQ(Names{"Model.Element.Selected"}, tap.QueuedNames());

    // Nothing to do: no change, no message; deselect-all keeps every selection.
    room->ClearSent();
    // The peer's selection is put on the card so that a deselect-all that did reach it would show
    // up as a changed mark, a message or an event.
    card->SetSelectedBy(peerId);
    DeselectElementsAction({}).Execute();
    DeselectAllElementsAction(&model).Execute();
    EXPECT_EQ(std::optional<int32_t>(peerId), card->SelectedBy());
    EXPECT_TRUE(room->Sent().empty());
    EXPECT_TRUE(tap.QueuedNames().empty());
}

// Both clients claim one free element before either has seen the other's claim. Each
// instance is one of the two clients: the same messages cross, and each must end with the
// lower id as controller; only the client that loses its element hears "ControlAbort".
class ControlContestTest : public HoldingElementsTest,
                           public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {
protected:
    // The ids are taken from the parameter before the fixture is set up, so that the party is
    // built with them. The other way round, the base setup would run with its default ids.
    void SetUp() override {
        std::tie(me, peerId) = GetParam();
        HoldingElementsTest::SetUp();
    }
};

// With 7 against 8, this client has claimed as 7, the claim of 8 arrives, 7 stays and nothing is
// aborted. With 8 against 7, this client has claimed as 8, the claim of 7 arrives and wins, and
// the drag here has to be broken off. Both runs end with 7, which is what keeps the two clients in
// step without a further message.
TEST_P(ControlContestTest, BothClientsEndWithTheLowerIdAndOnlyTheLoserAborts) {
    auto card = Place(12);
    ASSERT_TRUE(ModelExtensions::TakeControl(&model, {card}));
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(Ids{12})}, {ParameterCode::Player, RoomValue(int32_t{me})}}),
              LastSent(NotificationCode::ElementsControlChange).Data);
    // Drops the event of this client's own claim, so that what follows comes from the contest.
    tap.TakeRaised();
    // The peer's claim arrives after the local one was applied and sent. That is the order each of
    // the two clients sees, since neither waits for the other.
    peer->Send(NotificationCode::ElementsControlChange,
               {{ParameterCode::Element, RoomValue(Ids{12})}, {ParameterCode::Player, RoomValue(int32_t{peerId})}});

    EXPECT_EQ(std::optional<int32_t>(std::min(me, peerId)), card->ControlledBy());
    const auto names = tap.QueuedNames();
    // Only the presence of the abort matters. The change of controller may queue events of its
    // own, so the whole list is not compared.
    const bool aborted = std::find(names.begin(), names.end(), "Model.Element.ControlAbort") != names.end();
    EXPECT_EQ(me > peerId, aborted);
}

INSTANTIATE_TEST_SUITE_P(TheTwoClients, ControlContestTest,
                         ::testing::Values(std::pair<int32_t, int32_t>{7, 8}, std::pair<int32_t, int32_t>{8, 7}));

// ---- Physics hand-over ---------------------------------------------------------------------------

TEST_F(HoldingElementsTest, ReleasedElementsGoToPhysicsAndTheirPoseIsSaved) {
    auto a = Place(12);
    auto b = Place(13);
    a->State()->SetPosition(Vector3(1, 2, 3));
    a->State()->SetRotation(Vector3(0, 90, 0));
    // The seat is set because it takes another way than the pose: it is missing from the room
    // message and appears in the save as the value "2".
    a->State()->SetSeat(2);
    b->State()->SetPosition(Vector3(4, 5, 6));
    b->SetControlledBy(peerId);  // still held elsewhere: physics leaves it alone
    // The call succeeds as long as something could be handed over. One element of the two is
    // skipped without turning the result into a failure.
    ASSERT_TRUE(ModelExtensions::SimulatePhysics(&model, {a, b}));
    EXPECT_TRUE(a->State()->SimulatePhysics());
    EXPECT_FALSE(b->State()->SimulatePhysics());
    auto sent = LastSent(NotificationCode::ElementsSimulationChange);
    // The start of a simulation is sent unreliably, while the stop further down must be reliable.
    EXPECT_FALSE(sent.Reliable);
    EXPECT_FALSE(sent.SendAll);
    // The position and rotation arrays hold three floats per listed element. As 13 was skipped,
    // its position (4, 5, 6) must not appear, or the triples would no longer line up with the ids.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(Ids{12})},
                         {ParameterCode::Position, RoomValue(Floats{1, 2, 3})},
                         {ParameterCode::Rotation, RoomValue(Floats{0, 90, 0})},
                         {ParameterCode::Status, RoomValue(true)}}),
              sent.Data);
    EXPECT_EQ((std::vector<Seen>{{"Model.Element.SimulationChanged", 12, me}}), Describe(tap.DrainQueued()));
    // The save travels over HTTP and is not there when the call returns, so the test pumps until
    // the request has arrived before it reads the body.
    ASSERT_TRUE(test::PumpUntil([&] { return server.RequestsTo(kSavePath).size() >= 1; }));
    auto saves = SavesAfterPump();
    ASSERT_EQ(1u, saves.size());
    // Components that are zero are left out of the saved text: the rotation (0, 90, 0) becomes
    // {"Y":90.0}, while the position (1, 2, 3) is written in full.
    EXPECT_EQ((std::vector<test::PartyStateEntry>{{12, 1, R"({"X":1.0,"Y":2.0,"Z":3.0})"}, {12, 2, R"({"Y":90.0})"}, {12, 6, "2"}}),
              test::PartyStateEntries(saves[0].Body));

    // A stop is sent reliably and saves nothing.
    ASSERT_TRUE(ModelExtensions::StopPhysics(&model, {a}));
    EXPECT_FALSE(a->State()->SimulatePhysics());
    EXPECT_TRUE(LastSent(NotificationCode::ElementsSimulationChange).Reliable);
    // Still the one save from the release above. The pump inside the helper gives a second one the
    // time to appear.
    EXPECT_EQ(1u, SavesAfterPump().size());
}

TEST_F(HoldingElementsTest, ThePeersSimulationIsTakenUpToItsLastCompletePose) {
    auto a = Place(12);
    auto b = Place(13);
    auto c = Place(14);
    // The unknown id 99 still owns the second triple; 14 has no complete triple left.
    peer->Send(NotificationCode::ElementsSimulationChange,
               {{ParameterCode::Element, RoomValue(Ids{12, 99, 13, 14})},
                {ParameterCode::Position, RoomValue(Floats{1, 1, 1, 9, 9, 9, 3, 3, 3, 4})},
                {ParameterCode::Rotation, RoomValue(Floats{0, 10, 0, 9, 9, 9, 0, 30, 0, 0, 40, 0})},
                {ParameterCode::Status, RoomValue(true)}});
    // The ten position floats are cut in threes by place in the id list: 12 gets (1, 1, 1), 99
    // owns (9, 9, 9), 13 gets (3, 3, 3), and a single 4 is left for 14. Skipping the unknown id
    // without skipping its triple would put 13 at (9, 9, 9).
    EXPECT_EQ(Vector3(1, 1, 1), a->State()->Position());
    EXPECT_EQ(Vector3(3, 3, 3), b->State()->Position());
    // The rotations are indexed in the same way, so 13 takes the third triple.
    EXPECT_EQ(Vector3(0, 30, 0), b->State()->Rotation());
    EXPECT_TRUE(b->State()->SimulatePhysics());
    // The message has a full rotation for 14 but no full position. An element is taken up only
    // when both are complete, so the shorter array sets the limit.
    EXPECT_FALSE(c->State()->SimulatePhysics());
    EXPECT_EQ((std::vector<Seen>{{"Model.Element.SimulationChanged", 12, peerId}, {"Model.Element.SimulationChanged", 13, peerId}}),
              Describe(tap.DrainQueued()));
    EXPECT_TRUE(SavesAfterPump().empty()) << "the peer saved its own release";
}

TEST_F(HoldingElementsTest, TheMasterReleasesWhatADepartedPlayerHeld) {
    auto dragged = Place(12);
    auto selected = Place(13);
    // One element is held and the other only selected, because the two are let go differently:
    // both lose their mark, but only the held one goes on to physics.
    dragged->SetControlledBy(peerId);
    dragged->State()->SetPosition(Vector3(2, 0, 2));
    selected->SetSelectedBy(peerId);
    model.CurrentPlayer()->SetStatus(PlayerStatus::Online);
    // The release is not called by the test. It has to follow from the player leaving, with this
    // client taking over as master, which the next assertion confirms before the results are read.
    model.LeavePlayer(peer->Actor());
    ASSERT_TRUE(model.CurrentPlayer()->IsMaster());

    EXPECT_FALSE(dragged->ControlledBy());
    EXPECT_FALSE(selected->SelectedBy());
    EXPECT_TRUE(dragged->State()->SimulatePhysics());
    // The release and the deselection go out as two messages, each in the form that an ordinary
    // letting go uses, so the other clients need no special case for a departed player.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(Ids{12})}, {ParameterCode::Player, RoomValue()}}),
              LastSent(NotificationCode::ElementsControlChange).Data);
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(Ids{13})}, {ParameterCode::Player, RoomValue(Ids{0})}}),
              LastSent(NotificationCode::ElementsSelected).Data);
    // Only 12 is handed to physics. The element that was merely selected was not being moved and
    // keeps its pose.
    EXPECT_EQ(RoomValue(Ids{12}), *LastSent(NotificationCode::ElementsSimulationChange).Data.Find(ParameterCode::Element));
    ASSERT_TRUE(test::PumpUntil([&] { return server.RequestsTo(kSavePath).size() >= 1; }));
    EXPECT_EQ(12, std::get<0>(test::PartyStateEntries(SavesAfterPump()[0].Body)[0]));

    // No player, or no online table: nothing is released and nothing is logged.
    env.Logger->Clear();
    room->ClearSent();
    ReleaseElementsByPlayerAction(&model, nullptr).Execute();
    // The element is given to the third player again, so that there would be something to release.
    // Without it the check of the setup mode could not fail.
    dragged->SetControlledBy(thirdId);
    model.SetMode(ModelMode::Setup);
    ReleaseElementsByPlayerAction(&model, third->User()).Execute();
    EXPECT_EQ(std::optional<int32_t>(thirdId), dragged->ControlledBy());
    EXPECT_TRUE(room->Sent().empty());
    EXPECT_FALSE(env.Logger->ContainsAny("ReleaseElementsByPlayerAction"));
}

// ---- Elements added, duplicated and removed -------------------------------------------------

TEST_F(HoldingElementsTest, AddedElementsAreAnnouncedByKind) {
    struct Case {
        GameElementType Type;
        bool Sent;
    };
    // The first three kinds are announced by this notification and the last three are not. The
    // choice hangs on the manifest's type alone, since each round places a Card object.
    for (const auto& c : std::vector<Case>{{GameElementType::Cards, true},
                                           {GameElementType::Boards, true},
                                           {GameElementType::Counters, true},
                                           {GameElementType::VerticalTokens, false},
                                           {GameElementType::Bags, false},
                                           {GameElementType::HiddenAreas, false}}) {
        room->ClearSent();
        auto element = Place(20, c.Type);
        element->State()->SetPosition(Vector3(1, 0, 2));
        element->State()->SetScale(Vector3(2, 2, 2));
        AddElementNotification::Notify(element);
        auto sent = room->SentWith(NotificationCode::ElementAdded);
        // The check is fatal because the lines below read the first message. For the kinds that
        // are not announced the loop goes on before that.
        ASSERT_EQ(c.Sent ? 1u : 0u, sent.size()) << EnumName(c.Type);
        if (!c.Sent) continue;
        EXPECT_TRUE(sent[0].Reliable);
        EXPECT_FALSE(sent[0].SendAll);
        // The table id is sent as a 32-bit number and the content id as a 64-bit one, 20 and 1020
        // here. The rotation was never set and is still sent, as three zeros.
        EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{20})},
                             {ParameterCode::GameElementId, RoomValue(int64_t{1020})},
                             {ParameterCode::GameElementType, RoomValue(static_cast<int32_t>(c.Type))},
                             {ParameterCode::Position, RoomValue(Floats{1, 0, 2})},
                             {ParameterCode::Rotation, RoomValue(Floats{0, 0, 0})},
                             {ParameterCode::Scale, RoomValue(Floats{2, 2, 2})}}),
                  sent[0].Data);
        // Frees id 20 for the next round, which places another element under the same number.
        model.RemoveElementInternal(element);
    }
}

TEST_F(HoldingElementsTest, AReceivedElementIsLoadedUnderItsIdAndNotAnnouncedAgain) {
    // The manifests are scripted by content id, not by the id on the table: content 300 becomes
    // element 40 and content 301 becomes element 41. Nothing is scripted for 302, as that element
    // must not be asked for.
    server.Script("/api/elements/300/manifest", ScriptedReply::Ok(R"({"Manifest": [
        {"ElementId": 300, "ElementType": 1, "Representation": 10}]})"));
    server.Script("/api/elements/301/manifest", ScriptedReply::Ok(R"({"Manifest": [
        {"ElementId": 301, "ElementType": 12, "Representation": 10}]})"));
    peer->Send(NotificationCode::ElementAdded, {{ParameterCode::Element, RoomValue(int32_t{40})},
                                                {ParameterCode::GameElementId, RoomValue(int64_t{300})},
                                                {ParameterCode::GameElementType, RoomValue(int32_t{1})},
                                                {ParameterCode::Position, RoomValue(Floats{1, 0, 2})},
                                                {ParameterCode::Rotation, RoomValue(Floats{0, 90, 0})},
                                                {ParameterCode::Scale, RoomValue(Floats{1, 1, 1})}});
    // A position that is not three floats leaves the element where its description puts it.
    peer->Send(NotificationCode::ElementAdded, {{ParameterCode::Element, RoomValue(int32_t{41})},
                                                {ParameterCode::GameElementId, RoomValue(int64_t{301})},
                                                {ParameterCode::GameElementType, RoomValue(int32_t{12})},
                                                {ParameterCode::Position, RoomValue(Floats{5, 5})}});
    // A kind that is not made during play is ignored.
    peer->Send(NotificationCode::ElementAdded, {{ParameterCode::Element, RoomValue(int32_t{42})},
                                                {ParameterCode::GameElementId, RoomValue(int64_t{302})},
                                                {ParameterCode::GameElementType, RoomValue(int32_t{49})}});
    // Both elements have to be waited for. They are loaded by separate requests, and the replies
    // need not come in the order of the messages.
    ASSERT_TRUE(test::PumpUntil([&] {
        return ModelExtensions::ElementById(&model, 40) && ModelExtensions::ElementById(&model, 41);
    }));
    auto card = ModelExtensions::ElementById(&model, 40);
    EXPECT_EQ(Vector3(1, 0, 2), card->State()->Position());
    EXPECT_EQ(Vector3(0, 90, 0), card->State()->Rotation());
    // The message held two floats, (5, 5). The position is then ignored as a whole and not filled
    // up with a zero, and this description puts the element at the origin.
    EXPECT_EQ(Vector3(), ModelExtensions::ElementById(&model, 41)->State()->Position());
    // Gives an unwanted request or announcement time to show. The two checks that follow expect
    // nothing to have happened, and without the wait they could pass too early.
    test::PumpFor(30);
    EXPECT_TRUE(server.RequestsTo("/api/elements/302/manifest").empty());
    // A received element must not be announced by its receiver. Otherwise each client would answer
    // the message with another one for the same element.
    EXPECT_TRUE(room->SentWith(NotificationCode::ElementAdded).empty());

    // A message without its content element id is a logged handling error.
    env.Logger->Clear();
    peer->Send(NotificationCode::ElementAdded,
               {{ParameterCode::Element, RoomValue(int32_t{43})}, {ParameterCode::GameElementType, RoomValue(int32_t{1})}});
    // The message is refused with an error while it is being read, so nothing is loaded for
    // element 43.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 6 (ElementAdded) could not be handled"));
}

TEST_F(HoldingElementsTest, DuplicateInSetupPlacesTheCopyAtTheOffsetAndAnnouncesIt) {
    model.SetMode(ModelMode::Setup);
    auto setup = std::make_shared<Model::SetupInfo>();
    setup->PublicId = 55;
    model.SetSetup(setup);
    // The service gives out the copy's id. The 901 from this reply is the id under which the copy
    // is found on the table and announced to the room.
    server.Script("/api/setups/55/elements/create", ScriptedReply::Ok(R"({"Id": 901})"));
    // The copy shares its content with the original, so the manifest asked for is that of content
    // id 1012, made from 1000 and the card's id 12.
    server.Script("/api/elements/1012/manifest", ScriptedReply::Ok(R"({"Manifest": [
        {"ElementId": 1012, "ElementType": 1, "Representation": 10}]})"));
    auto card = Place(12);
    card->State()->SetPosition(Vector3(1, 0, 2));
    card->State()->SetRotation(Vector3(0, 45, 0));
    card->State()->SetScale(Vector3(2, 2, 2));
    // True means only that duplicating has begun. The copy appears after the service has answered
    // both requests.
    ASSERT_TRUE(card->Duplicate());
    // The wait is for the announcement and not for the element, because the message is read below
    // and has to carry the copy's final pose.
    ASSERT_TRUE(test::PumpUntil([&] { return !room->SentWith(NotificationCode::ElementAdded).empty(); }));
    auto copy = ModelExtensions::ElementById(&model, 901);
    ASSERT_TRUE(copy);
    // The copy is shifted by (3, 1, 3) from the original: (1, 0, 2) becomes (4, 1, 5). Rotation
    // and scale are taken over unchanged.
    EXPECT_EQ(Vector3(4, 1, 5), copy->State()->Position());
    EXPECT_EQ(Vector3(0, 45, 0), copy->State()->Rotation());
    EXPECT_EQ(Vector3(2, 2, 2), copy->State()->Scale());
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{901})},
                         {ParameterCode::GameElementId, RoomValue(int64_t{1012})},
                         {ParameterCode::GameElementType, RoomValue(int32_t{1})},
                         {ParameterCode::Position, RoomValue(Floats{4, 1, 5})},
                         {ParameterCode::Rotation, RoomValue(Floats{0, 45, 0})},
                         {ParameterCode::Scale, RoomValue(Floats{2, 2, 2})}}),
              room->SentWith(NotificationCode::ElementAdded)[0].Data);

    // Outside setup editing nothing is duplicated.
    model.SetMode(ModelMode::Game);
    room->ClearSent();
    EXPECT_FALSE(card->Duplicate());
    test::PumpFor(30);
    // The two requests are the ones from the copy made above, the creation and the manifest. A
    // third would mean that the refused call had still reached the service.
    EXPECT_EQ(2u, server.Requests().size());
}

TEST_F(HoldingElementsTest, RemovingInSetupTakesADecksCardsAlongAndNamesOnlyTheDeck) {
    model.SetMode(ModelMode::Setup);
    auto deck = Place<Deck>(30, GameElementType::Decks);
    Place(31);
    Place(32);
    // Id 77 is listed in the deck but is not on the table. It has to be logged and passed over, so
    // that 32 after it is still removed.
    deck->DeckState()->SetElements({31, 77, 32});
    auto bag = Place<Bag>(40, GameElementType::Bags);
    Place(41);
    bag->ContainerState()->SetElements({41});
    // The deck is selected by this client so that the removal message names a player. The bag
    // below is not selected, and its message has no player key at all.
    deck->SetSelectedBy(me);

    RemoveElementAction(deck).Execute();
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Can't remove element with id '77' from deck. Element not found"));
    // The cards go before the deck that lists them, in the deck's order. The initiator is this
    // client in all three, though only the deck was selected.
    EXPECT_EQ((std::vector<Seen>{{"Model.Element.Removed", 31, me}, {"Model.Element.Removed", 32, me}, {"Model.Element.Removed", 30, me}}),
              Describe(tap.DrainQueued()));
    auto sent = LastSent(NotificationCode::ElementRemoved);
    EXPECT_TRUE(sent.Reliable);
    EXPECT_FALSE(sent.SendAll);
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{30})}, {ParameterCode::Player, RoomValue(int32_t{me})}}),
              sent.Data);

    // A bag takes its content along in the same way as the deck, but through its own container
    // state.
    RemoveElementAction(bag).Execute();
    EXPECT_FALSE(ModelExtensions::ElementById(&model, 41));
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{40})}}), LastSent(NotificationCode::ElementRemoved).Data);
    EXPECT_TRUE(model.Elements().empty());
}

TEST_F(HoldingElementsTest, RemovingADeckInPlayWaitsForTheServiceAndLeavesItsCards) {
    const std::string removePath = "/api/tables/500/party/current/elements/30/remove";
    server.Script(removePath, ScriptedReply::Ok("{}"));
    auto deck = Place<Deck>(30, GameElementType::Decks);
    auto card = Place(31);
    deck->DeckState()->SetElements({31});
    // In play the removal is asked of the service first. The element and the room message both
    // wait for the reply, so the peers do not drop a deck that the service still keeps.
    RemoveElementAction(deck).Execute();
    EXPECT_TRUE(ModelExtensions::ElementById(&model, 30)) << "stays until the service removed it";
    EXPECT_TRUE(room->SentWith(NotificationCode::ElementRemoved).empty());
    ASSERT_TRUE(test::PumpUntil([&] { return !ModelExtensions::ElementById(&model, 30); }));
    EXPECT_EQ(1u, server.RequestsTo(removePath).size());
    // In setup editing the cards would have gone with the deck. In play only the deck itself is
    // removed, and its cards stay on the table.
    EXPECT_TRUE(ModelExtensions::ElementById(&model, 31));
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{30})}}), LastSent(NotificationCode::ElementRemoved).Data);

    // A failed removal leaves the deck; a temporary deck goes at once; a card is not removed.
    room->ClearSent();
    server.Script("/api/tables/500/party/current/elements/33/remove", ScriptedReply::WithStatus(500));
    auto failing = Place<Deck>(33, GameElementType::Decks);
    RemoveElementAction(failing).Execute();
    // A failed removal changes nothing on the table, so the log entry is the only sign that the
    // reply has been handled. Checking for the deck before that would prove nothing.
    ASSERT_TRUE(test::PumpUntil([&] { return env.Logger->ContainsAny("Failed to removed game party element. Element: '33'"); }));
    EXPECT_TRUE(ModelExtensions::ElementById(&model, 33));
    auto temporary = Place<Deck>(-5, GameElementType::Decks);
    RemoveElementAction(temporary).Execute();
    EXPECT_FALSE(ModelExtensions::ElementById(&model, -5));
    RemoveElementAction(card).Execute();
    EXPECT_TRUE(ModelExtensions::ElementById(&model, 31));
    // The one message since the list was cleared is that of the temporary deck. Neither the failed
    // removal nor the refused card may tell the peers anything.
    EXPECT_EQ(1u, room->SentWith(NotificationCode::ElementRemoved).size());
}

TEST_F(HoldingElementsTest, AReceivedRemovalIsTakenOnlyWhereTheSenderCouldMakeIt) {
    auto deck = Place<Deck>(30, GameElementType::Decks);
    auto card = Place(31);
    deck->DeckState()->SetElements({31});
    struct Case {
        const char* What;
        ModelMode Mode;
        int32_t Element;
        std::optional<int32_t> Player;
        bool Removed;
        const char* Log;
    };
    // The rows share one table, so their order counts. The two refused removals come first and
    // must leave 30 and 31 in place. The third row takes the deck but not the card listed in it,
    // and the card is then there for the last row to remove.
    const std::vector<Case> cases = {
        {"a card during play", ModelMode::Game, 31, std::nullopt, false, "element '31' cannot be removed in mode Game"},
        {"in another's name", ModelMode::Game, 30, thirdId, false, "dropped: it names player 9"},
        {"a deck during play, with the remover's selection", ModelMode::Game, 30, peerId, true, nullptr},
        {"a card in setup editing", ModelMode::Setup, 31, std::nullopt, true, nullptr},
    };
    for (const auto& c : cases) {
        model.SetMode(c.Mode);
        env.Logger->Clear();
        RoomTable data{{ParameterCode::Element, RoomValue(int32_t{c.Element})}};
        // The key is left out when no player is given, as in a real removal of an element that
        // nobody has selected.
        if (c.Player) data.Set(ParameterCode::Player, RoomValue(int32_t{*c.Player}));
        peer->Send(NotificationCode::ElementRemoved, data);
        EXPECT_EQ(c.Removed, !ModelExtensions::ElementById(&model, c.Element)) << c.What;
        auto events = tap.DrainQueued();
        ASSERT_EQ(c.Removed ? 1u : 0u, events.size()) << c.What;
        if (c.Removed) {
            // The player in the message is the one who had the element selected, so the removed
            // element has to carry that mark when listeners see it: the peer for the deck, nobody
            // for the card.
            EXPECT_EQ(c.Player, Arg(events[0])->SelectedBy()) << c.What;
        }
        if (c.Log) {
            EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, c.Log)) << c.What;
        }
    }
    EXPECT_TRUE(model.Elements().empty());
}

// ---- Sounds, animation states and the hidden-area transfer ---------------------------------

TEST_F(HoldingElementsTest, SoundsReachTheOtherPlayersOnlyFromAKnownPlayer) {
    // The fixture's own tap does not record sounds.
    EventTap sounds{"Model.Audio.SoundPlayed"};
    auto card = Place(12);
    model.PlayNetworkSounds("drop", {card});
    ModelExtensions::PlayNetworkSound(&model, "bell");
    // An empty alias must send nothing, which is why two messages are expected after three calls.
    ModelExtensions::PlayNetworkSound(&model, "");
    auto sent = room->SentWith(NotificationCode::NetworkSoundsPlayed);
    ASSERT_EQ(2u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    EXPECT_EQ((RoomTable{{ParameterCode::Text, RoomValue("drop")}, {ParameterCode::Element, RoomValue(Ids{12})},
                         {ParameterCode::Player, RoomValue(int32_t{me})}}),
              sent[0].Data);
    // A sound that belongs to no element still has the element key, with an empty value.
    EXPECT_EQ((RoomTable{{ParameterCode::Text, RoomValue("bell")}, {ParameterCode::Element, RoomValue()},
                         {ParameterCode::Player, RoomValue(int32_t{me})}}),
              sent[1].Data);
    EXPECT_TRUE(sounds.QueuedNames().empty()) << "this client plays its own sound itself";

    // Received once though the handler is listed twice; a sound in another player's name (here
    // this client's), an unknown player or no alias drops it.
    peer->Send(NotificationCode::NetworkSoundsPlayed, sent[1].Data);
    // This message has no element key, unlike the one this client sends for the same sound. Both
    // forms have to be understood as a sound without elements.
    peer->Send(NotificationCode::NetworkSoundsPlayed,
               {{ParameterCode::Text, RoomValue("bell")}, {ParameterCode::Player, RoomValue(int32_t{peerId})}});
    peer->Send(NotificationCode::NetworkSoundsPlayed,
               {{ParameterCode::Text, RoomValue("drop")}, {ParameterCode::Element, RoomValue(Ids{12})},
                {ParameterCode::Player, RoomValue(int32_t{peerId})}});
    peer->Send(NotificationCode::NetworkSoundsPlayed,
               {{ParameterCode::Text, RoomValue("drop")}, {ParameterCode::Player, RoomValue(int32_t{55})}});
    peer->Send(NotificationCode::NetworkSoundsPlayed,
               {{ParameterCode::Text, RoomValue("")}, {ParameterCode::Player, RoomValue(int32_t{peerId})}});
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "Room message NetworkSoundsPlayed from Player 8(8) dropped: it names player 7"));
    // Five messages came in and two sounds may play. The sizes are asserted before the entries are
    // read.
    auto events = sounds.DrainQueued();
    ASSERT_EQ(2u, events.size());
    auto bell = std::dynamic_pointer_cast<Model::Events::NetworkSoundsPlayedEvent>(events[0]);
    auto drop = std::dynamic_pointer_cast<Model::Events::NetworkSoundsPlayedEvent>(events[1]);
    ASSERT_TRUE(bell && drop);
    EXPECT_EQ("bell", bell->Args());
    EXPECT_TRUE(bell->ElementIds.empty());
    EXPECT_EQ(peerId, bell->InitiatedBy()->Id());
    EXPECT_EQ(Ids{12}, drop->ElementIds);
    EXPECT_EQ(peerId, drop->InitiatedBy()->Id());
}

TEST_F(HoldingElementsTest, AnimationStatesAreAnnouncedHereAndSentWhenConnected) {
    auto card = Place(12);
    // The player who last controlled the card is set to someone else than this client. Otherwise
    // the initiator of the local event and the player in the message would be the same, and a
    // mix-up of the two would go unnoticed.
    card->SetLastControlledPlayer(peerId);
    ASSERT_TRUE(card->SetAnimationState(ElementAnimationState::Drag));
    auto events = tap.DrainQueued();
    ASSERT_EQ(1u, events.size());
    auto local = std::dynamic_pointer_cast<Model::Events::ElementAnimationStateChangedEvent>(events[0]);
    EXPECT_EQ(ElementAnimationState::Drag, local->State);
    EXPECT_EQ(peerId, local->InitiatedBy()->Id()) << "here: the player who let the element go last";
    // The others take it in the name of its sender, so it carries this client's player.
    auto sent = LastSent(NotificationCode::ElementAnimationStateChange);
    EXPECT_TRUE(sent.Reliable);
    EXPECT_FALSE(sent.SendAll);
    // The state travels as a number under the text key: Drag is 3 here, and the 4 in the messages
    // below arrives as Release.
    EXPECT_EQ((RoomTable{{ParameterCode::Text, RoomValue(int32_t{3})}, {ParameterCode::Element, RoomValue(int32_t{12})},
                         {ParameterCode::Player, RoomValue(int32_t{me})}}),
              sent.Data);

    // A player id that names nobody is the sender's; one that names another player drops the
    // message; an unknown element is ignored.
    peer->Send(NotificationCode::ElementAnimationStateChange,
               {{ParameterCode::Text, RoomValue(int32_t{4})}, {ParameterCode::Element, RoomValue(int32_t{12})},
                {ParameterCode::Player, RoomValue(int32_t{0})}});
    peer->Send(NotificationCode::ElementAnimationStateChange,
               {{ParameterCode::Text, RoomValue(int32_t{6})}, {ParameterCode::Element, RoomValue(int32_t{12})},
                {ParameterCode::Player, RoomValue(int32_t{thirdId})}});
    peer->Send(NotificationCode::ElementAnimationStateChange,
               {{ParameterCode::Text, RoomValue(int32_t{4})}, {ParameterCode::Element, RoomValue(int32_t{99})},
                {ParameterCode::Player, RoomValue(int32_t{peerId})}});
    // Only the first of the three messages counts. Its player id 0 names nobody, so the initiator
    // falls back to the player who sent it.
    events = tap.DrainQueued();
    ASSERT_EQ(1u, events.size());
    auto received = std::dynamic_pointer_cast<Model::Events::ElementAnimationStateChangedEvent>(events[0]);
    EXPECT_EQ(ElementAnimationState::Release, received->State);
    EXPECT_EQ(peer->User(), received->InitiatedBy());

    // Offline the state is still announced here.
    room.reset();
    ASSERT_TRUE(card->SetAnimationState(ElementAnimationState::Hover));
    EXPECT_EQ(Names{"Model.Element.AnimationStateChanged"}, tap.QueuedNames());
}

// A peer's sound and animation state count only for elements it may act on, as the local
// commands check: not one another player holds or has selected, not a locked one.
TEST_F(HoldingElementsTest, SoundsAndAnimationStatesNeedTheRightToActOnTheElement) {
    EventTap sounds{"Model.Audio.SoundPlayed"};
    struct Case {
        const char* What;
        // Puts the fresh element into the state under test before the peer's messages arrive.
        std::function<void(Element&)> Set;
        bool Plays;
    };
    const std::vector<Case> cases = {
        {"a free element", [](Element&) {}, true},
        {"one the sender holds", [this](Element& e) { e.SetControlledBy(peerId); }, true},
        {"one another player holds", [this](Element& e) { e.SetControlledBy(thirdId); }, false},
        {"one another player has selected", [this](Element& e) { e.SetSelectedBy(thirdId); }, false},
        {"a locked one", [](Element& e) { e.State()->SetLocked(true); }, false},
    };
    int32_t id = 40;
    for (const auto& c : cases) {
        // Each round uses a new id, from 41 to 45, so a mark or lock from an earlier round cannot
        // affect a later one.
        auto card = Place(++id);
        c.Set(*card);
        env.Logger->Clear();
        // The unknown id 99 is sent along in each round. It must not silence the sound of a free
        // element, nor let the sound through when the other element is barred.
        peer->Send(NotificationCode::NetworkSoundsPlayed,
                   {{ParameterCode::Text, RoomValue("drop")}, {ParameterCode::Element, RoomValue(Ids{99, id})},
                    {ParameterCode::Player, RoomValue(int32_t{peerId})}});
        peer->Send(NotificationCode::ElementAnimationStateChange,
                   {{ParameterCode::Text, RoomValue(int32_t{4})}, {ParameterCode::Element, RoomValue(int32_t{id})},
                    {ParameterCode::Player, RoomValue(int32_t{peerId})}});
        EXPECT_EQ(c.Plays ? 1u : 0u, sounds.DrainQueued().size()) << c.What;
        // Both messages are judged by the same rule, so the two taps must agree in each case. The
        // count also shows that preparing the element queued nothing that this tap records.
        EXPECT_EQ(c.Plays ? 1u : 0u, tap.DrainQueued().size()) << c.What;
        if (!c.Plays) {
            EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, Format("element '{0}' left alone", id))) << c.What;
        }
    }
}

TEST_F(HoldingElementsTest, MovedElementsAreWorkedOutAgainForHiddenAreasOnTheOtherClients) {
    auto a = Place(12);
    auto b = Place(13);
    auto c = Place(14);
    ModelExtensions::HiddenAreaTransferElements(&model, {a, b, c});
    auto sent = LastSent(NotificationCode::HiddenAreaElementsTransfer);
    EXPECT_TRUE(sent.Reliable);
    EXPECT_FALSE(sent.SendAll);
    // The list is sent under the content id's key, but it holds the ids on the table: 12 and not
    // 1012.
    EXPECT_EQ((RoomTable{{ParameterCode::GameElementId, RoomValue(Ids{12, 13, 14})}}), sent.Data);
    EXPECT_TRUE(tap.QueuedNames().empty()) << "this client changes nothing";

    // With 14 gone, the message that comes back names an element this client no longer has. The
    // removal queues an event too, so the tap is emptied before the message is sent.
    model.RemoveElementInternal(c);
    tap.DrainQueued();
    peer->Send(NotificationCode::HiddenAreaElementsTransfer, sent.Data);
    // The elements are compared as pointers and in order: the known ones each get an event, and
    // the missing one is skipped without stopping the rest.
    EXPECT_EQ((std::vector<std::shared_ptr<Element>>{a, b}),
              [&] {
                  std::vector<std::shared_ptr<Element>> elements;
                  for (const auto& e : tap.DrainQueued()) elements.push_back(Arg(e));
                  return elements;
              }());

    // A player who may not act on the table sends nothing.
    room->ClearSent();
    // Without a seat the player has no right to act on the table, and the transfer is held back
    // like a new selection or claim.
    model.Seats()[0]->SetPlayerId(std::nullopt);
    model.UpdatePlayersSeats();
    ModelExtensions::HiddenAreaTransferElements(&model, {a});
    EXPECT_TRUE(room->Sent().empty());
}

}  // namespace
}  // namespace cv
