// The usage-analytics service: the hits each report makes, the timer, the anonymous client id,
// the error lines it reports and the ones it never does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BuiltInTexts.h"
#include "app/analytics/GoogleAnalytics.h"
#include "app/mvcs/Config.h"
#include "app/signals/DomainSignals.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "core/logging/DefaultLogger.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/SystemInfo.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "platform/analytics/IAnalyticsClient.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/json/JsonConverterService.h"
#include "service/web/ApiExtension.h"
#include "service/web/WebTransportReports.h"
#include "support/HttpPump.h"
#include "support/MemorySettings.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

// Any text that isn't empty will do for the recording client; an empty id keeps the service from
// sending at all.
constexpr const char* kTrackingId = "UA-00000000-0";

// The engine's log, kept quiet.
class SilentEngineLog : public IEngineLog {
public:
    void Log(std::string_view) override {}
    void Warning(std::string_view) override {}
    void Error(std::string_view) override {}
    void Exception(std::string_view) override {}
};

// Puts the real service in front of a recording client that writes each hit as a line of text.
// Take hands over the lines gathered so far and empties the list, so each call shows what happened
// since the last one. The configuration supplies the host and the names used in labels,
// `preferences` holds the stored client id, and `env` supplies a clock and random numbers that a
// test sets by hand. SetUp only builds the service; a test has to call Initialize before hits can
// go out.
class GoogleAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform's name ends up in the category of loading times, "LoadingAndroid".
        Config::Instance().SetPlatform(ClientPlatformType::Android);
        // The text has to be in place before the configuration is built from it. Its host must
        // come out again in the client's settings.
        texts.Set("config", R"({"asset_policy": "Local", "analytics_host": "collect.invalid"})");
        config = std::make_shared<mvcs::Config>(texts, JsonConverterService());
        config->SetMode(ClientMode::Game);
        // Content name and play mode return in the timing labels, "Game: Chess" and "HotSeat:
        // Setup A".
        config->SetContentName("Chess");
        config->SetPlayMode(PlayMode::HotSeat);
        analytics = std::make_shared<GoogleAnalytics>(config, &Model::Instance(), voice, preferences, client);
    }
    void TearDown() override {
        // The logger and the transport's link to the service are process-wide, so both are removed
        // before the next test.
        Log::Install(nullptr);
        WebTransportReports::SetAnalytics(nullptr);
    }
    void Initialize(bool sendExceptions = true) {
        analytics->Initialize(kTrackingId, "corvana", "1.2.0", true, sendExceptions, "");
        // Throws away whatever starting the service recorded, so that a test compares its own hits
        // alone.
        client->Take();
    }
    // The client's logger, writing to a quiet engine log, as the application installs it.
    void InstallClientLogger() {
        // Error lines reach the service through this logger, so the tests about exception hits
        // install it before they initialize the service.
        Log::Install(std::make_shared<DefaultLogger>(false, false, false, true, true, std::make_shared<SilentEngineLog>()));
    }

    test::ModelEnvironment env;
    BuiltInTexts texts;
    std::shared_ptr<mvcs::Config> config;
    std::shared_ptr<VoiceReleasedSignal> voice = std::make_shared<VoiceReleasedSignal>();
    std::shared_ptr<test::MemorySettings> preferences = std::make_shared<test::MemorySettings>();
    std::shared_ptr<test::RecordingAnalyticsClient> client = std::make_shared<test::RecordingAnalyticsClient>();
    std::shared_ptr<GoogleAnalytics> analytics;
};

TEST_F(GoogleAnalyticsTest, EventHitsOfEachReport) {
    struct Case {
        const char* Name;
        // Takes the service as an argument, so a row can call any report with its own values and
        // the table needs no service when it is built.
        std::function<void(GoogleAnalytics&)> Report;
        std::string Hit;
    };
    // In a hit, ec is the category, ea the action, el the label and ni=1 marks it as not caused by
    // user interaction. Reports without a label leave el out altogether. The quality rows cover
    // both edges of the range: 0 to 2 give Low, Medium and High, while 3 and -1 give Undefined,
    // and a true flag adds "-auto" to the action.
    const std::vector<Case> cases = {
        {"game mode", [](auto& a) { a.SendGameMode("Bidding"); }, "event ec=Game ea=Mode el=Bidding ni=1"},
        {"page view", [](auto& a) { a.SendGamePageView("Chess"); }, "event ec=Game ea=PageView el=Chess ni=1"},
        {"download", [](auto& a) { a.SendGameStartDownload("Chess"); }, "event ec=Game ea=StartDownload el=Chess ni=1"},
        {"downloaded", [](auto& a) { a.SendGameDownloaded("Chess"); }, "event ec=Game ea=Downloaded el=Chess ni=1"},
        {"play mode", [](auto& a) { a.SendPlayMode("Solo"); }, "event ec=Game ea=PlayMode el=Solo ni=1"},
        {"start", [](auto& a) { a.SendGameStart("Basic"); }, "event ec=Game ea=Start el=Basic ni=1"},
        {"continue", [](auto& a) { a.SendGameContinue("Basic"); }, "event ec=Game ea=Continue el=Basic ni=1"},
        {"restart", [](auto& a) { a.SendGameRestart("Basic"); }, "event ec=Game ea=Restart el=Basic ni=1"},
        {"activate", [](auto& a) { a.SendActivateGame("Setup 3"); }, "event ec=Game ea=Activate el=Setup 3 ni=1"},
        {"menu exit", [](auto& a) { a.SendMainMenuExitPressed(); }, "event ec=MainMenu ea=Exit ni=1"},
        {"menu finish", [](auto& a) { a.SendMainMenuFinishGamePressed(); }, "event ec=MainMenu ea=FinishGame ni=1"},
        {"menu help", [](auto& a) { a.SendmainMenuMenuHelpPressed(); }, "event ec=MainMenu ea=Help ni=1"},
        {"full help key", [](auto& a) { a.SendHotkeyFullHelpPressed(); }, "event ec=Hotkeys ea=FullHelp ni=1"},
        {"ui help tooltip", [](auto& a) { a.SendHotkeyUIHelpPressed(true); }, "event ec=Hotkeys ea=PopUpHelp el=Tooltip ni=1"},
        {"ui help key", [](auto& a) { a.SendHotkeyUIHelpPressed(false); }, "event ec=Hotkeys ea=PopUpHelp el=Hotkey ni=1"},
        {"element help", [](auto& a) { a.SendHotkeyElementHelpPressed(); },
         "event ec=Hotkeys ea=PopUpHelp el=SceneElement ni=1"},
        {"seat colour", [](auto& a) { a.SendContextMenuChangeColorPressed(); }, "event ec=SeatsContextMenu ea=ChangeColor ni=1"},
        {"seat remove", [](auto& a) { a.SendContextMenuRemovePressed(); }, "event ec=SeatsContextMenu ea=RemoveSeat ni=1"},
        {"seat add", [](auto& a) { a.SendContextMenuAddPressed(); }, "event ec=SeatsContextMenu ea=AddSeat ni=1"},
        {"shuffle seats", [](auto& a) { a.SendContextMenuShuffleSeatsPressed(); },
         "event ec=SeatsContextMenu ea=ShuffleSeats ni=1"},
        {"shuffle players", [](auto& a) { a.SendContextMenuShufflePlayersPressed(); },
         "event ec=SeatsContextMenu ea=ShufflePlayers ni=1"},
        {"interface shown", [](auto& a) { a.SendContextMenuInterfacePressed(true); },
         "event ec=GlobalContextMenu ea=ShowInterface ni=1"},
        {"interface hidden", [](auto& a) { a.SendContextMenuInterfacePressed(false); },
         "event ec=GlobalContextMenu ea=HideInterface ni=1"},
        {"menu full help", [](auto& a) { a.SendContextMenuHelp(); }, "event ec=GlobalContextMenu ea=FullHelp ni=1"},
        {"help icon", [](auto& a) { a.SendIconsHelpPressed(); }, "event ec=Icons ea=HelpIcon ni=1"},
        {"sound on", [](auto& a) { a.SendIconsSoundPressed(true); }, "event ec=Icons ea=SoundOn ni=1"},
        {"sound off", [](auto& a) { a.SendIconsSoundPressed(false); }, "event ec=Icons ea=SoundOff ni=1"},
        {"full screen", [](auto& a) { a.SendIconsFullscreenPressed(true); }, "event ec=Icons ea=Fullscreen ni=1"},
        {"window", [](auto& a) { a.SendIconsFullscreenPressed(false); }, "event ec=Icons ea=Window ni=1"},
        {"error", [](auto& a) { a.SendError("UrlLoader", "Failed loading bundle"); },
         "event ec=Errors ea=UrlLoader el=Failed loading bundle ni=1"},
        {"health", [](auto& a) { a.SendHealth("Play", "Reconnect-1-eu"); }, "event ec=Health ea=Play el=Reconnect-1-eu ni=1"},
        {"retry ok", [](auto& a) { a.SendRetrySuccess("/api/users/me"); },
         "event ec=Health ea=ApiRetry-Success el=/api/users/me ni=1"},
        {"retry failed", [](auto& a) { a.SendRetryFailure("/api/users/me"); },
         "event ec=Health ea=ApiRetry-Failure el=/api/users/me ni=1"},
        {"quality low", [](auto& a) { a.SendQualitySettings(0, false); }, "event ec=SystemInfo ea=Quality el=Low ni=1"},
        {"quality medium", [](auto& a) { a.SendQualitySettings(1, false); }, "event ec=SystemInfo ea=Quality el=Medium ni=1"},
        {"quality high auto", [](auto& a) { a.SendQualitySettings(2, true); },
         "event ec=SystemInfo ea=Quality-auto el=High ni=1"},
        {"quality other", [](auto& a) { a.SendQualitySettings(3, false); },
         "event ec=SystemInfo ea=Quality el=Undefined ni=1"},
        {"quality negative", [](auto& a) { a.SendQualitySettings(-1, true); },
         "event ec=SystemInfo ea=Quality-auto el=Undefined ni=1"},
    };
    Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Report(*analytics);
        // Compares the whole list, so a report that sends a second hit fails as well. Take also
        // leaves the list empty for the next row.
        EXPECT_EQ(std::vector<std::string>{c.Hit}, client->Take());
    }
}

TEST_F(GoogleAnalyticsTest, SystemInfoIsSixEventsOfTheDevice) {
    Screen::SetSize(1280, 720);
    // The memory size goes out twice: the label carries the coarser 992, the event value the exact
    // 1000.
    SystemInfo::SetGraphicsDevice("Test GPU", "OpenGL 3.3", 1000);
    Initialize();
    analytics->SendSystemInfo();
    // The order of the six hits is part of the check. System name and device model depend on the
    // machine, so they are read from SystemInfo here too.
    EXPECT_EQ((std::vector<std::string>{
                  "event ec=SystemInfo ea=ScreenResolution el=1280x720 ni=1",
                  "event ec=SystemInfo ea=ViewportSize el=1280x720 ni=1",
                  "event ec=SystemInfo ea=operatingSystem el=" + SystemInfo::OperatingSystem() + " ni=1",
                  "event ec=SystemInfo ea=graphicsMemorySize el=992 ev=1000 ni=1",
                  "event ec=SystemInfo ea=graphicsDeviceName el=Test GPU ni=1",
                  "event ec=SystemInfo ea=deviceModel el=" + SystemInfo::DeviceModel() + " ni=1",
              }),
              client->Take());
}

// The one timer measures from the latest start of any place; "App" and "Scene" are loading
// times of the platform, "Party" the party's time in the play mode, "Client" sends nothing.
// Milliseconds are rounded halves to even; a span that rounds to nothing is dropped.
TEST_F(GoogleAnalyticsTest, TimingsOfTheOneTimer) {
    struct Case {
        const char* Place;
        // A tick is 100 ns, so 10,000 ticks make a millisecond.
        int64_t Ticks;
        const char* Detail;
        std::vector<std::string> Hits;
    };
    // 125,000 ticks are 12.5 ms and give 12, while 135,000 are 13.5 ms and give 14: both halves go
    // to the even neighbour. 4,000 ticks are 0.4 ms, which rounds to 0 and sends nothing. The
    // detail appears in the label for "Party", after the play mode.
    const std::vector<Case> cases = {
        {"App", 125'000, "", {"timing utc=LoadingAndroid utv=App utt=12"}},
        {"App", 135'000, "", {"timing utc=LoadingAndroid utv=App utt=14"}},
        {"Scene", 20'000'000, "", {"timing utc=LoadingAndroid utv=Scene utt=2000 utl=Game: Chess"}},
        {"Party", 10'000'000, "Setup A", {"timing utc=Game utv=PartyTime utt=1000 utl=HotSeat: Setup A"}},
        {"Client", 10'000'000, "", {}},
        {"Elsewhere", 10'000'000, "", {}},
        {"App", 4'000, "", {}},
        {"App", 0, "", {}},
    };
    Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Place) + " " + std::to_string(c.Ticks));
        // Each row starts under "App" whatever place it stops under, because the place given at
        // the stop decides the hit. Starting again also discards the span of the row before.
        analytics->GetTimer(true, "App", "");
        // Moves the clock by exact ticks; Advance counts whole milliseconds and could not produce
        // 12.5.
        env.ClockSource->SetUtcNowTicks(env.ClockSource->UtcNowTicks() + c.Ticks);
        analytics->GetTimer(false, c.Place, c.Detail);
        // The measured span is kept unrounded, even in the rows that send no hit.
        EXPECT_EQ(c.Ticks, analytics->Timer().count());
        EXPECT_EQ(c.Hits, client->Take());
    }
    // From the "Party" row: 10,000,000 ticks are one second, written as a time span. The next
    // check finds the rounded 12 of the first row.
    EXPECT_TRUE(env.Logger->ContainsLocal(LogLevel::Debug, ">>> SendSessionTime: 00:00:01, Detail: 'HotSeat: Setup A'."));
    EXPECT_TRUE(env.Logger->ContainsLocal(LogLevel::Debug, ">>> SendTiming: 12"));

    // The scene's label names the content's description too.
    config->SetContentDescription("Classic set");
    analytics->GetTimer(true, "Scene", "");
    env.ClockSource->Advance(5);
    analytics->GetTimer(false, "Scene", "");
    EXPECT_EQ(std::vector<std::string>{"timing utc=LoadingAndroid utv=Scene utt=5 utl=Game: Chess - Classic set"},
              client->Take());
}

// Nothing goes out before Initialize, nor ever without a tracking id; Initialize counts once.
TEST_F(GoogleAnalyticsTest, NothingIsSentBeforeInitializeOrWithoutATrackingId) {
    analytics->SendSystemInfo();
    analytics->SendHealth("Play", "x");
    EXPECT_TRUE(client->Take().empty());

    // Shares the client with the fixture's service, so the client's counter shows whether either
    // of them started it.
    auto untracked = std::make_shared<GoogleAnalytics>(config, &Model::Instance(), voice, preferences, client);
    untracked->Initialize("", "corvana", "1.2.0", true, true, "");
    // The first call, with its empty id, already counts as the initialization, so the valid id
    // given here is ignored: the client is never started, although IsInitialized is true.
    untracked->Initialize(kTrackingId, "corvana", "1.2.0", true, true, "");
    EXPECT_TRUE(untracked->IsInitialized());
    EXPECT_EQ(0, client->Initializations);
    untracked->SendSystemInfo();
    untracked->SendHealth("Play", "x");
    EXPECT_TRUE(client->Take().empty());
    // A service without a tracking id doesn't become the shared instance. The place stays empty
    // until the fixture's service starts with a real id below.
    EXPECT_FALSE(GoogleAnalytics::Instance());

    // A client without its deployment's settings is disabled and sends nothing either.
    analytics->Initialize(kTrackingId, "corvana", "1.2.0", true, true, "player-5");
    EXPECT_EQ(1, client->Initializations);
    EXPECT_EQ(kTrackingId, client->Settings.TrackingId);
    // The host comes from the JSON text in SetUp, while the tracking and user ids are arguments of
    // Initialize.
    EXPECT_EQ("collect.invalid", client->Settings.Host);
    EXPECT_EQ("player-5", client->Settings.UserId);
    EXPECT_TRUE(client->Settings.UseHttps);
    EXPECT_EQ(analytics, GoogleAnalytics::Instance());
    // Switched off after a successful start, so a hit can be stopped later than Initialize too.
    client->Disabled = true;
    analytics->SendHealth("Play", "x");
    EXPECT_TRUE(client->Take().empty());
}

// A stored id longer than seven characters is kept; otherwise a new one of 24 hexadecimal
// digits is made and stored: seconds since 1970, a random number, the device's hash.
TEST_F(GoogleAnalyticsTest, TheAnonymousClientIdIsKeptOrMadeNew) {
    struct Case {
        std::string Stored;
        bool Kept;
    };
    // The limit lies between the first two rows: eight characters are kept, seven are replaced. An
    // empty entry counts as too short.
    const std::vector<Case> cases = {{"12345678", true}, {"1234567", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        // Must be stored before Initialize, which reads it to decide between keeping and making an
        // id.
        preferences->Values[GoogleAnalytics::ClientIdKey] = c.Stored;
        // The kept row needs no random number. As each row pushes the same value, one left in the
        // queue can't change the result of the next.
        env.Random->Push(0xabcdef);
        // A new service for each row, because a second Initialize on the same one would do
        // nothing.
        auto service = std::make_shared<GoogleAnalytics>(config, &Model::Instance(), voice, preferences, client);
        service->Initialize(kTrackingId, "corvana", "1.2.0", true, false, "");
        const std::string id = client->Settings.ClientId;
        // The id sent to the client and the stored one must agree, or the next start would appear
        // as a different user.
        EXPECT_EQ(id, preferences->Values[GoogleAnalytics::ClientIdKey]);
        if (c.Kept) {
            EXPECT_EQ(c.Stored, id);
            continue;
        }
        ASSERT_EQ(24u, id.size());
        // The manual clock stands at 1 700 000 000 s after 1970.
        EXPECT_EQ("6553F100", id.substr(0, 8));
        // The random number is padded with zeros to eight digits and written in lower case, unlike
        // the parts on either side of it.
        EXPECT_EQ("00abcdef", id.substr(8, 8));
        // The last eight digits depend on the device, so just their alphabet is checked:
        // upper-case hexadecimal.
        EXPECT_EQ(std::string::npos, id.substr(16).find_first_not_of("0123456789ABCDEF"));
    }
}

TEST_F(GoogleAnalyticsTest, TheVoiceIsReportedOncePerTitleInARow) {
    // The model keeps this same object, so changing its title in the loop is enough for the
    // service to see the new one at the next signal.
    auto info = std::make_shared<Model::ModelInfo>();
    Model::Instance().SetInfo(info);
    Initialize();
    std::vector<std::string> hits;
    // The title is compared with the last one reported, not with all earlier ones. Five signals
    // therefore give three hits: Chess, Go, and Chess again after Go.
    for (const char* title : {"Chess", "Chess", "Go", "Chess", "Chess"}) {
        info->Title = title;
        voice->Dispatch();
        for (const auto& hit : client->Take()) hits.push_back(hit);
    }
    EXPECT_EQ((std::vector<std::string>{"event ec=Game ea=Voice el=Chess ni=1", "event ec=Game ea=Voice el=Go ni=1",
                                        "event ec=Game ea=Voice el=Chess ni=1"}),
              hits);
    // The model is shared between tests, so the info made here is taken out again.
    Model::Instance().SetInfo(nullptr);
}

// The engine's error lines become exception hits, a repeated line (same text and stack) once;
// lines for the local log only (the diagnostic ones, this service's timing lines) never do.
TEST_F(GoogleAnalyticsTest, ErrorLinesBecomeExceptionHitsOnceAndDiagnosticLinesNever) {
    InstallClientLogger();
    Initialize();
    // Wrapped in a lambda so that all calls log from the same place. The text alone doesn't make a
    // repeat; the stack is compared too.
    const auto errorLine = [] { Log::Error("Table failed"); };
    errorLine();
    errorLine();
    Log::Warn("only a warning");
    // Written at error level, but for the local log only, so it adds nothing to the three hits
    // expected below.
    Log::LocalError(">>>>>>>>>>>>>>> SELECTED ELEMENTS COUNT: 3");
    Log::Error("Another failure");
    // The same line as at first, but another error came in between, so it is reported again. Four
    // error lines for the service thus make three hits.
    errorLine();
    auto hits = client->Take();
    ASSERT_EQ(3u, hits.size());
    // A result of 0 means the hit starts with this text. Just the start is compared, because the
    // stack that follows differs from build to build.
    EXPECT_EQ(0u, hits[0].find("exception exd=(Error)Table failed:\n"));
    EXPECT_NE(std::string::npos, hits[0].find(" exf=0"));
    EXPECT_EQ(0u, hits[1].find("exception exd=(Error)Another failure:\n"));
    EXPECT_EQ(0u, hits[2].find("exception exd=(Error)Table failed:\n"));

    // An exception is reported as fatal, after its error line.
    Log::Error("Load failed", std::runtime_error("disk"));
    hits = client->Take();
    ASSERT_EQ(2u, hits.size());
    EXPECT_EQ(0u, hits[1].find("exception exd=(Exception)std::runtime_error: disk:\n"));
    EXPECT_NE(std::string::npos, hits[1].find(" exf=1"));

    // A timing writes its diagnostic line, and sends the timing hit alone.
    analytics->GetTimer(true, "App", "");
    env.ClockSource->Advance(40);
    analytics->GetTimer(false, "App", "");
    EXPECT_EQ(std::vector<std::string>{"timing utc=LoadingAndroid utv=App utt=40"}, client->Take());
}

TEST_F(GoogleAnalyticsTest, WithoutExceptionReportsErrorLinesStayLocal) {
    InstallClientLogger();
    // The logger is installed as in the test above, so the silence comes from the flag given here
    // and not from a missing logger.
    Initialize(false);
    Log::Error("Table failed");
    EXPECT_TRUE(client->Take().empty());
}

// The web transport reports its retries only once the service is there.
TEST_F(GoogleAnalyticsTest, TheWebTransportsRetryReportsArriveOnceInitialized) {
    // The transport calls a static function and may do so before there is a service; the report is
    // then dropped, not kept for later.
    WebTransportReports::SendRetryFailure("/api/users/me");
    EXPECT_TRUE(client->Take().empty());
    Initialize();
    WebTransportReports::SendRetryFailure("/api/users/me");
    WebTransportReports::SendRetrySuccess("/api/users/me");
    EXPECT_EQ((std::vector<std::string>{"event ec=Health ea=ApiRetry-Failure el=/api/users/me ni=1",
                                        "event ec=Health ea=ApiRetry-Success el=/api/users/me ni=1"}),
              client->Take());
    // The fixture holds the owning pointer, so this ends the service. The transport must not keep
    // it alive, and a report made afterwards has to go nowhere without failing.
    analytics.reset();
    WebTransportReports::SendRetryFailure("/api/users/me");
    EXPECT_TRUE(client->Take().empty());
}

// A failed log-in writes its failure at error level, which becomes an exception hit: neither
// the password of the request body nor the session token may be in it.
TEST_F(GoogleAnalyticsTest, AFailedRequestsErrorHitCarriesNoPasswordOrSessionToken) {
    test::TestHttpServer server;
    // Answers each request with a server error, so the log-in is certain to fail.
    server.SetDefault(test::ScriptedReply::WithStatus(500));
    Config::Instance().SetApiUrl(server.Url("/api/"));
    Config::Instance().SetRequestTimeout(5);
    // Gives the web client a token that could slip into an error line; with none set, the search
    // for it below would prove nothing.
    HttpWebClientFactory::SessionToken = "session-tok-4711";
    HttpWebClientFactory::Install();
    // Has to be in place before the request runs, or its error line would not reach the service.
    InstallClientLogger();
    Initialize();

    auto login = ApiExtension::Login("ann", "pw-secret-93");
    bool failed = false;
    login->AddOnError([&](IWebClient&) { failed = true; });
    login->Execute();
    // Waits for the callback and also until no request is pending, so that nothing still uses the
    // local server or the captured `failed` when the test ends.
    ASSERT_TRUE(test::PumpUntil([&] { return failed && HttpClient::Instance().PendingCount() == 0; }));
    // Makes sure the password really went out in the body. Otherwise its absence from the hits
    // would say nothing.
    ASSERT_NE(std::string::npos, server.LastRequest().Body.find("pw-secret-93")) << "the body carried it";
    const auto hits = client->Take();
    // Without at least one hit the loop below would check nothing and still pass.
    ASSERT_FALSE(hits.empty());
    for (const auto& hit : hits) {
        EXPECT_EQ(std::string::npos, hit.find("pw-secret-93")) << hit;
        EXPECT_EQ(std::string::npos, hit.find("session-tok-4711")) << hit;
    }
    // The token is static and would otherwise go along with the requests of later tests.
    HttpWebClientFactory::SessionToken.clear();
}

}  // namespace
}  // namespace cv
