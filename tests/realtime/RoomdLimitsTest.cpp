// roomd against hostile members: scripted raw peers that flood, send oversized or deeply
// nested values, or put control characters into texts the server logs.
#include <gtest/gtest.h>

#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomEncoding.h"
#include "platform/realtime/RoomProtocol.h"
#include "support/RawRoomPeer.h"
#include "support/RoomdProcess.h"

using namespace cv;
using cv::test::PollUntil;
using cv::test::RawRoomPeer;
using cv::test::RoomdProcess;

namespace {

// A table `levels` tables deep, counting itself.
RoomTable Nested(int levels) {
    // The leaf table is level one and each pass wraps one more around it: Nested(3) gives {in:
    // {in: {leaf: 1}}}. Any argument below 2 gives just the leaf table.
    RoomTable table{{"leaf", int32_t{1}}};
    for (int i = 1; i < levels; ++i) table = RoomTable{{"in", table}};
    return table;
}

// The payload sits under its own key, so tests reading a relayed event must go through
// GetTable(room::Key::Data) to reach it.
RoomTable Event(uint8_t code, RoomValue data, room::Receivers receivers = room::Receivers::Others) {
    return RoomTable{{room::Key::EventCode, code}, {room::Key::Data, std::move(data)},
                     {room::Key::Receivers, static_cast<uint8_t>(receivers)}};
}

// Skips entries that hold no decoded packet. The pointers lead into peer.Packets, which pumping
// can extend, so the tests call this again after each pump instead of keeping a result.
std::vector<const room::Packet*> EventsOf(const RawRoomPeer& peer, uint8_t code) {
    std::vector<const room::Packet*> out;
    for (const auto& r : peer.Packets)
        if (r.Packet && r.Packet->Kind == room::PacketKind::Event && r.Packet->Code == code) out.push_back(&*r.Packet);
    return out;
}

}  // namespace

TEST(RoomdLimits, ReliableAndUnreliableEventsShareOneChannelAndKeepTheirOrder) {
    RoomdProcess server;
    RawRoomPeer sender(server.Port()), receiver(server.Port());
    // The receiver joins first, so it is already in the room when the first move is sent.
    ASSERT_NE(receiver.Join("order"), nullptr);
    ASSERT_NE(sender.Join("order"), nullptr);
    // Moves go unreliable, the drop that ends them reliable, then moves again.
    for (int32_t i = 0; i < 60; ++i)
        sender.Request(room::OpCode::RaiseEvent, Event(53, RoomTable{{uint8_t{1}, i}}), /*reliable=*/i % 10 == 9);
    // Unreliable moves may be dropped under load; the last drop (59) is reliable and ends the wait.
    auto lastArrived = [&] {
        for (const auto* p : EventsOf(receiver, 53))
            if (p->Parameters.GetTable(room::Key::Data)->TryGet<int32_t>(uint8_t{1}) == 59) return true;
        return false;
    };
    ASSERT_TRUE(PollUntil(lastArrived, [&] { receiver.Pump(); sender.Pump(); }));
    // Starts below the first number, so that 0 passes the rising check.
    int32_t last = -1;
    for (const auto& r : receiver.Packets) {
        if (!r.Packet || r.Packet->Kind != room::PacketKind::Event || r.Packet->Code != 53) continue;
        EXPECT_EQ(r.Channel, room::Channel);
        const int32_t n = *r.Packet->Parameters.GetTable(room::Key::Data)->TryGet<int32_t>(uint8_t{1});
        // Sending made 9, 19 and so on up to 59 reliable; the relayed copy must arrive with the
        // same delivery mode as the original.
        EXPECT_EQ(r.Reliable, n % 10 == 9) << n;
        // Strictly greater permits gaps from lost unreliable moves, but neither a repeated nor an
        // overtaken one.
        EXPECT_GT(n, last);
        last = n;
    }
}

TEST(RoomdLimits, AFloodingMemberIsDroppedWithAReasonAndTheRoomGoesOn) {
    RoomdProcess server(1000, 0, {"--packets-per-second", "50", "--burst-packets", "100"});
    RawRoomPeer flooder(server.Port()), member(server.Port());
    ASSERT_NE(member.Join("flood"), nullptr);
    ASSERT_NE(flooder.Join("flood"), nullptr);
    // 400 events in one go are far more than the burst of 100 plus what 50 a second can refill
    // meanwhile.
    for (int32_t i = 0; i < 400; ++i) flooder.Request(room::OpCode::RaiseEvent, Event(4, RoomTable{{uint8_t{1}, i}}));
    ASSERT_TRUE(PollUntil([&] { return !flooder.Connected(); }, [&] { flooder.Pump(); member.Pump(); }));
    ASSERT_TRUE(PollUntil([&] { return !EventsOf(member, room::EventCode::Leave).empty(); }, [&] { member.Pump(); }));
    // The burst lets 100 packets through at once; the other ten allow for refill while the flood
    // is handled, which is 0.2 seconds at 50 a second.
    EXPECT_LE(EventsOf(member, 4).size(), 110u);
    EXPECT_NE(server.Log().find("sends faster than 50 packets a second"), std::string::npos);
    // A member at a sane pace is served as before.
    RawRoomPeer late(server.Port());
    ASSERT_NE(late.Join("flood"), nullptr);
    // The flood used the numbers 0 to 399, so -1 can only come from this member, even though flood
    // events with the same code are still in the list.
    late.Request(room::OpCode::RaiseEvent, Event(4, RoomTable{{uint8_t{1}, int32_t{-1}}}));
    ASSERT_TRUE(PollUntil([&] { return EventsOf(member, 4).size() > 0 && EventsOf(member, 4).back()->Parameters.GetTable(
                                           room::Key::Data)->TryGet<int32_t>(uint8_t{1}) == -1; },
                          [&] { member.Pump(); late.Pump(); }));
}

TEST(RoomdLimits, AMessageBeyondTheSizeSettingIsDroppedNotRelayed) {
    RoomdProcess server(1000, 0, {"--max-message-bytes", "4096"});
    RawRoomPeer sender(server.Port()), receiver(server.Port());
    ASSERT_NE(receiver.Join("size"), nullptr);
    ASSERT_NE(sender.Join("size"), nullptr);
    // The first event is over the 4096-byte setting, the second well under it. The second is the
    // marker that ends the wait, so the missing event 4 is judged only after later traffic has
    // come through, and its arrival also shows that the sender was not thrown out.
    sender.Request(room::OpCode::RaiseEvent, Event(4, RoomTable{{uint8_t{1}, std::string(8000, 'x')}}));
    sender.Request(room::OpCode::RaiseEvent, Event(5, RoomTable{{uint8_t{1}, std::string(1000, 'y')}}));
    ASSERT_TRUE(PollUntil([&] { return !EventsOf(receiver, 5).empty(); }, [&] { receiver.Pump(); sender.Pump(); }));
    EXPECT_TRUE(EventsOf(receiver, 4).empty());
    EXPECT_NE(server.Log().find("beyond the limit of 4096"), std::string::npos);
}

TEST(RoomdLimits, MemberPropertiesThatCouldNotTravelAreRefusedAndLaterJoinsGoOn) {
    RoomdProcess server(1000, 0, {"--room-properties-bytes", "40000"});
    struct Case {
        const char* Name;
        RoomTable Properties;
        const char* Reason;
    };
    // The first case is small in bytes but 14 levels deep. The second would fit an empty room: it
    // fails only because 15,360 bytes come on top of the 30,720 already held, making 46,080
    // against a budget of 40,000.
    const std::vector<Case> cases = {
        {"nested past what a join answer can carry", Nested(14), "nested too deeply"},
        {"past the room's budget with the member before", RoomTable{{"blob", std::string(15 * 1024, 'z')}},
         "beyond the room's budget"},
    };
    // One member already holds most of the budget.
    RawRoomPeer first(server.Port());
    // Join gives null when no answer came and otherwise the answer, which may itself be a refusal.
    // That is why the pointer and the return code are checked separately.
    const room::Packet* firstAnswer = first.Join("props", RoomTable{{"blob", std::string(30 * 1024, 'a')}});
    ASSERT_NE(firstAnswer, nullptr);
    ASSERT_EQ(firstAnswer->ReturnCode, room::ReturnCode::Ok);
    for (const auto& c : cases) {
        RawRoomPeer hostile(server.Port());
        const room::Packet* answer = hostile.Join("props", c.Properties);
        ASSERT_NE(answer, nullptr) << c.Name << ": the join was left waiting";
        EXPECT_EQ(answer->ReturnCode, room::ReturnCode::InvalidParameters) << c.Name;
        EXPECT_NE(answer->Message.find(c.Reason), std::string::npos) << c.Name << ": " << answer->Message;
        // Whoever comes next still gets in.
        RawRoomPeer next(server.Port());
        const room::Packet* nextAnswer = next.Join("props", RoomTable{{"id", int32_t{5}}});
        ASSERT_NE(nextAnswer, nullptr) << c.Name;
        EXPECT_EQ(nextAnswer->ReturnCode, room::ReturnCode::Ok) << c.Name;
    }
    // The same limits hold for a member that changes its properties once inside.
    RawRoomPeer member(server.Port());
    ASSERT_NE(member.Join("props"), nullptr);
    // Takes the actor number from the newest packet, so this has to stay directly behind the join,
    // before more pumping can add others.
    const int32_t actor = *member.Packets.back().Packet->Parameters.TryGet<int32_t>(room::Key::ActorNumber);
    // Remembers how many packets were there already, so that the wait below looks for an answer
    // among later ones.
    const size_t before = member.Packets.size();
    // The "deep" entry adds a level of its own around Nested(13), which makes 14 again, the same
    // depth that was refused on joining.
    member.Request(room::OpCode::SetProperties,
                   RoomTable{{room::Key::TargetActor, actor}, {room::Key::Properties, RoomTable{{"deep", Nested(13)}}}});
    const room::Packet* changed = member.WaitResponse(room::OpCode::SetProperties, before);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->ReturnCode, room::ReturnCode::InvalidParameters);
    RawRoomPeer last(server.Port());
    const room::Packet* lastAnswer = last.Join("props");
    ASSERT_NE(lastAnswer, nullptr);
    EXPECT_EQ(lastAnswer->ReturnCode, room::ReturnCode::Ok);
}

TEST(RoomdLimits, OutsideTextsCannotForgeALogLine) {
    RoomdProcess server;
    RawRoomPeer hostile(server.Port());
    // Any answer will do here, accepted or refused; the point is that the server has handled a
    // room name with a line break in it.
    ASSERT_NE(hostile.Join("log\nroomd: forged room line"), nullptr);
    // A table with one key twice: the decoder's reason names the key.
    RoomWriter w;
    // Writes the packet header by hand in wire order: the two magic letters, the version, the kind
    // and the operation code. The parameter table follows as its type tag, the entry count and
    // then the entries.
    for (uint8_t b : {uint8_t{'C'}, uint8_t{'V'}, room::ProtocolVersion, uint8_t{1}, room::OpCode::SetProperties})
        w.WriteU8(b);
    w.WriteU8(static_cast<uint8_t>(RoomValueType::Table));
    w.WriteU32(2);
    for (int i = 0; i < 2; ++i) {
        w.WriteKey(RoomKey(std::string("k\nroomd: forged key line")));
        w.WriteValue(RoomValue(int32_t{1}));
    }
    hostile.Send(w.Take(), true);
    ASSERT_TRUE(PollUntil([&] { return server.Log().find("appears twice") != std::string::npos; }, [&] { hostile.Pump(); }));
    // The search text begins with the line break, so it matches only if the break reached the log
    // unchanged. The forged words may still appear inside a longer line. It covers both the room
    // name and the key.
    EXPECT_EQ(server.Log().find("\nroomd: forged"), std::string::npos) << server.Log();
}

TEST(RoomdLimits, StoppingWithMembersInsideTellsThemAndEndsCleanly) {
    RoomdProcess server;
    RawRoomPeer a(server.Port()), b(server.Port());
    ASSERT_NE(a.Join("stop"), nullptr);
    ASSERT_NE(b.Join("stop"), nullptr);
    // A relayed event leaves the server with packets of its own for each member.
    a.Request(room::OpCode::RaiseEvent, Event(4, RoomTable{{uint8_t{1}, int32_t{1}}}));
    // Waiting for the relayed event makes sure the server has really sent packets to members
    // before it is stopped, so the shutdown has connections in use to clean up.
    ASSERT_TRUE(PollUntil([&] { return !EventsOf(b, 4).empty(); }, [&] { a.Pump(); b.Pump(); }));

    server.Stop();  // SIGTERM, as a terminal or scripts/run stops it
    ASSERT_TRUE(server.ExitStatus().has_value());
    const int status = *server.ExitStatus();
    // Read after the server has ended, so that its closing line and anything reported during exit
    // are included.
    const std::string log = server.Log();
    // WEXITSTATUS has a meaning only when WIFEXITED holds; a server killed by a signal fails on
    // the first half.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_NE(log.find("roomd: stopped"), std::string::npos) << log;
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
    // The members hear of it at once, not by their time-out.
    EXPECT_TRUE(PollUntil([&] { return !a.Connected() && !b.Connected(); }, [&] { a.Pump(); b.Pump(); }, 2000));
}
