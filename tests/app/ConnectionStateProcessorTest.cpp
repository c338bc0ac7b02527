// The connection processor on the notifications of the table's room connection: counters,
// region labels and health reports, the bad-connection and services-unavailable signals, and
// the alerts of a failed and of a successful reconnection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AlertDialogData.h"
#include "app/BuiltInTexts.h"
#include "app/IAlertDialog.h"
#include "app/IMobileAppManager.h"
#include "app/events/ConnectionStateEventProcessor.h"
#include "app/mvcs/Config.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/IAnalytics.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/events/ModelEvents.h"
#include "platform/compose/Injector.h"
#include "service/connection/GameConnectionFactory.h"
#include "service/connection/PingCloudRegions.h"
#include "service/json/JsonConverterService.h"
#include "support/MemorySettings.h"
#include "support/RecordingWindows.h"

namespace cv {
namespace {

using Notification = Model::ConnectionNotification;

// Joins action and label with a space, so a step can expect one string such as "Play
// Reconnect-1-eu". Error reports are dropped.
class HealthReports : public IAnalytics {
public:
    void SendError(const std::string&, const std::string&) override {}
    void SendHealth(const std::string& action, const std::string& label) override { Labels.push_back(action + " " + label); }
    std::vector<std::string> Labels;
};

// Counts only the way to the game page, which is the visible effect of the alert's negative
// answer.
class RecordingShell : public IMobileAppManager {
public:
    void Init() override {}
    void ShowMainMenu() override {}
    void ShowGamePage() override { ++GamePages; }
    void ShowRules() override {}
    void NotifyCameraLocked() override {}
    int GamePages = 0;
};

// An open alert on an alert window.
class OpenAlert : public Component, public IAlertDialog {
public:
    AlertDialogs AlertKind() const override { return Kind; }
    // Just notes the call and leaves the window in place, so a test can clear the flag and check
    // the same alert again.
    void Close() override { Closed = true; }
    AlertDialogs Kind = AlertDialogs::Undefined;
    bool Closed = false;
};

// A reconnection shows itself as a request for a new connection. The factory counts these and
// hands out a recording connection, so no room server is needed.
class CountingFactory : public GameConnectionFactory {
public:
    std::shared_ptr<GameConnection> Create(Model*) override {
        ++Created;
        return std::make_shared<test::RecordingConnection>();
    }
    int Created = 0;
};

class ConnectionStateProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().ResetForTests();
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetLog(env.Logger);
        // The configuration reads this text when it is constructed on the next line, so it has to
        // be set first.
        texts.Set("config", R"({"asset_policy": "Local"})");
        config = std::make_shared<mvcs::Config>(texts, JsonConverterService());
        // The empty deleter lets the container hold a shared pointer to the singleton without ever
        // destroying it.
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        injector.BindValue<IConfig>(config);
        injector.BindValue<ILocalSettingsProvider>(preferences);
        injector.BindValue<IWindowsManager>(windows);
        injector.BindValue<IAnalytics>(analytics);
        injector.BindValue<IMobileAppManager>(shell);
        // The listeners hang on the signals of this injector, the one the processor is built from,
        // so its dispatches arrive here.
        SignalOf<ShowServicesUnavailableSignal>(injector)->AddListener([this] { ++servicesUnavailable; });
        SignalOf<ShowBadConnectionSignal>(injector)->AddListener([this] { ++badConnection; });
        SignalOf<CloseBadConnectionSignal>(injector)->AddListener([this] { ++badConnectionClosed; });
        SignalOf<ShowAlertDialogSignal>(injector)->AddListener(
            [this](const std::shared_ptr<AlertDialogData>& data) { alerts.push_back(data); });
        // Comes last, once the bindings it may ask for are in place.
        processor = Injector::Construct<ConnectionStateEventProcessor>(injector);
    }
    void TearDown() override { Config::Instance().ResetForTests(); }

    // Calls the processor without a live connection, so a test decides which notifications come
    // and in which order.
    void Notify(Notification notification) {
        processor->Process(std::make_shared<Model::Events::ConnectionStateNotificationEvent>(notification));
    }
    // Opens a window of the alert kind in the recording manager and attaches the alert to it,
    // which is how the processor can find it among the open windows.
    std::shared_ptr<OpenAlert> OpenAlertWindow(AlertDialogs kind) {
        auto window = windows->Show(GUIElements::MobileAlertDialog, ShowMethod::ModalNoVisualization,
                                    RenderCamera::PixelPerfect, true);
        auto alert = window->AddComponent<OpenAlert>();
        alert->Kind = kind;
        return alert;
    }

    // Members are destroyed in reverse order, so the environment declared here outlives the
    // injector and the processor.
    test::ModelEnvironment env;
    BuiltInTexts texts;
    std::shared_ptr<mvcs::Config> config;
    std::shared_ptr<test::MemorySettings> preferences = std::make_shared<test::MemorySettings>();
    std::shared_ptr<test::RecordingWindows> windows = std::make_shared<test::RecordingWindows>();
    std::shared_ptr<HealthReports> analytics = std::make_shared<HealthReports>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    Injector injector;
    std::shared_ptr<ConnectionStateEventProcessor> processor;
    int servicesUnavailable = 0;
    int badConnection = 0;
    int badConnectionClosed = 0;
    std::vector<std::shared_ptr<AlertDialogData>> alerts;
};

// One run of a table's connection, step by step. The counter counts the disconnections of the
// whole run; each report reuses the region of the last disconnection (none before the first).
TEST_F(ConnectionStateProcessorTest, CountersRegionsAndHealthReportsFollowTheRun) {
    struct Step {
        Notification Notified;
        std::string SavedRegion;
        std::string Health;  // empty: no report
        std::string Warning;
        // This and the next field are running totals since the start of the test, not the number
        // of signals sent by the step.
        int ServicesUnavailable;
        int BadConnection;
    };
    const std::string eu = "app-eu.rooms.corvana.net:5055";
    Config::Instance().SetPhotonAddress(eu);
    // A label is made of the event, the disconnection count and the region. The saved region is
    // appended only if it differs from the configured one: eu with a saved jp gives
    // "Disconnect-2-eu-jp", eu with a saved eu gives "Disconnect-3-eu". The steps depend on each
    // other, so their order matters.
    const std::vector<Step> steps = {
        {Notification::Reconnected, "", "Play Reconnect-0-", "Photon: Reconnect-0-", 0, 0},
        {Notification::Disconnected, "", "", "Photon: Disconnect-1-eu", 1, 1},
        {Notification::Reconnected, "", "Play Reconnect-1-eu", "Photon: Reconnect-1-eu", 1, 1},
        {Notification::Connected, "", "", "", 1, 1},
        // After the first connection a disconnection no longer means the services are down.
        {Notification::Disconnected, "app-jp.rooms.corvana.net", "", "Photon: Disconnect-2-eu-jp", 1, 2},
        {Notification::ReconnectedLite, "app-jp.rooms.corvana.net", "Play Lite-Reconnect-2-eu-jp",
         "Photon: Lite-Reconnect-2-eu-jp", 1, 2},
        {Notification::Disconnected, eu, "", "Photon: Disconnect-3-eu", 1, 3},
        {Notification::ReconnectFailed, eu, "Play Failed-Reconnect-3-eu", "Photon: Failed-Reconnect-3-eu", 1, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(EnumName(step.Notified)) + " -> " + step.Warning);
        // Set before the notification, since a disconnection takes the saved region into its
        // label. An empty value adds nothing.
        preferences->Values[PingCloudRegions::PlayerPrefsKey] = step.SavedRegion;
        // Cleared for each step, so the comparisons below see only what this one notification
        // caused.
        analytics->Labels.clear();
        env.Logger->Clear();
        Notify(step.Notified);
        // Compares whole lists, so an unexpected extra report fails just as a missing one does.
        EXPECT_EQ(step.Health.empty() ? std::vector<std::string>{} : std::vector<std::string>{step.Health},
                  analytics->Labels);
        EXPECT_EQ(step.Warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{step.Warning},
                  env.Logger->Texts(LogLevel::Warn));
        EXPECT_EQ(step.ServicesUnavailable, servicesUnavailable);
        EXPECT_EQ(step.BadConnection, badConnection);
    }
    // The Connected step ended the state of waiting for a first connection, which is why later
    // disconnections leave the services total at 1.
    EXPECT_FALSE(config->FirstConnect());
    // Only the three Disconnected steps count; reconnections and the failed attempt leave the
    // number alone.
    EXPECT_EQ(3, ConnectionStateEventProcessor::ReconnectionCounter());
}

TEST_F(ConnectionStateProcessorTest, AnUnknownOrEmptyServerAddressIsRegionEu) {
    struct Case {
        std::string Configured;
        std::string Saved;
        std::string Region;
    };
    // An address that names no known region falls back to eu, while a saved address adds its own
    // region if that differs. An empty configured address with a saved kr thus gives "eu-kr", and
    // us with a saved us gives "us" once.
    const std::vector<Case> cases = {
        {"", "", "eu"},
        {"rooms.example.org", "", "eu"},
        {"app-zz.rooms.corvana.net", "", "eu"},
        {"", "app-kr.rooms.corvana.net", "eu-kr"},
        {"app-us.rooms.corvana.net", "app-us.rooms.corvana.net", "us"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Configured + " / " + c.Saved);
        // Each case starts from a reset Config, so the logger and the address are set again before
        // the notification.
        Config::Instance().ResetForTests();
        Config::Instance().SetLog(env.Logger);
        Config::Instance().SetPhotonAddress(c.Configured);
        preferences->Values[PingCloudRegions::PlayerPrefsKey] = c.Saved;
        env.Logger->Clear();
        Notify(Notification::Disconnected);
        const auto warnings = env.Logger->Texts(LogLevel::Warn);
        ASSERT_EQ(1u, warnings.size());
        // The count is read back from the processor, so the expected text does not depend on how
        // many disconnections came before.
        const std::string counted = "Photon: Disconnect-" + std::to_string(ConnectionStateEventProcessor::ReconnectionCounter());
        EXPECT_EQ(counted + "-" + c.Region, warnings[0]);
    }
}

TEST_F(ConnectionStateProcessorTest, AReconnectionClosesTheReconnectingAlertsButNotAFailedOne) {
    // Three alerts are open at once, so the test also shows that closing is selective and goes by
    // kind.
    auto reconnecting = OpenAlertWindow(AlertDialogs::ClientReconnecting);
    auto failed = OpenAlertWindow(AlertDialogs::ClientReconnectFailed);
    auto other = OpenAlertWindow(AlertDialogs::LeaveGame);
    for (auto notification : {Notification::Reconnected, Notification::ReconnectedLite}) {
        // The flag stays set after the first round and would hide a missing close in the second.
        reconnecting->Closed = false;
        // The counter runs on through both rounds, so each round checks for a rise of exactly one.
        const int closedBefore = badConnectionClosed;
        Notify(notification);
        EXPECT_TRUE(reconnecting->Closed);
        EXPECT_FALSE(failed->Closed);
        EXPECT_FALSE(other->Closed);
        EXPECT_EQ(closedBefore + 1, badConnectionClosed);
    }
}

// The failed-reconnection alert is exclusive; its answers try again or go to the game page.
TEST_F(ConnectionStateProcessorTest, TheFailedReconnectionAlertReconnectsOrLeavesForTheGamePage) {
    auto factory = std::make_shared<CountingFactory>();
    Config::Instance().SetConnectionFactory(factory);
    auto connection = std::make_shared<test::RecordingConnection>();
    // The model's current connection is already disconnected, the situation in which the positive
    // answer has to ask the factory for a new one.
    connection->SetState(ConnectionState::Disconnected);
    Model::Instance().SetConnection(connection);

    Notify(Notification::ReconnectFailed);
    ASSERT_EQ(1u, alerts.size());
    const auto& alert = *alerts[0];
    EXPECT_EQ(AlertDialogs::ClientReconnectFailed, alert.Target);
    EXPECT_TRUE(alert.IsExclusive);
    EXPECT_FALSE(alert.Context.has_value());
    // Both signals are dispatched through these pointers below, so a missing one ends the test
    // here.
    ASSERT_TRUE(alert.PositiveSignal && alert.NegativeSignal);

    // Trying again must create one connection and leave the shell alone.
    alert.PositiveSignal->Dispatch();
    EXPECT_EQ(1, factory->Created);
    EXPECT_EQ(0, shell->GamePages);
    EXPECT_TRUE(env.Logger->ContainsLocal(LogLevel::Debug, ">>> LOST CONNECTION DIALOG: RECONNECT"));

    // Sent on the same alert: the page count rises to 1 while the number of created connections
    // stays where the first answer left it.
    alert.NegativeSignal->Dispatch();
    EXPECT_EQ(1, shell->GamePages);
    EXPECT_EQ(1, factory->Created);
    EXPECT_TRUE(env.Logger->ContainsLocal(LogLevel::Debug, ">>> LOST CONNECTION DIALOG: EXIT TO GAME PAGE"));
    // The model is a singleton, so the connection is removed before the next test uses it.
    Model::Instance().SetConnection(nullptr);
}

}  // namespace
}  // namespace cv
