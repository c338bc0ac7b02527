/*
 * Checks an exchange in which one client asks, the room's master decides and the others act on the
 * master's answer. Each test picks the master, lets this client or a scripted peer send a message,
 * and reads the outcome from the element's state, the messages sent to the room, the tapped events
 * or the log. Face changes run the exchange through a real element, while RecordingRequest lays
 * bare the order of the steps. The master has to be chosen before anything is sent, because the
 * same message is resolved, applied or refused depending on who holds that role.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/frame/MasterNotificationBase.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/NotificationHandlers.h"
#include "commands/frame/ParameterCode.h"
#include "model/elements/Counter.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/connection/SingleConnection.h"
#include "support/ElementStateFixture.h"

namespace cv {
namespace {

using test::EventTap;
using test::ScriptedRoom;

// A master-resolved message of its own that records which steps ran where, with whom as
// sender; its master may hold its decision back.
class RecordingRequest : public MasterNotificationBase {
public:
    uint8_t Notification() const override { return Byte(NotificationCode::Test); }
    // The recorded id tells the roles apart. The initial step gets the requester, while an
    // accepted or rejected step on a client that is not the master gets the master that sent the
    // answer, as in "accepted from 9".
    void OnInitialRequest(Model*, const std::shared_ptr<Player>& sender, const RoomTable&) override {
        Steps.push_back("initial from " + std::to_string(sender->Id()));
    }
    void OnNotificationAccepted(Model*, const std::shared_ptr<Player>& sender, const RoomTable&) override {
        Steps.push_back("accepted from " + std::to_string(sender->Id()));
    }
    void OnNotificationRejected(Model*, const std::shared_ptr<Player>& sender, const RoomTable&) override {
        Steps.push_back("rejected from " + std::to_string(sender->Id()));
    }
    // Returning false does not reject the request. No answer is sent for now, and the decision has
    // to follow through NotifyResolvedByMaster, which takes the accepted flag itself.
    bool ResolveNotification(Model*, const std::shared_ptr<Player>&, const RoomTable&) override {
        Steps.push_back("resolved");
        return Accepts;
    }
    bool Accepts = true;
    std::vector<std::string> Steps;
};

class MasterResolvedRequestTest : public test::ElementStateFixture {
protected:
    void SetUp() override {
        NotificationHandlers::AddDefaultHandler(recording);
        ElementStateFixture::SetUp();
        model.SetMode(ModelMode::Setup);  // no saves: the exchange alone
        card = PlaceCard(12);
        tap.DrainQueued();
    }
    // Key 10 is the card placed in SetUp, 50 the face, 21 the requesting player, and 22 tells an
    // answer (true) from a request (false). The types count too: an int32_t 0 under 22 is a
    // handling error, not false.
    static RoomTable FaceRequest(int32_t requester, uint8_t face) {
        return {{10, RoomValue(int32_t{12})}, {50, RoomValue(face)}, {22, RoomValue(false)},
                {21, RoomValue(int32_t{requester})}};
    }
    std::shared_ptr<RecordingRequest> recording = std::make_shared<RecordingRequest>();
    std::shared_ptr<Card> card;
    EventTap tap{"Model.Element.FaceChanged", "Model.Counter.ValueChanged"};
};

TEST_F(MasterResolvedRequestTest, TheRequesterShowsItsFaceAtOnceAndIgnoresTheAnswerToIt) {
    MakeMaster(peer->User());
    // The requester changes its own card before the master has decided. That is why the answer
    // must be skipped here: with face 2 requested and 3 set since, applying it would throw the
    // newer face away.
    ASSERT_TRUE(card->SetFace(2));
    EXPECT_EQ(2, card->State()->BottomFace());
    EXPECT_EQ(std::vector<std::string>{"Model.Element.FaceChanged"}, tap.RaisedNames());

    // One request to everybody; its own copy came back here, and this client does not resolve.
    ASSERT_EQ(1u, room->Sent().size());
    const auto& sent = room->Sent()[0];
    EXPECT_EQ(Byte(NotificationCode::ElementFaceChanged), sent.Code);
    EXPECT_TRUE(sent.Reliable);
    EXPECT_TRUE(sent.SendAll);
    EXPECT_EQ(FaceRequest(me, 2), sent.Data);

    // The face changes again here before the master's answer to the first request arrives.
    card->State()->SetBottomFace(3);
    peer->Send(NotificationCode::ElementFaceChanged, Answer(sent.Data));
    EXPECT_EQ(3, card->State()->BottomFace());
    EXPECT_TRUE(tap.QueuedNames().empty());
}

TEST_F(MasterResolvedRequestTest, TheMasterResolvesAPeersRequestOnceAndAppliesItForTheRequester) {
    MakeMaster(model.CurrentPlayer());
    peer->Send(NotificationCode::ElementFaceChanged, FaceRequest(peerId, 4));

    ASSERT_EQ(1u, room->Sent().size());
    const auto& answer = room->Sent()[0];
    EXPECT_EQ(Byte(NotificationCode::ElementFaceChanged), answer.Code);
    EXPECT_TRUE(answer.Reliable);
    EXPECT_FALSE(answer.SendAll) << "the master applies its own answer instead of receiving it";
    EXPECT_EQ(Answer(FaceRequest(peerId, 4)), answer.Data);
    EXPECT_EQ(4, card->State()->BottomFace());
    // The change is credited to the requesting peer although the master applied it. On a bystander
    // the same change is credited to the master, because there the sender of the answer is passed
    // on.
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(peer->User(), queued[0]->InitiatedBy());
}

TEST_F(MasterResolvedRequestTest, TheMastersOwnRequestIsResolvedAndSentToTheOthersOnly) {
    MakeMaster(model.CurrentPlayer());
    ASSERT_TRUE(card->SetFace(1));
    auto sent = room->SentWith(NotificationCode::ElementFaceChanged);
    // One request makes two messages here: the request to everybody, then the answer to the
    // others. The face event comes from the first step alone, or the same change would be
    // announced twice.
    ASSERT_EQ(2u, sent.size());
    EXPECT_TRUE(sent[0].SendAll);
    EXPECT_EQ(Answer(sent[0].Data), sent[1].Data);
    EXPECT_FALSE(sent[1].SendAll);
    EXPECT_EQ(1, card->State()->BottomFace());
    EXPECT_EQ(std::vector<std::string>{"Model.Element.FaceChanged"}, tap.RaisedNames());
    EXPECT_TRUE(tap.QueuedNames().empty()) << "its accepted step is its own request's";
}

TEST_F(MasterResolvedRequestTest, ABystanderWaitsForTheMastersAnswer) {
    MakeMaster(third->User());
    peer->Send(NotificationCode::ElementFaceChanged, FaceRequest(peerId, 5));
    EXPECT_EQ(0, card->State()->BottomFace());
    EXPECT_TRUE(room->Sent().empty());

    third->Send(NotificationCode::ElementFaceChanged, Answer(FaceRequest(peerId, 5)));
    EXPECT_EQ(5, card->State()->BottomFace());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(third->User(), queued[0]->InitiatedBy()) << "announced by the master that sent the answer";

    // An answer repeating the face still announces it.
    third->Send(NotificationCode::ElementFaceChanged, Answer(FaceRequest(peerId, 5)));
    EXPECT_EQ(std::vector<std::string>{"Model.Element.FaceChanged"}, tap.QueuedNames());
}

TEST_F(MasterResolvedRequestTest, ForgedAnswersAndRequestsInAnotherNameChangeNothing) {
    auto counter = PlaceElement<Counter>(GameElementType::Counters, 20);
    counter->CounterState()->SetCounterValue(3);
    // The value 9 under key 25 differs from the 3 set above, so a message that got through would
    // show in the counter.
    const RoomTable counterRequest{{92, RoomValue(false)}, {10, RoomValue(int32_t{20})}, {25, RoomValue(int32_t{9})},
                                   {22, RoomValue(false)}, {21, RoomValue(int32_t{thirdId})}};
    struct Case {
        const char* What;
        bool LocalIsMaster;
        NotificationCode Code;
        RoomTable Data;
        const char* Warning;
    };
    // Two rules are tried. An answer counts only from the current master, so with player 9 as
    // master one from player 8 is dropped. A request must name its own sender under key 21, so
    // player 8 cannot ask as 9 or as 7, even though this client is then the master and could
    // resolve it.
    const std::vector<Case> cases = {
        {"a face answer from a player who is not the master", false, NotificationCode::ElementFaceChanged,
         Answer(FaceRequest(peerId, 6)), "the sender is not the room's master"},
        {"a counter answer from a player who is not the master", false, NotificationCode::CounterValueChanged,
         Answer(counterRequest), "the sender is not the room's master"},
        {"a face request in a third player's name", true, NotificationCode::ElementFaceChanged, FaceRequest(thirdId, 6),
         "it names player 9"},
        {"a counter request in a third player's name", true, NotificationCode::CounterValueChanged, counterRequest,
         "it names player 9"},
        {"a face request in this client's name", true, NotificationCode::ElementFaceChanged, FaceRequest(me, 6),
         "it names player 7"},
    };
    for (const auto& c : cases) {
        MakeMaster(c.LocalIsMaster ? model.CurrentPlayer() : third->User());
        // Several cases expect the same warning, so a line left over from the case before would
        // satisfy the check.
        env.Logger->Clear();
        peer->Send(c.Code, c.Data);
        EXPECT_EQ(0, card->State()->BottomFace()) << c.What;
        EXPECT_EQ(3, counter->CounterState()->CounterValue()) << c.What;
        EXPECT_TRUE(room->Sent().empty()) << c.What;
        EXPECT_TRUE(tap.QueuedNames().empty()) << c.What;
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, c.Warning)) << c.What;
    }
    // An answer from an actor who is no player of the table is nobody's.
    room->Deliver(Byte(NotificationCode::ElementFaceChanged), 40, Answer(FaceRequest(peerId, 6)));
    EXPECT_EQ(0, card->State()->BottomFace());
}

TEST_F(MasterResolvedRequestTest, MalformedProtocolKeysAreHandlingErrors) {
    MakeMaster(model.CurrentPlayer());
    // The first three lack the answer flag (22), lack the requester (21), and hold a flag of the
    // wrong type.
    const std::vector<RoomTable> cases = {
        {{10, RoomValue(int32_t{12})}, {50, RoomValue(uint8_t{6})}, {21, RoomValue(int32_t{peerId})}},
        {{10, RoomValue(int32_t{12})}, {50, RoomValue(uint8_t{6})}, {22, RoomValue(false)}},
        {{10, RoomValue(int32_t{12})}, {50, RoomValue(uint8_t{6})}, {22, RoomValue(int32_t{0})},
         {21, RoomValue(int32_t{peerId})}},
        // A request without its face: the master passes it on, then its own accepted step fails.
        {{10, RoomValue(int32_t{12})}, {22, RoomValue(false)}, {21, RoomValue(int32_t{peerId})}},
    };
    for (const auto& data : cases) {
        env.Logger->Clear();
        peer->Send(NotificationCode::ElementFaceChanged, data);
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 9 (ElementFaceChanged) could not be handled"));
        EXPECT_EQ(0, card->State()->BottomFace());
    }
}

TEST_F(MasterResolvedRequestTest, ARejectionReachesOnlyTheRequester) {
    MakeMaster(third->User());
    // Both are answers, as 22 is true, and differ only in the requester. The one naming player 8
    // runs no step here; the one naming this client runs the rejected step with the master, 9, as
    // sender.
    const RoomTable mine{{10, RoomValue(int32_t{1})}, {21, RoomValue(int32_t{me})}, {22, RoomValue(true)}};
    const RoomTable theirs{{10, RoomValue(int32_t{1})}, {21, RoomValue(int32_t{peerId})}, {22, RoomValue(true)}};
    // No decision key counts as a rejection.
    third->Send(NotificationCode::Test, theirs);
    third->Send(NotificationCode::Test, mine);
    EXPECT_EQ(std::vector<std::string>{"rejected from 9"}, recording->Steps);

    // A master that holds its decision back answers later; a client that is not the master
    // cannot answer at all.
    recording->Steps.clear();
    MakeMaster(model.CurrentPlayer());
    recording->Accepts = false;
    const RoomTable request{{10, RoomValue(int32_t{1})}, {21, RoomValue(int32_t{peerId})}, {22, RoomValue(false)}};
    peer->Send(NotificationCode::Test, request);
    EXPECT_EQ((std::vector<std::string>{"initial from 8", "resolved"}), recording->Steps);
    EXPECT_TRUE(room->Sent().empty());
    // The decision held back above is given by hand. It goes out with accepted false, yet no step
    // is recorded here, since the requester is player 8.
    recording->NotifyResolvedByMaster(&model, peer->User(), request, false);
    ASSERT_EQ(1u, room->Sent().size());
    EXPECT_EQ(Answer(request, false), room->Sent()[0].Data);
    EXPECT_EQ((std::vector<std::string>{"initial from 8", "resolved"}), recording->Steps) << "not the requester";

    room->ClearSent();
    MakeMaster(third->User());
    // The role is looked up at the time of the call, so having taken the request as master earlier
    // does not help.
    recording->NotifyResolvedByMaster(&model, peer->User(), request, true);
    EXPECT_TRUE(room->Sent().empty());
}

// A request stays open until its answer comes. When the master leaves (or stands up) first,
// the requester sends the request again to the next master, or resolves it itself when the
// room elects it; an answered request is neither.
TEST_F(MasterResolvedRequestTest, AnOpenRequestFollowsTheMasterRole) {
    model.SetMode(ModelMode::Game);  // where the room elects its master
    model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, peerId);
    model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, thirdId);
    model.UpdatePlayersSeats();
    const RoomTable request{{10, RoomValue(int32_t{1})}, {22, RoomValue(false)}, {21, RoomValue(int32_t{me})}};

    // The peer, the master, leaves; this client has the lowest actor number and resolves.
    MakeMaster(peer->User());
    recording->NotifyMaster(&model, {{10, RoomValue(int32_t{1})}});
    EXPECT_EQ(std::vector<std::string>{"initial from 7"}, recording->Steps);
    // The open request is taken up again from its initial step. That step is therefore recorded
    // twice and has to bear running more than once for one request.
    model.LeavePlayer(peer->Actor());
    ASSERT_TRUE(model.CurrentPlayer()->IsMaster());
    EXPECT_EQ((std::vector<std::string>{"initial from 7", "initial from 7", "resolved", "accepted from 7"}),
              recording->Steps);
    auto sent = room->SentWith(NotificationCode::Test);
    // The first message is the request to the old master, the second the answer. The request is
    // not sent anew when this client takes the role itself.
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(Answer(request), sent[1].Data);

    // Without a seat, this client sends it again to the master the room elects next.
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
    model.UpdatePlayersSeats();
    peer->User()->SetStatus(PlayerStatus::Online);
    MakeMaster(peer->User());
    recording->Steps.clear();
    room->ClearSent();
    recording->NotifyMaster(&model, {{10, RoomValue(int32_t{1})}});
    model.LeavePlayer(peer->Actor());
    EXPECT_FALSE(model.CurrentPlayer()->IsMaster());
    // The message names the next master, player 9, under key 20. The request then goes out a
    // second time unchanged, still naming this client as requester.
    third->Send(NotificationCode::MasterChanged, {{20, RoomValue(thirdId)}});
    sent = room->SentWith(NotificationCode::Test);
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(request, sent[1].Data);
    EXPECT_TRUE(sent[1].SendAll);
    third->Send(NotificationCode::Test, Answer(request));
    EXPECT_EQ((std::vector<std::string>{"initial from 7", "initial from 7", "accepted from 9"}), recording->Steps);

    // Answered, it stays so when the role moves on.
    room->ClearSent();
    // With its seat back this client can be elected again, the very situation that resolved the
    // open request above. That no Test message follows shows that the answer closed it.
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, me);
    model.UpdatePlayersSeats();
    model.LeavePlayer(third->Actor());
    ASSERT_TRUE(model.CurrentPlayer()->IsMaster());
    EXPECT_TRUE(room->SentWith(NotificationCode::Test).empty());
}

// Offline the local player is the master of itself: the whole exchange has run when the
// request has been sent.
TEST_F(MasterResolvedRequestTest, OfflineTheWholeExchangeRunsInsideTheRequest) {
    room.reset();
    model.SetMode(ModelMode::Demo);
    auto connection = GameConnection::Make<SingleConnection>(&model);
    model.SetConnection(connection);
    connection->Start();
    ASSERT_TRUE(model.CurrentPlayer()->IsMaster());

    recording->NotifyMaster(&model, {{10, RoomValue(int32_t{1})}});
    // The initial step runs just once, and the accepted step has already run when NotifyMaster
    // returns, so a caller cannot count on doing work in between.
    EXPECT_EQ((std::vector<std::string>{"initial from 7", "resolved", "accepted from 7"}), recording->Steps);

    ASSERT_TRUE(card->SetFace(3));
    EXPECT_EQ(3, card->State()->BottomFace());
    EXPECT_EQ(std::vector<std::string>{"Model.Element.FaceChanged"}, tap.RaisedNames());
    EXPECT_TRUE(tap.QueuedNames().empty());
    // The connection is detached before it is closed, so the model is not left holding a closed
    // one.
    model.SetConnection(nullptr);
    connection->Close();
}

}  // namespace
}  // namespace cv
