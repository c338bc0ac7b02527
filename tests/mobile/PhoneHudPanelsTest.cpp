// The phone HUD's panels through the whole client's composition, at the hot-seat demo table:
// the camera panel's presets and seat cameras, the joystick and zoom buttons moving the table
// camera, the rotation and selection switches, the custom text-status window, the party status
// panel's notice of a party the host abandoned, and a toast showing its player's avatar.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GUIElements.h"
#include "app/IWindowsManager.h"
#include "app/NotificationData.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/UITexture.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "scene/IGameScene.h"
#include "scene/camera/SceneCamera.h"
#include "scene/controllers/IElementSelection.h"
#include "service/records/TableRecords.h"
#include "support/ClientFixture.h"
#include "support/FramePump.h"
#include "ui/hud/CameraPanelView.h"
#include "ui/hud/StatusPanelView.h"
#include "ui/hud/ZoomPanelView.h"
#include "ui/notifications/SystemNotificationView.h"

namespace cv {
namespace {

const std::string kScreen = "/Overlay/UI Root/RelativeDialogs/MobileGameScreen";
const std::string kCameraPanel = kScreen + "/CameraPanel";
const std::string kJoystick = kScreen + "/JoystickPanel";
const std::string kZoom = kScreen + "/ZoomPanel";
const std::string kCustomStatus = "/Overlay/UI Root (PixelPerfect)/PixelPerfectDialogs/CustomStatusPanel";
const std::string kToast = "/Overlay/UI Root (PixelPerfect)/NotificationsParent/MobilePlayerNotification";

class PhoneHudPanelsTest : public test::ClientFixture {
protected:
    PhoneHudPanelsTest() : ClientFixture("cv-phone-hud") {}
    void SetUp() override {
        ClientFixture::SetUp();
        Screen::SetSize(1920, 1080);
    }

    void Boot() {
        ClientFixture::Boot(DemoTable());
        ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded >= 1; })) << Dump();
        test::RunFrames(30);
        ASSERT_TRUE(Camera()) << Dump();
    }

    SceneCamera* Camera() {
        auto scene = context->Injections().Get<IGameScene>();
        return scene ? dynamic_cast<SceneCamera*>(scene->Camera()) : nullptr;
    }
    std::shared_ptr<MenuService> Menu() { return context->Injections().Get<MenuService>(); }
    template <class T>
    static std::shared_ptr<T> Find(const std::string& path) {
        auto object = Scene::Current().Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    void Click(const std::string& path) {
        auto object = Scene::Current().Find(path);
        ASSERT_TRUE(object && object->ActiveInHierarchy()) << "no active " << path;
        const auto at = CentreOf(path);
        ASSERT_TRUE(at) << path;
        input.MoveMouse(*at).NextFrame().MouseDown(0).NextFrame().MouseUp(0).NextFrame();
        test::RunFrames(10);
    }
    // Lets a camera glide end.
    void Settle() { test::RunFrames(120); }

    ScriptedInput input;
};

TEST_F(PhoneHudPanelsTest, ASavedPresetIsRecalledByItsButtonAfterTheJoystickMovedTheView) {
    Boot();
    auto panel = Find<CameraPanelView>(kCameraPanel);
    ASSERT_TRUE(panel);
    ASSERT_GT(Menu()->GetCameraPresetsTotal(), 0);
    EXPECT_TRUE(panel->ShownPresets().empty());

    Click(kCameraPanel + "/AddButton");
    ASSERT_TRUE(Menu()->IsCameraPresetSaved(1));
    ASSERT_EQ(std::vector<int32_t>{1}, panel->ShownPresets());
    const Vec3 saved = Camera()->Position();

    Click(kJoystick + "/Right");
    Settle();
    Click(kJoystick + "/Up");
    Settle();
    const Vec3 moved = Camera()->Position();
    EXPECT_GT(glm::length(moved - saved), 1.0f) << "the joystick did not move the camera";
    EXPECT_NEAR(saved.y, moved.y, 1e-3f) << "the joystick moves along the ground";

    Click(kCameraPanel + "/Grid/Preset");
    Settle();
    EXPECT_LT(glm::length(Camera()->Position() - saved), 0.05f);

    Click(kCameraPanel + "/Grid/Preset/Remove");
    EXPECT_FALSE(Menu()->IsCameraPresetSaved(1));
    EXPECT_TRUE(panel->ShownPresets().empty());
}

TEST_F(PhoneHudPanelsTest, TheZoomButtonsGlideTheCameraAndThePanelFollowsItsZoom) {
    Boot();
    auto panel = Find<ZoomPanelView>(kZoom);
    ASSERT_TRUE(panel);
    const float start = Camera()->Zoom();
    EXPECT_FLOAT_EQ(start, panel->ShownZoom());
    Click(kZoom + "/ZoomOut");
    Settle();
    EXPECT_GT(Camera()->Zoom(), start);
    EXPECT_FLOAT_EQ(Camera()->Zoom(), panel->ShownZoom());
    const float out = Camera()->Zoom();
    Click(kZoom + "/ZoomIn");
    Settle();
    EXPECT_LT(Camera()->Zoom(), out);
    EXPECT_FLOAT_EQ(Camera()->Zoom(), panel->ShownZoom());
}

TEST_F(PhoneHudPanelsTest, TheSwitchesLockRotationAndSelectionAndTheRotationSwitchFollowsItsReset) {
    Boot();
    auto rotation = Find<Toggle>(kScreen + "/RotationToggle");
    auto selection = Find<Toggle>(kScreen + "/SelectionToggle");
    ASSERT_TRUE(rotation && selection);
    Click(kScreen + "/RotationToggle");
    EXPECT_TRUE(Camera()->LockRotation());
    Camera()->SetLockRotation(false);
    EXPECT_FALSE(rotation->Value());
    Click(kScreen + "/SelectionToggle");
    EXPECT_TRUE(context->Injections().Get<IGameScene>()->Selection()->LockSelection());
    Click(kScreen + "/SelectionToggle");
    EXPECT_FALSE(context->Injections().Get<IGameScene>()->Selection()->LockSelection());
}

// Markup typed into the status stays the player's text: it is sent and stored as typed.
TEST_F(PhoneHudPanelsTest, TheCustomStatusWindowSetsThePlayersOwnStatus) {
    Boot();
    Menu()->ShowCustomStatusDialog();
    test::RunFrames(10);
    auto field = Find<InputField>(kCustomStatus + "/Input");
    ASSERT_TRUE(field) << Dump();
    field->SetValue("[ff0000]back soon");
    Click(kCustomStatus + "/OkButton");
    test::RunFrames(10);
    auto me = Model::Instance().CurrentPlayer();
    ASSERT_TRUE(me && me->Seat() && me->Seat()->UserTextStatus());
    const auto& status = me->Seat()->UserTextStatus()->Current();
    ASSERT_TRUE(status);
    EXPECT_EQ(TextStatusType::User, status->Type);
    EXPECT_EQ("[ff0000]back soon", status->Text);
    EXPECT_FALSE(context->Injections().Get<IWindowsManager>()->IsOpened(GUIElements::CustomStatusPanel));

    // A blank text sets nothing and closes the window.
    Menu()->ShowCustomStatusDialog();
    test::RunFrames(10);
    Find<InputField>(kCustomStatus + "/Input")->SetValue("   ");
    Click(kCustomStatus + "/OkButton");
    EXPECT_EQ("[ff0000]back soon", me->Seat()->UserTextStatus()->Current()->Text);
    EXPECT_FALSE(context->Injections().Get<IWindowsManager>()->IsOpened(GUIElements::CustomStatusPanel));
}

TEST_F(PhoneHudPanelsTest, TheStatusPanelTellsOfAPartyTheHostAbandoned) {
    Boot();
    auto panel = Find<StatusPanelView>(kScreen + "/StatusPanel");
    ASSERT_TRUE(panel);
    int left = 0;
    SignalOf<AbandonGamePartySignal>(context->Injections())->AddListener([&] { ++left; });
    EventManager::Instance().Queue(std::make_shared<Model::Events::NotifyAbandonGameEvent>(&Model::Instance()));
    ASSERT_TRUE(test::RunFramesUntil([&] { return left > 0; })) << Dump();
    EXPECT_EQ("The host has abandoned the party", panel->StatusText());
    EXPECT_FALSE(panel->IsAbandonShown());
}

TEST_F(PhoneHudPanelsTest, AToastOfAnotherPlayerShowsThatPlayersAvatar) {
    Boot();
    auto panel = Find<CameraPanelView>(kCameraPanel);
    ASSERT_TRUE(panel);
    std::shared_ptr<Player> other;
    for (const auto& seat : Model::Instance().Seats())
        if (seat->Player() && seat->Player() != Model::Instance().CurrentPlayer()) other = seat->Player();
    ASSERT_TRUE(other) << "the demo hot-seat table seats two players";
    auto avatar = panel->GetAvatarBySeatColor(other->Color());
    ASSERT_TRUE(avatar);
    EXPECT_NE(avatar, panel->GetAvatarBySeatColor(Model::Instance().CurrentPlayer()->Color()));

    SignalOf<ShowNotificationSignal>(context->Injections())
        ->Dispatch(std::make_shared<NotificationData>("notification_player_turn", Model::SystemNotificationCode::PlayerEnteredGame,
                                                      other, false, std::vector<std::any>{}));
    std::shared_ptr<SystemNotificationView> toast;
    ASSERT_TRUE(test::RunFramesUntil([&] {
        toast = Find<SystemNotificationView>(kToast);
        auto shown = toast ? toast->Avatar.lock() : nullptr;
        return shown && shown->GetGameObject()->ActiveSelf();
    })) << Dump();
    EXPECT_EQ(avatar, toast->Avatar.lock()->MainTexture());
}

}  // namespace
}  // namespace cv
