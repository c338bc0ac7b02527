// The notification stack and its toasts, from their built-in templates on the stack's object
// of the overlay scene: the column newest first, the texts (localized, checked, values
// escaped), the icons, the tint and avatar of player toasts, the close times, the OK button of
// the local player's turn, the close at the end of the hide animation, a toast destroyed
// early, and the column's spacing on a change of resolution.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/NotificationData.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/DummyTimer.h"
#include "core/color/SeatDisplayColors.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "support/FixedTexts.h"
#include "ui/OverlayFixture.h"
#include "ui/framework/UIResolutionAdapter.h"
#include "ui/notifications/ISeatAvatars.h"
#include "ui/notifications/NotificationTemplates.h"
#include "ui/notifications/NotificationsManagerMediator.h"
#include "ui/notifications/NotificationsManagerView.h"
#include "ui/notifications/SystemNotificationMediator.h"

namespace cv::test {
namespace {

using Code = Model::SystemNotificationCode;

// The players' HUD camera panel as a toast finds it: an avatar for the red seat only.
class FakeAvatars final : public Component, public ISeatAvatars {
public:
    std::shared_ptr<Texture2D> GetAvatarBySeatColor(SeatColor seatColor) override {
        ++Asked;
        return seatColor == SeatColor::Red ? Red : nullptr;
    }
    std::shared_ptr<Texture2D> Red = std::make_shared<Texture2D>(2, 2);
    int Asked = 0;
};

class NotificationStackTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        Config::Instance().SetIsMobile(false);
        Config::Instance().SetPlayMode(PlayMode::Online);
        NotificationTemplates::Register();
        NotificationTemplates::AddTo(*storage);
        injector.BindValue<IWindowsManager>(manager);
        injector.BindValue<ILocalizer>(texts);
        mediators.Bind<NotificationsManagerView, NotificationsManagerMediator>();
        mediators.Bind<SystemNotificationView, SystemNotificationMediator>();
        SignalOf<ShowHandSignal>(injector)->AddListener([this] { dispatched.push_back("show hand"); });
        SignalOf<ShowEndTurnButtonSignal>(injector)->AddListener([this] { dispatched.push_back("show end turn"); });
        stack = overlay.NotificationsParent->AddComponent<NotificationsManagerView>();
        model.UpdateCurrentPlayerId(1);
        me = model.CurrentPlayer();
        me->SetDisplayName("Ann");
        model.JoinPlayer(2, "Bo", "", nullptr, 0);
        for (const auto& player : model.Players())
            if (player->Id() == 2) bo = player;
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 2);
        model.UpdatePlayersSeats();
    }
    void TearDown() override {
        Config::Instance().SetIsMobile(true);
        Config::Instance().SetPlayMode(PlayMode::Online);
        OverlayFixture::TearDown();
    }

    // Asks for a toast and lets it start (its mediator registers and shows the text).
    std::shared_ptr<SystemNotificationView> Ask(std::shared_ptr<NotificationData> request) {
        SignalOf<ShowNotificationSignal>(injector)->Dispatch(std::move(request));
        auto toast = Toasts().empty() ? nullptr : Toasts().front();
        Frame();
        return toast;
    }
    std::shared_ptr<SystemNotificationView> Plain(NotificationType type, std::string key, std::vector<std::any> values = {}) {
        return Ask(std::make_shared<NotificationData>(std::move(key), Code::SetupSaved, type, std::move(values)));
    }
    std::shared_ptr<SystemNotificationView> About(const std::shared_ptr<Player>& player, bool current) {
        return Ask(std::make_shared<NotificationData>("{0}`s turn", Code::TurnPassedToPlayer, player, current,
                                                      std::vector<std::any>{player->DisplayName(), player->Color()}));
    }
    // The toasts in the column, first to last.
    std::vector<std::shared_ptr<SystemNotificationView>> Toasts() const {
        std::vector<std::shared_ptr<SystemNotificationView>> out;
        for (const auto& child : overlay.NotificationsParent->Children())
            if (auto toast = child->GetComponent<SystemNotificationView>(); toast && !child->IsDestroyed()) out.push_back(toast);
        return out;
    }
    // Advances the frames of `seconds` in steps of a tenth of a second.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) Frame(0.1f);
    }
    static std::string Shown(const std::weak_ptr<Label>& label) { return label.lock()->ShownText(); }
    static bool Active(const std::weak_ptr<Sprite>& sprite) { return sprite.lock()->GetGameObject()->ActiveSelf(); }

    ModelEnvironment env;
    Model& model = Model::Instance();
    std::shared_ptr<FixedTexts> texts = std::make_shared<FixedTexts>(std::map<std::string, std::string>{
        {"notification_setup_saved", "Setup saved"},
        {"notification_player_entered", "{0} entered"},
        {"notification_two_values", "{0} and {1}"},
    });
    std::shared_ptr<NotificationsManagerView> stack;
    std::shared_ptr<Player> me, bo;
    std::vector<std::string> dispatched;
};

// Three requests make three toasts in the column, the newest first and highest.
TEST_F(NotificationStackTest, RequestsStackNewestOnTop) {
    auto first = Plain(NotificationType::Default, "notification_setup_saved");
    auto second = Plain(NotificationType::Good, "notification_setup_saved");
    auto third = Plain(NotificationType::Bad, "notification_setup_saved");
    auto toasts = Toasts();
    ASSERT_EQ(3u, toasts.size());
    EXPECT_EQ(third, toasts[0]);
    EXPECT_EQ(second, toasts[1]);
    EXPECT_EQ(first, toasts[2]);
    auto y = [](const std::shared_ptr<SystemNotificationView>& t) { return t->GetTransform().LocalPosition().y; };
    EXPECT_GT(y(third), y(second));
    EXPECT_GT(y(second), y(first));
    EXPECT_EQ("Setup saved", Shown(first->Label));
}

// The icon by kind; a player toast keeps the template's icon, hidden under its avatar.
TEST_F(NotificationStackTest, EachKindShowsItsIcon) {
    struct Case {
        NotificationType Type;
        std::string Icon;
    };
    const Case cases[] = {
        {NotificationType::Default, "notification_icon_neutral"},
        {NotificationType::Good, "notification_icon_good"},
        {NotificationType::Bad, "notification_icon_bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Type));
        auto toast = Plain(c.Type, "notification_setup_saved");
        EXPECT_EQ(c.Icon, toast->Icon.lock()->SpriteName());
    }
    // The template's icon, which its avatar stands in for.
    auto player = About(bo, false);
    EXPECT_EQ("notification_icon_neutral", player->Icon.lock()->SpriteName());
    EXPECT_FALSE(player->Icon.lock()->GetGameObject()->ActiveSelf());
}

// Values are escaped, so a name shows as typed; a placeholder without its value stays as it
// is and is logged; a phone client shows the text in capitals.
TEST_F(NotificationStackTest, TheTextIsLocalizedCheckedAndEscaped) {
    auto named = Plain(NotificationType::Default, "notification_player_entered", {std::string("[FF0000]Eve")});
    EXPECT_EQ("[FF0000]Eve entered", Shown(named->Label));
    EXPECT_TRUE(log->Contains(LogLevel::Debug, ">>> Localized mesage: {0} entered"));

    log->Clear();
    auto shortOf = Plain(NotificationType::Default, "notification_two_values", {int32_t(3)});
    EXPECT_EQ("3 and {1}", Shown(shortOf->Label));
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "placeholders without a value"));

    Config::Instance().SetIsMobile(true);
    auto upper = Plain(NotificationType::Default, "notification_player_entered", {std::string("Eve")});
    EXPECT_EQ("EVE ENTERED", Shown(upper->Label));
}

// With Duration 4: a Good toast starts hiding after 4 s, another player's turn after 3 s; the
// toast of the local player's turn stays until OK, which asks for the hand, then the end-turn
// button, once each. The end of the hide animation closes the window.
TEST_F(NotificationStackTest, CloseTimesAndTheOkOfTheLocalPlayersTurn) {
    struct Case {
        const char* Name;
        std::function<std::shared_ptr<SystemNotificationView>()> Ask;
        float HidesAfter;  // 0: stays
    };
    const Case cases[] = {
        {"good", [this] { return Plain(NotificationType::Good, "notification_setup_saved"); }, 4},
        {"another player's turn", [this] { return About(bo, false); }, 3},
        {"the local player's turn", [this] { return About(me, true); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        dispatched.clear();
        auto toast = c.Ask();
        ASSERT_TRUE(toast);
        EXPECT_EQ(4, toast->Duration);
        auto window = toast->GetGameObject()->shared_from_this();
        EXPECT_TRUE(toast->IsVisible());
        Run((c.HidesAfter > 0 ? c.HidesAfter : 10) - 0.2f);
        EXPECT_TRUE(toast->IsVisible());
        Run(0.3f);
        EXPECT_EQ(c.HidesAfter == 0, toast->IsVisible());
        if (c.HidesAfter == 0) {
            toast->OkButton.lock()->OnClick();
            toast->OkButton.lock()->OnClick();  // the handler is gone after the first
            EXPECT_EQ((std::vector<std::string>{"show hand", "show end turn"}), dispatched);
            EXPECT_FALSE(toast->IsVisible());
        }
        Run(0.5f);  // the fade-out ends
        EXPECT_TRUE(window->IsDestroyed());
    }
    EXPECT_TRUE(Toasts().empty());
}

// A player toast about a seated player is tinted in the seat's colour and shows the tinted
// default picture until the avatar comes: in online play at once, in hot-seat play no earlier
// than 0.5 s after the text. A seatless player's toast has neither and still closes after 3 s.
TEST_F(NotificationStackTest, PlayerToastsTintAndFindTheirAvatar) {
    auto avatars = GameObject::Create("CameraPanel")->AddComponent<FakeAvatars>();
    const Vec4 red = [] {
        auto c = SeatDisplayColors::Of(SeatColor::Red);
        return Vec4(c.r, c.g, c.b, c.a);
    }();

    auto online = About(bo, false);
    EXPECT_EQ(red, online->Background.lock()->Color());
    EXPECT_EQ(red, online->Background.lock()->GetGameObject()->Find("Frame")->GetComponent<Sprite>()->Color());
    EXPECT_TRUE(online->Avatar.lock()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(avatars->Red, online->Avatar.lock()->MainTexture());
    EXPECT_FALSE(Active(online->DefaultAvatar));

    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    auto hotSeat = About(bo, false);
    EXPECT_TRUE(Active(hotSeat->DefaultAvatar));
    EXPECT_EQ(red, hotSeat->DefaultAvatar.lock()->Color());
    Run(0.3f);
    EXPECT_FALSE(hotSeat->Avatar.lock()->GetGameObject()->ActiveSelf());
    Run(0.3f);
    EXPECT_TRUE(hotSeat->Avatar.lock()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Active(hotSeat->DefaultAvatar));

    auto spectator = std::make_shared<Player>(&model);
    spectator->SetId(9);
    spectator->SetDisplayName("Cy");
    auto seatless = About(spectator, false);
    const Vec4 plain = seatless->Background.lock()->Color();
    EXPECT_NE(red, plain);
    EXPECT_FALSE(Active(seatless->DefaultAvatar));
    EXPECT_EQ("Cy`s turn", Shown(seatless->Label));
    Run(3.1f);
    EXPECT_FALSE(seatless->IsVisible());
}

// No panel yet: the avatar is tried every 0.5 s, at most 10 times after the first wait; a
// toast destroyed early stops trying and its close timer goes with it.
TEST_F(NotificationStackTest, AToastDestroyedEarlyStopsItsRoutineAndTimer) {
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    const size_t timersBefore = DummyTimer::LiveCount();
    auto toast = About(bo, false);
    EXPECT_EQ(timersBefore + 1, DummyTimer::LiveCount());
    Run(1.2f);  // two tries without a panel
    auto avatars = GameObject::Create("CameraPanel")->AddComponent<FakeAvatars>();
    Scene::Current().Destroy(toast->GetGameObject());
    Frame();
    EXPECT_EQ(timersBefore, DummyTimer::LiveCount());
    Run(6);
    EXPECT_EQ(0, avatars->Asked);

    Scene::Current().DestroyImmediate(avatars->GetGameObject());

    // A panel that comes within the ten tries is found at the next; one that comes after them
    // is not asked (the local player's turn stays open for as long).
    struct Case {
        float PanelAfter;
        int Asked;
    };
    for (const Case c : {Case{2.5f, 1}, Case{6.0f, 0}}) {
        SCOPED_TRACE(c.PanelAfter);
        auto open = About(me, true);
        Run(c.PanelAfter);
        auto panel = GameObject::Create("CameraPanel")->AddComponent<FakeAvatars>();
        Run(1);
        EXPECT_EQ(c.Asked, panel->Asked);
        Scene::Current().DestroyImmediate(panel->GetGameObject());
        Scene::Current().DestroyImmediate(open->GetGameObject());
    }
}

// A stack whose object has no grid, or a request before the stack is set up, logs and drops it.
TEST_F(NotificationStackTest, WithoutItsGridTheStackDropsRequests) {
    auto bare = GameObject::Create("Bare", overlay.PerfectRoot->GetGameObject());
    auto view = bare->AddComponent<NotificationsManagerView>();
    view->Initialize(manager);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "NotificationsManager.Initialize: Grid not initialized. Abort."));
    view->AddNotification(std::make_shared<NotificationData>("notification_setup_saved", Code::SetupSaved,
                                                              NotificationType::Default, std::vector<std::any>{}));
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "NotificationsManager.AddNotification: not initialized. Abort request with message notification_setup_saved"));
    EXPECT_TRUE(manager->GetOpened(GUIElements::Notification).empty());
}

// The column's spacing is the cell height it was set up with times the indicator's vertical
// scale, which follows the root's height.
TEST_F(NotificationStackTest, TheColumnsSpacingFollowsTheResolution) {
    Frame();
    auto grid = overlay.NotificationsParent->GetComponent<Grid>();
    const float cell = stack->DefaultGridHeight;
    EXPECT_FLOAT_EQ(cell, grid->CellHeight);
    overlay.PerfectRoot->SetMinimumHeight(700);
    overlay.PerfectRoot->SetMaximumHeight(700);
    overlay.PerfectRoot->Refresh();
    stack->GridHeightIndicator.lock()->GetComponent<UIResolutionAdapter>()->UpdateScale();
    EXPECT_FLOAT_EQ(cell * 0.75f, grid->CellHeight);
}

}  // namespace
}  // namespace cv::test
