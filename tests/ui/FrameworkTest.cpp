/*
 * Drives dialogs, panels, help windows and confirmation alerts through their real mediators, with
 * scripted mouse input and a recording audio backend. The fixture first binds its own signals,
 * settings and window manager, so that what a test dispatches reaches the mediators and what they
 * send comes back to the test's listeners. Windows are then shown through the manager, while
 * panels are added to the scene directly. Closing and input take effect as frames run, so the
 * tests call Frame before they look at the result. Tests that loop over cases clear the recorded
 * sounds, and where needed the log and tutorial list, before each case.
 */
#include <gtest/gtest.h>

#include "app/WindowSignals.h"
#include "core/audio/AudioManager.h"
#include "core/settings/Settings.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/EventTrigger.h"
#include "engine/overlay/WidgetTween.h"
#include "model/Config.h"
#include "platform/compose/CommandBinder.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/HelpDialogMediator.h"
#include "ui/dialogs/ShowHelpDialogCommand.h"
#include "app/AlertDialogData.h"
#include "ui/framework/BasePanelMediator.h"
#include "ui/framework/ConfirmationWrapper.h"
#include "ui/framework/SimpleDialogMediator.h"

namespace cv::test {
namespace {

// A simple dialog of 400 x 300 virtual pixels, centred, with a close button of its own.
class TestDialogView final : public SimpleDialogView {
public:
    // Weak, as the button belongs to its game object in the dialog. The window template fills it
    // in, and the mediator locks it without a check, so it must be set before OnRegister runs.
    std::weak_ptr<Button> CloseButton;
};
class TestDialogMediator final : public SimpleDialogMediatorOf<TestDialogView> {
public:
    using SimpleDialogMediatorOf::SimpleDialogMediatorOf;
    void OnRegister() override {
        SimpleDialogMediator::OnRegister();
        // The button does not close the window itself. It raises the view's CloseSignal, so the
        // dialog closes through the framework and the test covers that path.
        _button = GetView().CloseButton.lock()->OnClickSignal.AddListener([this] { GetView().CloseSignal.Dispatch(); });
    }

private:
    ListenerId _button = 0;
};

// Records the calls that its mediator makes on it instead of laying anything out, so a test can
// count them.
class TestPanelView final : public BasePanelView {
public:
    void UpdateLayout(const Vec2& size) override { Layouts.push_back(size); }
    void ForceHelp() override { ++ForcedHelps; }
    std::vector<Vec2> Layouts;
    int ForcedHelps = 0;
};
// Adds nothing to the base, so whatever the panel test observes is the behaviour of the base
// mediator.
class TestPanelMediator final : public BasePanelMediatorOf<TestPanelView> {
public:
    using BasePanelMediatorOf::BasePanelMediatorOf;
};

class FrameworkTest : public OverlayFixture {
protected:
    // The bindings come before any window or panel is made, because the mediators take these
    // objects from the injector. They are the fixture's own members, so both sides share the same
    // signals.
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        injector.BindValue(abort);
        injector.BindValue(tutorialTrigger);
        injector.BindValue(tutorialHide);
        injector.BindValue(settings);
        injector.BindValue(showHelp);
        injector.BindValue(closeHelp);
        injector.BindValue(globalHelp);
        injector.BindValue<IWindowsManager>(manager);
        mediators.Bind<TestDialogView, TestDialogMediator>();
        mediators.Bind<TestPanelView, TestPanelMediator>();
        mediators.Bind<HelpDialogView, HelpDialogMediator>();
        mediators.Bind<MobileHelpView, MobileHelpMediator>();
        // Both tutorial signals write to one list, which lets a test check their order as well as
        // their content. The flag is written as a word, as in "hide Tutorial4 False".
        tutorialTrigger->AddListener([this](TutorialType t) { tutorial.push_back("trigger " + EnumName(t)); });
        tutorialHide->AddListener([this](TutorialType t, bool shown) { tutorial.push_back(Format("hide {0} {1}", t, shown)); });
        storage->Add("NumPad", std::make_shared<WindowTemplate>("NumPad", [](GameObject* parent) {
                         auto root = GameObject::Create("NumPad", parent);
                         // Kept inactive while it is put together, so the view has its background
                         // and close button before the dialog comes to life.
                         root->SetActive(false);
                         root->AddComponent<ClipPanel>();
                         auto view = root->AddComponent<TestDialogView>();
                         auto background = GameObject::Create("Background", root.get())->AddComponent<Widget>();
                         background->SetSize(400, 300);
                         view->Background = background;
                         auto button = GameObject::Create("Close", root.get())->AddComponent<Button>();
                         button->SetSize(20, 20);
                         // Lies above the background, so a press at this spot reaches the button.
                         // With a size of 20 around (180, 130) it extends to (190, 140), inside
                         // the dialog's half size of 200 x 150, so such a press does not count as
                         // outside.
                         button->SetDepth(5);
                         button->GetTransform().SetLocalPosition({180, 130, 0});
                         view->CloseButton = button;
                         return root;
                     }),
                     true);
        // What lies behind the dialog and takes the presses outside it.
        auto table = GameObject::Create("table", overlay.RelativeDialogs.get())->AddComponent<Widget>();
        table->SetSize(5000, 5000);
        // Far below the dialog, so it receives only the presses that the dialog does not cover.
        table->SetDepth(-100);
        table->SetHitTarget(true);
    }
    // Presses (and releases) at a screen point, or only releases there.
    void PressAt(const Vec2& at, bool down = true) {
        // Each step gets a frame of its own, so the move, the press and the release are seen one
        // after another and not merged into one input state.
        scripted.MoveMouse(at).NextFrame();
        if (down) scripted.MouseDown().NextFrame();
        scripted.MouseUp().NextFrame();
        while (scripted.Pending() > 1) Frame();
        // The loop ends with at most one step pending; this frame handles what is left, so the
        // release has taken effect when PressAt returns.
        Frame();
    }

    ScriptedInput scripted;
    std::shared_ptr<AbortSignal> abort = std::make_shared<AbortSignal>();
    std::shared_ptr<TutorialTriggerSignal> tutorialTrigger = std::make_shared<TutorialTriggerSignal>();
    std::shared_ptr<TutorialHideSignal> tutorialHide = std::make_shared<TutorialHideSignal>();
    // Shared with the mediators through the injector: dispatching InterfaceVisibleSignal on it
    // stands for a change of the setting.
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<ShowElementHelpSignal> showHelp = std::make_shared<ShowElementHelpSignal>();
    std::shared_ptr<CloseSceneHelpSignal> closeHelp = std::make_shared<CloseSceneHelpSignal>();
    std::shared_ptr<ShowElementsGlobalHelpSignal> globalHelp = std::make_shared<ShowElementsGlobalHelpSignal>();
    std::vector<std::string> tutorial;
};

// One virtual pixel is 1.5 screen pixels, so the dialog covers 600 x 450 around the centre (960,
// 540). The left and bottom edges count as inside, the right and top edges as outside: x = 660
// keeps the dialog open and x = 1260 closes it.
TEST_F(FrameworkTest, ASimpleDialogClosesOnAPressOutsideItsBackgroundWithOneClick) {
    // The relative root shows 720 virtual pixels on 1080 screen pixels: the 400 x 300
    // background spans screen x 660 .. 1260 and y 315 .. 765.
    struct Case {
        const char* Where;
        Vec2 At;
        // False sends only the release. A release outside must not close the dialog, since its
        // press was not made there.
        bool Down;
        bool Closes;
    };
    const Case cases[] = {
        {"inside", {960, 540}, true, false},
        {"on the left edge", {660, 540}, true, false},
        {"on the bottom edge", {960, 315}, true, false},
        {"on the right edge", {1260, 540}, true, true},
        {"on the top edge", {960, 765}, true, true},
        {"far outside", {100, 100}, true, true},
        {"released outside", {100, 100}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        // Clicks are counted from the backend's recorded lines, so those of the previous case
        // would otherwise be added to this one.
        backend->ClearLines();
        auto window = manager->Show(GUIElements::NumPad, ShowMethod::Simple);
        PressAt(c.At, c.Down);
        EXPECT_EQ(c.Closes, window->IsDestroyed());
        EXPECT_EQ(c.Closes ? 1 : 0, Clicks());
        EXPECT_EQ(!c.Closes, manager->IsOpened(GUIElements::NumPad));
        // A dialog that stayed open is closed by hand, and the frame lets that finish, so the next
        // case starts with no such window open.
        if (!c.Closes) {
            GuiMediator::Of(*window)->Close();
            Frame();
        }
    }
}

// The press lands on the dialog's button and must sound once, not a second time for the closing
// that follows.
TEST_F(FrameworkTest, ASimpleDialogClosedByItsOwnControlClicksOnce) {
    // Screen position of the button: 960 + 180 * 1.5 = 1230 and 540 + 130 * 1.5 = 735.
    auto window = manager->Show(GUIElements::NumPad, ShowMethod::ModalNoVisualization);
    // The close button sits at (180, 130) of the dialog: screen (1230, 735).
    PressAt({1230, 735});
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_EQ(1, Clicks());
    EXPECT_TRUE(input->KeyboardActive());
}

// Follows one panel with an appear tween and one without any, so the visible flag and the
// animation are checked apart from each other.
TEST_F(FrameworkTest, PanelsFollowTheInterfaceSettingTheScreenAndHelpRequests) {
    auto object = GameObject::Create("panel", overlay.RelativeDialogs.get());
    // Inactive until the tween is in place; once activated, the panel already has what it needs to
    // animate.
    object->SetActive(false);
    auto view = object->AddComponent<TestPanelView>();
    auto fade = object->AddComponent<WidgetTween>();
    // With no duration the fade reaches its end at once, so its factor can be checked without
    // running frames.
    fade->SetDuration(0);
    view->AppearTween = {fade, std::weak_ptr<WidgetTween>()};
    auto bare = GameObject::Create("bare", overlay.RelativeDialogs.get())->AddComponent<TestPanelView>();
    object->SetActive(true);
    EXPECT_FALSE(view->IsVisible());

    settings->InterfaceVisibleSignal->Dispatch(true);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(bare->IsVisible());  // no tweens: only the flag
    EXPECT_EQ(1, fade->Factor());
    // A missing tween is reported as an error but does not stop the panel from becoming visible.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Appear tween is empty"));
    settings->InterfaceVisibleSignal->Dispatch(false);
    EXPECT_FALSE(view->IsVisible());
    EXPECT_EQ(0, fade->Factor());

    std::vector<UIHelp> asked;
    showHelp->AddListener([&](const std::shared_ptr<HelpRequestBase>& request) {
        // An unchecked cast. It holds because the only request in this test comes from a panel's
        // ShowHelpSignal and is a UIHelpRequest.
        asked.push_back(std::static_pointer_cast<UIHelpRequest>(request)->UIType);
    });
    int closes = 0;
    closeHelp->AddListener([&] { ++closes; });
    // The panel's own signals must come out as the application's help signals, while the global
    // help signal goes the other way and ends in ForceHelp.
    view->ShowHelpSignal.Dispatch(nullptr, UIHelp::Hand, true);
    view->CloseHelpSignal.Dispatch();
    globalHelp->Dispatch();
    EXPECT_EQ((std::vector<UIHelp>{UIHelp::Hand}), asked);
    EXPECT_EQ(1, closes);
    EXPECT_EQ(1, view->ForcedHelps);

    // Removing the panel must also remove its mediator's listeners. If they stayed, the next
    // dispatches would call into a destroyed view, and the listener count would be 2 instead of 1.
    Scene::Current().DestroyImmediate(object.get());
    settings->InterfaceVisibleSignal->Dispatch(true);  // the removed panel hears nothing
    globalHelp->Dispatch();
    EXPECT_EQ(1u, settings->InterfaceVisibleSignal->ListenerCount());  // the bare panel's
}

// Runs both help windows through both ways of closing. Only the click makes a sound, and only the
// desktop window touches the tutorial signals.
TEST_F(FrameworkTest, HelpWindowsOpenOnceAndCloseByClickWithSoundOrByTheBackKeyWithout) {
    CommandBinder commands(injector);
    // The signal is bound to its command before it is fetched, so the dispatches below run
    // ShowHelpDialogCommand.
    commands.Bind<ShowHelpDialogSignal>().To<ShowHelpDialogCommand>();
    auto showHelpDialog = injector.Get<ShowHelpDialogSignal>();
    struct Case {
        bool Mobile;
        GUIElements Window;
        bool ByClick;
        std::vector<std::string> Tutorial;
    };
    const Case cases[] = {
        {true, GUIElements::MobileHelp, true, {}},
        {true, GUIElements::MobileHelp, false, {}},
        {false, GUIElements::HelpDialog, true, {"hide Tutorial4 False", "trigger Tutorial4"}},
        {false, GUIElements::HelpDialog, false, {"hide Tutorial4 False", "trigger Tutorial4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Window) + (c.ByClick ? " by click" : " by the back key"));
        // The command picks the window by this flag: MobileHelp when it is set, HelpDialog
        // otherwise. It has to be set before the dispatch.
        Config::Instance().SetIsMobile(c.Mobile);
        backend->ClearLines();
        log->Clear();
        tutorial.clear();
        showHelpDialog->Dispatch(HelpMode::Defualt);
        // The second request finds the window open and must only log a warning, so one window and
        // exactly one warning are expected.
        showHelpDialog->Dispatch(HelpMode::Defualt);
        ASSERT_EQ(1u, manager->GetOpened(c.Window).size());
        EXPECT_EQ(1u, log->Texts(LogLevel::Warn).size());
        EXPECT_TRUE(log->Contains(LogLevel::Warn, "Help dialog already opened"));
        auto window = manager->GetOpened(c.Window)[0];
        EXPECT_FALSE(input->KeyboardActive());
        // The click goes to the window's event trigger directly, without mouse input; the back key
        // is played by the abort signal.
        if (c.ByClick)
            window->GetComponentInChildren<EventTrigger>()->OnClick();
        else
            abort->Dispatch();
        Frame();
        EXPECT_TRUE(window->IsDestroyed());
        EXPECT_EQ(c.ByClick ? 1 : 0, Clicks());
        EXPECT_TRUE(input->KeyboardActive());
        EXPECT_EQ(c.Tutorial, tutorial);
    }
}

TEST_F(FrameworkTest, AHelpModeWithoutAPictureKeepsTheTemplatesPicture) {
    auto view = manager->Show<HelpDialogView>(GUIElements::HelpDialog, ShowMethod::ModalNoVisualization,
                                              RenderCamera::PixelPerfect);
    ASSERT_NE(nullptr, view);
    // Mode 3 has no picture of its own. The error is logged, and the view must remain usable,
    // which the click below shows.
    view->Initialize(static_cast<HelpMode>(3));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Help texture not found for mode 3"));
    view->UITrigger.lock()->OnClick();  // still closes
    Frame();
    EXPECT_FALSE(manager->IsOpened(GUIElements::HelpDialog));
}

// Wrap returns an action that only raises an alert; the wrapped code runs when that alert's
// positive signal is dispatched.
TEST_F(FrameworkTest, AWrappedActionRunsOnlyWhenItsOwnAlertIsConfirmed) {
    auto showAlert = std::make_shared<ShowAlertDialogSignal>();
    std::vector<std::shared_ptr<AlertDialogData>> alerts;
    showAlert->AddListener([&](const std::shared_ptr<AlertDialogData>& data) { alerts.push_back(data); });
    ConfirmationWrapper wrapper(manager, showAlert);
    int kicks = 0;
    // The context is stored as a std::string on purpose: a bare literal would be kept as a
    // character pointer, and the any_cast below would throw.
    auto kick = wrapper.Wrap([&] { ++kicks; }, AlertDialogs::KickPlayer, std::string("[ff0000]Mallory"));
    kick();
    kick();
    ASSERT_EQ(2u, alerts.size());
    // Each call needs a signal of its own. With a shared one, confirming either alert would run
    // the action for both calls.
    EXPECT_NE(alerts[0]->PositiveSignal, alerts[1]->PositiveSignal);
    EXPECT_EQ(AlertDialogs::KickPlayer, alerts[0]->Target);
    EXPECT_EQ(nullptr, alerts[0]->NegativeSignal);
    EXPECT_FALSE(alerts[0]->IsExclusive);
    EXPECT_EQ("[ff0000]Mallory", std::any_cast<std::string>(alerts[0]->Context));
    EXPECT_EQ(0, kicks);  // declining runs nothing
    // Confirms the second alert while the first stays unanswered, so exactly one of the two
    // requests runs.
    alerts[1]->PositiveSignal->Dispatch();
    EXPECT_EQ(1, kicks);
}

}  // namespace
}  // namespace cv::test
