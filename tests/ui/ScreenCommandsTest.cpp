// The screen commands on the headless overlay: the phone's game screen with its hand panel
// and overlay (in the demo mode only with a seat, once each however often it runs; the panel
// of a setup without hands switched off 100 ms later; an open chat panel switched off), the
// setup screen's panels hidden and revealed by the interface setting, and the main menu
// opened once, without the bug-report panel in the demo mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/DummyTimer.h"
#include "core/settings/Settings.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "support/MemorySettings.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/MiscGamePanelView.h"
#include "ui/framework/BasePanelView.h"
#include "ui/hand/IHandPanelView.h"
#include "ui/hud/ChatPanelView.h"
#include "ui/menu/ScreenTemplates.h"
#include "ui/menu/SetupScreenView.h"
#include "ui/menu/ShowGameScreenCommand.h"
#include "ui/menu/ShowSetupScreenCommand.h"

namespace cv::test {
namespace {

// The hand panel as the game screen sees it: what it was asked to show.
class FakeHandPanel final : public ViewBehaviour, public IHandPanelView {
public:
    void SetVisible(bool isVisible) override { Visible = isVisible; }
    void SetFilter(const std::vector<GameElementType>& allowedTypes) override { Filter = allowedTypes; }
    bool Visible = false;
    std::vector<GameElementType> Filter;
};

class ScreenCommandsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        ScreenTemplates::Register();
        ScreenTemplates::AddTo(*storage);
        // Stand-ins for the windows of the hand panel, the phone's screen, the players panel,
        // the chat, the main menu and the bug report.
        StandIn<FakeHandPanel>(GUIElements::MobileHandPanel);
        StandIn<PlainWindowView>(GUIElements::MobileHandOverlay);
        StandIn<PlainWindowView>(GUIElements::MobileGameScreen);
        StandIn<BasePanelView>(GUIElements::PlayersPanel);
        StandIn<ChatPanelView>(GUIElements::ChatPanel);
        StandIn<PlainWindowView>(GUIElements::GameMainMenuPanel);
        StandIn<PlainWindowView>(GUIElements::FoundBugPanel);
        injector.BindValue<IWindowsManager>(manager);
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        settings->SettingsProvider = std::make_shared<MemorySettings>();
        injector.BindValue(settings);
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.Setup()->AllowHand = true;
        model.UpdateCurrentPlayerId(7);
    }
    void TearDown() override {
        OverlayFixture::TearDown();
        model.Clear();
    }
    template <class V>
    void StandIn(GUIElements gui) {
        const std::string name = EnumName(gui);
        storage->Add(name, std::make_shared<WindowTemplate>(name, [name](GameObject* parent) {
                         auto root = GameObject::Create(name, parent);
                         root->SetActive(false);
                         root->AddComponent<ClipPanel>();
                         root->AddComponent<Widget>()->SetSize(400, 300);
                         root->AddComponent<V>()->SetEnabled(false);
                         return root;
                     }),
                     true);
    }
    size_t Open(GUIElements gui) const { return manager->GetOpened(gui).size(); }
    std::shared_ptr<GameObject> Only(GUIElements gui) const {
        auto open = manager->GetOpened(gui);
        EXPECT_EQ(1u, open.size()) << EnumName(gui);
        return open.empty() ? nullptr : open.front();
    }
    void GameScreen() { ShowGameScreenCommand(injector).Execute(); }

    Model& model = Model::Instance();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
};

// In the demo mode the hand comes with a seat: the first run opens the game screen alone, the
// run after the seat adds the hand panel and overlay and leaves the screen as it was. The game
// modes open all at once, and a second run opens nothing more.
TEST_F(ScreenCommandsTest, TheDemoScreenGetsItsHandWithASeat) {
    model.SetMode(ModelMode::Demo);
    GameScreen();
    auto screen = Only(GUIElements::MobileGameScreen);
    EXPECT_EQ(0u, Open(GUIElements::MobileHandPanel));
    EXPECT_EQ(0u, Open(GUIElements::MobileHandOverlay));

    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
    model.UpdatePlayersSeats();
    GameScreen();
    EXPECT_EQ(screen, Only(GUIElements::MobileGameScreen));
    auto hand = Only(GUIElements::MobileHandPanel);
    auto overlay = Only(GUIElements::MobileHandOverlay);
    ASSERT_TRUE(hand && overlay);
    auto panel = hand->GetComponent<FakeHandPanel>();
    EXPECT_TRUE(panel->Enabled());
    EXPECT_TRUE(panel->Visible);
    EXPECT_EQ(ModelExtensions::AllowedElementTypesInHand(), panel->Filter);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(overlay->GetComponent<PlainWindowView>()->Enabled());

    for (auto mode : {ModelMode::Game, ModelMode::DemoGame}) {
        SCOPED_TRACE(EnumName(mode));
        model.SetMode(mode);
        GameScreen();
        EXPECT_EQ(1u, Open(GUIElements::MobileGameScreen));
        EXPECT_EQ(1u, Open(GUIElements::MobileHandPanel));
        EXPECT_EQ(1u, Open(GUIElements::MobileHandOverlay));
    }
}

// A setup without hands still gets the hand panel, switched off 100 ms later; with hands it
// stays on. A chat panel open before is switched off.
TEST_F(ScreenCommandsTest, WithoutHandsTheHandPanelGoesAfter100Ms) {
    model.SetMode(ModelMode::Game);
    for (bool allowHand : {false, true}) {
        SCOPED_TRACE(allowHand);
        model.Setup()->AllowHand = allowHand;
        auto chat = manager->Show(GUIElements::ChatPanel, ShowMethod::Simple, RenderCamera::Relative);
        ASSERT_TRUE(chat && chat->ActiveSelf());
        GameScreen();
        auto hand = Only(GUIElements::MobileHandPanel);
        ASSERT_TRUE(hand);
        EXPECT_FALSE(chat->ActiveSelf());
        EXPECT_TRUE(hand->ActiveSelf());
        DummyTimer::UpdateAll(0.09f);
        EXPECT_TRUE(hand->ActiveSelf());
        DummyTimer::UpdateAll(0.02f);
        EXPECT_EQ(allowHand, hand->ActiveSelf());
        // The next round starts without windows.
        for (auto gui : {GUIElements::MobileHandPanel, GUIElements::MobileHandOverlay, GUIElements::ChatPanel,
                         GUIElements::MobileGameScreen})
            for (const auto& window : manager->GetOpened(gui)) closeSignal->Dispatch(window);
        Frame();
    }
}

// The setup screen's players, catalog and misc panels start hidden; they show 100 ms later
// with the interface visible, and stay hidden with the interface hidden.
TEST_F(ScreenCommandsTest, TheSetupScreensPanelsFollowTheInterfaceSetting) {
    model.SetMode(ModelMode::Setup);
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        settings->SetIsInterfaceVisible(visible);
        ShowSetupScreenCommand(injector).Execute();
        auto screen = Only(GUIElements::SetupScreen)->GetComponent<SetupScreenView>();
        auto players = Only(GUIElements::PlayersPanel)->GetComponent<BasePanelView>();
        auto misc = screen->Misc.lock();
        ASSERT_TRUE(misc && players);
        EXPECT_FALSE(misc->IsVisible());
        EXPECT_FALSE(players->IsVisible());
        EXPECT_EQ(1u, Open(GUIElements::GameMainMenuPanel));
        for (int i = 0; i < 3; ++i) DummyTimer::UpdateAll(0.06f);
        EXPECT_EQ(visible, misc->IsVisible());
        EXPECT_EQ(visible, players->IsVisible());
        for (auto gui : {GUIElements::SetupScreen, GUIElements::PlayersPanel, GUIElements::GameMainMenuPanel,
                         GUIElements::FoundBugPanel})
            for (const auto& window : manager->GetOpened(gui)) closeSignal->Dispatch(window);
        Frame();
    }
}

// The main menu opens once however often it is asked for; the bug-report panel opens beside
// it outside the demo mode.
TEST_F(ScreenCommandsTest, TheMainMenuOpensOnceAndTheBugReportOutsideTheDemo) {
    struct Case {
        ModelMode Mode;
        size_t BugPanels;
    };
    for (const Case c : {Case{ModelMode::Game, 1}, Case{ModelMode::Demo, 0}, Case{ModelMode::Setup, 1}}) {
        SCOPED_TRACE(EnumName(c.Mode));
        model.SetMode(c.Mode);
        ShowMainMenuCommand(injector).Execute();
        ShowMainMenuCommand(injector).Execute();
        EXPECT_EQ(1u, Open(GUIElements::GameMainMenuPanel));
        EXPECT_EQ(c.BugPanels, Open(GUIElements::FoundBugPanel));
        for (auto gui : {GUIElements::GameMainMenuPanel, GUIElements::FoundBugPanel})
            for (const auto& window : manager->GetOpened(gui)) closeSignal->Dispatch(window);
        Frame();
    }
    model.SetMode(ModelMode::Preview);
    ShowPreviewScreenCommand(injector).Execute();
    EXPECT_EQ(1u, Open(GUIElements::PreviewScreen));
    EXPECT_EQ(1u, Open(GUIElements::GameMainMenuPanel));
}

}  // namespace
}  // namespace cv::test
