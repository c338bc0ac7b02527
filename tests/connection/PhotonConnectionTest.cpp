/*
 * Runs the real-time connection against a room server process started for each test, with a second
 * client, the peer, that joins the same room. A client takes in what the server sent when it is
 * serviced, so Pump services both sides and PumpUntil repeats this until a condition holds or its
 * time is up. Room messages end in recording handlers, while members and room properties end in
 * the shared model and in each client's copy of the room, and the tests compare these. A test
 * calls Connect first, then Start where messages and members are to be handled.
 */
#include <gtest/gtest.h>

#include <set>

#include "commands/frame/NotificationHandlers.h"
#include "commands/table/SyncTableNotification.h"
#include "model/elements/Card.h"
#include "model/states/ElementStateInfo.h"
#include "platform/realtime/RoomProtocol.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"
#include "model/Config.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/PlatformConsole.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/realtime/PhotonCloudClient.h"
#include "platform/realtime/PhotonConnection.h"
#include "platform/realtime/PhotonThreadSupporter.h"
#include "platform/realtime/PropertiesCodes.h"
#include "platform/realtime/RoomConnectionFactory.h"
#include "platform/realtime/RoomStateService.h"
#include "service/connection/RoundTripTime.h"
#include "service/connection/SingleConnection.h"
#include "base/Clock.h"
#include "support/CapturingLogger.h"
#include "support/ManualClock.h"
#include "support/RawRoomPeer.h"
#include "support/RoomdProcess.h"
#include "support/TestHttpServer.h"
#include "support/TestEvents.h"

using namespace cv;
using cv::test::PollUntil;

namespace {

// Records the room messages of one code; a message with key 99 = true fails its handling,
// one with key 98 = true throws a value that is no exception at all.
class RecordingHandler : public INotificationHandler {
public:
    struct Call {
        std::shared_ptr<Player> Sender;
        // A copy of the table, because the handler just gets a pointer for the length of the call.
        // It is empty when the message came without data.
        std::optional<RoomTable> Data;
    };
    explicit RecordingHandler(uint8_t code) : _code(code) {}
    uint8_t Notification() const override { return _code; }
    void Handle(Model*, const std::shared_ptr<Player>& sender, const RoomTable* data) override {
        // Recorded before either throw, so a message whose handling fails still counts as a call.
        Calls.push_back({sender, data ? std::optional<RoomTable>(*data) : std::nullopt});
        if (data && data->TryGet<bool>(uint8_t{99}) == true) throw InvalidCastException("value of the wrong type");
        // An int is not derived from std::exception, so a handler for that type alone would let it
        // through. The caller needs a catch for anything.
        if (data && data->TryGet<bool>(uint8_t{98}) == true) throw 42;
    }
    std::vector<Call> Calls;

private:
    uint8_t _code;
};

class PhotonConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformConsole::SetEnabled(false);
        Config& config = Config::Instance();
        config.SetLog(logger);
        config.SetPhotonAddress(server.Address());
        config.SetPhotonAppId("app");
        config.SetServerInstallation("test");
        config.SetPlatform(ClientPlatformType::Standalone);
        // A static setting shared by the connections, shortened to one second like the server's
        // own time-out, so that tests about lost peers stay quick.
        PhotonConnection::PeerTimeoutMilliseconds = 1000;
        // Code 99 is the highest one that reaches a handler and 150 lies above it. A recorder for
        // 150 is registered so that a test can show it stays empty.
        for (uint8_t code : {uint8_t{4}, uint8_t{5}, uint8_t{1}, uint8_t{99}, uint8_t{150}}) {
            handlers[code] = std::make_shared<RecordingHandler>(code);
            NotificationHandlers::AddDefaultHandler(handlers[code]);
        }
        model.SetMode(ModelMode::Game);
        // Together with the installation name "test" this gives the room name "4711-table-test",
        // which the peer joins as a literal. Changing either value would put the two clients into
        // different rooms.
        model.SetContentId(4711);
        model.CurrentPlayer()->SetId(11);
        model.CurrentPlayer()->SetDisplayName("Anna");
        EventManager::Instance().Subscribe(stateEvents, "GameConnection.State.Changed");
    }
    void TearDown() override {
        // The pointer is null in tests that never connect. A test may also have closed the
        // connection already, so a second Close has to be harmless.
        if (connection) connection->Close();
        model.SetConnection(nullptr);
        model.Clear();
        EventManager::Instance().Clear();
        Config::Instance().SetLog(nullptr);
    }

    // Works in online play and a game mode, where the factory gives a real-time connection. It
    // returns once the client is in the room, and the server has then given it an actor number by
    // order of joining.
    std::shared_ptr<PhotonConnection> Connect() {
        auto made = RoomConnectionFactory().Create(&model);
        connection = std::dynamic_pointer_cast<PhotonConnection>(made);
        EXPECT_NE(connection, nullptr);
        model.SetConnection(connection);
        EXPECT_TRUE(PumpUntil([&] { return connection->State() == ConnectionState::Joined; }));
        return connection;
    }
    void JoinPeer(RoomTable props = RoomTable{{"id", int32_t{22}}, {"master", false}}) { JoinAs(peer, "Ben", props); }
    // The assertions end just this helper when they fail, so a caller that cannot go on without
    // the member wraps the call in ASSERT_NO_FATAL_FAILURE. The properties are set before joining,
    // so that the room knows them as soon as the member enters.
    void JoinAs(RoomClient& member, const std::string& name, const RoomTable& props) {
        member.SetAutoJoinLobby(true);
        member.SetNickName(name);
        member.SetLocalProperties(props);
        ASSERT_TRUE(member.ConnectToRegionMaster("eu"));
        ASSERT_TRUE(PumpUntil([&] {
            // Pump knows the connection and the peer alone, so any other client has to be serviced
            // inside the wait.
            member.Service();
            return member.State() == RoomClientState::JoinedLobby;
        }));
        ASSERT_TRUE(member.OpJoinOrCreateRoom("4711-table-test"));
        ASSERT_TRUE(PumpUntil([&] {
            member.Service();
            return member.InRoom();
        }));
    }
    // The connection is null before Connect, and pumpConnection leaves it out to imitate a main
    // thread that is too busy to service it.
    void Pump() {
        if (connection && pumpConnection) connection->Service();
        peer.Service();
    }
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        return PollUntil(done, [&] { Pump(); }, timeoutMs);
    }
    // The condition is never true, so this pumps for the full time. It is used before checking
    // that something did not arrive, which no condition could wait for.
    void Settle(int ms = 100) {
        PumpUntil([] { return false; }, ms);
    }
    // The event carries the connection and not the state it had, so the list shows the state at
    // the time of reading, once for each queued change.
    std::vector<ConnectionState> QueuedStates() {
        EventManager::Instance().ProcessQueue();
        std::vector<ConnectionState> states;
        for (const auto& e : stateEvents->Received())
            if (auto typed = std::dynamic_pointer_cast<EventOf<std::shared_ptr<GameConnection>>>(e))
                states.push_back(typed->Args()->State());
        return states;
    }

    // Must be declared before peer, whose initializer asks for its address. The argument is the
    // server's time-out in milliseconds.
    cv::test::RoomdProcess server{1000};
    std::shared_ptr<cv::test::CapturingLogger> logger = std::make_shared<cv::test::CapturingLogger>();
    Model& model = Model::Instance();
    std::shared_ptr<PhotonConnection> connection;
    bool pumpConnection = true;
    RoomClient peer{server.Address(), "app", "1.0"};
    std::map<uint8_t, std::shared_ptr<RecordingHandler>> handlers;
    std::shared_ptr<cv::test::RecordingProcessor> stateEvents = std::make_shared<cv::test::RecordingProcessor>();
};

}  // namespace

TEST_F(PhotonConnectionTest, FactoryChoosesByPlayModeAndModelMode) {
    EXPECT_THROW(RoomConnectionFactory().Create(nullptr), ArgumentNullException);
    struct Case {
        PlayMode Play;
        ModelMode Mode;
        bool RealTime;
    };
    // A real-time connection needs both online play and a mode of Game or DemoGame. Hot-seat play
    // gets a SingleConnection even in Game mode, and so do Preview and Setup in online play.
    for (const auto& c : std::vector<Case>{{PlayMode::HotSeat, ModelMode::Game, false},
                                           {PlayMode::Online, ModelMode::Preview, false},
                                           {PlayMode::Online, ModelMode::Setup, false},
                                           {PlayMode::Online, ModelMode::Game, true},
                                           {PlayMode::Online, ModelMode::DemoGame, true}}) {
        Config::Instance().SetPlayMode(c.Play);
        model.SetMode(c.Mode);
        auto made = RoomConnectionFactory().Create(&model);
        auto photon = std::dynamic_pointer_cast<PhotonConnection>(made);
        EXPECT_EQ(photon != nullptr, c.RealTime) << int(c.Mode);
        EXPECT_EQ(std::dynamic_pointer_cast<SingleConnection>(made) != nullptr, !c.RealTime);
        if (photon) {
            EXPECT_EQ(photon->RoomName(), "4711-table-test");
        }
        // TearDown closes just the connection kept in the fixture, so those made in this loop are
        // closed here.
        made->Close();
    }
    // The play mode is process-wide and TearDown does not reset it, so it is put back for the
    // tests that follow.
    Config::Instance().SetPlayMode(PlayMode::Online);
}

TEST_F(PhotonConnectionTest, ClientStatesMapOntoConnectionStates) {
    using S = RoomClientState;
    using C = ConnectionState;
    // Several client states fold into one connection state, such as the three kinds of
    // disconnecting. A state without a value is a step in between that leaves the connection state
    // unchanged: reaching the lobby, for example, is not reported.
    const std::vector<std::pair<S, std::optional<C>>> table = {
        {S::Uninitialized, C::Uninitialized}, {S::ConnectingToGameServer, C::Connecting},
        {S::ConnectingToMasterServer, C::Connecting}, {S::ConnectedToGameServer, C::Connected},
        {S::Authenticated, C::Autheticated}, {S::ConnectedToMasterServer, C::Autheticated},
        {S::Joining, C::Joining}, {S::Joined, C::Joined}, {S::Leaving, C::Leaving},
        {S::DisconnectingFromMasterServer, C::Disconnecting}, {S::DisconnectingFromGameServer, C::Disconnecting},
        {S::Disconnecting, C::Disconnecting}, {S::Disconnected, C::Disconnected}, {S::Queued, std::nullopt},
        {S::JoinedLobby, std::nullopt}, {S::QueuedComingFromGameServer, std::nullopt},
        {S::ConnectingToNameServer, std::nullopt}, {S::ConnectedToNameServer, std::nullopt},
        {S::DisconnectingFromNameServer, std::nullopt}, {S::Authenticating, std::nullopt}};
    for (const auto& [state, expected] : table) EXPECT_EQ(PhotonCloudClient::MapState(state), expected) << EnumName(state);
}

TEST_F(PhotonConnectionTest, JoinsTheTablesRoomAndPublishesThePlayer) {
    Connect();
    // Four changes were queued on the way into the room, but each is read after the last one, so
    // each shows Joined. The states passed on the way can be seen in the log instead.
    EXPECT_EQ(QueuedStates(), (std::vector<ConnectionState>{ConnectionState::Joined, ConnectionState::Joined,
                                                            ConnectionState::Joined, ConnectionState::Joined}));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Game connection state: Connecting"));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Game connection state: Autheticated"));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Game connection state: Joining"));
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "<color=yellow>PHOTON SERVER REGION </color>eu"));
    EXPECT_EQ(model.CurrentPlayer()->Status(), PlayerStatus::Online);
    EXPECT_EQ(connection->Client()->CurrentRoom()->Name, "4711-table-test");
    EXPECT_NE(server.Log().find("join room 4711-table-test actor 1"), std::string::npos);

    JoinPeer();
    // Read from the peer's copy of the room, which proves that the properties went through the
    // server and not just into the local client.
    const RoomMember* anna = peer.CurrentRoom()->Member(1);
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->NickName, "Anna");
    EXPECT_EQ(anna->Properties.TryGet<int32_t>(PlayerPropertiesCode::Id), 11);
    EXPECT_EQ(anna->Properties.TryGet<int32_t>(PlayerPropertiesCode::Platform), 3);
    EXPECT_TRUE(anna->Properties.TryGet<bool>(PlayerPropertiesCode::Master).has_value());
    EXPECT_EQ(anna->Properties.TryGet<std::string>(PlayerPropertiesCode::Name), "Anna");
    // An empty avatar and a build without the store publish no key.
    EXPECT_FALSE(anna->Properties.Contains(PlayerPropertiesCode::Avatar));
    EXPECT_FALSE(anna->Properties.Contains(PlayerPropertiesCode::SteamId));
}

TEST_F(PhotonConnectionTest, MessagesHeldWhileLoadingAreHandledAfterStartInOrder) {
    Connect();
    connection->Stop();
    JoinPeer();
    for (int32_t i = 1; i <= 3; ++i)
        ASSERT_TRUE(peer.OpRaiseEvent(4, RoomTable{{uint8_t{10}, i}}, true, EventReceivers::Others));
    // Long enough for the three messages to reach the client, so that an empty list means they are
    // held and not merely late.
    Settle(300);
    EXPECT_TRUE(handlers[4]->Calls.empty());

    connection->Start();
    // No pump lies between Start and this check: Start itself hands out the held messages before
    // it returns.
    ASSERT_EQ(handlers[4]->Calls.size(), 3u);
    for (int32_t i = 1; i <= 3; ++i) {
        const auto& call = handlers[4]->Calls[i - 1];
        EXPECT_EQ(call.Data->TryGet<int32_t>(uint8_t{10}), i);
        // The sender joined while messages were being held, so Start must bring the member list
        // into the model before it handles the messages, or the sender could not be found.
        ASSERT_NE(call.Sender, nullptr);
        EXPECT_EQ(call.Sender->Id(), 22);
        EXPECT_EQ(call.Sender->NetworkId(), 2);
    }
    // The member list reached the model: Ben is a player, Anna has her actor number.
    EXPECT_EQ(model.CurrentPlayer()->NetworkId(), 1);
    EXPECT_NE(model.PlayerById(22), nullptr);

    // After Start messages are handled as they arrive; above 99 never.
    ASSERT_TRUE(peer.OpRaiseEvent(99, RoomTable{}, true, EventReceivers::Others));
    ASSERT_TRUE(peer.OpRaiseEvent(150, RoomTable{}, true, EventReceivers::Others));
    ASSERT_TRUE(PumpUntil([&] { return handlers[99]->Calls.size() == 1; }));
    // Code 99 was sent before 150, so its arrival does not prove that 150 came too. The extra time
    // gives it the chance to show up.
    Settle(100);
    EXPECT_TRUE(handlers[150]->Calls.empty());
}

TEST_F(PhotonConnectionTest, AFailingMessageIsLoggedWithItsCodeAndTheNextIsHandled) {
    Connect();
    connection->Start();
    JoinPeer();
    ASSERT_TRUE(peer.OpRaiseEvent(99, RoomTable{{uint8_t{99}, true}}, true, EventReceivers::Others));
    ASSERT_TRUE(peer.OpRaiseEvent(99, RoomTable{{uint8_t{10}, int32_t{7}}}, true, EventReceivers::Others));
    // Two calls include the failing one, as it is recorded before it throws. The second proves
    // that the failure did not stop the intake.
    ASSERT_TRUE(PumpUntil([&] { return handlers[99]->Calls.size() == 2; }));
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "Room message 99 (Test) could not be handled"));
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "value of the wrong type"));
}

TEST_F(PhotonConnectionTest, EveryStepOfTheIntakeIsContainedAndTheClientIsStillReleased) {
    Connect();
    connection->Stop();
    JoinPeer();
    // Held while loading: a message that throws a bare value, then a good one.
    ASSERT_TRUE(peer.OpRaiseEvent(99, RoomTable{{uint8_t{98}, true}}, true, EventReceivers::Others));
    ASSERT_TRUE(peer.OpRaiseEvent(99, RoomTable{{uint8_t{10}, int32_t{1}}}, true, EventReceivers::Others));
    // Waits until the client knows both members, so that the messages have a sender in the room
    // when Start hands them out.
    ASSERT_TRUE(PumpUntil([&] { return connection->Client()->CurrentRoom()->Members.size() == 2; }));
    Settle(200);
    // The first held message throws an int inside Start, which has to be caught for that message
    // alone so that the next is still handled.
    EXPECT_NO_THROW(connection->Start());
    ASSERT_EQ(handlers[99]->Calls.size(), 2u);

    // Live: the same inside the pump; the message after it is handled as usual.
    ASSERT_TRUE(peer.OpRaiseEvent(99, RoomTable{{uint8_t{98}, true}}, true, EventReceivers::Others));
    ASSERT_TRUE(peer.OpRaiseEvent(99, RoomTable{{uint8_t{10}, int32_t{2}}}, true, EventReceivers::Others));
    // Two held and two live messages make four calls, so index 3 is the good message that followed
    // the live failure.
    ASSERT_TRUE(PumpUntil([&] { return handlers[99]->Calls.size() == 4; }));
    EXPECT_EQ(handlers[99]->Calls[3].Data->TryGet<int32_t>(uint8_t{10}), 2);
    // The pump was left cleanly: closing releases the client.
    connection->Close();
    EXPECT_EQ(connection->Client(), nullptr);
}

TEST_F(PhotonConnectionTest, AMemberClaimingTheLocalUserIdNeverTakesOverTheLocalPlayer) {
    Connect();
    connection->Start();
    // The peer sends the id of the local user, 11, with another name and a master claim. Taking
    // the id at its word would merge the peer into the current player and overwrite its name and
    // network id.
    JoinPeer(RoomTable{{"id", int32_t{11}}, {"master", true}, {"name", "Mallory"}});
    ASSERT_TRUE(PumpUntil([&] { return connection->Client()->CurrentRoom()->Members.size() == 2; }));
    // The room already lists two members here, and the pause gives that list time to reach the
    // model before the checks that nothing was taken over.
    Settle(200);
    const auto& current = model.CurrentPlayer();
    EXPECT_EQ(current->NetworkId(), 1);
    EXPECT_EQ(current->DisplayName(), "Anna");
    for (const auto& p : model.Players()) EXPECT_NE(p->DisplayName(), "Mallory");
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "claims the local player's user id 11"));
}

// A member's "master" flag is its own claim. When this client joins, the flag of a seated
// member that was in the room before it stands (the election that gave it ran before this
// client came), as long as no other master is taken; a member listed later must be the one
// the election here gives.
TEST_F(PhotonConnectionTest, AListedMasterFlagIsTakenOnlyWhereTheElectionGivesIt) {
    // The table's players, as its load lists them, and their seats.
    for (int32_t id : {22, 33, 44}) model.JoinPlayer(id, "", "", nullptr, 0);
    // The three ids get seats because the standing of a claimed master flag depends on the member
    // being seated at the table.
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 22);
    model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 33);
    model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, 44);
    RoomClient cem{server.Address(), "app", "1.0"};
    RoomClient dan{server.Address(), "app", "1.0"};
    // These two join before Connect, so they get actor numbers 1 and 2 and are already in the room
    // when this client sees its first member list. That makes them earlier members, unlike the one
    // that joins below.
    ASSERT_NO_FATAL_FAILURE(JoinPeer(RoomTable{{"id", int32_t{22}}, {"master", true}}));        // actor 1
    ASSERT_NO_FATAL_FAILURE(JoinAs(cem, "Cem", RoomTable{{"id", int32_t{33}}, {"master", true}}));  // actor 2
    Connect();                                                                                  // actor 3
    connection->Start();
    // Gives false for a player who is absent as well as for one who is not master, so the presence
    // of the player has to be checked separately.
    auto flagged = [&](int32_t id) {
        auto player = model.PlayerById(id);
        return player && player->IsMaster();
    };
    ASSERT_TRUE(PumpUntil([&] {
        cem.Service();
        return model.PlayerById(33) != nullptr;
    }));
    EXPECT_TRUE(flagged(22)) << "the first standing master is kept";
    EXPECT_FALSE(flagged(33)) << "a second claim while a master is taken";
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "Room member 2 ('Cem') claims the master role"));

    ASSERT_NO_FATAL_FAILURE(JoinAs(dan, "Dan", RoomTable{{"id", int32_t{44}}, {"master", true}}));  // actor 4
    ASSERT_TRUE(PumpUntil([&] {
        cem.Service();
        dan.Service();
        return model.PlayerById(44) != nullptr;
    }));
    EXPECT_FALSE(flagged(44)) << "a member who came later claims what the election does not give it";
    // The refused later claim must not disturb the master taken earlier, and the local player gets
    // no flag either.
    EXPECT_TRUE(flagged(22));
    EXPECT_FALSE(model.CurrentPlayer()->IsMaster());
}

// The room server of the configured address learns whose client this is from the session
// token, which the client hands it when connecting and never writes to its log.
TEST_F(PhotonConnectionTest, TheSessionTokenGoesToTheRoomServerAndNowhereElse) {
    cv::test::TestHttpServer web;
    web.Script("/api/security/currentuser", cv::test::ScriptedReply::Ok(R"({"IsAuthenticated":true,"UserId":11})"));
    // A second server process for this test, told to ask the local web server who a token belongs
    // to. The fixture's own server has no such address.
    cv::test::RoomdProcess checking{1000, 0, {"--auth-url", web.Url("/api/security/currentuser")}};
    // Set before Connect, because the connection has to be made with the address of the checking
    // server.
    Config::Instance().SetPhotonAddress(checking.Address());
    HttpWebClientFactory::SessionToken = "s3cret-session";
    Connect();
    // The token is static and would otherwise go along with the connections of later tests.
    HttpWebClientFactory::SessionToken.clear();
    auto asked = web.RequestsTo("/api/security/currentuser");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Cookie("cv-jwt"), "s3cret-session");
    EXPECT_NE(checking.Log().find("authenticated as user 11"), std::string::npos);
    // Looks for a leading piece of the token in each logged line, so that a shortened token would
    // be found as well.
    for (const auto& line : logger->Lines()) EXPECT_EQ(line.Text.find("s3cret"), std::string::npos) << line.Text;
}

// A table sync larger than what the room server relays goes as several messages, each within
// its limit, that together carry every element: 5,000 elements through a roomd that relays at
// most 64 KiB a message.
TEST_F(PhotonConnectionTest, ATableSyncBeyondTheServersLimitGoesInPartsThatCarryEveryElement) {
    constexpr size_t kLimit = 64 * 1024;
    constexpr int32_t kElements = 5000;
    // The server gets the same limit that the test later measures the packets against, so the two
    // cannot drift apart.
    cv::test::RoomdProcess small{1000, 0, {"--max-message-bytes", std::to_string(kLimit)}};
    Config::Instance().SetPhotonAddress(small.Address());
    std::vector<std::shared_ptr<Element>> elements;
    for (int32_t id = 1; id <= kElements; ++id) {
        auto card = std::make_shared<Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Cards;
        card->SetManifest(manifest);
        card->SetBehaviour(std::make_shared<BehaviourInfo>());
        card->SetId(id);
        card->State()->SetPosition(Vector3(0.5f * id, 0, -0.25f * id));
        // One element in seven has a deck and the others have none, so the sync has to carry a mix
        // of set and missing values across its parts.
        card->State()->SetDeckId(id % 7 == 0 ? std::optional<int32_t>(7) : std::nullopt);
        model.AddElementInternal(card, model.CurrentPlayer());
        elements.push_back(card);
    }
    Connect();
    // Reads packets as the server relays them, which lets the test measure and count the parts. It
    // has to be in the room before Notify, as the sync goes to the members present.
    cv::test::RawRoomPeer observer(small.Port());
    ASSERT_NE(observer.Join("4711-table-test"), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return connection->Client()->CurrentRoom()->Members.size() == 2; }));

    SyncTableNotification::Instance()->Notify(&model, elements);
    std::set<int32_t> carried;
    size_t messages = 0;
    ASSERT_TRUE(PollUntil([&] {
        // The condition runs again on each poll and goes through the packets from the beginning,
        // so both results start over. Otherwise a message would be counted once for each poll.
        carried.clear();
        messages = 0;
        for (const auto& received : observer.Packets) {
            const auto& packet = received.Packet;
            if (!packet || packet->Kind != room::PacketKind::Event || packet->Code != 95) continue;
            ++messages;
            // Encodes the whole packet again, so that the parameters around the data count towards
            // the limit too.
            EXPECT_LE(room::EncodePacket(*packet).size(), kLimit);
            const auto* data = packet->Parameters.GetTable(room::Key::Data);
            const auto* ids = data ? data->Get<std::vector<int32_t>>(uint8_t{10}) : nullptr;
            const auto* positions = data ? data->Get<std::vector<float>>(uint8_t{30}) : nullptr;
            // Positions take three floats for each id. A part counts just when its columns were
            // cut at the same element, as ids without their positions would be useless to the
            // receiver.
            if (!ids || !positions || positions->size() != 3 * ids->size()) continue;
            carried.insert(ids->begin(), ids->end());
        }
        return carried.size() == static_cast<size_t>(kElements);
    }, [&] { Pump(); observer.Pump(); }, 10000));
    EXPECT_GT(messages, 1u);
    // The set holds 5,000 different ids, so a smallest of 1 and a largest of 5,000 leave no room
    // for a gap or a foreign id.
    EXPECT_EQ(*carried.begin(), 1);
    EXPECT_EQ(*carried.rbegin(), kElements);
    EXPECT_EQ(small.Log().find("beyond the limit"), std::string::npos) << "no part was too large";
}

TEST_F(PhotonConnectionTest, NotifyReachesOthersOrAllAndNothingBeforeTheRoom) {
    // Before the room: nothing is sent and the stamp stays.
    auto early = GameConnection::Make<PhotonConnection>(&model, "4711-table-test");
    early->Notify(1, RoomTable{}, true, true);
    EXPECT_EQ(RoomStateService::LastCachedStateTime(), 0);
    early->Close();

    Connect();
    connection->Start();
    JoinPeer();
    ASSERT_TRUE(PumpUntil([&] { return model.PlayerById(22) != nullptr; }));

    // The last argument decides whether the sender gets a copy as well. It is set for code 5
    // alone, so codes 4 and 1 must not come back to this client.
    connection->Notify(4, RoomTable{{uint8_t{10}, int32_t{41}}}, true, false);
    connection->Notify(5, RoomTable{{uint8_t{10}, int32_t{51}}}, true, true);
    connection->Notify(1, RoomTable{{uint8_t{10}, int32_t{11}}}, false, false);
    // Its own copy of the message to all arrives through the room, from the current player.
    ASSERT_TRUE(PumpUntil([&] { return handlers[5]->Calls.size() == 1; }));
    EXPECT_EQ(handlers[5]->Calls[0].Sender, model.CurrentPlayer());
    // Code 4 was sent before 5, but code 1 after it, so an unwanted copy of 1 could still be on
    // its way.
    Settle(100);
    EXPECT_TRUE(handlers[4]->Calls.empty());
    EXPECT_TRUE(handlers[1]->Calls.empty());
}

TEST_F(PhotonConnectionTest, StateChangingMessagesStampTheRoom) {
    Connect();
    connection->Start();
    JoinPeer();
    // Installed after joining and moved by hand, so the time of the stamp is known exactly and can
    // be compared as text.
    auto clock = std::make_shared<cv::test::ManualClock>();
    Clock::Install(clock);

    connection->Notify(90, RoomTable{}, false, false);  // a cursor move changes nothing
    EXPECT_FALSE(connection->Client()->CurrentRoom()->Properties.Contains(RoomPropertiesCode::RoomStateTimeStamp));
    EXPECT_FALSE(connection->IsRoomStateChanged());

    connection->Notify(1, RoomTable{}, false, false);
    const std::string stamp = RoundTripTime::FormatUtc(clock->UtcNowTicks());
    // The time is remembered locally as well as written to the room. If just the room were
    // stamped, this client would take its own change for one made while it was away.
    EXPECT_EQ(RoomStateService::LastCachedStateTime(), clock->UtcNowTicks());
    ASSERT_TRUE(PumpUntil([&] {
        return peer.CurrentRoom()->Properties.TryGet<std::string>(RoomPropertiesCode::RoomStateTimeStamp) == stamp;
    }));
    EXPECT_FALSE(connection->IsRoomStateChanged());

    // Another member changes the table while this one is away; a later stamp is a change.
    clock->Advance(5000);
    peer.SetRoomProperties(
        RoomTable{{RoomPropertiesCode::RoomStateTimeStamp, RoundTripTime::FormatUtc(clock->UtcNowTicks())}});
    ASSERT_TRUE(PumpUntil([&] { return connection->IsRoomStateChanged(); }));
    // Handling a state-changing message copies the room's stamp.
    ASSERT_TRUE(peer.OpRaiseEvent(4, RoomTable{}, true, EventReceivers::Others));
    // Handling the message brings the remembered time up to the room's stamp, because its change
    // is now part of this client's table.
    ASSERT_TRUE(PumpUntil([&] { return handlers[4]->Calls.size() == 1; }));
    EXPECT_FALSE(connection->IsRoomStateChanged());
    EXPECT_EQ(RoomStateService::LastCachedStateTime(), clock->UtcNowTicks());

    // An unreadable stamp cannot be compared: it counts as a change.
    peer.SetRoomProperties(RoomTable{{RoomPropertiesCode::RoomStateTimeStamp, int32_t{5}}});
    ASSERT_TRUE(PumpUntil([&] { return connection->IsRoomStateChanged(); }));
    // TearDown does not take the clock out, so a later test would otherwise run on this one.
    Clock::Install(nullptr);
}

TEST_F(PhotonConnectionTest, StampCodesAreTheStateChangingOnes) {
    int count = 0;
    for (int code = 0; code < 256; ++code) count += RoomStateService::IsUpdateNeeded(static_cast<uint8_t>(code));
    // Pins the size of the set over the full range of a byte, since the samples below cover just
    // part of it. Adding or removing a state-changing code means changing this number.
    EXPECT_EQ(count, 48);
    for (uint8_t code : {0, 2, 3, 8, 17, 23, 41, 50, 54, 56, 60, 65, 71, 82, 90, 95, 96, 99, 100, 255})
        EXPECT_FALSE(RoomStateService::IsUpdateNeeded(code)) << int(code);
    for (uint8_t code : {1, 4, 30, 43, 81}) EXPECT_TRUE(RoomStateService::IsUpdateNeeded(code)) << int(code);
}

TEST_F(PhotonConnectionTest, MembersLeavingTheRoomLeaveTheModel) {
    Connect();
    connection->Start();
    JoinPeer();
    ASSERT_TRUE(PumpUntil([&] { return model.PlayerById(22) && model.PlayerById(22)->IsOnline(); }));
    peer.Disconnect();
    // Accepts both outcomes, a player removed from the model and one kept there but marked
    // offline.
    ASSERT_TRUE(PumpUntil([&] { return !model.PlayerById(22) || !model.PlayerById(22)->IsOnline(); }));
}

TEST_F(PhotonConnectionTest, LobbyAndScoringMasterLiveInTheRoomsProperties) {
    model.SetSteamLobbyId(0);
    Connect();
    connection->Start();
    // The first member stores its lobby.
    JoinPeer();
    EXPECT_EQ(peer.CurrentRoom()->Properties.TryGet<int64_t>(RoomPropertiesCode::SteamLobbyId), 0);

    // Nobody leads the scoring yet: the asking client's player does.
    EXPECT_EQ(connection->GetScoringMasterId(), 11);
    ASSERT_TRUE(PumpUntil([&] {
        return peer.CurrentRoom()->Properties.TryGet<int32_t>(RoomPropertiesCode::ScoringMaster) == 11;
    }));
    ASSERT_TRUE(PumpUntil([&] { return model.PlayerById(22) != nullptr; }));
    const auto heldBy = [](RoomClient& c) { return c.CurrentRoom()->Properties.TryGet<int32_t>(RoomPropertiesCode::ScoringMaster); };
    // Both copies have to agree, as a client's own copy can run ahead of the room or lag behind
    // it.
    const auto bothHold = [&](std::optional<int32_t> want) {
        return PumpUntil([&] { return heldBy(*connection->Client()) == want && heldBy(peer) == want; });
    };
    // Ben's plain set cannot overwrite the claim: both keep this client's player.
    peer.SetRoomProperties(RoomTable{{RoomPropertiesCode::ScoringMaster, int32_t{22}}});
    EXPECT_TRUE(bothHold(11)) << heldBy(peer).value_or(-1);
    Settle(100);
    EXPECT_EQ(connection->GetScoringMasterId(), 11);
    // The clear reaches the room: nobody, Ben's client neither, keeps the old master.
    connection->ClearScoringMaster();
    // The local copy loses the key within the call. The check on both clients below then waits for
    // the server to pass the clear on.
    EXPECT_FALSE(connection->Client()->CurrentRoom()->Properties.Contains(RoomPropertiesCode::ScoringMaster));
    EXPECT_TRUE(bothHold(std::nullopt));
    // The next claim, Ben's under the condition, names him for both.
    const RoomTable unset{{RoomPropertiesCode::ScoringMaster, RoomValue()}};
    // The second table is the condition: the set is taken just while the property has no value.
    // After the clear that holds, so the peer gets the role that its plain set could not take.
    peer.SetRoomProperties(RoomTable{{RoomPropertiesCode::ScoringMaster, int32_t{22}}}, &unset);
    EXPECT_TRUE(bothHold(22));
    EXPECT_EQ(connection->GetScoringMasterId(), 22);

    // A later refresh finds the lobby and asks to connect to it.
    auto lobby = std::make_shared<cv::test::RecordingProcessor>();
    EventManager::Instance().Subscribe(lobby, "Model.Steam.ConnectToLobby");
    // Starting again refreshes from the room, which by now has a lobby. The request to connect is
    // queued, so it needs ProcessQueue to reach the recorder.
    connection->Start();
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(lobby->Count(), 1u);
}

// Both scoring screens ask at once and both claim: they still end naming one scoring master.
TEST_F(PhotonConnectionTest, TwoClaimsAtOnceEndWithOneScoringMasterForBoth) {
    Connect();
    connection->Start();
    JoinPeer();
    ASSERT_TRUE(PumpUntil([&] { return model.PlayerById(22) != nullptr && model.PlayerById(22)->IsOnline(); }));
    const RoomTable unset{{RoomPropertiesCode::ScoringMaster, RoomValue()}};
    // Ben's client claims as this one does, in the same instant.
    ASSERT_TRUE(peer.SetRoomProperties(RoomTable{{RoomPropertiesCode::ScoringMaster, int32_t{22}}}, &unset));
    // Neither client is serviced between the two claims, so each claims without having seen the
    // other. The result is ignored because it need not be the one that lasts.
    connection->GetScoringMasterId();
    const auto bens = [&] { return peer.CurrentRoom()->Properties.TryGet<int32_t>(RoomPropertiesCode::ScoringMaster); };
    // The peer's value is empty until an answer arrives, and an empty optional never equals a
    // number, so the wait cannot end too early.
    ASSERT_TRUE(PumpUntil([&] { return bens() == connection->GetScoringMasterId(); }));
    Settle(200);
    const int32_t agreed = connection->GetScoringMasterId();
    // Which claim reaches the server first is not fixed, so either player is right as long as both
    // clients name the same one.
    EXPECT_TRUE(agreed == 11 || agreed == 22) << agreed;
    EXPECT_EQ(bens(), agreed);
}

TEST_F(PhotonConnectionTest, TheAcknowledgementThreadKeepsABusyClientInTheRoom) {
    Connect();
    connection->Start();
    JoinPeer();
    ASSERT_TRUE(PumpUntil([&] { return peer.CurrentRoom()->Members.size() == 2; }));
    // The main thread stops pumping the connection for longer than the server's time-out.
    pumpConnection = false;
    // The server drops a silent client after 1,000 ms, so after 2,500 ms without a pump just the
    // acknowledgements of the extra thread can have kept this one in the room.
    Settle(2500);
    EXPECT_EQ(peer.CurrentRoom()->Members.size(), 2u);
    // Shows that the thread really ran during the pause, so the member count is not explained by a
    // slow time-out.
    EXPECT_GT(connection->ThreadSupporter()->Passes(), 10);
    pumpConnection = true;
    Settle(100);
    EXPECT_EQ(connection->State(), ConnectionState::Joined);
}

TEST_F(PhotonConnectionTest, CloseStopsTheThreadReleasesTheClientAndIgnoresLaterCalls) {
    Connect();
    connection->Start();
    JoinPeer();
    ASSERT_TRUE(PumpUntil([&] { return peer.CurrentRoom()->Members.size() == 2; }));
    // Read again after Close, so Close has to stop the thread but keep the object that owns it
    // until the connection itself goes.
    const PhotonThreadSupporter* thread = connection->ThreadSupporter();
    connection->Close();
    EXPECT_FALSE(thread->Running());
    EXPECT_EQ(connection->Client(), nullptr);
    EXPECT_EQ(connection->State(), ConnectionState::Disconnected);
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, ">>>>>>> Photon connection. Close."));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, ">>>>>>> Photon connection. Before client dispose. Client exists: True"));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, ">>>>>>> Photon connection. After client dispose. Client exists: False"));
    // Nothing touches the released client.
    connection->Service();
    connection->Notify(4, RoomTable{}, true, true);
    connection->SyncPlayerProperties();
    connection->ClearScoringMaster();
    EXPECT_EQ(connection->GetScoringMasterId(), -1);
    EXPECT_FALSE(connection->PlayerNetworkId().has_value());
    EXPECT_FALSE(connection->IsRoomStateChanged());
    connection->Close();
    // The room sees the member leave.
    ASSERT_TRUE(PumpUntil([&] { return peer.CurrentRoom()->Members.size() == 1; }));
    // Closed twice already, so it is dropped here and TearDown finds nothing left to close.
    connection.reset();
}

TEST_F(PhotonConnectionTest, ReachingTheMasterServerAgainEntersTheRoomAgain) {
    Connect();
    // Counts refused entries by their warning in the log, which is the visible trace of an attempt
    // to enter the room.
    auto entries = [&] {
        int n = 0;
        for (const auto& line : logger->Texts(LogLevel::Warn)) n += line.find("join ignored") != std::string::npos;
        return n;
    };
    // In the room already, the client refuses the entry, which shows that it was asked.
    connection->SetState(ConnectionState::Autheticated);
    EXPECT_EQ(entries(), 1);
    // Setting the same state again is no change, so no second entry is tried. It takes another
    // state in between, as below, to trigger one.
    connection->SetState(ConnectionState::Autheticated);
    EXPECT_EQ(entries(), 1);
    connection->SetState(ConnectionState::Joined);
    connection->SetState(ConnectionState::Autheticated);
    EXPECT_EQ(entries(), 2);
}

TEST_F(PhotonConnectionTest, MembersAreMirroredWithCheckedPropertyTypes) {
    Connect();
    connection->Start();
    // No "id", an empty nickname with a "name", a "master" of another type, a text store id.
    peer.SetAutoJoinLobby(true);
    // The peer is set up by hand and not with JoinPeer, because that helper sets a nickname, and
    // this test needs it empty so that the name property is used.
    peer.SetLocalProperties(RoomTable{{PlayerPropertiesCode::Name, "Ben by name"},
                                      {PlayerPropertiesCode::Master, int32_t{1}},
                                      {PlayerPropertiesCode::Platform, "Android"},
                                      {PlayerPropertiesCode::SteamId, "76561198000000001"},
                                      {PlayerPropertiesCode::Avatar, "http://img/ben.png"}});
    ASSERT_TRUE(peer.ConnectToRegionMaster("eu"));
    ASSERT_TRUE(PumpUntil([&] { return peer.State() == RoomClientState::JoinedLobby; }));
    ASSERT_TRUE(peer.OpJoinOrCreateRoom("4711-table-test"));
    std::shared_ptr<Player> ben;
    // With no usable id the member cannot be looked up by user, so it is found by its actor
    // number, 2 for the second to join.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& p : model.Players())
            if (p->NetworkId() == 2) ben = p;
        return ben != nullptr;
    }));
    // A missing id gives -1, and a value of the wrong type is treated as missing: the number 1
    // does not make a master, and a platform given as text leaves it Undefined.
    EXPECT_EQ(ben->Id(), -1);
    EXPECT_EQ(ben->DisplayName(), "Ben by name");
    EXPECT_FALSE(ben->IsMaster());
    EXPECT_EQ(ben->Platform(), ClientPlatformType::Undefined);
    // The store id is the exception: sent as text, it is still read into a 64-bit number.
    EXPECT_EQ(ben->SteamId(), 76561198000000001LL);
    EXPECT_EQ(ben->AvatarUri(), "http://img/ben.png");
    EXPECT_TRUE(ben->IsOnline());
    // The local member is the current player, with its actor number.
    EXPECT_EQ(model.CurrentPlayer()->NetworkId(), 1);
    EXPECT_EQ(connection->PlayerNetworkId(), 1);
}
