// The dialog commands of the application core, bound to their signals as the composition root
// binds them: the bad-connection indicator, the settings dialog, the services-unavailable
// line and the start of the notification stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SaveSetupSettingsCommand.h"
#include "app/dialogs/CloseBadConnectionCommand.h"
#include "app/dialogs/ISettingsPanel.h"
#include "app/dialogs/InitNotificationManagerCommand.h"
#include "app/dialogs/ShowBadConnectionCommand.h"
#include "app/dialogs/ShowServicesUnavailableCommand.h"
#include "app/dialogs/ShowSettingsDialogCommand.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "support/CapturingLogger.h"
#include "support/MemorySettings.h"
#include "support/RecordingWindows.h"

namespace cv::test {
namespace {

// The settings dialog's view as the command reaches it.
class RecordingSettingsPanel : public Component, public ISettingsPanel {
public:
    // Keeps every record it is handed, so a test can check how often the view was initialised as
    // well as with what.
    void Init(const SetupSettingsData& data) override { Inits.push_back(data); }
    std::vector<SetupSettingsData> Inits;
};

// Windows that a close through GuiCloseSignal takes down, as the window manager does, and
// whose settings window carries the recording panel (unless told it has no view).
class ClosingWindows : public RecordingWindows {
public:
    // The base class records and creates the window first, because the panel is a component and
    // needs a window to sit on. Each new settings window replaces Panel, so a test that reads
    // Panel after a dispatch sees the newest dialog only, with a fresh Inits list.
    std::shared_ptr<GameObject> Show(GUIElements gui, ShowMethod method, RenderCamera camera, bool depth) override {
        auto window = RecordingWindows::Show(gui, method, camera, depth);
        if (gui == GUIElements::SettingsPanel && WithPanel) Panel = window->AddComponent<RecordingSettingsPanel>();
        return window;
    }
    std::shared_ptr<RecordingSettingsPanel> Panel;
    // Set to false, the settings window opens without the recording panel, and Panel keeps
    // whatever it held before.
    bool WithPanel = true;
};

// An empty component: the test only needs a type it can register under the stack's kind name and
// then look for on the parent.
class NotificationStackStandIn : public Component {};

// Wires real commands to real signals through an injector, while windows, stored preferences and
// the log are in-memory doubles that the tests inspect.
class DialogCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        injector.BindValue<IWindowsManager>(windows);
        // The model is a process-wide singleton, so the shared pointer gets a deleter that does
        // nothing; with the default one, the last owner would delete an object it does not own.
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        injector.BindValue<ILocalSettingsProvider>(preferences);
        injector.BindSingleton<GuiCloseSignal>();
        // A close request travels as a signal with the window as its argument. Without this
        // listener nothing would call Close on these windows, and the indicator would still count
        // as opened after the close command.
        injector.Get<GuiCloseSignal>()->AddListener([this](const std::shared_ptr<GameObject>& w) { windows->Close(w); });
        binder.Bind<ShowBadConnectionSignal>().To<ShowBadConnectionCommand>();
        binder.Bind<CloseBadConnectionSignal>().To<CloseBadConnectionCommand>();
        binder.Bind<ShowSettingsDialogSignal>().To<ShowSettingsDialogCommand>();
        binder.Bind<ShowServicesUnavailableSignal>().To<ShowServicesUnavailableCommand>();
    }
    void TearDown() override {
        // Model, Scene, Templates and Log outlive the fixture. Whatever a test leaves in them
        // would reach the next one, such as a registered component kind that the notification test
        // expects to be unknown at first.
        Model::Instance().SetSetup(nullptr);
        Model::Instance().SetMode(ModelMode::Undefined);
        for (const auto& root : Scene::Current().Roots()) Scene::Current().DestroyImmediate(root.get());
        Templates::ResetForTests();
        Log::Install(nullptr);
    }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    std::shared_ptr<ClosingWindows> windows = std::make_shared<ClosingWindows>();
    std::shared_ptr<MemorySettings> preferences = std::make_shared<MemorySettings>();
    Injector injector;
    // Must stay below injector: members are constructed in declaration order, and the binder is
    // initialised with a reference to the injector.
    CommandBinder binder{injector};
};

// A second loss does not keep the first window: it is closed and a new one is opened, so the one
// left is the window shown last.
TEST_F(DialogCommandsTest, TwoLossesLeaveOneIndicatorAndTheReconnectionClosesIt) {
    injector.Get<ShowBadConnectionSignal>()->Dispatch();
    injector.Get<ShowBadConnectionSignal>()->Dispatch();
    auto open = windows->GetOpened(GUIElements::MobileBadConnection);
    ASSERT_EQ(1u, open.size());
    EXPECT_EQ(open[0], windows->Shown.back().Window);
    EXPECT_EQ(ShowMethod::ModalNoVisualization, windows->Shown.back().Method);
    EXPECT_EQ(RenderCamera::PixelPerfect, windows->Shown.back().Camera);

    injector.Get<CloseBadConnectionSignal>()->Dispatch();
    EXPECT_FALSE(windows->IsOpened(GUIElements::MobileBadConnection));
    // One close comes from the second loss replacing the first indicator, the other from the
    // reconnection.
    EXPECT_EQ(2u, windows->Closed.size());
    // Closing with none open does nothing.
    injector.Get<CloseBadConnectionSignal>()->Dispatch();
    EXPECT_EQ(2u, windows->Closed.size());
}

TEST_F(DialogCommandsTest, TheSettingsDialogShowsTheSetupsPermissionsAndTheStoredQuality) {
    struct Case {
        const char* Stored;  // null: no preference
        ModelMode Mode;
        bool WithSetup;
        int32_t Quality;
    };
    // Without a preference the quality is 2, and text that is not a number, such as "high", gives
    // 2 as well. "0" is a valid stored value and must not be taken for a missing one. The third
    // row has no setup, which has to turn the permissions off while the stored 5 still gets
    // through.
    const Case cases[] = {
        {nullptr, ModelMode::Game, true, 2},
        {"0", ModelMode::Setup, true, 0},
        {"5", ModelMode::Game, false, 5},
        {"high", ModelMode::Setup, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored ? c.Stored : "no preference");
        // The preferences are shared by all the cases, so a value from the previous row would
        // otherwise hide the missing one.
        preferences->Values.clear();
        if (c.Stored) preferences->Values[SaveSetupSettingsCommand::QualityKey] = c.Stored;
        std::shared_ptr<Model::SetupInfo> setup;
        if (c.WithSetup) {
            setup = std::make_shared<Model::SetupInfo>();
            // Only one of the two permissions is set, so a mix-up between decks and hand would
            // show in the data and in the logged pair.
            setup->AllowDecks = true;
        }
        // A null setup is passed on for the row without one, which also removes the setup of the
        // row before.
        Model::Instance().SetSetup(setup);
        Model::Instance().SetMode(c.Mode);
        log->Clear();
        injector.Get<ShowSettingsDialogSignal>()->Dispatch();
        ASSERT_TRUE(windows->Panel);
        // Each dispatch opens another window with its own panel, so the count is one in every
        // round and does not add up.
        ASSERT_EQ(1u, windows->Panel->Inits.size());
        const auto& data = windows->Panel->Inits[0];
        EXPECT_EQ(c.WithSetup, data.AllowDecks);
        EXPECT_FALSE(data.AllowHand);
        EXPECT_EQ(c.Quality, data.QualitySettings);
        EXPECT_EQ(c.Mode == ModelMode::Setup, data.IsSetup);
        // The logged pair gives decks first and hand second: "True, False" with the setup above,
        // "False, False" without one.
        EXPECT_TRUE(log->Contains(LogLevel::Debug, c.WithSetup ? "True, False" : "False, False"));
        EXPECT_EQ(GUIElements::SettingsPanel, windows->Shown.back().Gui);
        EXPECT_EQ(ShowMethod::ModalNoVisualization, windows->Shown.back().Method);
        EXPECT_EQ(RenderCamera::PixelPerfect, windows->Shown.back().Camera);
    }
    // A window without the dialog's view is reported.
    windows->WithPanel = false;
    // Show leaves Panel alone when WithPanel is false, so the panel of the last case is dropped by
    // hand.
    windows->Panel.reset();
    injector.Get<ShowSettingsDialogSignal>()->Dispatch();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Can't find SettingsPanelView"));
}

// The request ends in a log line that names the function; no window may be opened for it.
TEST_F(DialogCommandsTest, TheServicesUnavailableRequestOnlyLogs) {
    injector.Get<ShowServicesUnavailableSignal>()->Dispatch();
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Trying to call JS function 'ShowServicesUnavailable'."));
    EXPECT_TRUE(windows->Shown.empty());
}

TEST_F(DialogCommandsTest, TheNotificationStackGoesOnTheTaggedObject) {
    // Built directly, without the injector: the command finds its parent by tag in the scene each
    // time it runs, so one instance can be executed again as the scene changes.
    InitNotificationManagerCommand init;
    // No parent: the assertion is the only report.
    init.Execute();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Object with tag NotificationsParent not found"));

    auto parent = GameObject::Create("Notifications");
    parent->SetTag("NotificationsParent");
    // The interface has not registered its stack: the engine says so and adds nothing.
    log->Clear();
    // The parent is found now, so the run gets as far as creating the component by its kind name
    // and fails there.
    init.Execute();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "unknown component kind 'NotificationsManagerView'"));
    EXPECT_EQ(1u, parent->Components().size());  // the transform only

    // The name is looked up at each run, so registering it now is enough for the same command to
    // succeed next.
    Templates::RegisterKind<NotificationStackStandIn>("NotificationsManagerView");
    init.Execute();
    EXPECT_TRUE(parent->GetComponent<NotificationStackStandIn>());
}

}  // namespace
}  // namespace cv::test
