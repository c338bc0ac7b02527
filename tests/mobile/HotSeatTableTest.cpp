// The hot-seat table of the whole client, in process: the client's bindings and shell with
// the demo table from webd as its start table (as `corvana --table 1` opens it), scripted
// pointer input on the table, the turn passed between the device's two seats, the local save
// written when the player leaves for the menu or quits, and the next load of the table
// continuing the saved game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GUIElements.h"
#include "app/IMenuController.h"
#include "app/IWindowsManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "mobile/Main.h"
#include "mobile/MenuController.h"
#include "mobile/MobileAppManager.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/ElementStateInfo.h"
#include "support/ClientFixture.h"
#include "support/OverlayPaths.h"
#include "support/FramePump.h"
#include "ui/dialogs/StartupBackgroundView.h"

namespace cv {
namespace {

// The demo table's red card (setup id 2) lies at (-10, 0.1, 0).
constexpr int32_t kCard = 2;
// The start table's save: setup 1, the application's version "1.0", two players.
constexpr const char* kSaveName = "cv-mobile-save-1-1.0.0.2.txt";
// What a last run left: the red card moved to (3, 0.1, -2) and Red to play.
constexpr const char* kLastRun =
    R"({"Elements":[{"GameSetupElementId":2,"ElementId":20,"Properties":"{\"Position\":{\"X\":3.0,\"Y\":0.1,\"Z\":-2.0},\"Rotation\":{},\"Scale\":{},\"IsVisible\":true}"},)"
    R"({"GameSetupElementId":3,"ElementId":21,"Properties":"{\"Position\":{\"X\":10.0,\"Y\":0.1},\"Rotation\":{},\"Scale\":{},\"IsVisible\":true}"}],)"
    R"("TurnbasedCurrentPlayer":2,"CameraSerttings":{}})";

// The main menu's button and its leave and reset items on the phone's game screen, and the
// yes of the alert that asks before the reset.
using test::overlay::kAlertYes;
using test::overlay::kMenuButton;
const std::string kLeaveItem = test::overlay::MenuItem("GoToMenu");
const std::string kResetItem = test::overlay::MenuItem("ResetGame");
const std::string kTurnPanel = "/Overlay/UI Root/RelativeDialogs/MobileGameScreen/TurnbasedPanel";

class HotSeatTableTest : public test::ClientFixture {
protected:
    HotSeatTableTest() : ClientFixture("cv-hot-seat") {}
    void SetUp() override {
        ClientFixture::SetUp();
        Screen::SetSize(1280, 720);
    }

    // Starts the client as `corvana --table 1` does and waits for its table's scene.
    void Boot() {
        ClientFixture::Boot(DemoTable());
        WaitForScene(1);
    }
    std::shared_ptr<MobileAppManager> Shell() { return context->Injections().Get<MobileAppManager>(); }

    std::string SavePath() const { return data + "/" + kSaveName; }
    std::string SaveText() const {
        std::ifstream file(SavePath(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // An element's position as the save holds it.
    Vector3 SavedPosition(int32_t id) const {
        const auto save = nlohmann::json::parse(SaveText(), nullptr, false);
        if (save.is_object() && save.contains("Elements"))
            for (const auto& entry : save["Elements"])
                if (entry.value("GameSetupElementId", 0) == id) {
                    const auto state = nlohmann::json::parse(entry.value("Properties", std::string()), nullptr, false);
                    if (!state.is_object() || !state.contains("Position")) break;
                    const auto& p = state["Position"];
                    return Vector3(p.value("X", 0.0f), p.value("Y", 0.0f), p.value("Z", 0.0f));
                }
        return Vector3(-999, -999, -999);
    }
    void WriteSave(const std::string& text) const { std::ofstream(SavePath(), std::ios::binary) << text; }

    SeatColor Turn() const {
        const auto& turns = model.TurnControl();
        return turns && turns->State() ? turns->State()->CurrentPlayerColor : SeatColor::Unknown;
    }
    // The colour of the seat the device's one player sits at, and of every seat with a player.
    std::vector<SeatColor> SeatedColors() const {
        std::vector<SeatColor> colors;
        for (const auto& seat : model.Seats())
            if (seat->PlayerId()) colors.push_back(seat->Color());
        return colors;
    }
    Vector3 PositionOf(int32_t id) const {
        auto element = model.LastElementById(id);
        return element && element->State() ? element->State()->Position() : Vector3(-999, -999, -999);
    }

    // Touches a table point, moves over frames to another and lifts there, as a finger on
    // the phone does.
    void Drag(const Vec3& from, const Vec3& to) {
        auto screen = [](const Vec3& p) { return Vec2(Camera::Main()->WorldToScreenPoint(p)); };
        input.TouchDown(0, screen(from)).NextFrame();
        for (int i = 1; i <= 20; ++i) input.TouchMove(0, screen(from + (to - from) * (i / 20.0f))).NextFrame();
        input.TouchUp(0).NextFrame();
        test::RunFrames(120);
    }

    // A tap at the centre of an overlay object, by its path in the scene.
    void Click(const std::string& path) {
        const auto at = CentreOf(path);
        ASSERT_TRUE(at) << path;
        input.TouchDown(0, *at).NextFrame().TouchUp(0).NextFrame();
        test::RunFrames(30);
    }
    // The game screen's menu button opens the main menu, whose leave item takes the player to
    // the shell's menu: the table goes once the event pump has handed its event on.
    void LeaveToMenu() {
        Click(kMenuButton);
        Click(kLeaveItem);
        ASSERT_TRUE(test::RunFramesUntil([&] { return !model.ContentId(); })) << Dump();
    }

    std::shared_ptr<IWindowsManager> Windows() { return context->Injections().Get<IWindowsManager>(); }
    // The start-up background, when it is up.
    std::shared_ptr<StartupBackgroundView> Background() {
        for (const auto& window : Windows()->GetOpened(GUIElements::StartupBackground))
            if (auto view = window->GetComponent<StartupBackgroundView>()) return view;
        return nullptr;
    }
    void Tap(const std::weak_ptr<Button>& button) {
        auto widget = button.lock();
        ASSERT_TRUE(widget && widget->GetGameObject()->ActiveInHierarchy());
        input.TouchDown(0, widget->ScreenCentre()).NextFrame().TouchUp(0).NextFrame();
        test::RunFrames(30);
    }

    ScriptedInput input;
    Model& model = Model::Instance();
};

// Leaving for the menu takes the table's HUD with the table (the game screen with its end-turn
// button, the hand and its toggles, the game menu); the start-up background stands for the
// shell's menu with its ways on, and the way back opens the table again where it was left.
TEST_F(HotSeatTableTest, TheLeaveForTheMenuEndsOnTheBackgroundWhoseWayBackOpensTheTable) {
    Boot();
    model.TurnControl()->EndTurn();
    test::RunFrames(10);
    ASSERT_EQ(SeatColor::Red, Turn());
    LeaveToMenu();
    test::RunFrames(10);
    for (auto gui : {GUIElements::MobileGameScreen, GUIElements::MobileHandPanel, GUIElements::MobileHandOverlay,
                     GUIElements::GameMainMenuPanel, GUIElements::FoundBugPanel})
        EXPECT_FALSE(Windows()->IsOpened(gui)) << EnumName(gui);
    EXPECT_FALSE(Scene::Current().Find(kTurnPanel + "/EndTurnButton"));
    auto background = Background();
    ASSERT_TRUE(background) << Dump();
    EXPECT_TRUE(background->WaysOnShown());

    Tap(background->BackToTableButton);
    WaitForScene(2);
    EXPECT_TRUE(Windows()->IsOpened(GUIElements::MobileGameScreen));
    EXPECT_TRUE(test::RunFramesUntil([&] { return !Windows()->IsOpened(GUIElements::StartupBackground); })) << Dump();
    EXPECT_EQ(SeatColor::Red, Turn());
    EXPECT_EQ(std::vector<SeatColor>{SeatColor::Red}, SeatedColors());
}

// The background's other way on ends the run.
TEST_F(HotSeatTableTest, TheBackgroundsQuitEndsTheRun) {
    Boot();
    LeaveToMenu();
    test::RunFrames(10);
    auto background = Background();
    ASSERT_TRUE(background) << Dump();
    EXPECT_FALSE(Runtime::Instance().IsQuitting());
    Tap(background->QuitButton);
    EXPECT_TRUE(Runtime::Instance().IsQuitting());
}

// The turn's holder gives the turn to a seat of their choice: the turn-based panel's menu button
// brings a delegate button for each other seat, and the chosen one gives the turn (and the
// device's player) to its seat; the buttons go.
TEST_F(HotSeatTableTest, TheTurnMenusDelegateButtonGivesTheTurnToItsSeat) {
    Boot();
    ASSERT_EQ(SeatColor::Blue, Turn());
    Click(kTurnPanel + "/TurnMenuButton");
    const std::string red = kTurnPanel + "/DelegateButton Red";
    auto button = Scene::Current().Find(red);
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << Dump();
    EXPECT_FALSE(Scene::Current().Find(kTurnPanel + "/DelegateButton Blue"));
    Click(red);
    EXPECT_EQ(SeatColor::Red, Turn());
    EXPECT_EQ(std::vector<SeatColor>{SeatColor::Red}, SeatedColors());
    EXPECT_FALSE(Scene::Current().Find(red));
}

// The device's one player sits at the seat whose turn it is; ending the turn moves the turn and
// the player to the other seat, and back.
TEST_F(HotSeatTableTest, TheTurnAndTheDevicesPlayerGoBetweenTheTwoSeats) {
    Boot();
    ASSERT_EQ(2u, model.Seats().size());
    EXPECT_EQ(PlayMode::HotSeat, Config::Instance().PlayMode());
    EXPECT_EQ(SeatColor::Blue, Turn());
    EXPECT_EQ(std::vector<SeatColor>{SeatColor::Blue}, SeatedColors());
    ASSERT_TRUE(model.CurrentPlayer()->Seat());
    for (SeatColor next : {SeatColor::Red, SeatColor::Blue}) {
        SCOPED_TRACE(static_cast<int>(next));
        ASSERT_TRUE(model.TurnControl()->IsPlayerMakingTurn(model.CurrentPlayer().get()));
        model.TurnControl()->EndTurn();
        test::RunFrames(10);
        EXPECT_EQ(next, Turn());
        EXPECT_EQ(std::vector<SeatColor>{next}, SeatedColors());
        ASSERT_TRUE(model.CurrentPlayer()->Seat());
        EXPECT_EQ(next, model.CurrentPlayer()->Seat()->Color());
    }
}

// A card dragged on the table, at the height where it came to rest, and the turn passed are in
// the save that leaving for the menu writes; loading the table again from the menu continues
// that game, seated at the saved turn.
TEST_F(HotSeatTableTest, LeavingForTheMenuSavesTheGameAndTheNextLoadContinuesIt) {
    // The card falls from where the finger let it go and comes to rest, as on the client.
    BulletPhysicsBackend physics;
    Physics::SetBackend(&physics);
    struct Restore {
        ~Restore() { Physics::SetBackend(nullptr); }
    } restore;
    Boot();
    ASSERT_FALSE(std::filesystem::exists(SavePath()));
    Drag(Vec3(-10, 0.1f, 0), Vec3(-4, 0.1f, -4));
    // The model takes the card's pose once its body rests, on the table's top (0.1 down to the
    // card's half height).
    ASSERT_TRUE(test::RunFramesUntil([&] { return PositionOf(kCard).Y < 0.5f; })) << Dump();
    const Vector3 moved = PositionOf(kCard);
    // The card follows the finger at an offset that keeps it in sight.
    ASSERT_GT(std::hypot(moved.X + 10, moved.Z), 2.0f) << Dump();
    model.TurnControl()->EndTurn();
    test::RunFrames(10);
    ASSERT_EQ(SeatColor::Red, Turn());

    LeaveToMenu();
    auto menu = std::dynamic_pointer_cast<MenuController>(context->Injections().Get<IMenuController>());
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuController::Screen::MainMenu, menu->Shown());
    const std::string saved = SaveText();
    EXPECT_NE(std::string::npos, saved.find("\"TurnbasedCurrentPlayer\":2")) << saved;
    const Vector3 inSave = SavedPosition(kCard);
    EXPECT_NEAR(moved.X, inSave.X, 0.001f) << saved;
    EXPECT_NEAR(moved.Z, inSave.Z, 0.001f) << saved;
    EXPECT_NEAR(moved.Y, inSave.Y, 0.001f) << saved;

    // The shell's game page opens the table again as the start table did.
    Shell()->LoadSetup("1.0.0.2", 1, 2, false, false);
    WaitForScene(2);
    const Vector3 restored = PositionOf(kCard);
    EXPECT_NEAR(moved.X, restored.X, 0.001f);
    EXPECT_NEAR(moved.Y, restored.Y, 0.001f) << "the restored card is not where it lay";
    EXPECT_NEAR(moved.Z, restored.Z, 0.001f);
    EXPECT_EQ(SeatColor::Red, Turn());
    EXPECT_EQ(std::vector<SeatColor>{SeatColor::Red}, SeatedColors());
}

// The start table of a new run finds the save of the last one; quitting saves once more.
TEST_F(HotSeatTableTest, TheStartTableOfANewRunContinuesTheLastRunsSaveAndQuittingSavesAgain) {
    WriteSave(kLastRun);
    Boot();
    EXPECT_NEAR(3, PositionOf(kCard).X, 0.001f);
    EXPECT_NEAR(-2, PositionOf(kCard).Z, 0.001f);
    EXPECT_EQ(SeatColor::Red, Turn());
    EXPECT_EQ(std::vector<SeatColor>{SeatColor::Red}, SeatedColors());
    EXPECT_FALSE(logger->Contains(LogLevel::Error, "Failed to read the saved state: " + SavePath()));

    model.TurnControl()->EndTurn();
    test::RunFrames(10);
    ASSERT_EQ(SeatColor::Blue, Turn());
    SignalOf<ApplicationQuitSignal>(context->Injections())->Dispatch();
    const std::string saved = SaveText();
    EXPECT_NE(std::string::npos, saved.find("\"TurnbasedCurrentPlayer\":1")) << saved;
    EXPECT_NE(std::string::npos, saved.find(R"(\"X\":3.0,\"Y\":0.1,\"Z\":-2.0)")) << saved;
}

// A save that does not read back (cut short, not JSON, of the wrong shape) is logged and the
// load deals the new game, whose first save then replaces the bad one.
TEST_F(HotSeatTableTest, ABadSaveIsLoggedAndTheLoadDealsANewGame) {
    Boot();
    const std::string lastRun = kLastRun;
    const std::string cases[] = {
        lastRun.substr(0, lastRun.size() / 2),
        "\x01\x02 not a save",
        "[1,2,3]",
        R"({"Elements":"many","TurnbasedCurrentPlayer":2})",
    };
    int loads = 1;
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        LeaveToMenu();
        WriteSave(text);
        const size_t errors = logger->Lines().size();
        Shell()->LoadSetup("1.0.0.2", 1, 2, false, false);
        WaitForScene(++loads);
        EXPECT_NEAR(-10, PositionOf(kCard).X, 0.001f);
        EXPECT_EQ(SeatColor::Blue, Turn());
        EXPECT_EQ(std::vector<SeatColor>{SeatColor::Blue}, SeatedColors());
        bool logged = false;
        for (size_t i = errors; i < logger->Lines().size(); ++i)
            logged = logged || (logger->Lines()[i].Level == LogLevel::Error &&
                                logger->Lines()[i].Text.find("Failed to read the saved state: " + SavePath()) == 0);
        EXPECT_TRUE(logged) << Dump();
    }
    LeaveToMenu();
    EXPECT_NE(std::string::npos, SaveText().find("\"TurnbasedCurrentPlayer\":1"));
}

// The main menu's reset deals a new game, which the next save puts in the table's own save:
// a later load continues the new game, not the one before the reset.
TEST_F(HotSeatTableTest, TheResetsNewGameGoesToTheTablesSave) {
    Boot();
    Drag(Vec3(-10, 0.1f, 0), Vec3(-4, 0.1f, -4));
    ASSERT_GT(std::hypot(PositionOf(kCard).X + 10, PositionOf(kCard).Z), 2.0f);
    SignalOf<ApplicationQuitSignal>(context->Injections())->Dispatch();
    ASSERT_GT(std::hypot(SavedPosition(kCard).X + 10, SavedPosition(kCard).Z), 2.0f);

    // The reset item asks first; the alert's yes reloads the table.
    Click(kMenuButton);
    Click(kResetItem);
    Click(kAlertYes);
    WaitForScene(2);
    EXPECT_NEAR(-10, PositionOf(kCard).X, 0.001f);
    EXPECT_NEAR(0, PositionOf(kCard).Z, 0.001f);
    LeaveToMenu();
    EXPECT_NEAR(-10, SavedPosition(kCard).X, 0.001f) << SaveText();
    EXPECT_NEAR(0, SavedPosition(kCard).Z, 0.001f);
    EXPECT_FALSE(std::filesystem::exists(data + "/cv-mobile-save-1.txt"));

    Shell()->LoadSetup("1.0.0.2", 1, 2, false, false);
    WaitForScene(3);
    EXPECT_NEAR(-10, PositionOf(kCard).X, 0.001f);
}

}  // namespace
}  // namespace cv
