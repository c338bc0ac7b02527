// The web-API calls through the HTTP transport to a local server: the exact method, address
// and body of each call, the replies read into their records, and the bug report.
#include <gtest/gtest.h>

#include <functional>

#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/web/ApiExtension.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/web/SubmitBugAction.h"
#include "service/web/WebClientResult.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/TestEvents.h"
#include "support/TestHttpServer.h"

namespace cv {
// A small request body for the server-suggestion call, which takes its body ready made from
// WebRequestBody::Of.
struct SuggestedServerProbe {
    std::string SuggestedServerUrl;
    CV_JSON_MEMBERS();
};
// Names the field for the JSON converter and belongs with CV_JSON_MEMBERS inside the struct. The
// name given here is the key the server sees.
CV_JSON_RECORD(SuggestedServerProbe, SuggestedServerUrl)
}  // namespace cv

namespace cv::test {
namespace {

// Runs real clients against a server in the same process, so the tests see the bytes that were
// sent and not a mock's view of them. The settings go through Config and HttpWebClientFactory,
// which are shared by the whole process.
class ApiExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        // The two hosts differ by path prefix alone, so a request's path tells which of them a
        // call chose. The prefix ends in a slash, and a call whose own path starts with one
        // therefore shows a double slash, as in "/api//users/current/session/ping".
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetContentUrl(server.Url("/content/"));
        // The platform turns up by name in the manifest, start and reset addresses, as in
        // "?Platform=Android".
        Config::Instance().SetPlatform(ClientPlatformType::Android);
        Config::Instance().SetRequestTimeout(5);
        // The request table expects this value back in the cv-jwt cookie.
        HttpWebClientFactory::SessionToken = "jwt-1";
        HttpWebClientFactory::Install();
    }

    // Executes a client and waits for its outcome; true when it completed.
    bool Run(const std::shared_ptr<IWebClient>& client, std::function<void(IWebClient&)> onComplete = {}) {
        // A call that has nothing to send returns a null client. The check reports that and the
        // next line leaves before the null is used.
        EXPECT_TRUE(client);
        if (!client) return false;
        // Both outcomes are counted so that a failed call ends the wait as well, instead of
        // holding it until the pump gives up.
        int completed = 0, failed = 0;
        // The caller's function runs inside the completion callback, where the sender is at hand
        // to have its result read.
        client->AddOnComplete([&](IWebClient& sender) {
            ++completed;
            if (onComplete) onComplete(sender);
        });
        client->AddOnError([&](IWebClient&) { ++failed; });
        // Both handlers are attached before the client starts, so no outcome can slip by unheard.
        client->Execute();
        // An EXPECT is used because the ASSERT macros return without a value and do not compile in
        // a function that returns bool.
        EXPECT_TRUE(PumpUntil([&] { return completed + failed > 0; }));
        // A failure leaves the count at 0 and a doubled completion brings it to 2, so both come
        // back as false.
        return completed == 1;
    }

    // Starts with the fixture object, so its address is known by the time SetUp builds the two
    // urls from it.
    TestHttpServer server;
    std::shared_ptr<CapturingLogger> log;
};

TEST_F(ApiExtensionTest, EachCallSendsItsRequest) {
    using Api = ApiExtension;
    // One row of the table. The call is kept as a function so that the client is created just
    // before it runs and the request that follows belongs to it.
    struct Case {
        std::string name;
        std::function<Api::ClientPtr()> call;
        std::string method;
        std::string target;  // path and query
        std::string body;
    };
    // In the expected bodies, zeros, unset values and false flags are left out while empty lists
    // are written. That is why a step of 0 and a ping with nothing loaded both send "{}", and why
    // a catalogue range from 0 to 20 shows "To" alone. An empty string in the body column means
    // that no body is sent, which differs from "{}". Enums travel as numbers. The player id
    // 9000000001 doesn't fit in 32 bits, so it shows that ids keep their full width. Image bytes
    // travel as base64: FF D8 FF becomes "/9j/" and 01 02 becomes "AQI=".
    const std::vector<Case> cases = {
        {"Login", [] { return Api::Login("ann", "pw-9"); }, "POST", "/api/auth",
         R"({"UserName":"ann","Password":"pw-9","Provider":"credentials","SessionType":2})"},
        {"CreateDemoLogin", [] { return Api::CreateDemoLogin("Guest 4"); }, "POST", "/api/users/registerdemo",
         R"({"DisplayName":"Guest 4"})"},
        {"PingSession with nothing loaded", [] { return Api::PingSession(); }, "POST",
         "/api//users/current/session/ping", "{}"},
        {"CloseSession", [] { return Api::CloseSession(); }, "POST", "/api//users/current/session/close", "{}"},
        {"AttachSession", [] { return Api::AttachSession(); }, "POST", "/api/security/session/attach/Client", ""},
        {"CurrentUser", [] { return Api::CurrentUser(); }, "GET", "/api/security/currentuser", ""},
        {"PlayerById", [] { return Api::PlayerById(9000000001); }, "GET", "/api/users/9000000001", ""},
        {"PlayersById", [] { return Api::PlayersById({1, 2}); }, "POST", "/api/users", R"({"Ids":[1,2]})"},
        {"ElementById", [] { return Api::ElementById(77); }, "GET", "/api/elements/77/manifest", ""},
        {"SetupById", [] { return Api::SetupById(512); }, "GET", "/api/setups/512/manifest?Platform=Android", ""},
        {"TableById online", [] { return Api::TableById(7); }, "GET",
         "/api/tables/7/party/current/manifest?Platform=Android", ""},
        {"StartGameParty", [] { return Api::StartGameParty(3); }, "POST",
         "/api/tables/3/party/current/start?Platform=Android", ""},
        {"ResetGameParty", [] { return Api::ResetGameParty(3); }, "POST",
         "/api/tables/3/party/current/reset?Platform=Android", ""},
        {"PauseGameParty", [] { return Api::PauseGameParty(3); }, "POST", "/api/tables/3/party/current/pause", ""},
        {"FinishGameParty", [] { return Api::FinishGameParty(3); }, "POST", "/api/tables/3/party/current/finish", ""},
        {"ConfirmFinishGameParty",
         [] {
             // The fields are filled one by one with different numbers, so two of them swapped on
             // the way would show in the body. The seat colour Red arrives as 2.
             GamePartyScore score;
             score.UserId = 5;
             score.Score = 12;
             score.Place = 1;
             score.Seat = SeatColor::Red;
             return Api::ConfirmFinishGameParty(3, {score});
         },
         "POST", "/api/tables/3/party/current/finish/confirm", R"({"Scores":[{"UserId":5,"Score":12,"Place":1,"Seat":2}]})"},
        {"AbandonGameParty", [] { return Api::AbandonGameParty(42); }, "POST", "/api/tables/42/abandon", ""},
        {"GetServerUrl for a setup",
         [] { return Api::GetServerUrl(ModelMode::Setup, 8, WebRequestBody::Of(SuggestedServerProbe{"eu"})); }, "POST",
         "/api/setups/8/gameserver/suggest", R"({"SuggestedServerUrl":"eu"})"},
        {"GetServerUrl in a game", [] { return Api::GetServerUrl(ModelMode::Game, 8, {}); }, "POST",
         "/api/tables/8/gameserver/suggest", ""},
        {"GetServerUrl in a demo game", [] { return Api::GetServerUrl(ModelMode::DemoGame, 8, {}); }, "POST",
         "/api/tables/8/gameserver/suggest", ""},
        {"AddFriend", [] { return Api::AddFriend(12); }, "POST", "/api/friends/add/12", ""},
        {"RemoveFriend", [] { return Api::RemoveFriend(12); }, "POST", "/api/friends/remove/12", ""},
        {"GetFriends", [] { return Api::GetFriends(4); }, "GET", "/api/tables/4/friends", ""},
        {"CreateGamePartyElement", [] { return Api::CreateGamePartyElement(4); }, "POST",
         "/api/tables/4/party/current/elements/create", ""},
        {"RemoveGamePartyElement", [] { return Api::RemoveGamePartyElement(4, 66); }, "POST",
         "/api/tables/4/party/current/elements/66/remove", ""},
        {"UpdateGamePartyElement",
         [] {
             // The single state is wrapped in a list under "State". Its value is text even when it
             // looks like a flag, so "false" keeps its quotes.
             ElementPartyState state;
             state.GameSetupElementId = 10;
             state.Property = static_cast<ElementProperty>(11);
             state.Value = "false";
             return Api::UpdateGamePartyElement(4, state);
         },
         "POST", "/api/tables/4/party/current/state/update",
         R"({"State":[{"GameSetupElementId":10,"Property":11,"Value":"false"}]})"},
        {"SaveSetup without publishing",
         [] {
             // One flag is set and the body carries that flag alone. The row after this one passes
             // empty settings and gets "Settings":{}, so the object itself is written even with
             // nothing in it.
             Api::SetupSettings settings;
             settings.AllowHand = true;
             ElementSetupState element;
             element.GameSetupElementId = 1;
             element.ElementId = 2;
             element.Properties = "{}";
             // The seat has no elements and still writes "Elements":[]. The camera text is JSON
             // already, but it is sent as a string and so its quotes come out escaped. Publish is
             // left at its default and doesn't appear; the next row passes true and it does.
             SeatState seat;
             seat.Position = 1;
             seat.Color = SeatColor::Blue;
             return Api::SaveSetup(900, settings, {element}, {seat}, "{\"Fov\":60}");
         },
         "POST", "/api/setups/900/save",
         R"({"Settings":{"AllowHand":true},"Elements":[{"GameSetupElementId":1,"ElementId":2,"Properties":"{}"}],"Seats":[{"Position":1,"Color":1,"Elements":[]}],"ZeroCamera":"{\"Fov\":60}"})"},
        {"SaveSetup publishing", [] { return Api::SaveSetup(900, {}, {}, {}, "", true); }, "POST", "/api/setups/900/save",
         R"({"Settings":{},"Elements":[],"Seats":[],"Publish":true})"},
        {"CreateSetupElement", [] { return Api::CreateSetupElement(900); }, "POST", "/api/setups/900/elements/create", ""},
        {"UpdateSetupPreview", [] { return Api::UpdateSetupPreview(900, {0xFF, 0xD8, 0xFF}); }, "POST",
         "/api/setups/900/preview", R"({"MimeType":"image/jpeg","Image":"/9j/"})"},
        {"GetAchievements", [] { return Api::GetAchievements(); }, "GET", "/api/users/current/achievements/steam", ""},
        {"GrantAchievements", [] { return Api::GrantAchievements({Api::UserAchievement::KsHero}); }, "POST",
         "/api/users/current/achievements/steam", R"({"UserAchievements":[1]})"},
        {"JoinSeat", [] { return Api::JoinSeat(5, 2); }, "POST", "/api/tables/5/seat/2/join", ""},
        {"RemoveSeat", [] { return Api::RemoveSeat(5, 2); }, "POST", "/api/tables/5/seat/2/remove", ""},
        {"AddSeat", [] { return Api::AddSeat(5); }, "POST", "/api/tables/5/seat/add", ""},
        {"ShuffleTableSeats", [] { return Api::ShuffleTableSeats(5); }, "POST", "/api/tables/5/seats/shuffle", ""},
        {"ShuffleTablePlayers", [] { return Api::ShuffleTablePlayers(5); }, "POST", "/api/tables/5/players/shuffle", ""},
        {"LeaveSeat", [] { return Api::LeaveSeat(5, 2, ModelMode::DemoGame); }, "POST",
         "/api/tables/5/seat/2/leave?mode=DemoGame", ""},
        {"PromoteHost", [] { return Api::PromoteHost(5, 31); }, "POST", "/api/tables/5/delegatehost/31", ""},
        {"CatalogGroup", [] { return Api::CatalogGroup(3); }, "GET", "/api/groups/3", ""},
        {"CatalogElements without a parent",
         [] { return Api::CatalogElements(Api::ElementGroupType::Featured, 0, 20, std::nullopt, {}); }, "POST",
         "/api/elements/Featured", R"({"To":20,"FilterByTypes":[]})"},
        {"CatalogElements with a parent",
         [] {
             // The parent 7 becomes one more part of the path, where the row above ends at the
             // group's name. The search text appears in the body because one is given here. The
             // expected type number is taken from the enum, so the row holds if that number
             // changes.
             return Api::CatalogElements(Api::ElementGroupType::Featured, 0, 20, 7, {GameElementType::Cards},
                                         "dragon");
         },
         "POST", "/api/elements/Featured/7",
         "{\"To\":20,\"Search\":\"dragon\",\"FilterByTypes\":[" +
             std::to_string(static_cast<int>(GameElementType::Cards)) + "]}"},
        {"SaveSeatCameraSettings", [] { return Api::SaveSeatCameraSettings(900, SeatColor::Red, "{}"); }, "POST",
         "/api/setups/900/seat/2/camera/save", R"({"Settings":"{}"})"},
        {"SavePlayerCameraSettings", [] { return Api::SavePlayerCameraSettings(5, "[]"); }, "POST",
         "/api/tables/5/players/current/cameras/save", R"({"Settings":"[]"})"},
        {"SubmitBug", [] { return Api::SubmitBug(31, ModelMode::Game, 5, "stuck", {1, 2}, "log"); }, "POST",
         "/api/support/bugs/submit",
         R"({"UserId":31,"Message":"stuck","Screenshot":"AQI=","Mode":3,"ContentId":5,"TechnicalDetails":"log"})"},
        {"SendChatNotificationUserEntered", [] { return Api::SendChatNotificationUserEntered(5, "Ann"); }, "POST",
         "/api/tables/5/notifications/userenteredgame", R"({"GameTableId":5,"User":"Ann"})"},
        {"SendChatNotificationUserLeft", [] { return Api::SendChatNotificationUserLeft(5, "Ann"); }, "POST",
         "/api/tables/5/notifications/userleftgame", R"({"GameTableId":5,"User":"Ann"})"},
        {"SendChatMessage", [] { return Api::SendChatMessage(5, SeatColor::Blue, "hi"); }, "POST",
         "/api/tables/5/messages", R"({"GameTableId":5,"Color":1,"Text":"hi"})"},
        {"LoadChatLog", [] { return Api::LoadChatLog(5); }, "GET", "/api/tables/5/messages", ""},
        {"ChangeSeatColor", [] { return Api::ChangeSeatColor(5, 2, SeatColor::Red); }, "POST",
         "/api/tables/5/seat/2/color", R"({"Color":2})"},
        {"TrackTime",
         [] {
             // The request needs at least one user: the test after this one shows that an empty
             // list gives no client at all. Minutes keep their fraction, so 1.5 is sent as it
             // stands.
             auto request = std::make_shared<Api::TrackTimeRequest>();
             request->Users.push_back({31, 1.5, "Android"});
             return Api::TrackTime(5, request);
         },
         "POST", "/api//tables/5/party/current/tracktime",
         R"({"Users":[{"UserId":31,"Minutes":1.5,"Platform":"Android"}]})"},
        {"SetTextStatus", [] { return Api::SetTextStatus(5, 2, TextStatusType::User, -1, "brb"); }, "POST",
         "/api/tables/5/textstatus",
         R"({"GameTableId":5,"SeatPosition":2,"StatusType":30,"StatusIdx":-1,"StatusText":"brb"})"},
        {"TurnbasedSetTurn", [] { return Api::TurnbasedSetTurn(5, SeatColor::Red); }, "POST",
         "/api/tables/5/party/current/turn", R"({"PlayerColor":2})"},
        {"TurnbasedSetStep 0", [] { return Api::TurnbasedSetStep(5, 0); }, "POST",
         "/api/tables/5/party/current/turnstep", "{}"},
        {"TurnbasedSetStep 2", [] { return Api::TurnbasedSetStep(5, 2); }, "POST",
         "/api/tables/5/party/current/turnstep", R"({"StepIdx":2})"},
    };
    // The calls run one after another, each waiting for its outcome, so the server's last request
    // is the one the current row made.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No reply is scripted for these addresses, and the server's plain answer has to be enough
        // for a call to complete.
        EXPECT_TRUE(Run(c.call()));
        auto request = server.LastRequest();
        EXPECT_EQ(request.Method, c.method);
        // Path and query are joined again before comparing, so a query that turns up on a call
        // that should have none fails too.
        EXPECT_EQ(request.Path + (request.Query.empty() ? "" : "?" + request.Query), c.target);
        EXPECT_EQ(request.Body, c.body);
        EXPECT_EQ(request.Header("Accept"), "application/json");
        EXPECT_EQ(request.Cookie("cv-jwt"), "jwt-1");
        // A POST without a body has to state a length of 0; HTTP servers may refuse a POST that
        // gives no length.
        if (c.method == "POST" && c.body.empty()) {
            EXPECT_EQ(request.Header("Content-Length"), "0");
        }
    }
    // Equal counts show that no call was sent twice and that none sent a second request along the
    // way.
    EXPECT_EQ(server.RequestCount(), cases.size());
}

TEST_F(ApiExtensionTest, CallsThatSendNothing) {
    // Leaving a game this way, and tracking time with no request or with no users in it, give a
    // null client. Callers have to check for null before they attach handlers or execute.
    EXPECT_EQ(ApiExtension::ExitGame(5, 31), nullptr);
    EXPECT_EQ(ApiExtension::TrackTime(5, nullptr), nullptr);
    EXPECT_EQ(ApiExtension::TrackTime(5, std::make_shared<ApiExtension::TrackTimeRequest>()), nullptr);
    // Pumps for a while, so that a request started in the background would have time to reach the
    // server and be counted.
    PumpFor(20);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// The other half of the ping row in the table above. There nothing was loaded and the body was
// "{}"; here the call takes the mode and the content id from the shared Model by itself. Game is
// written as 3.
TEST_F(ApiExtensionTest, PingSessionSendsTheModelsModeAndContent) {
    Model::Instance().SetMode(ModelMode::Game);
    Model::Instance().SetContentId(4100);
    EXPECT_TRUE(Run(ApiExtension::PingSession()));
    EXPECT_EQ(server.LastRequest().Body, R"({"Mode":3,"ContentId":4100})");
}

TEST_F(ApiExtensionTest, TableByIdOnOneDeviceAsksTheContentHost) {
    // Both conditions have to hold for the content host to be used: a mobile device, and a mode
    // played on one device. The last two rows each break one of them and go back to the API host.
    // On the content host the id is used as a setup id and the platform is part of the path
    // instead of the query.
    struct Case {
        bool mobile;
        PlayMode mode;
        std::string target;
    };
    const std::vector<Case> cases = {
        {true, PlayMode::Solo, "/content/api/games/Android/setups/7/manifest"},
        {true, PlayMode::HotSeat, "/content/api/games/Android/setups/7/manifest"},
        {true, PlayMode::Online, "/api/tables/7/party/current/manifest?Platform=Android"},
        {false, PlayMode::Solo, "/api/tables/7/party/current/manifest?Platform=Android"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The values are read when the call is made, so they are set before TableById runs in each
        // round.
        Config::Instance().SetIsMobile(c.mobile);
        Config::Instance().SetPlayMode(c.mode);
        // Cleared in each round so that the line looked for below can't be one left by an earlier
        // round.
        log->Clear();
        EXPECT_TRUE(Run(ApiExtension::TableById(7)));
        auto request = server.LastRequest();
        EXPECT_EQ(request.Path + (request.Query.empty() ? "" : "?" + request.Query), c.target);
        // The log line spells the flag as True or False and the mode by its name, so it can be
        // compared as exact text.
        EXPECT_TRUE(log->Contains(LogLevel::Debug, std::string("TABLE ID '7', IS MOBILE '") +
                                                       (c.mobile ? "True" : "False") + "', PLAY MODE '" +
                                                       EnumName(c.mode) + "'."));
    }
}

TEST_F(ApiExtensionTest, RepliesAreReadIntoTheirRecords) {
    // Replies are scripted by path and have to be in place before the calls are made. The reply's
    // key is "token" in lower case while the record's field is Token, so reading doesn't depend on
    // the case.
    server.Script("/api/auth", ScriptedReply::Ok(R"({"token":"secret-token"})"));
    // Two replies are given out in turn. The first is a 502, yet Run below still reports a
    // completed call, so the client has to ask again by itself and must not report the first
    // failure to its handlers.
    server.Script("/api/security/currentuser",
                  {ScriptedReply::WithStatus(502),
                   ScriptedReply::Ok(R"({"IsAuthenticated":true,"UserId":31,"DisplayName":"Ann","Language":"en"})")});
    server.Script("/api/tables/5/messages",
                  ScriptedReply::Ok(R"([{"Id":1,"UserDisplayName":"Ann","UserId":31,"Message":"hi","Color":2,)"
                                    R"("TimestampUtc":"2024-05-01T12:30:00Z","EntryType":10}])"));

    // Declared outside the callback so that the record, held by a shared pointer, can be checked
    // after Run has returned and the client is gone.
    std::shared_ptr<ApiExtension::LoginResponse> login;
    EXPECT_TRUE(Run(ApiExtension::Login("ann", "pw"), [&](IWebClient& c) { login = c.Result<ApiExtension::LoginResponse>(); }));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->Token, "secret-token");

    std::shared_ptr<ApiExtension::CurrentUserResponse> user;
    EXPECT_TRUE(Run(ApiExtension::CurrentUser(), [&](IWebClient& c) { user = c.Result<ApiExtension::CurrentUserResponse>(); }));
    PumpFor(20, 0.01f);
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->IsAuthenticated);
    EXPECT_EQ(user->UserId, 31);
    EXPECT_EQ(user->Language, "en");

    // This reply is a bare array, so the result type is a vector and not a record around one.
    std::shared_ptr<std::vector<ApiExtension::ChatMessage>> chat;
    EXPECT_TRUE(Run(ApiExtension::LoadChatLog(5),
                    [&](IWebClient& c) { chat = c.Result<std::vector<ApiExtension::ChatMessage>>(); }));
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->size(), 1u);
    // The reply holds plain numbers: colour 2 reads as Red and entry type 10 as Notification. The
    // time ends in Z and is compared as UTC, so the machine's time zone makes no difference.
    EXPECT_EQ((*chat)[0].Color, SeatColor::Red);
    EXPECT_EQ((*chat)[0].EntryType, ChatEntryType::Notification);
    EXPECT_EQ((*chat)[0].TimestampUtc, DateTime::FromUtc(2024, 5, 1, 12, 30));
    // The login reply went through the client while the log was recording. Its token must not
    // appear in a logged line, whatever the level.
    for (const auto& line : log->Lines()) EXPECT_EQ(line.Text.find("secret-token"), std::string::npos);
}

TEST_F(ApiExtensionTest, OnlyABugReportTheServiceTookEndsWithTheNotice) {
    // Counts the notices that reach a subscriber. The processor stays subscribed for the whole
    // test, so the count grows and each round compares with its own starting point.
    auto notices = std::make_shared<RecordingProcessor>();
    EventManager::Instance().Subscribe(notices, "Model.System.Notification");
    auto& model = Model::Instance();

    // This has to come before the content id is set below; with one set, the report would be sent
    // and the count of 0 would fail.
    SubmitBugAction(&model, "lost", "d", {}).Execute();  // no content: dropped
    PumpFor(20);
    EXPECT_EQ(server.RequestCount(), 0u);

    // The report takes the user, the content and the mode from the model when it runs; they come
    // back in the body as 31, 5 and 3.
    model.CurrentPlayer()->SetId(31);
    model.SetContentId(5);
    model.SetMode(ModelMode::Game);
    // The first report gets the success and the second gets the 500, in the same order as the
    // loop's false and true.
    server.Script("/api/support/bugs/submit", {ScriptedReply::Ok(), ScriptedReply::WithStatus(500)});
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        // Taken before the action runs, so that the success round's notice doesn't count for the
        // failure round.
        size_t before = notices->Count();
        SubmitBugAction(&model, "stuck", "tech", {7}).Execute();
        // The action returns no client to wait on, so the wait looks for one of its two visible
        // ends: a notice or the error line. Events are queued and reach the subscriber only when
        // the queue is processed, so that is done on each pass; without it the success round would
        // wait in vain.
        ASSERT_TRUE(PumpUntil([&] {
            EventManager::Instance().ProcessQueue();
            return notices->Count() > before || log->Contains(LogLevel::Error, "Failed sending bug report.");
        }));
        // Processes the queue once more before counting. In the failing round the wait ends on the
        // log line, and a notice raised by mistake could still be queued.
        EventManager::Instance().ProcessQueue();
        EXPECT_EQ(notices->Count(), before + (fails ? 0 : 1));
        if (!fails) {
            // The processor keeps events by their base type, so the cast also checks that the last
            // one is the notification event.
            auto notice = std::dynamic_pointer_cast<Model::Events::SystemNotificationEvent>(notices->Received().back());
            ASSERT_TRUE(notice);
            EXPECT_EQ(notice->Args().Code, Model::SystemNotificationCode::BugreportSent);
        }
        // The log isn't cleared between the rounds. This works because the success comes first;
        // with the order turned round, the error line would still be there in the success round.
        EXPECT_EQ(log->Contains(LogLevel::Error, "Failed sending bug report."), fails);
    }
    // The last request is the one that failed, which shows that it carried the same complete body
    // as a successful one. The single byte 07 becomes "Bw==".
    EXPECT_EQ(server.LastRequest().Body,
              R"({"UserId":31,"Message":"stuck","Screenshot":"Bw==","Mode":3,"ContentId":5,"TechnicalDetails":"tech"})");
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Bug report sent successfuly."));
}

}  // namespace
}  // namespace cv::test
