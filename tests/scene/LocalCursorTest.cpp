/*
 * Drives a LocalCursor through calls and simulated frames and checks the state, icon, info text
 * and height it reports. The fixture hands the cursor a routine runner, a resolution signal and
 * the game scene; its lock animations advance while frames run, and the scene's LockHoverUpdates
 * counter shows how many of them finished. A cursor must be shown once with a colour before its
 * setters take effect, so nearly every test starts with that show. The last test goes the long way
 * instead: mouse input passes through an InputManager to a LocalCursorController, which sets the
 * cursor's state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/signals/ApplicationSignals.h"
#include "core/RoutineRunner.h"
#include "core/input/InputManager.h"
#include "core/screen/ScreenManager.h"
#include "engine/content/Texture2D.h"
#include "engine/input/ScreenRectangle.h"
#include "engine/scene/Layers.h"
#include "scene/view/LocalCursor.h"
#include "scene/view/LocalCursorController.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

class LocalCursorTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        runner = std::make_shared<RoutineRunner>(GameObject::Create("context"));
        cursor = std::make_shared<LocalCursor>(runner, resolution);
        cursor->SetGameScene(gameScene.get());
    }
    void TearDown() override {
        // The cursor was given the scene as a raw pointer, so it goes before the base class takes
        // the fixture down.
        cursor.reset();
        SceneFixture::TearDown();
    }
    // The icons of the next frames, one entry per change.
    std::vector<LocalCursorIcon> IconsOver(int frames) {
        // Starting with the current icon keeps icons.back() valid even for zero frames, and shows
        // what a call set before the first frame ran. An icon that comes and goes within one frame
        // is not recorded.
        std::vector<LocalCursorIcon> icons{cursor->GetCursorIcon()};
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            if (cursor->GetCursorIcon() != icons.back()) icons.push_back(cursor->GetCursorIcon());
        }
        return icons;
    }

    std::shared_ptr<ScreenResolutionChangedSignal> resolution = std::make_shared<ScreenResolutionChangedSignal>();
    std::shared_ptr<RoutineRunner> runner;
    std::shared_ptr<LocalCursor> cursor;
    const Color red{1, 0, 0, 1};
};

TEST_F(LocalCursorTest, BeforeTheFirstShowTheCursorAnswersItsDefaultsAndChangesNothing) {
    cursor->SetIcon(LocalCursorIcon::Lock);
    cursor->SetCursorState(LocalCursorState::Drag);
    cursor->ShowCounterIcon(true);
    cursor->AnimateLocked();
    cursor->ShowInfo("info");
    // Sixty frames give an animation started by mistake the time to show itself in the icon or the
    // hover counter.
    RunFrames(60);
    EXPECT_EQ(cursor->GetCursorState(), LocalCursorState::Pointer);
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::None);
    EXPECT_EQ(cursor->CursorHeight(), 0);
    EXPECT_FALSE(cursor->IsLockAnimating());
    EXPECT_EQ(gameScene->LockHoverUpdates, 0);
    // Its first show builds it, whatever the colour (black included).
    cursor->ShowCustomLocalCursor(Color{0, 0, 0, 1});
    ASSERT_TRUE(cursor->Script());
    // The height follows the pointer image: an image 48 pixels high would give 32.
    EXPECT_FLOAT_EQ(cursor->CursorHeight(), static_cast<float>(cursor->Script()->PointerImage()->Height()) / 1.5f);
}

TEST_F(LocalCursorTest, TheSameColourKeepsTheCursorAndTheForcedShowBuildsItAgain) {
    cursor->ShowCustomLocalCursor(red);
    cursor->SetCursorState(LocalCursorState::Drag);
    cursor->SetIcon(LocalCursorIcon::Cards);
    cursor->ShowInfo("3 cards");
    // The old script is kept only as an address to compare with; after the forced show it must not
    // be dereferenced.
    auto* first = cursor->Script();
    cursor->ShowCustomLocalCursor(red);
    EXPECT_EQ(cursor->Script(), first);
    EXPECT_EQ(cursor->GetCursorState(), LocalCursorState::Drag);
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::Cards);
    EXPECT_EQ(cursor->Script()->Info, "3 cards");
    cursor->ShowCustomLocalCursorForce(red);
    EXPECT_NE(cursor->Script(), first);
    EXPECT_EQ(cursor->GetCursorState(), LocalCursorState::Pointer);
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::None);
    EXPECT_EQ(cursor->Script()->Info, "");
    EXPECT_TRUE(cursor->SystemPointerHidden());
    // Tinted: an opaque pixel takes the seat colour, a transparent one keeps its own.
    const auto& tinted = *cursor->Script()->TintedImage(0);
    EXPECT_EQ(tinted.GetPixel(0, 0), Vec4(1, 0, 0, 1));
    EXPECT_EQ(tinted.GetPixel(5, 0), Vec4(1, 1, 1, 0));
    // Hand is no state of its own.
    cursor->SetCursorState(LocalCursorState::Hand);
    EXPECT_EQ(cursor->GetCursorState(), LocalCursorState::Pointer);
}

TEST_F(LocalCursorTest, ShowLockThenHideLockRunsOnlyTheFirstAnimation) {
    cursor->ShowCustomLocalCursor(red);
    cursor->AnimateShowLock();
    cursor->AnimateHideLock();
    cursor->SetLocked();
    // Unlock is already there before the first frame, so AnimateShowLock sets it at once and turns
    // it into Lock later. Had SetLocked worked during the animation, the list would begin with
    // Lock; had AnimateHideLock queued up, more changes would follow.
    EXPECT_EQ(IconsOver(60), (std::vector<LocalCursorIcon>{LocalCursorIcon::Unlock, LocalCursorIcon::Lock}));
    EXPECT_FALSE(cursor->IsLockAnimating());
    // The hover is updated once for the one animation that ran, not once per call.
    EXPECT_EQ(gameScene->LockHoverUpdates, 1);
    // A rebuild does not stop a running animation.
    cursor->AnimateHideLock();
    cursor->ShowCustomLocalCursorForce(red);
    EXPECT_TRUE(cursor->IsLockAnimating());
    RunFrames(60);
    EXPECT_EQ(gameScene->LockHoverUpdates, 2);
}

TEST_F(LocalCursorTest, SetUnlockedBringsBackTheCounterIconWhileItIsShown) {
    cursor->ShowCustomLocalCursor(red);
    cursor->ShowCounterIcon(true);
    cursor->SetLocked();
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::Lock);
    // The counter is still switched on underneath the lock, so unlocking returns to it. Below, it
    // is switched off first and the same pair of calls ends at None.
    cursor->SetUnlocked();
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::Counter);
    cursor->ShowCounterIcon(false);
    cursor->SetLocked();
    cursor->SetUnlocked();
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::None);
    cursor->SetIcon(static_cast<LocalCursorIcon>(9));
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::None);
}

// The controller hears the input manager's copy of every pointer notification; only those on
// the interface's layer count.
TEST_F(LocalCursorTest, TheControllerFollowsThePointerOnTheInterface) {
    auto inputObject = GameObject::Create("InputManager");
    auto inputManager = inputObject->AddComponent<InputManager>();
    auto close = std::make_shared<GuiCloseSignal>();
    LocalCursorController controller(inputManager, cursor, close);
    controller.Init();
    cursor->ShowCustomLocalCursor(red);
    // The UI layer is what makes the controller listen to a widget. Each is 100 by 100 from its
    // origin, so the mouse at (50, 50) is over the button and at (250, 50) over the blocker, which
    // spans 200 to 300. The two differ only in name and place.
    auto addWidget = [](const std::string& name, const Vec2& origin) {
        auto widget = GameObject::Create(name);
        widget->SetLayer(Layers::UI);
        widget->AddComponent<ScreenRectangle>()->SetRect(origin, {100, 100});
        return widget;
    };
    auto button = addWidget("Button", {0, 0});
    auto blocker = addWidget("ModalBlocker", {200, 0});
    input->MoveMouse({50, 50});
    RunFrames(2);
    EXPECT_EQ(cursor->GetCursorState(), LocalCursorState::CanDrag);
    input->MouseDown();
    RunFrames(1);
    EXPECT_EQ(cursor->GetCursorState(), LocalCursorState::Click);
    // Release and move are put into separate frames, so the button sees the mouse go up before the
    // pointer leaves it.
    input->MouseUp().NextFrame().MoveMouse({250, 50});
    RunFrames(3);
    EXPECT_EQ(cursor->GetCursorState(), LocalCursorState::Pointer);
    // Drag is set by hand, so the return to Pointer can come only from the close signal.
    cursor->SetCursorState(LocalCursorState::Drag);
    close->Dispatch(button);
    EXPECT_EQ(cursor->GetCursorState(), LocalCursorState::Pointer);
    // Disposed while the signal, the input manager and the cursor it works with are still alive.
    controller.Dispose();
}

}  // namespace
}  // namespace cv
