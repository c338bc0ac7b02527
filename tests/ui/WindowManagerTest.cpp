/*
 * Opens windows through one manager with the different show methods and checks what that does to
 * the keyboard, scrolling, draw order and the manager's records. A test typically shows windows,
 * reads the state, closes them through their mediators and reads it again. The effects are read
 * from the fixture's input, scene and overlay objects as well as from the manager. Locks,
 * scrolling and records are expected to change as soon as a window closes, while the destruction
 * of a window is read only after Frame() has run.
 */
#include <gtest/gtest.h>

#include "ui/OverlayFixture.h"

namespace cv::test {
namespace {

class WindowManagerTest : public OverlayFixture {
protected:
    // Closes a window the way its mediator does.
    void CloseThroughMediator(const std::shared_ptr<GameObject>& window) {
        auto* mediator = GuiMediator::Of(*window);
        // A failed ASSERT returns from this helper only, so the calling test carries on with its
        // window still open.
        ASSERT_NE(nullptr, mediator);
        mediator->Close();
    }
    bool HasBlocker(const std::shared_ptr<GameObject>& window) { return window->Find("ModalBlocker") != nullptr; }
    bool SpriteShown() {
        // A null sprite and an inactive one both count as not shown, so this can be asked before a
        // window has needed the sprite.
        auto sprite = manager->ModalSprite();
        return sprite && sprite->ActiveSelf();
    }
};

// Runs the five methods through the same manager. Each round must give back its lock, scrolling
// and sprite, otherwise the next row would start from the wrong state and fail for a reason that
// is not its own.
TEST_F(WindowManagerTest, EachShowMethodTakesItsLocksAndModalHelpers) {
    struct Case {
        ShowMethod Method;
        bool Locked;
        bool ScrollOff;
        bool Blocker;
        bool Sprite;
    };
    // Both modal rows lock the keyboard and stop scrolling; they differ in the helper, which is
    // the manager's sprite for one and a blocker inside the window for the other. The other rows
    // take nothing.
    const Case cases[] = {
        {ShowMethod::ModalVisualization, true, true, false, true},
        {ShowMethod::ModalNoVisualization, true, true, true, false},
        {ShowMethod::Simple, false, false, false, false},
        {ShowMethod::SingleInstance, false, false, false, false},
        {ShowMethod::CloseOthers, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Method));
        auto window = manager->Show(GUIElements::AlertDialog, c.Method, RenderCamera::Relative);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(overlay.RelativeDialogs.get(), window->Parent());
        EXPECT_EQ(c.Locked, !input->KeyboardActive());
        EXPECT_EQ(c.ScrollOff, !scene->Scroll);
        EXPECT_EQ(c.Blocker, HasBlocker(window));
        EXPECT_EQ(c.Sprite, SpriteShown());
        EXPECT_TRUE(manager->IsOpened(GUIElements::AlertDialog));
        CloseThroughMediator(window);
        Frame();
        EXPECT_TRUE(input->KeyboardActive());
        EXPECT_TRUE(scene->Scroll);
        EXPECT_FALSE(SpriteShown());
        EXPECT_FALSE(manager->IsOpened(GUIElements::AlertDialog));
        EXPECT_TRUE(window->IsDestroyed());
    }
}

// Two shows take two locks, so the keyboard comes back only after two closes. The older window is
// closed first, so the count cannot depend on the top one going first.
TEST_F(WindowManagerTest, EveryModalWindowHoldsOneKeyboardLockButScrollingIsAPlainSwitch) {
    auto first = manager->Show(GUIElements::AlertDialog, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect);
    auto second = manager->Show(GUIElements::NumPad, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect);
    EXPECT_EQ(overlay.PixelPerfectDialogs.get(), first->Parent());
    CloseThroughMediator(first);
    EXPECT_FALSE(input->KeyboardActive());  // one lock left
    EXPECT_TRUE(scene->Scroll);             // on again although a modal window is open
    CloseThroughMediator(second);
    EXPECT_TRUE(input->KeyboardActive());
}

TEST_F(WindowManagerTest, TheLastShownWindowIsDrawnAboveTheOthersWithTheSpriteJustBelowIt) {
    auto screen = manager->Show(GUIElements::GameScreen, ShowMethod::Simple);
    auto catalog = manager->Show(GUIElements::CatalogDetail, ShowMethod::ModalVisualization);
    auto sprite = manager->ModalSprite();
    ASSERT_NE(nullptr, sprite);
    EXPECT_LT(DepthOf(screen), DepthOf(sprite));
    EXPECT_LT(DepthOf(sprite), DepthOf(catalog));
    // The second modal window takes the sprite with it: from its place under the catalog it moves
    // between catalog and alert, which gives screen 0, catalog 1, sprite 2 and alert 3.
    auto alert = manager->Show(GUIElements::AlertDialog, ShowMethod::ModalVisualization);
    EXPECT_LT(DepthOf(catalog), DepthOf(sprite));
    EXPECT_LT(DepthOf(sprite), DepthOf(alert));
    // Compaction keeps the numbers small: consecutive from 0.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3}),
              (std::vector<int32_t>{DepthOf(screen), DepthOf(catalog), DepthOf(sprite), DepthOf(alert)}));

    // Closing the top modal window raises the last-shown remaining one and moves the sprite
    // under it; the sprite stays because a window with the visualisation remains.
    CloseThroughMediator(alert);
    EXPECT_LT(DepthOf(sprite), DepthOf(catalog));
    EXPECT_LT(DepthOf(screen), DepthOf(sprite));
    EXPECT_TRUE(SpriteShown());
    CloseThroughMediator(catalog);
    EXPECT_FALSE(SpriteShown());
}

TEST_F(WindowManagerTest, TheSpriteMovesToTheRootOfTheWindowItLiesUnder) {
    manager->Show(GUIElements::CatalogDetail, ShowMethod::ModalVisualization, RenderCamera::Relative);
    EXPECT_EQ(overlay.RelativeDialogs.get(), manager->ModalSprite()->Parent());
    // The first window stays open under the Relative root, yet the sprite has to leave it and
    // become a child of the root that holds the newest modal window.
    manager->Show(GUIElements::AlertDialog, ShowMethod::ModalVisualization, RenderCamera::PixelPerfect);
    EXPECT_EQ(overlay.PixelPerfectDialogs.get(), manager->ModalSprite()->Parent());
}

TEST_F(WindowManagerTest, NothingIsRaisedWhileTheLoadingDialogIsOpen) {
    auto screen = manager->Show(GUIElements::GameScreen, ShowMethod::Simple);
    int32_t before = DepthOf(screen);
    auto loading = manager->Show(GUIElements::DialogLoading, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect);
    EXPECT_EQ(0, DepthOf(loading));  // not raised itself
    auto catalog = manager->Show(GUIElements::CatalogDetail, ShowMethod::ModalVisualization);
    EXPECT_FALSE(input->KeyboardActive());  // its locks are taken ...
    EXPECT_FALSE(scene->Scroll);
    EXPECT_EQ(0, DepthOf(catalog));  // ... but it is neither raised nor given the sprite
    EXPECT_EQ(nullptr, manager->ModalSprite());
    // An explicit request to raise a window is held back too, not just the raise that belongs to
    // Show.
    manager->SetOnTop(GUIElements::GameScreen);
    EXPECT_EQ(before, DepthOf(screen));
}

TEST_F(WindowManagerTest, SingleInstanceClosesEveryOpenWindowOfItsIdThroughItsMediator) {
    manager->Show(GUIElements::AlertDialog, ShowMethod::SingleInstance);
    EXPECT_EQ(0, PlainWindowMediator::Closes);  // none open: simply shown
    manager->Show(GUIElements::AlertDialog, ShowMethod::ModalNoVisualization);
    auto other = manager->Show(GUIElements::NumPad, ShowMethod::Simple);
    ASSERT_EQ(2u, manager->GetOpened(GUIElements::AlertDialog).size());
    // Two alerts are open here, one shown as SingleInstance and one as modal, so the count goes
    // from 0 to 2. Only the id is matched, not how a window was shown, and the NumPad stays.
    auto last = manager->Show(GUIElements::AlertDialog, ShowMethod::SingleInstance);
    EXPECT_EQ(2, PlainWindowMediator::Closes);
    EXPECT_EQ((std::vector<std::shared_ptr<GameObject>>{last}), manager->GetOpened(GUIElements::AlertDialog));
    EXPECT_TRUE(manager->IsOpened(GUIElements::NumPad));
    EXPECT_TRUE(input->KeyboardActive());  // the modal one gave its lock back
}

TEST_F(WindowManagerTest, GetOpenedOfAWindowThatIsNotOpenIsEmpty) {
    EXPECT_TRUE(manager->GetOpened(GUIElements::NumPad).empty());
    auto window = manager->Show(GUIElements::NumPad, ShowMethod::Simple);
    CloseThroughMediator(window);
    // Read without a Frame() in between: the record has to go at the close, not at some later
    // frame.
    EXPECT_TRUE(manager->GetOpened(GUIElements::NumPad).empty());
    EXPECT_FALSE(manager->IsOpened(GUIElements::NumPad));
}

TEST_F(WindowManagerTest, SetOnTopOfAModalWindowWithoutVisualisationPlacesTheSpriteUnderIt) {
    auto dialog = manager->Show(GUIElements::AlertDialog, ShowMethod::ModalNoVisualization);
    auto screen = manager->Show(GUIElements::GameScreen, ShowMethod::Simple);
    EXPECT_EQ(nullptr, manager->ModalSprite());
    manager->SetOnTop(GUIElements::AlertDialog);
    ASSERT_TRUE(SpriteShown());
    EXPECT_LT(DepthOf(screen), DepthOf(manager->ModalSprite()));
    EXPECT_LT(DepthOf(manager->ModalSprite()), DepthOf(dialog));
    manager->SetOnTop(GUIElements::PlayersPanel);  // not open: nothing
}

// Only the modal methods are tried, as they are the ones that lock and stop scrolling. A failure
// after either step would leave the keyboard or scrolling off with no window whose close could
// restore it.
TEST_F(WindowManagerTest, AShowThatCannotMakeItsWindowFailsBeforeTakingAnyLock) {
    struct Case {
        const char* What;
        GUIElements Gui;
        RenderCamera Camera;
        const char* Error;
    };
    const Case cases[] = {
        {"no template", GUIElements::Notification, RenderCamera::Relative, "Window Notification could not be made"},
        {"unknown render mode", GUIElements::AlertDialog, static_cast<RenderCamera>(7), "DialogBehaviour.Show failed. Render mode 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        for (auto method : {ShowMethod::ModalVisualization, ShowMethod::ModalNoVisualization}) {
            EXPECT_EQ(nullptr, manager->Show(c.Gui, method, c.Camera));
            EXPECT_TRUE(input->KeyboardActive());
            EXPECT_TRUE(scene->Scroll);
            EXPECT_TRUE(manager->Windows().empty());
            EXPECT_EQ(nullptr, manager->ModalSprite());
        }
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.Error));
    }
}

TEST_F(WindowManagerTest, CloseOthersRemovesTheRecordsAndLocksOfTheWindowsItDestroys) {
    // One window with the sprite, one with a blocker and a plain one: a single Show has to undo
    // what they took.
    auto modal = manager->Show(GUIElements::CatalogDetail, ShowMethod::ModalVisualization);
    auto blocked = manager->Show(GUIElements::AlertDialog, ShowMethod::ModalNoVisualization);
    manager->Show(GUIElements::GameScreen, ShowMethod::Simple);
    auto alone = manager->Show(GUIElements::NumPad, ShowMethod::CloseOthers);
    Frame();
    EXPECT_TRUE(modal->IsDestroyed());
    EXPECT_TRUE(blocked->IsDestroyed());
    ASSERT_EQ(1u, manager->Windows().size());
    // The record refers to its window weakly, so it must be locked for the comparison and does not
    // keep the window alive.
    EXPECT_EQ(alone, manager->Windows()[0].Window.lock());
    EXPECT_TRUE(input->KeyboardActive());
    EXPECT_TRUE(scene->Scroll);
    EXPECT_FALSE(SpriteShown());
}

TEST_F(WindowManagerTest, WindowsGoneOtherwiseReadAsClosed) {
    // A close for an object without a record destroys it and gives back no lock.
    auto held = manager->Show(GUIElements::AlertDialog, ShowMethod::ModalNoVisualization);
    auto stray = GameObject::Create("stray", overlay.RelativeDialogs.get());
    // Dispatched directly, without a mediator. The stray object hangs under the dialog root but
    // has no record, so the open alert must keep its lock.
    closeSignal->Dispatch(stray);
    Frame();
    EXPECT_TRUE(stray->IsDestroyed());
    EXPECT_FALSE(input->KeyboardActive());

    // A window destroyed by other code is neither open nor raised any more.
    Scene::Current().DestroyImmediate(held.get());
    // The test's own pointer still holds the object, so a weak reference to it has not expired.
    // The manager has to notice that the window is destroyed, not merely that its memory is gone.
    EXPECT_FALSE(manager->IsOpened(GUIElements::AlertDialog));
    EXPECT_TRUE(manager->GetOpened(GUIElements::AlertDialog).empty());
    manager->SetOnTop(GUIElements::AlertDialog);
    auto next = manager->Show(GUIElements::AlertDialog, ShowMethod::SingleInstance);
    EXPECT_NE(nullptr, next);
}

TEST_F(WindowManagerTest, AMediatorClosesItsWindowOnce) {
    auto window = manager->Show(GUIElements::AlertDialog, ShowMethod::ModalNoVisualization);
    auto* mediator = GuiMediator::Of(*window);
    int closes = 0;
    // Counts dispatches of the signal itself, so a second Close() that got through would show even
    // if the manager ignored it. Both calls come before Frame(), within the same frame.
    closeSignal->AddListener([&](const std::shared_ptr<GameObject>&) { ++closes; });
    mediator->Close();
    mediator->Close();
    Frame();
    EXPECT_EQ(1, closes);
    EXPECT_TRUE(input->KeyboardActive());
    EXPECT_TRUE(window->IsDestroyed());
}

// The input manager is an optional binding: without one the modal windows open and close
// as ever, with no keyboard lock to take.
TEST_F(WindowManagerTest, WithoutAnInputManagerModalWindowsOpenAndCloseAllTheSame) {
    injector.Unbind<IInputManager>();
    // A separate manager, built once the binding is gone, so that the injector has no input
    // manager to give it.
    auto windows = std::make_shared<DialogBehaviour>(injector);
    for (auto method : {ShowMethod::ModalVisualization, ShowMethod::ModalNoVisualization}) {
        SCOPED_TRACE(EnumName(method));
        auto window = windows->Show(GUIElements::AlertDialog, method, RenderCamera::Relative);
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(windows->IsOpened(GUIElements::AlertDialog));
        EXPECT_FALSE(scene->Scroll);
        CloseThroughMediator(window);
        Frame();
        EXPECT_FALSE(windows->IsOpened(GUIElements::AlertDialog));
        EXPECT_TRUE(scene->Scroll);
    }
    EXPECT_TRUE(input->KeyboardActive()) << "the unbound manager was never locked";
}

}  // namespace
}  // namespace cv::test
