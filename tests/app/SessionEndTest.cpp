// The two answers that end a table session: a lost session (401) signs the player out to the
// log-in dialog once, however many answers came, unless a demo player of a demo game only
// reconnects; a reached session limit (550) blocks the table under the shell's online tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BuiltInTexts.h"
#include "app/IMenuController.h"
#include "app/host/IHostApplication.h"
#include "app/mvcs/Config.h"
#include "app/session/SessionLimitsAchievedCommand.h"
#include "app/session/SessionLostCommand.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/WindowSignals.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/Player.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "service/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/RecordingWindows.h"

namespace cv::test {
namespace {

class RecordingHost : public IHostApplication {
public:
    void Call(const std::string& function) override { Calls.push_back(function); }
    std::vector<std::string> Calls;
};

class RecordingMenu : public IMenuController {
public:
    void ShowOnlineGamesExternal(std::function<void()> onHide) override { OnHide.push_back(std::move(onHide)); }
    void ShowPreloader() override {}
    std::vector<std::function<void()>> OnHide;
};

class SessionEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        BuiltInTexts texts;
        texts.Set("config", R"({"asset_policy": "Local"})");
        config = std::make_shared<mvcs::Config>(texts, JsonConverterService());
        injector.BindValue<IConfig>(config);
        injector.BindSingleton<SessionService>();
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IWindowsManager>(windows);
        injector.BindValue<IHostApplication>(host);
        injector.BindValue<IMenuController>(menu);
        injector.BindSingleton<GuiCloseSignal>();
        binder.Bind<ClientSessionLostSignal>().To<SessionLostCommand>();
        binder.Bind<ClientSessionLimitsAchievedSignal>().To<SessionLimitsAchievedCommand>();
        injector.Get<GuiCloseSignal>()->AddListener([this](const auto& window) { windows->Close(window); });
    }
    void TearDown() override { model.Clear(); }

    void LoseSession() { injector.Get<ClientSessionLostSignal>()->Dispatch(); }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    std::shared_ptr<mvcs::Config> config;
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<RecordingMenu> menu = std::make_shared<RecordingMenu>();
    Model& model = Model::Instance();
    Injector injector;
    CommandBinder binder{injector};
};

TEST_F(SessionEndTest, ALostSessionReconnectsADemoPlayerOfADemoGameAndSignsOutEveryoneElse) {
    struct Case {
        ClientMode Mode;
        std::string Name;
        bool SignedOut;
    };
    const Case cases[] = {
        {ClientMode::DemoGame, "Player 3", false}, {ClientMode::DemoGame, "Demo", false},
        {ClientMode::DemoGame, "", false},         {ClientMode::DemoGame, "Alice", true},
        {ClientMode::DemoGame, "Player Two", true}, {ClientMode::Game, "Player 3", true},
        {ClientMode::Game, "Alice", true},
    };
    for (const auto& c : cases) {
        config->SetMode(c.Mode);
        model.SetContentId(12);
        model.CurrentPlayer()->SetDisplayName(c.Name);
        host->Calls.clear();
        windows->Shown.clear();
        LoseSession();
        const std::string label = EnumName(c.Mode) + " '" + c.Name + "'";
        EXPECT_EQ(host->Calls.size(), c.SignedOut ? 1u : 0u) << label;
        EXPECT_EQ(!model.ContentId(), c.SignedOut) << label;  // unloaded
        ASSERT_EQ(windows->Shown.size(), c.SignedOut ? 1u : 0u) << label;
        if (c.SignedOut) {
            EXPECT_EQ(host->Calls[0], "AuthenticateUser");
            EXPECT_EQ(windows->Shown[0].Gui, GUIElements::LoginDialog);
            EXPECT_EQ(windows->Shown[0].Method, ShowMethod::ModalNoVisualization);
            EXPECT_EQ(windows->Shown[0].Camera, RenderCamera::PixelPerfect);
            injector.Get<SessionService>()->OnLoginSuccess->Dispatch();  // the next case starts afresh
        } else {
            EXPECT_TRUE(log->Contains(LogLevel::Info, "DemoGame RECONNECT")) << label;
        }
        EXPECT_EQ(binder.RunningSequences(), 0u) << label;
    }
}

TEST_F(SessionEndTest, SeveralLostSessionsGiveOneSignOutUntilALogInSucceeds) {
    config->SetMode(ClientMode::Game);
    model.CurrentPlayer()->SetDisplayName("Alice");
    for (int i = 0; i < 3; ++i) LoseSession();
    EXPECT_EQ(host->Calls.size(), 1u);
    EXPECT_EQ(windows->Shown.size(), 1u);
    EXPECT_TRUE(SessionLostCommand::Waiting());

    // A failed log-in keeps the dialog and the wait.
    auto service = injector.Get<SessionService>();
    service->OnLoginFail->Dispatch(std::make_shared<std::runtime_error>("refused"));
    LoseSession();
    EXPECT_EQ(host->Calls.size(), 1u);
    EXPECT_TRUE(SessionLostCommand::Waiting());

    service->OnLoginSuccess->Dispatch();
    EXPECT_FALSE(SessionLostCommand::Waiting());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Login success, starting client"));
    EXPECT_EQ(binder.RunningSequences(), 0u);
    LoseSession();
    EXPECT_EQ(host->Calls.size(), 2u);
    EXPECT_EQ(windows->Shown.size(), 2u);
}

TEST_F(SessionEndTest, AReachedSessionLimitBlocksTheTableUntilTheOnlineTablesAreClosed) {
    injector.Get<ClientSessionLimitsAchievedSignal>()->Dispatch();
    ASSERT_EQ(windows->Shown.size(), 1u);
    EXPECT_EQ(windows->Shown[0].Gui, GUIElements::ModalSprite);
    EXPECT_EQ(windows->Shown[0].Method, ShowMethod::ModalNoVisualization);
    EXPECT_EQ(windows->Shown[0].Camera, RenderCamera::Relative);
    ASSERT_EQ(menu->OnHide.size(), 1u);
    EXPECT_EQ(binder.RunningSequences(), 0u);  // not retained

    // A second answer blocks again; closing the popup lifts every block.
    injector.Get<ClientSessionLimitsAchievedSignal>()->Dispatch();
    EXPECT_EQ(windows->GetOpened(GUIElements::ModalSprite).size(), 2u);
    menu->OnHide[0]();
    EXPECT_TRUE(windows->GetOpened(GUIElements::ModalSprite).empty());
}

}  // namespace
}  // namespace cv::test
