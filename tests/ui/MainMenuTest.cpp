// The in-game main menu on its built-in template, with the mediator of its mode: the items by
// mode and rights, the confirmations of the destructive ones, presses while the panel slides,
// the menu button's sounds, a press outside, and the setup's preview picture after a save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/NotificationData.h"
#include "app/scene/IScreenshotCamera.h"
#include "app/signals/SignalOf.h"
#include "app/signals/ApplicationSignals.h"
#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"
#include "core/IAnalytics.h"
#include "core/text/ILocalizer.h"
#include "engine/content/Texture2D.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/UICamera.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/ModelTestSupport.h"
#include "platform/compose/CommandBinder.h"
#include "platform/http/HttpWebClientFactory.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/AlertDialogMediator.h"
#include "ui/dialogs/SessionDialogTemplates.h"
#include "ui/dialogs/ShowAlertDialogCommand.h"
#include "ui/framework/ConfirmationWrapper.h"
#include "ui/menu/MainMenuBinding.h"
#include "ui/menu/MenuTemplates.h"
#include "ui/menus/VisualElement.h"

namespace cv::test {
namespace {

using A = ActionType;

class KeyTexts : public ILocalizer {
public:
    const std::string& Locale() const override { return _locale; }
    void SetLocale(const std::string& name) override { _locale = name; }
    void LoadLocaleMap() override {}
    std::string GetValue(const std::string& key) const override { return key; }

private:
    std::string _locale = "en";
};

// Every sound the menu plays, so its button's two sounds are heard.
class AnyClip : public IAudioClipSource {
public:
    std::shared_ptr<SoundClip> FindClip(const std::string& name) override {
        return std::make_shared<SoundClip>(SoundClip{name, 1, nullptr});
    }
};

class MenuReports : public IAnalytics {
public:
    void SendError(const std::string&, const std::string&) override {}
    void SendMainMenuExitPressed() override { Lines.push_back("exit"); }
    void SendMainMenuFinishGamePressed() override { Lines.push_back("finish"); }
    std::vector<std::string> Lines;
};

// The table's screenshot camera, as a scene component: it counts the requests; the test
// hands over the picture.
class FakeScreenshotCamera final : public Behaviour, public IScreenshotCamera {
public:
    void TakeScreenshot() override { ++Requests; }
    Signal<std::shared_ptr<Texture2D>>& OnScreenshotReady() override { return Ready; }
    Signal<std::shared_ptr<Texture2D>> Ready;
    int Requests = 0;
};

class MainMenuTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        audio->Clips = std::make_shared<AnyClip>();
        Config::Instance().SetIsMobile(false);
        Config::Instance().SetPlayMode(PlayMode::Online);
        Config::Instance().SetApiUrl(server.Url("/api/"));
        HttpWebClientFactory::Install();
        injector.BindValue<IWindowsManager>(manager);
        injector.BindValue<ILocalizer>(std::make_shared<KeyTexts>());
        injector.BindValue<Model>(std::shared_ptr<Model>(&model, [](Model*) {}));
        SessionDialogTemplates::Register();
        SessionDialogTemplates::AddTo(*storage);
        MenuTemplates::Register();
        MenuTemplates::AddTo(*storage);
        mediators.Bind<AlertDialogView, AlertDialogMediator>();
        binder.Bind<ShowAlertDialogSignal>().To<ShowAlertDialogCommand>();
        confirmator = std::make_shared<ConfirmationWrapper>(injector);

        model.SetMode(ModelMode::Game);
        model.SetContentId(100);
        model.UpdateCurrentPlayerId(1);
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.Setup()->PublicId = 77;
        model.Setup()->TableSettings = std::make_shared<GameTableSettings>();
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        model.UpdatePlayersSeats();
    }
    void TearDown() override {
        OverlayFixture::TearDown();
        model.Clear();
    }
    void Party(std::optional<GamePartyStatus> status) {
        model.InitializeGame(nullptr, model.Setup(), nullptr, status ? std::optional<int32_t>(7) : std::nullopt,
                             status.value_or(GamePartyStatus::Unknown), DateTime::FromUtc(2024, 1, 1), {});
    }
    // The menu as the screen commands open it: hidden, its items made for the player.
    std::shared_ptr<MainMenuPanelView> Open() {
        MainMenuBinding::Bind(mediators, model.Mode());
        auto view = manager->Show<MainMenuPanelView>(GUIElements::GameMainMenuPanel, ShowMethod::Simple, RenderCamera::PixelPerfect);
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        view->Initialize(model.CurrentPlayer(), model.Mode(), confirmator, analytics);
        view->OnSetupAction.AddListener([this](const std::shared_ptr<IAction>& action) { ran.push_back(action->Type()); });
        Frame();
        return view;
    }
    // Opens the panel by its button and lets it slide in.
    static void Slide(const std::shared_ptr<MainMenuPanelView>& view) {
        view->OnLinkClick();
        for (int i = 0; i < 120 && view->IsSliding(); ++i) Runtime::Instance().Advance(1.0f / 30);
    }
    static std::vector<std::string> Labels(const MainMenuPanelView& view) {
        std::vector<std::string> labels;
        for (const auto& [type, element] : view.Elements) labels.push_back(element->TextId());
        return labels;
    }
    static void Press(const MainMenuPanelView& view, A type) {
        for (const auto& [t, element] : view.Elements)
            if (t == type) return element->SelectSignal.Dispatch();
        ADD_FAILURE() << "no item " << static_cast<int>(type);
    }
    std::string AlertMessage() {
        auto open = manager->GetOpened(GUIElements::MobileAlertDialog);
        if (open.empty()) return {};
        return open.back()->GetComponent<AlertDialogView>()->MessageLabel.lock()->Text();
    }
    size_t SoundsNamed(const std::string& name) const {
        size_t n = 0;
        for (const auto& line : backend->Lines()) n += line.find(name) != std::string::npos;
        return n;
    }

    ModelEnvironment env;
    TestHttpServer server;
    CommandBinder binder{injector};
    std::shared_ptr<MenuReports> analytics = std::make_shared<MenuReports>();
    std::shared_ptr<ConfirmationWrapper> confirmator;
    std::vector<A> ran;
    Model& model = Model::Instance();
};

// The items follow the mode, the party and the player's rights: labels and separators.
TEST_F(MainMenuTest, ItemsByModeAndRights) {
    struct Case {
        const char* Name;
        ModelMode Mode;
        bool Host;
        std::optional<GamePartyStatus> Party;
        std::vector<std::string> Labels;
        std::vector<bool> Separators;
    };
    const Case cases[] = {
        {"preview", ModelMode::Preview, false, std::nullopt, {"main_menu_exit"}, {true}},
        {"setup", ModelMode::Setup, false, std::nullopt,
         {"main_menu_save_setup", "main_menu_save_publish_setup", "main_menu_show_settings", "main_menu_exit"},
         {true, false, true, true}},
        {"game, host, playing", ModelMode::Game, true, GamePartyStatus::Playing,
         {"main_menu_pause_game", "main_menu_finish_game", "main_menu_reset_game", "main_menu_abandon_game",
          "main_menu_show_settings", "main_menu_exit_game"},
         {true, false, true, false, true, true}},
        {"game, guest", ModelMode::Game, false, GamePartyStatus::Playing,
         {"main_menu_show_settings", "main_menu_exit_game"}, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.SetMode(c.Mode);
        model.SetHostUserId(c.Host ? std::optional<int64_t>(1) : std::optional<int64_t>(9));
        Party(c.Party);
        auto view = Open();
        ASSERT_TRUE(view);
        EXPECT_EQ(c.Labels, Labels(*view));
        std::vector<bool> separators;
        for (const auto& [type, element] : view->Elements) {
            auto* piece = element->View()->GetGameObject();
            separators.push_back(piece->Find("Separator")->ActiveSelf());
        }
        EXPECT_EQ(c.Separators, separators);
        // The container holds one row per item.
        auto container = view->MenuContainer.lock();
        EXPECT_FLOAT_EQ(c.Labels.size() * MenuTemplates::ItemHeight, container->Height());
        Scene::Current().DestroyImmediate(view->GetGameObject());
    }
    // No current player: no items, an error line, an empty container.
    model.UpdateCurrentPlayerId(0);
    auto view = manager->Show<MainMenuPanelView>(GUIElements::GameMainMenuPanel, ShowMethod::Simple, RenderCamera::PixelPerfect);
    view->Initialize(nullptr, ModelMode::Game, confirmator, analytics);
    EXPECT_TRUE(view->Elements.empty());
    EXPECT_TRUE(log->ContainsAny("Attempt to get main actions for main menu, while CurrentPlayer is null"));
    EXPECT_FLOAT_EQ(0, view->MenuContainer.lock()->Height());
}

// Exit in preview runs at once; in setup and game it asks first. The exit press is reported
// even when the player then declines.
TEST_F(MainMenuTest, ExitAsksForConfirmationOutsidePreview) {
    struct Case {
        ModelMode Mode;
        std::string Message;
    };
    for (const auto& c : {Case{ModelMode::Preview, ""}, Case{ModelMode::Setup, "confirmation_abandon_setup"},
                          Case{ModelMode::Game, "confirmation_goto_lobby"}}) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        model.SetMode(c.Mode);
        Party(std::nullopt);
        analytics->Lines.clear();
        auto view = Open();
        Slide(view);
        ASSERT_TRUE(view->IsVisible());
        Press(*view, A::Exit);
        EXPECT_EQ(c.Message, AlertMessage());
        EXPECT_EQ((std::vector<std::string>{"exit"}), analytics->Lines);
        EXPECT_FALSE(view->IsVisible());  // the press closes the menu
        for (const auto& alert : manager->GetOpened(GUIElements::MobileAlertDialog))
            Scene::Current().DestroyImmediate(alert.get());
        Scene::Current().DestroyImmediate(view->GetGameObject());
    }
}

// While the panel slides in a press does nothing; once it is in, the same press runs. The menu
// button plays `open_menu_1` on opening and `open_menu_2` on closing.
TEST_F(MainMenuTest, PressesWhileSlidingDoNothingAndTheButtonPlaysItsTwoSounds) {
    model.SetMode(ModelMode::Setup);
    auto view = Open();
    view->OnLinkClick();
    Frame();
    ASSERT_TRUE(view->IsSliding());
    Press(*view, A::SaveSetup);
    EXPECT_TRUE(ran.empty());
    while (view->IsSliding()) Frame(1.0f / 30);
    Press(*view, A::SaveSetup);
    EXPECT_EQ((std::vector<A>{A::SaveSetup}), ran);
    while (view->IsSliding()) Frame(1.0f / 30);

    Slide(view);
    view->OnLinkClick();
    EXPECT_EQ(2u, SoundsNamed("one-shot open_menu_1"));
    EXPECT_EQ(1u, SoundsNamed("one-shot open_menu_2"));
    EXPECT_FALSE(view->IsVisible());

    // A template without an appear tween never slides: its presses run.
    view->AppearTween.clear();
    view->OnLinkClick();
    Press(*view, A::SaveAndPublishSetup);
    EXPECT_EQ((std::vector<A>{A::SaveSetup, A::SaveAndPublishSetup}), ran);
}

// A press of the primary button outside the visible panel closes it; one on the panel does not.
TEST_F(MainMenuTest, APressOutsideThePanelClosesIt) {
    ScriptedInput scripted;
    auto view = Open();
    Slide(view);
    auto background = view->Background.lock();
    const Vec3 screen = overlay.PerfectCamera->WorldToScreenPoint(background->GetTransform().Position());
    const Vec2 onPanel(screen.x, screen.y);
    for (auto [at, closes] : {std::pair{onPanel, false}, std::pair{Vec2(1800, 100), true}}) {
        SCOPED_TRACE(closes);
        scripted.MoveMouse(at).NextFrame().MouseDown().NextFrame().MouseUp().NextFrame();
        while (scripted.Pending() > 1) Frame();
        EXPECT_EQ(!closes, view->IsVisible());
    }
}

// A save in setup takes a picture; once the save is reported, it goes up as the setup's
// preview, as JPEG. A failed save sends nothing, and its picture is not sent by a later
// success. A publish sends it like a save; a setup gone before the outcome gets nothing.
TEST_F(MainMenuTest, ASavedSetupGetsTheScreenshotAsItsPreview) {
    model.SetMode(ModelMode::Setup);
    auto camera = GameObject::Create("ScreenshotCamera")->AddComponent<FakeScreenshotCamera>();
    auto notify = SignalOf<ShowNotificationSignal>(injector);
    auto view = Open();
    auto picture = std::make_shared<Texture2D>(8, 4, TextureFormat::RGB24, false, "shot");
    auto save = [&](A action, Model::SystemNotificationCode outcome) {
        Slide(view);
        Press(*view, action);
        camera->Ready.Dispatch(picture);
        notify->Dispatch(std::make_shared<NotificationData>("", outcome, NotificationType::Default, std::vector<std::any>{}));
    };
    const std::string preview = "/api/setups/77/preview";

    save(A::SaveSetup, Model::SystemNotificationCode::SetupSaveFailed);
    EXPECT_EQ(1, camera->Requests);
    notify->Dispatch(std::make_shared<NotificationData>("", Model::SystemNotificationCode::SetupSaved, NotificationType::Default, std::vector<std::any>{}));
    PumpFor(100);
    EXPECT_TRUE(server.RequestsTo(preview).empty());

    save(A::SaveSetup, Model::SystemNotificationCode::SetupSaved);
    ASSERT_TRUE(PumpUntil([&] { return server.RequestsTo(preview).size() == 1; }));
    const auto sent = server.RequestsTo(preview)[0];
    EXPECT_EQ("POST", sent.Method);
    EXPECT_NE(std::string::npos, sent.Body.find("\"image/jpeg\""));

    save(A::SaveAndPublishSetup, Model::SystemNotificationCode::SetupSavedAndPublished);
    ASSERT_TRUE(PumpUntil([&] { return server.RequestsTo(preview).size() == 2; }));

    Slide(view);
    Press(*view, A::SaveSetup);
    camera->Ready.Dispatch(picture);
    model.SetSetup(nullptr);
    notify->Dispatch(std::make_shared<NotificationData>("", Model::SystemNotificationCode::SetupSaved, NotificationType::Default, std::vector<std::any>{}));
    PumpFor(100);
    EXPECT_EQ(2u, server.RequestsTo(preview).size());
    EXPECT_EQ(4, camera->Requests);
}

}  // namespace
}  // namespace cv::test
