// What the table screen of the whole client does through its own composition (every binding,
// the shell, the overlay), at the hot-seat start table: the rules key leaves the table free,
// the secondary button on the bare table opens the table's radial menu, the steps panel shows
// the step and opens the steps menu, the session-limit block closes from its popup, the play
// mode, the activation and the party's time are reported, the table's load folds the hand and
// ends the shell's preloader, and the start scene's camera gives way to the table's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GUIElements.h"
#include "app/IMenuController.h"
#include "app/IWindowsManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/session/SessionSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Label.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "mobile/MenuController.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/states/ElementStateInfo.h"
#include "support/ClientFixture.h"
#include "support/FramePump.h"
#include "support/OverlayPaths.h"
#include "support/RecordingAnalyticsClient.h"

namespace cv {
namespace {

// The demo table's red card (setup id 2) lies at (-10, 0.1, 0); the table's middle is bare.
constexpr int32_t kCard = 2;
const Vec3 kBareTable(0, 0.1f, -20);
const std::string kScreen = "/Overlay/UI Root/RelativeDialogs/MobileGameScreen";
const std::string kStepButton = kScreen + "/StepsPanel/StepButton";
constexpr int kSecondaryButton = 1;

class TableScreenWiringTest : public test::ClientFixture {
protected:
    TableScreenWiringTest() : ClientFixture("cv-table-wiring") {}
    void SetUp() override {
        ClientFixture::SetUp();
        // The size the phone's screens are laid out for: in a smaller window the hand's toggle
        // button stands over the table's middle, where the card lies.
        Screen::SetSize(1920, 1080);
    }

    // Starts the client as `corvana --table 1` does and waits for its table's scene.
    void Boot() {
        ClientFixture::Boot(DemoTable());
        WaitForScene(1);
    }

    std::shared_ptr<IWindowsManager> Windows() { return context->Injections().Get<IWindowsManager>(); }
    bool IsOpened(GUIElements id) { return Windows()->IsOpened(id); }

    static Vec2 ScreenOf(const Vec3& point) { return Vec2(Camera::Main()->WorldToScreenPoint(point)); }
    Vector3 PositionOf(int32_t id) const {
        auto element = Model::Instance().LastElementById(id);
        return element && element->State() ? element->State()->Position() : Vector3(-999, -999, -999);
    }
    // A finger on a table point, moved over frames to another and lifted there.
    void Drag(const Vec3& from, const Vec3& to) {
        input.TouchDown(0, ScreenOf(from)).NextFrame();
        for (int i = 1; i <= 20; ++i) input.TouchMove(0, ScreenOf(from + (to - from) * (i / 20.0f))).NextFrame();
        input.TouchUp(0).NextFrame();
        test::RunFrames(120);
    }
    // A press and release of a mouse button at a screen point.
    void ClickAt(const Vec2& at, int button = 0) {
        input.MoveMouse(at).NextFrame().MouseDown(button).NextFrame().MouseUp(button).NextFrame();
        test::RunFrames(10);
    }
    void Click(const std::string& path) {
        auto object = Scene::Current().Find(path);
        ASSERT_TRUE(object && object->ActiveInHierarchy()) << "no active " << path;
        const auto at = CentreOf(path);
        ASSERT_TRUE(at) << path;
        ClickAt(*at);
    }

    ScriptedInput input;
};

// I at a table asks the shell for the rules; the shell, with no rule screen to show, leaves the
// table free at once: no loading dialog stays over it, and a drag moves the card.
TEST_F(TableScreenWiringTest, AfterTheRulesKeyADragReachesTheTable) {
    BulletPhysicsBackend physics;
    Physics::SetBackend(&physics);
    struct Restore {
        ~Restore() { Physics::SetBackend(nullptr); }
    } restore;
    Boot();
    input.KeyDown(KeyCode::I).NextFrame().KeyUp(KeyCode::I).NextFrame();
    test::RunFrames(30);
    EXPECT_FALSE(IsOpened(GUIElements::DialogLoading));
    EXPECT_FALSE(IsOpened(GUIElements::ModalBlocker));
    auto menu = std::dynamic_pointer_cast<MenuController>(context->Injections().Get<IMenuController>());
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuController::Screen::None, menu->Shown());
    Drag(Vec3(-10, 0.1f, 0), Vec3(-4, 0.1f, -4));
    ASSERT_TRUE(test::RunFramesUntil([&] { return std::hypot(PositionOf(kCard).X + 10, PositionOf(kCard).Z) > 2.0f; }))
        << Dump();
}

// The secondary button on the bare table opens the table's radial menu at the pointer; on the
// card it opens no table menu.
TEST_F(TableScreenWiringTest, TheSecondaryButtonOnTheBareTableOpensTheTablesRadialMenu) {
    Boot();
    ClickAt(ScreenOf(Vec3(-10, 0.1f, 0)), kSecondaryButton);
    EXPECT_FALSE(IsOpened(GUIElements::RadialMenu));
    ClickAt(ScreenOf(kBareTable), kSecondaryButton);
    EXPECT_TRUE(IsOpened(GUIElements::RadialMenu)) << Dump();
}

// The game screen carries the steps panel with the current step's title; a click on the step
// opens the steps menu.
TEST_F(TableScreenWiringTest, TheStepsPanelShowsTheStepAndItsClickOpensTheStepsMenu) {
    Boot();
    auto button = Scene::Current().Find(kStepButton);
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << "no steps panel";
    auto label = button->GetComponentInChildren<Label>();
    ASSERT_TRUE(label);
    EXPECT_EQ("Play", label->Text());
    EXPECT_FALSE(IsOpened(GUIElements::MobileStepsMenu));
    Click(kStepButton);
    EXPECT_TRUE(IsOpened(GUIElements::MobileStepsMenu)) << Dump();
}

// A reached session limit blocks the table under the shell's popup, whose one button closes it
// and lifts the block.
TEST_F(TableScreenWiringTest, TheSessionLimitBlockClosesFromItsPopup) {
    Boot();
    SignalOf<ClientSessionLimitsAchievedSignal>(context->Injections())->Dispatch();
    test::RunFrames(10);
    ASSERT_TRUE(IsOpened(GUIElements::ModalSprite));
    Click(test::overlay::kAlertYes);
    test::RunFrames(10);
    EXPECT_FALSE(IsOpened(GUIElements::ModalSprite)) << Dump();
    auto menu = std::dynamic_pointer_cast<MenuController>(context->Injections().Get<IMenuController>());
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuController::Screen::None, menu->Shown());
}

// The table's load folds the hand and takes the shell's preloader down with the loading dialog;
// a toast's "show hand" unfolds the hand.
TEST_F(TableScreenWiringTest, TheTablesLoadFoldsTheHandAndEndsThePreloader) {
    ClientFixture::Boot(DemoTable());
    std::vector<bool> hand;
    SignalOf<SetHandVisibileSignal>(context->Injections())->AddListener([&](bool visible) { hand.push_back(visible); });
    ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded >= 1; })) << Dump();
    test::RunFrames(10);
    EXPECT_NE(hand.end(), std::find(hand.begin(), hand.end(), false));
    auto menu = std::dynamic_pointer_cast<MenuController>(context->Injections().Get<IMenuController>());
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuController::Screen::None, menu->Shown());
    EXPECT_FALSE(menu->CanvasShown());
    hand.clear();
    SignalOf<ShowHandSignal>(context->Injections())->Dispatch();
    EXPECT_NE(hand.end(), std::find(hand.begin(), hand.end(), true));
}

// The loaded table reports its play mode and starts the party's time, which leaving the table
// reports with the table's title.
TEST_F(TableScreenWiringTest, ThePlayModeIsReportedAndThePartysTimeRunsFromTheTablesLoad) {
    auto analytics = std::make_shared<test::RecordingAnalyticsClient>();
    environment.AnalyticsClient = analytics;
    environment.Resources.Set(
        "config", R"({"asset_policy":"LocalVersions","analytics_tracking_id":"UA-00000000-0","analytics_host":"collect.invalid"})");
    Boot();
    const auto hits = analytics->Take();
    EXPECT_NE(hits.end(), std::find(hits.begin(), hits.end(), "event ec=Game ea=PlayMode el=HotSeat ni=1"))
        << ::testing::PrintToString(hits);
    // The shell activates the game it opens, the setup of content 1.
    EXPECT_NE(hits.end(), std::find_if(hits.begin(), hits.end(), [](const std::string& hit) {
                  return hit.starts_with("event ec=Game ea=Activate el=1");
              })) << ::testing::PrintToString(hits);
    ASSERT_TRUE(Model::Instance().Info());
    const std::string title = Model::Instance().Info()->Title;
    ASSERT_FALSE(title.empty());

    Click(test::overlay::kMenuButton);
    test::RunFrames(40);
    Click(test::overlay::MenuItem("GoToMenu"));
    ASSERT_TRUE(test::RunFramesUntil([&] { return !Model::Instance().ContentId(); })) << Dump();
    EXPECT_TRUE(logger->ContainsAny("Detail: 'HotSeat: " + title + "'.")) << Dump();
}

// The start scene's camera is bound for the scene build, which puts the table's camera in its
// place.
TEST_F(TableScreenWiringTest, TheStartupCameraIsFoundAndGivesWayToTheTableCamera) {
    Boot();
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Startup camera reference: StartupCamera (Camera)")) << Dump();
    EXPECT_FALSE(logger->ContainsAny("Couldn't find startup camera!"));
    for (const auto& child : view->Children()) EXPECT_NE("StartupCamera", child->Name());
    EXPECT_TRUE(Camera::Main());
}

}  // namespace
}  // namespace cv
