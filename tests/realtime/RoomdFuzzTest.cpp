#include <gtest/gtest.h>

#include <random>

#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomProtocol.h"
#include "support/RawRoomPeer.h"
#include "support/RoomdProcess.h"

using namespace cv;
using cv::test::PollUntil;
using cv::test::RawRoomPeer;
using cv::test::RoomdProcess;

namespace {

std::vector<uint8_t> Request(uint8_t op, RoomTable params) { return RawRoomPeer::Encode(op, std::move(params)); }

}  // namespace

TEST(RoomdFuzz, BadPacketsAreDroppedAndTheServerKeepsServing) {
    // The rate limit is off: this member floods on purpose, to reach the decoder.
    RoomdProcess server(2000, 0, {"--packets-per-second", "0"});
    RawRoomPeer raw(server.Port());
    ASSERT_TRUE(PollUntil([&] { return raw.Connected(); }, [&] { raw.Pump(); }));

    std::mt19937 random(77);
    // Well-formed requests with parameters of wrong types, sent before and after
    // authenticating, then mutated and truncated copies of them.
    const std::vector<std::vector<uint8_t>> seeds = {
        Request(room::OpCode::JoinOrCreate, RoomTable{{room::Key::RoomName, "r"}}),
        Request(room::OpCode::Authenticate, RoomTable{{room::Key::AppId, int32_t{1}}}),
        Request(room::OpCode::Authenticate, RoomTable{{room::Key::AppId, "a"}, {room::Key::AppVersion, "1"}}),
        Request(room::OpCode::JoinOrCreate, RoomTable{{room::Key::RoomName, int32_t{5}}}),
        Request(room::OpCode::JoinOrCreate, RoomTable{{room::Key::RoomName, std::string(300, 'x')}}),
        Request(room::OpCode::JoinOrCreate, RoomTable{{room::Key::RoomName, "fuzz"}, {room::Key::Properties, "x"}}),
        Request(room::OpCode::JoinOrCreate, RoomTable{{room::Key::RoomName, "fuzz"}}),
        Request(room::OpCode::RaiseEvent, RoomTable{{room::Key::EventCode, int32_t{4}}}),
        Request(room::OpCode::RaiseEvent, RoomTable{{room::Key::EventCode, uint8_t{255}}}),
        Request(room::OpCode::RaiseEvent, RoomTable{{room::Key::EventCode, uint8_t{4}}, {room::Key::Receivers, uint8_t{9}}}),
        Request(room::OpCode::SetProperties, RoomTable{{room::Key::TargetActor, int32_t{99}}}),
        Request(room::OpCode::SetProperties, RoomTable{{room::Key::Properties,
                                                        RoomTable{{"big", std::string(70 * 1024, 'x')}}}}),
        Request(room::OpCode::Leave, RoomTable{}),
        Request(99, RoomTable{}),
    };
    for (const auto& seed : seeds) raw.Send(seed, true, 0);
    // ENet may drop unreliable packets on a loaded machine, so the reasons the log is checked
    // for below must each come from a reliable packet too: one request cut short inside a
    // number here.
    std::vector<uint8_t> cut = seeds[1];  // ends in a four-byte number
    cut.pop_back();
    raw.Send(cut, true, 0);
    for (int i = 0; i < 600; ++i) {
        std::vector<uint8_t> bytes = seeds[random() % seeds.size()];
        switch (i % 3) {
            case 0:
                bytes.resize(random() % (bytes.size() + 1));
                break;
            case 1:
                for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k)
                    bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
                break;
            default:
                bytes.resize(random() % 40);
                for (auto& b : bytes) b = static_cast<uint8_t>(random());
                break;
        }
        raw.Send(bytes, (i % 2) == 0);
        if (i % 50 == 0) raw.Pump();
    }
    // The server answers a last request once it has gone through everything before it.
    const size_t before = raw.Packets.size();
    raw.Send(Request(99, RoomTable{}), true);
    ASSERT_TRUE(PollUntil([&] { return raw.Packets.size() > before; }, [&] { raw.Pump(); }, 10000));
    EXPECT_TRUE(server.Running());
    EXPECT_TRUE(raw.Connected());
    const std::string log = server.Log();
    for (const char* reason : {"before authentication", "authentication without application id",
                               "join without a usable room name", "not a table", "event without a usable code",
                               "unknown operation", "Truncated", "Not a room packet",
                               "room properties beyond the size limit"})
        EXPECT_NE(log.find(reason), std::string::npos) << reason;

    // Real clients still meet and talk.
    RoomClient a(server.Address(), "app", "1.0"), b(server.Address(), "app", "1.0");
    for (RoomClient* c : {&a, &b}) {
        c->SetAutoJoinLobby(true);
        ASSERT_TRUE(c->ConnectToRegionMaster("eu"));
        ASSERT_TRUE(PollUntil([&] { return c->State() == RoomClientState::JoinedLobby; }, [&] { c->Service(); }));
        ASSERT_TRUE(c->OpJoinOrCreateRoom("after-fuzz"));
        ASSERT_TRUE(PollUntil([&] { return c->InRoom(); }, [&] { c->Service(); }));
    }
    EXPECT_EQ(b.LocalActorNumber(), 2);
    ASSERT_TRUE(PollUntil([&] { return a.CurrentRoom()->Members.size() == 2; }, [&] { a.Service(); }));
}
