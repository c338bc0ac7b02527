// roomd that checks its members at the web service: each member's session token goes to the
// service's current-user call (here the test HTTP server), the answer's user id becomes the
// member's "id", and a token the service does not know keeps the member out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/PropertiesCodes.h"
#include "platform/realtime/RoomClient.h"
#include "support/RoomdProcess.h"
#include "support/TestHttpServer.h"

using namespace cv;
using cv::test::PollUntil;
using cv::test::RoomdProcess;
using cv::test::ScriptedReply;
using cv::test::TestHttpServer;

namespace {

constexpr const char* kCurrentUser = "/api/security/currentuser";

ScriptedReply User(int32_t id) {
    return ScriptedReply::Ok(R"({"IsAuthenticated":true,"UserId":)" + std::to_string(id) + R"(,"DisplayName":"x"})");
}

class RoomdAuthenticationTest : public ::testing::Test {
protected:
    // A member with that session token that claims user id `claimedId`; it tries to join
    // the room and ends in the room or disconnected.
    RoomClient* Member(const std::string& token, int32_t claimedId) {
        clients.push_back(std::make_unique<RoomClient>(roomd.Address(), "app", "1.0"));
        RoomClient* client = clients.back().get();
        client->SetAuthToken(token);
        client->SetLocalProperties(RoomTable{{PlayerPropertiesCode::Id, claimedId}});
        client->AddStateChangedHandler([client](RoomClientState state) {
            if (state == RoomClientState::ConnectedToMasterServer) client->OpJoinOrCreateRoom("table-1");
        });
        EXPECT_TRUE(client->ConnectToRegionMaster("eu"));
        PollUntil([&] { return client->InRoom() || client->State() == RoomClientState::Disconnected; }, [&] { Pump(); });
        return client;
    }
    void Pump() {
        for (const auto& client : clients) client->Service();
    }
    // The "id" that the members of `observer`'s room show for `actor`.
    std::optional<int32_t> IdSeenBy(RoomClient& observer, int32_t actor) {
        const RoomMember* member = observer.CurrentRoom() ? observer.CurrentRoom()->Member(actor) : nullptr;
        return member ? member->Properties.TryGet<int32_t>(PlayerPropertiesCode::Id) : std::nullopt;
    }

    TestHttpServer web;
    RoomdProcess roomd{1000, 0, {"--auth-url", web.Url(kCurrentUser), "--auth-timeout-ms", "300"}};
    std::vector<std::unique_ptr<RoomClient>> clients;
};

TEST_F(RoomdAuthenticationTest, AMembersIdIsTheWebServicesAndARefusedTokenKeepsItOut) {
    ScriptedReply unanswered = User(45);
    unanswered.Hold = true;
    web.Script(kCurrentUser, {User(42), User(43), ScriptedReply::Ok(R"({"IsAuthenticated":false})"),
                              ScriptedReply::WithStatus(401), unanswered});
    auto ann = Member("ann-token", 7);
    auto ben = Member("ben-token", 7);
    ASSERT_TRUE(ann->InRoom());
    ASSERT_TRUE(ben->InRoom());
    const int32_t annActor = *ann->LocalActorNumber();
    EXPECT_EQ(IdSeenBy(*ben, annActor), 42) << "not the id Ann claims";
    EXPECT_EQ(IdSeenBy(*ann, *ben->LocalActorNumber()), 43);
    auto asked = web.RequestsTo(kCurrentUser);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Method, "GET");
    EXPECT_EQ(asked[0].Cookie("cv-jwt"), "ann-token");
    EXPECT_EQ(asked[1].Cookie("cv-jwt"), "ben-token");

    // An id set again later stays the web service's.
    ann->SetLocalProperties(RoomTable{{PlayerPropertiesCode::Id, int32_t{43}}, {PlayerPropertiesCode::Name, "Ann"}});
    ASSERT_TRUE(PollUntil([&] {
        const RoomMember* seen = ben->CurrentRoom()->Member(annActor);
        return seen && seen->Properties.Contains(PlayerPropertiesCode::Name);
    }, [&] { Pump(); }));
    EXPECT_EQ(IdSeenBy(*ben, annActor), 42);

    // A session the service does not know, a refused call, a call that does not end in time, and no
    // token at all: the member never joins.
    for (const char* token : {"cem-token", "dan-token", "eve-token", ""}) {
        SCOPED_TRACE(token);
        auto refused = Member(token, 50);
        EXPECT_FALSE(refused->InRoom());
        EXPECT_EQ(refused->State(), RoomClientState::Disconnected);
    }
    EXPECT_EQ(ben->CurrentRoom()->Members.size(), 2u);
    EXPECT_EQ(web.RequestsTo(kCurrentUser).size(), 5u) << "no call without a token";
    web.ReleaseHeld();

    const std::string log = roomd.Log();
    EXPECT_NE(log.find("members are authenticated at " + web.Url(kCurrentUser)), std::string::npos);
    EXPECT_NE(log.find("authenticated as user 42"), std::string::npos);
    EXPECT_NE(log.find("refused: the web service knows no user of that session"), std::string::npos);
    EXPECT_NE(log.find("refused: the web service answered 401"), std::string::npos);
    EXPECT_NE(log.find("refused: no usable session token"), std::string::npos);
    for (const char* token : {"ann-token", "ben-token", "cem-token"}) EXPECT_EQ(log.find(token), std::string::npos);
}

TEST(RoomdWithoutAuthentication, SaysAtStartThatMembersAreNotAuthenticated) {
    RoomdProcess roomd;
    EXPECT_NE(roomd.Log().find("members are not authenticated"), std::string::npos);
}

}  // namespace
