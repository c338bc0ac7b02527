/*
 * Drives real RoomClient objects against a room server started for each test, and checks states,
 * actor numbers, properties, events and time-outs as the clients see them. Nothing arrives at a
 * client by itself: its Service call takes in network traffic, so the tests send a request and
 * then pump until the effect shows or a limit runs out. Joined brings one client into a room, the
 * pumped list names the clients that PumpUntil keeps running, and leaving a client out of it plays
 * a stalled member. The last test replaces the server with a bare ENet host and the clock with a
 * manual one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <enet/enet.h>

#include "base/Clock.h"
#include "platform/realtime/EnetLibrary.h"
#include "platform/realtime/RoomProtocol.h"
#include "support/ManualClock.h"
#include "support/RoomdProcess.h"
#include "platform/realtime/RoomClient.h"
#include "support/CapturingLogger.h"
#include "model/Config.h"

using namespace cv;
using cv::test::PollUntil;
using cv::test::RoomdProcess;

namespace {

// A room client that records what it receives.
class RecordingClient : public RoomClient {
public:
    using RoomClient::RoomClient;
    // Filled by OnEvent in order of arrival. A push may move the elements, so pointers from Last
    // hold only until the next event comes in.
    std::vector<RoomEvent> Events;
    // Holds changes only, not the state a client starts in. It stays empty for clients built
    // through the inherited constructors, since the handler is added in the one-argument
    // constructor alone.
    std::vector<RoomClientState> States;

    explicit RecordingClient(const std::string& address) : RoomClient(address, "app", "1.0") {
        AddStateChangedHandler([this](RoomClientState s) { States.push_back(s); });
    }

    int Count(uint8_t code) const {
        int n = 0;
        for (const auto& e : Events) n += e.Code == code;
        return n;
    }
    // Searches from the back, so the newest event with the code wins; null when none came. Use the
    // result before pumping this client again.
    const RoomEvent* Last(uint8_t code) const {
        for (auto it = Events.rbegin(); it != Events.rend(); ++it)
            if (it->Code == code) return &*it;
        return nullptr;
    }

protected:
    // Runs inside the client's pump. The event is recorded first and then handed to the base
    // class, so recording does not replace the normal handling.
    void OnEvent(const RoomEvent& e) override {
        Events.push_back(e);
        RoomClient::OnEvent(e);
    }
};

class RoomClientTest : public ::testing::Test {
protected:
    // The logger goes in before the test body creates a client, so that errors logged during a
    // connect can be looked up afterwards.
    void SetUp() override {
        logger = std::make_shared<cv::test::CapturingLogger>();
        Config::Instance().SetLog(logger);
    }
    void TearDown() override { Config::Instance().SetLog(nullptr); }

    // Connects, waits for the lobby, then joins the room, pumping only the new client. Clients
    // that joined earlier have therefore not yet taken in the news of this one, which is why tests
    // wait for Member(2) before they go on. The checks are EXPECT because ASSERT cannot be used in
    // a function that returns a value; after a failed join the client is still returned.
    std::unique_ptr<RecordingClient> Joined(const std::string& room, const std::string& nick, RoomTable props) {
        auto c = std::make_unique<RecordingClient>(server.Address());
        c->SetAutoJoinLobby(true);
        c->SetPeerTimeoutMilliseconds(1000);
        c->SetNickName(nick);
        c->SetLocalProperties(props);
        EXPECT_TRUE(c->ConnectToRegionMaster("eu"));
        EXPECT_TRUE(PollUntil([&] { return c->State() == RoomClientState::JoinedLobby; }, [&] { Pump(c.get()); }));
        EXPECT_TRUE(c->OpJoinOrCreateRoom(room));
        EXPECT_TRUE(PollUntil([&] { return c->InRoom(); }, [&] { Pump(c.get()); }));
        return c;
    }
    // With an argument only that client is serviced, otherwise the pumped list in its order.
    void Pump(RoomClient* only = nullptr) {
        if (only) {
            only->Service();
            return;
        }
        for (auto* c : pumped) c->Service();
    }
    // A condition that is always false turns this into a fixed period of pumping, which tests use
    // to show that something does not happen.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        return PollUntil(done, [&] { Pump(); }, timeoutMs);
    }

    std::shared_ptr<cv::test::CapturingLogger> logger;
    // GoogleTest builds a new fixture for each test, so each gets its own server. Actor numbers
    // start at 1 again and tests can reuse the room name "room".
    RoomdProcess server{1000};
    // Not owning: the clients belong to the test body and are gone before the fixture is, so
    // nothing may pump through this list after the body ends.
    std::vector<RoomClient*> pumped;
};

}  // namespace

TEST_F(RoomClientTest, ConnectsThroughTheStatesOfTheMasterServer) {
    RecordingClient c(server.Address());
    c.SetAutoJoinLobby(true);
    ASSERT_TRUE(c.ConnectToRegionMaster("eu"));
    ASSERT_TRUE(PollUntil([&] { return c.State() == RoomClientState::JoinedLobby; }, [&] { c.Service(); }));
    // Compares the whole list, so an extra, missing or repeated state change fails as well as a
    // wrong order.
    EXPECT_EQ(c.States, (std::vector<RoomClientState>{RoomClientState::ConnectingToMasterServer,
                                                      RoomClientState::Authenticating,
                                                      RoomClientState::ConnectedToMasterServer,
                                                      RoomClientState::JoinedLobby}));
    // A client that is already connected refuses a second connect.
    EXPECT_FALSE(c.ConnectToRegionMaster("eu"));
    c.Disconnect();
    EXPECT_EQ(c.State(), RoomClientState::Disconnected);
    // The entry before the last: Disconnecting has to come before the final Disconnected.
    EXPECT_EQ(c.States.end()[-2], RoomClientState::Disconnecting);
}

TEST_F(RoomClientTest, TwoClientsShareOneRoomWithActorNumbersAndProperties) {
    auto a = Joined("4711-table-test", "Anna", RoomTable{{"id", int32_t{11}}, {"master", true}});
    auto b = Joined("4711-table-test", "Ben", RoomTable{{"id", int32_t{22}}, {"avatar", "http://a/b.png"}});
    pumped = {a.get(), b.get()};
    EXPECT_EQ(a->LocalActorNumber(), 1);
    EXPECT_EQ(b->LocalActorNumber(), 2);

    // b saw a from its join; a learns of b from the join event.
    ASSERT_TRUE(PumpUntil([&] { return a->CurrentRoom()->Member(2) != nullptr; }));
    const RoomMember* benAtA = a->CurrentRoom()->Member(2);
    EXPECT_EQ(benAtA->NickName, "Ben");
    EXPECT_FALSE(benAtA->IsLocal);
    EXPECT_EQ(benAtA->Properties.TryGet<int32_t>("id"), 22);
    const RoomMember* annaAtB = b->CurrentRoom()->Member(1);
    ASSERT_NE(annaAtB, nullptr);
    EXPECT_EQ(annaAtB->Properties.TryGet<bool>("master"), true);
    EXPECT_TRUE(b->CurrentRoom()->Member(2)->IsLocal);
    const RoomEvent* join = a->Last(RoomEvent::JoinCode);
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->Sender(), 2);

    // Changed member and room properties reach the other member.
    a->SetLocalProperties(RoomTable{{"master", false}});
    a->SetNickName("Anna K");
    ASSERT_TRUE(a->SetRoomProperties(RoomTable{{"ScoringMasterID", int32_t{11}}}));
    // Three separate changes are under way and may arrive in different pumps, so the wait covers
    // them together. The member is looked up anew in each round rather than kept across pumps.
    ASSERT_TRUE(PumpUntil([&] {
        const RoomMember* m = b->CurrentRoom()->Member(1);
        return m->NickName == "Anna K" && m->Properties.TryGet<bool>("master") == false &&
               b->CurrentRoom()->Properties.Contains("ScoringMasterID");
    }));
    EXPECT_EQ(b->CurrentRoom()->Properties.TryGet<int32_t>("ScoringMasterID"), 11);
    EXPECT_EQ(a->CurrentRoom()->Properties.TryGet<int32_t>("ScoringMasterID"), 11);

    // A third member finds the room properties at its join.
    auto c = Joined("4711-table-test", "Cleo", RoomTable{});
    EXPECT_EQ(c->LocalActorNumber(), 3);
    EXPECT_EQ(c->CurrentRoom()->Properties.TryGet<int32_t>("ScoringMasterID"), 11);
    EXPECT_EQ(c->CurrentRoom()->Members.size(), 3u);
    // Another room is another set of actor numbers.
    auto d = Joined("other-room", "Dan", RoomTable{});
    EXPECT_EQ(d->LocalActorNumber(), 1);
}

// Two members claiming one room property at once: the room applies the first claim only,
// and every member, the one that lost too, ends with the winner's value.
TEST_F(RoomClientTest, AConditionalSetAppliesOnlyWhileTheRoomHoldsTheExpectedValues) {
    auto a = Joined("claims", "Anna", RoomTable{});
    auto b = Joined("claims", "Ben", RoomTable{});
    pumped = {a.get(), b.get()};
    ASSERT_TRUE(PumpUntil([&] { return a->CurrentRoom()->Member(2) != nullptr; }));
    // Gives an empty optional while the key is not set, so "unset" can be compared like any other
    // value.
    const auto valueAt = [](RoomClient* c) { return c->CurrentRoom()->Properties.TryGet<int32_t>("ScoringMasterID"); };
    const auto agreeOn = [&](std::optional<int32_t> want) {
        return PumpUntil([&] { return valueAt(a.get()) == want && valueAt(b.get()) == want; });
    };

    // An empty RoomValue as the expected value means that the key must not be set yet.
    const RoomTable unset{{"ScoringMasterID", RoomValue()}};
    ASSERT_TRUE(a->SetRoomProperties(RoomTable{{"ScoringMasterID", int32_t{11}}}, &unset));
    // Sent before either client is pumped again, so b claims without having seen a's claim, and
    // the decision falls to the room.
    ASSERT_TRUE(b->SetRoomProperties(RoomTable{{"ScoringMasterID", int32_t{22}}}, &unset));
    ASSERT_TRUE(PumpUntil([&] { return valueAt(a.get()) == valueAt(b.get()); }));
    // Nothing that arrives later changes the agreed value.
    PumpUntil([] { return false; }, 200);
    const auto winner = valueAt(a.get());
    ASSERT_TRUE(winner == 11 || winner == 22) << winner.value_or(-1);
    EXPECT_EQ(valueAt(b.get()), winner);

    // Value is what b tries to set if the room matches Expected; Held is what both clients must
    // show afterwards.
    struct Case {
        const char* What;
        RoomTable Expected;
        int32_t Value;
        std::optional<int32_t> Held;
    };
    // The losing value, so it is certain to differ from what the room holds: with winner 11 it is
    // 22.
    const int32_t other = *winner == 11 ? 22 : 11;
    // The order matters. With winner 11, expecting unset, 22 or a 64-bit 11 leaves 11 in place, as
    // the type has to match too. Expecting the 32-bit 11 succeeds and stores 44, which the plain
    // sets further down build on.
    const std::vector<Case> cases = {
        {"a claim of an unset key once it is set", unset, 33, winner},
        {"a stale expected value", RoomTable{{"ScoringMasterID", other}}, 33, winner},
        {"an expected value of another type", RoomTable{{"ScoringMasterID", int64_t{*winner}}}, 33, winner},
        {"the value the room holds", RoomTable{{"ScoringMasterID", *winner}}, 44, 44},
    };
    for (const auto& c : cases) {
        // True means only that the request went out. The refused claims return true as well, so
        // the outcome has to be read from the properties.
        ASSERT_TRUE(b->SetRoomProperties(RoomTable{{"ScoringMasterID", c.Value}}, &c.Expected)) << c.What;
        EXPECT_TRUE(agreeOn(c.Held)) << c.What << ": a holds " << valueAt(a.get()).value_or(-1) << ", b holds "
                                     << valueAt(b.get()).value_or(-1);
    }
    // A plain set cannot overwrite or clear a claimed key, whoever sends it; on other keys it
    // works as before.
    for (const auto& value : {RoomValue(int32_t{55}), RoomValue()}) {
        // The empty RoomValue is the attempt to clear the key. Both attempts are sent without
        // expected values and must leave 44 standing.
        ASSERT_TRUE(a->SetRoomProperties(RoomTable{{"ScoringMasterID", value}}));
        EXPECT_TRUE(agreeOn(44)) << "a holds " << valueAt(a.get()).value_or(-1) << ", b holds " << valueAt(b.get()).value_or(-1);
    }
    ASSERT_TRUE(a->SetRoomProperties(RoomTable{{"Lobby", int32_t{7}}}));
    EXPECT_TRUE(PumpUntil([&] { return b->CurrentRoom()->Properties.TryGet<int32_t>("Lobby") == 7; }));
}

TEST_F(RoomClientTest, EventsReachTheirReceiversWithSenderAndContent) {
    auto a = Joined("room", "Anna", RoomTable{});
    auto b = Joined("room", "Ben", RoomTable{});
    pumped = {a.get(), b.get()};
    ASSERT_TRUE(PumpUntil([&] { return a->CurrentRoom()->Member(2) != nullptr; }));

    struct Case {
        uint8_t Code;
        bool Reliable;
        EventReceivers To;
    };
    // The four pairings of reliable or unreliable with others or all. Each code occurs once, so a
    // count of 1 means exactly one delivery.
    const std::vector<Case> cases = {{4, true, EventReceivers::Others},
                                     {1, false, EventReceivers::Others},
                                     {5, true, EventReceivers::All},
                                     {90, false, EventReceivers::All}};
    for (const auto& c : cases) {
        // Key 10 carries the code, so content from another case would not compare equal; key 30
        // checks that a float array survives the trip.
        RoomTable content{{uint8_t{10}, int32_t{c.Code}}, {uint8_t{30}, std::vector<float>{1, 2, 3}}};
        ASSERT_TRUE(a->OpRaiseEvent(c.Code, content, c.Reliable, EventReceivers(c.To)));
        ASSERT_TRUE(PumpUntil([&] { return b->Count(c.Code) == 1; })) << int(c.Code);
        // Points into b's recorded events, so it is used up before the pumping below can add to
        // them.
        const RoomEvent* got = b->Last(c.Code);
        EXPECT_EQ(got->Sender(), 1);
        ASSERT_NE(got->Content(), nullptr);
        EXPECT_EQ(*got->Content(), content);
        if (c.To == EventReceivers::All) {
            ASSERT_TRUE(PumpUntil([&] { return a->Count(c.Code) == 1; })) << int(c.Code);
            EXPECT_EQ(a->Last(c.Code)->Sender(), 1);
        }
    }
    // Sent to the others only, nothing came back to the sender.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(a->Count(4), 0);
    EXPECT_EQ(a->Count(1), 0);
    // Reserved codes and events outside a room are refused by the client.
    EXPECT_FALSE(a->OpRaiseEvent(200, RoomTable{}, true, EventReceivers::All));
    // Never connected, so it is in no room and has to refuse even a code that a was allowed to
    // send.
    RecordingClient outside(server.Address());
    EXPECT_FALSE(outside.OpRaiseEvent(4, RoomTable{}, true, EventReceivers::All));
}

// A raised event leaves at once, reliable or not: the receiver gets it while the sender's
// client is not pumped again.
TEST_F(RoomClientTest, ARaisedEventLeavesWithoutTheSendersNextService) {
    auto a = Joined("room", "Anna", RoomTable{});
    auto b = Joined("room", "Ben", RoomTable{});
    pumped = {a.get(), b.get()};
    ASSERT_TRUE(PumpUntil([&] { return a->CurrentRoom()->Member(2) != nullptr; }));
    // Whatever the server still had to say to the sender is taken in first.
    PumpUntil([] { return false; }, 50);
    // From here a is not serviced, so only OpRaiseEvent itself can put the event on the wire.
    pumped = {b.get()};
    for (const bool reliable : {true, false}) {
        // Different codes keep the two counts apart, so the reliable event cannot satisfy the wait
        // for the unreliable one.
        const uint8_t code = reliable ? 7 : 8;
        ASSERT_TRUE(a->OpRaiseEvent(code, RoomTable{{uint8_t{10}, int32_t{1}}}, reliable, EventReceivers::Others));
        EXPECT_TRUE(PumpUntil([&] { return b->Count(code) == 1; }, 2000)) << (reliable ? "reliable" : "unreliable");
    }
}

TEST_F(RoomClientTest, EachSeesTheOthersLeave) {
    auto a = Joined("room", "Anna", RoomTable{});
    auto b = Joined("room", "Ben", RoomTable{});
    pumped = {a.get(), b.get()};
    ASSERT_TRUE(PumpUntil([&] { return a->CurrentRoom()->Member(2) != nullptr; }));

    ASSERT_TRUE(b->OpLeaveRoom());
    ASSERT_TRUE(PumpUntil([&] { return a->Count(RoomEvent::LeaveCode) == 1; }));
    EXPECT_EQ(a->Last(RoomEvent::LeaveCode)->Sender(), 2);
    EXPECT_EQ(a->CurrentRoom()->Member(2), nullptr);
    // Leaving the room keeps the connection: b falls back to the lobby and can join again from
    // there.
    ASSERT_TRUE(PumpUntil([&] { return b->State() == RoomClientState::JoinedLobby; }));
    EXPECT_EQ(b->CurrentRoom(), nullptr);

    // Back in, b gets the next actor number; then a disconnects and b sees it leave.
    ASSERT_TRUE(b->OpJoinOrCreateRoom("room"));
    ASSERT_TRUE(PumpUntil([&] { return b->InRoom(); }));
    // A number is not handed out again while the room lives on: b was 2, left, and returns as 3.
    EXPECT_EQ(b->LocalActorNumber(), 3);
    a->Disconnect();
    // b recorded no leave event for its own departure, so a count of 1 can only be a's.
    ASSERT_TRUE(PumpUntil([&] { return b->Count(RoomEvent::LeaveCode) == 1; }));
    EXPECT_EQ(b->Last(RoomEvent::LeaveCode)->Sender(), 1);
    // The second "room" in the text is the name of the room.
    EXPECT_TRUE(server.Log().find("leave room room actor 1") != std::string::npos);
}

TEST_F(RoomClientTest, AMemberThatStopsAnsweringLeavesTheRoom) {
    auto a = Joined("room", "Anna", RoomTable{});
    auto b = Joined("room", "Ben", RoomTable{});
    pumped = {a.get(), b.get()};
    ASSERT_TRUE(PumpUntil([&] { return a->CurrentRoom()->Member(2) != nullptr; }));

    // b is no longer pumped: the server times it out after its peer time-out.
    pumped = {a.get()};
    // Waits longer than the default, because the server first has to notice b's silence; b neither
    // leaves nor disconnects.
    ASSERT_TRUE(PumpUntil([&] { return a->Count(RoomEvent::LeaveCode) == 1; }, 10000));
    EXPECT_EQ(a->Last(RoomEvent::LeaveCode)->Sender(), 2);
    EXPECT_EQ(a->CurrentRoom()->Members.size(), 1u);
}

TEST_F(RoomClientTest, AcknowledgementsFromAnotherThreadKeepAQuietClientInTheRoom) {
    auto a = Joined("room", "Anna", RoomTable{});
    auto b = Joined("room", "Ben", RoomTable{});
    pumped = {a.get(), b.get()};
    ASSERT_TRUE(PumpUntil([&] { return a->CurrentRoom()->Member(2) != nullptr; }));

    // b's main thread is busy: only the acknowledgement thread runs for it, longer than the
    // server's time-out. Meanwhile a sends b an event.
    std::atomic<bool> run{true};
    std::thread acks([&] {
        while (run) {
            b->SendAcknowledgements();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    pumped = {a.get()};
    ASSERT_TRUE(a->OpRaiseEvent(7, RoomTable{{uint8_t{10}, int32_t{1}}}, true, EventReceivers::Others));
    PumpUntil([] { return false; }, 2500);
    run = false;
    // The thread must have ended before b is used here again, so that two threads do not work on
    // it at once.
    acks.join();
    EXPECT_EQ(a->Count(RoomEvent::LeaveCode), 0);
    // Nothing was delivered on the other thread; the next pump delivers the event.
    EXPECT_EQ(b->Count(7), 0);
    b->Service();
    EXPECT_EQ(b->Count(7), 1);
}

TEST_F(RoomClientTest, AnUnreachableServerEndsInDisconnected) {
    server.Stop();
    RecordingClient c(server.Address());
    c.SetPeerTimeoutMilliseconds(300);
    // True although nobody listens: the call only starts the attempt, and the failure shows up
    // through later pumps.
    ASSERT_TRUE(c.ConnectToRegionMaster("eu"));
    ASSERT_TRUE(PollUntil([&] { return c.State() == RoomClientState::Disconnected; }, [&] { c.Service(); }, 15000));
    // The port is not a number, so this fails within the call itself and the state never leaves
    // Disconnected.
    RecordingClient bad("127.0.0.1:notaport", "app", "1.0");
    EXPECT_FALSE(bad.ConnectToRegionMaster("eu"));
    EXPECT_EQ(bad.State(), RoomClientState::Disconnected);
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "unusable server address"));
    // A name is looked up off the caller's thread: the call returns at once, the failure
    // arrives through a later pump and is not retried there.
    RecordingClient unknown("no-such-host.invalid:5055", "app", "1.0");
    EXPECT_TRUE(unknown.ConnectToRegionMaster("eu"));
    EXPECT_EQ(unknown.State(), RoomClientState::ConnectingToMasterServer);
    ASSERT_TRUE(PollUntil([&] { return unknown.State() == RoomClientState::Disconnected; }, [&] { unknown.Service(); },
                          15000));
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "could not resolve 'no-such-host.invalid'"));
    unknown.Service();
    EXPECT_EQ(unknown.State(), RoomClientState::Disconnected);
}

// A server that lets a client authenticate and then never answers its join.
TEST_F(RoomClientTest, AJoinThatGetsNoAnswerTimesOutIntoDisconnected) {
    // ENet has to be initialized before a host can be created; this test may touch it before any
    // client does.
    EnetLibrary::EnsureInitialized();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Port 0 lets the system pick a free port, which is read back from the host when the client's
    // address is built.
    address.port = 0;
    ENetHost* silent = enet_host_create(&address, 4, room::ChannelCount, 0, 0);
    ASSERT_NE(silent, nullptr);
    // Host and client share this thread, so the host is polled with a zero wait and the two take
    // turns; a blocking wait would keep the client from being serviced.
    auto serve = [&] {
        ENetEvent ev;
        while (enet_host_service(silent, &ev, 0) > 0) {
            if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const auto request = room::DecodePacket(std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength));
            // A received packet belongs to the receiver and has to be freed here. Only the decoded
            // request is used after this.
            enet_packet_destroy(ev.packet);
            // The join request ends here, read but unanswered.
            if (request.Code != room::OpCode::Authenticate) continue;
            room::Packet answer;
            answer.Kind = room::PacketKind::Response;
            answer.Code = request.Code;
            const auto bytes = room::EncodePacket(answer);
            // ENet copies the bytes into the packet, so the local buffer may go out of scope at
            // the end of the round.
            enet_peer_send(ev.peer, room::Channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        }
        // Sends queued answers now instead of at the next round's service call.
        enet_host_flush(silent);
    };
    // The join time-out is measured on this clock, so the test can step up to its limit without
    // waiting three seconds.
    auto clock = std::make_shared<cv::test::ManualClock>();
    clock->SetTickCount(5000);
    Clock::Install(clock);
    {
        // The inner scope destroys the client while the host and the manual clock still exist.
        RecordingClient c("127.0.0.1:" + std::to_string(silent->address.port));
        c.SetAutoJoinLobby(true);
        c.SetJoinTimeoutMilliseconds(3000);
        ASSERT_TRUE(c.ConnectToRegionMaster("eu"));
        ASSERT_TRUE(PollUntil([&] { return c.State() == RoomClientState::JoinedLobby; }, [&] { serve(); c.Service(); }));
        ASSERT_TRUE(c.OpJoinOrCreateRoom("never"));
        // The join was sent at tick 5000; this moves to 7999, one millisecond short of the limit.
        clock->Advance(2999);
        // Several rounds let the join reach the host and give an answer or an early time-out the
        // chance to show.
        for (int i = 0; i < 20; ++i) {
            serve();
            c.Service();
        }
        EXPECT_EQ(c.State(), RoomClientState::Joining);
        // Now 8001, which is 3001 ms after the join. The exact limit of 3000 is stepped over, so
        // the test does not fix which side it falls on.
        clock->Advance(2);
        c.Service();
        EXPECT_EQ(c.State(), RoomClientState::Disconnected);
        EXPECT_TRUE(logger->Contains(LogLevel::Error, "got no answer within 3000 ms"));
    }
    // The installed clock is shared by the whole process; left in place, it would stand still for
    // the tests that follow.
    Clock::Install(nullptr);
    enet_host_destroy(silent);
}
