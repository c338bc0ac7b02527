// The phone HUD's panels through the whole client's composition, at the hot-seat demo table:
// the camera panel's presets, the joystick and zoom buttons moving the table camera, the
// rotation and selection switches and the party status panel's notice of a party the host
// abandoned. (Text statuses and other players' toasts are online matters:
// tests/game/OnlineTableRunTest.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Toggle.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "scene/IGameScene.h"
#include "scene/camera/SceneCamera.h"
#include "scene/controllers/IElementSelection.h"
#include "support/ClientFixture.h"
#include "support/FramePump.h"
#include "ui/hud/CameraPanelView.h"
#include "ui/hud/StatusPanelView.h"
#include "ui/hud/ZoomPanelView.h"

namespace cv {
namespace {

// The screen's path in the overlay, and the prefix of every path below; it stands first because
// the constants under it are built from its value.
const std::string kScreen = "/Overlay/UI Root/RelativeDialogs/MobileGameScreen";
const std::string kCameraPanel = kScreen + "/CameraPanel";
const std::string kJoystick = kScreen + "/JoystickPanel";
const std::string kZoom = kScreen + "/ZoomPanel";

class PhoneHudPanelsTest : public test::ClientFixture {
protected:
    PhoneHudPanelsTest() : ClientFixture("cv-phone-hud") {}
    void SetUp() override {
        ClientFixture::SetUp();
        // Click aims at a widget's centre on the screen, so the size is fixed before Boot brings
        // up the table and its panels.
        Screen::SetSize(1920, 1080);
    }

    void Boot() {
        ClientFixture::Boot(DemoTable());
        WaitForScene(1, 30);
        ASSERT_TRUE(Camera()) << Dump();
    }

    // Looks the camera up afresh on each call and gives null while no game scene is bound or when
    // its camera is not a SceneCamera. The pointer owns nothing.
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

    // Clicks as a user would, through the input and not by calling the widget, so a hidden button
    // fails the test. Move, press and release each get a frame of their own; ten more frames let
    // the screen react before the caller checks.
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
    // With no preset slots the add button would have nowhere to save, and the checks below would
    // say nothing.
    ASSERT_GT(Menu()->GetCameraPresetsTotal(), 0);
    EXPECT_TRUE(panel->ShownPresets().empty());

    // The first save takes preset number 1, and the panel then lists just that number.
    Click(kCameraPanel + "/AddButton");
    ASSERT_TRUE(Menu()->IsCameraPresetSaved(1));
    ASSERT_EQ(std::vector<int32_t>{1}, panel->ShownPresets());
    const Vec3 saved = Camera()->Position();

    // Each glide is left to end before the next click, so that `moved` is a resting position and
    // not a point on the way.
    Click(kJoystick + "/Right");
    Settle();
    Click(kJoystick + "/Up");
    Settle();
    const Vec3 moved = Camera()->Position();
    EXPECT_GT(glm::length(moved - saved), 1.0f) << "the joystick did not move the camera";
    EXPECT_NEAR(saved.y, moved.y, 1e-3f) << "the joystick moves along the ground";

    Click(kCameraPanel + "/Grid/Preset");
    Settle();
    // The view had to be over 1.0 away before the recall and must now be within 0.05, so a camera
    // that stayed where it was cannot pass.
    EXPECT_LT(glm::length(Camera()->Position() - saved), 0.05f);

    // The remove button sits inside the preset's own button; its click must free slot 1 as well as
    // empty the panel.
    Click(kCameraPanel + "/Grid/Preset/Remove");
    EXPECT_FALSE(Menu()->IsCameraPresetSaved(1));
    EXPECT_TRUE(panel->ShownPresets().empty());
}

TEST_F(PhoneHudPanelsTest, TheZoomButtonsGlideTheCameraAndThePanelFollowsItsZoom) {
    Boot();
    auto panel = Find<ZoomPanelView>(kZoom);
    ASSERT_TRUE(panel);
    // A larger zoom value means a camera further out: zooming out must raise it above `start`,
    // zooming in must lower it again.
    const float start = Camera()->Zoom();
    EXPECT_FLOAT_EQ(start, panel->ShownZoom());
    Click(kZoom + "/ZoomOut");
    Settle();
    EXPECT_GT(Camera()->Zoom(), start);
    EXPECT_FLOAT_EQ(Camera()->Zoom(), panel->ShownZoom());
    // Zooming in is measured against this value, not `start`: one step in need not undo one step
    // out exactly.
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
    // The lock is lifted on the camera itself, past the switch, so the switch can only show false
    // by following the camera.
    Camera()->SetLockRotation(false);
    EXPECT_FALSE(rotation->Value());
    Click(kScreen + "/SelectionToggle");
    EXPECT_TRUE(context->Injections().Get<IGameScene>()->Selection()->LockSelection());
    Click(kScreen + "/SelectionToggle");
    EXPECT_FALSE(context->Injections().Get<IGameScene>()->Selection()->LockSelection());
}

TEST_F(PhoneHudPanelsTest, TheStatusPanelTellsOfAPartyTheHostAbandoned) {
    Boot();
    auto panel = Find<StatusPanelView>(kScreen + "/StatusPanel");
    ASSERT_TRUE(panel);
    int left = 0;
    // The listener is in place before the event is queued, so the signal cannot slip by uncounted.
    SignalOf<AbandonGamePartySignal>(context->Injections())->AddListener([&] { ++left; });
    // A queued event is not handled on the spot, so the test pumps frames until the signal has
    // come and only then reads the panel.
    EventManager::Instance().Queue(std::make_shared<Model::Events::NotifyAbandonGameEvent>(&Model::Instance()));
    ASSERT_TRUE(test::RunFramesUntil([&] { return left > 0; })) << Dump();
    EXPECT_EQ("The host has abandoned the party", panel->StatusText());
    EXPECT_FALSE(panel->IsAbandonShown());
}

}  // namespace
}  // namespace cv
