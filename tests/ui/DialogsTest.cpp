/*
 * Checks the startup background and the loading dialog from opening to closing, together with the
 * commands that open and close the loading dialog. The fixture binds its own signal instances into
 * the injector, so a test dispatches on the same objects that the mediators listen to. Results are
 * read from the recorded progress and tutorial values, the label text, the log and the window
 * manager. A test shows the window first, dispatches second and runs a frame before it checks that
 * a closed window is gone.
 */
#include <gtest/gtest.h>

#include "app/BuiltInTexts.h"
#include "app/mvcs/Config.h"
#include "app/startup/CloseLoadingDialogCommand.h"
#include "app/startup/ShowLoadingDialogCommand.h"
#include "base/RandomProvider.h"
#include "core/resources/TaskQueue.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/WindowTemplate.h"
#include "platform/compose/CommandBinder.h"
#include "service/json/JsonConverterService.h"
#include "support/ManualTask.h"
#include "support/RecordingMenu.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/DialogLoadingMediator.h"
#include "ui/dialogs/StartupBackgroundMediator.h"

namespace cv::test {
namespace {

// Gives the lowest value of each range, which makes the joke shuffle repeatable: the tests below
// rely on the order 2, 3, 1 for three jokes and 2, 1 for two.
class FirstRandom : public IRandom {
public:
    int32_t Next() override { return 0; }
    int32_t Next(int32_t minValue, int32_t) override { return minValue; }
    double NextDouble() override { return 0; }
};

// Shares one set of signals between test and mediators. Two of them, `tutorial` and `progress`,
// are outputs of the dialog and are recorded; the other three are inputs that the tests dispatch.
class DialogsTest : public OverlayFixture {
protected:
    void SetUp() override {
        // The base goes first because `injector` and `mediators`, used below, are inherited from
        // it.
        OverlayFixture::SetUp();
        texts.Set("config", R"({"asset_policy": "CDN"})");
        config = std::make_shared<mvcs::Config>(texts, JsonConverterService());
        // Game mode decides which joke resource is read ("Jokes") and which fallback text is
        // expected ("loading_game"). A test that needs another mode sets it before it shows the
        // dialog.
        config->SetMode(ClientMode::Game);
        config->SetContentPreviewUrl("https://content.example/preview.png");
        injector.BindValue(closeBackground);
        injector.BindValue(startProgress);
        injector.BindValue(loadingClose);
        injector.BindValue(tutorial);
        injector.BindValue(progress);
        injector.BindValue<IConfig>(config);
        injector.BindValue<IJsonConverter>(std::make_shared<JsonConverterService>());
        mediators.Bind<StartupBackgroundView, StartupBackgroundMediator>();
        mediators.Bind<DialogLoadingView, DialogLoadingMediator>();
        // The recorders are attached before any dialog opens, since opening alone already sends a
        // tutorial value.
        tutorial->AddListener([this](TutorialType type) { tutorialSeen.push_back(type); });
        progress->AddListener([this](float value) { progressSeen.push_back(value); });
        RandomProvider::Install(std::make_shared<FirstRandom>());
    }
    void TearDown() override {
        // The provider was installed through a static call, not in the fixture, so it has to be
        // taken out here or it would carry over into later tests.
        RandomProvider::Install(nullptr);
        OverlayFixture::TearDown();
    }

    // Gives null when the window did not open or its mediator is of another type. The pointer does
    // not own the mediator, so read it only while the dialog is open.
    DialogLoadingMediator* ShowLoading() {
        auto window = manager->Show(GUIElements::DialogLoading, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect);
        return window ? dynamic_cast<DialogLoadingMediator*>(GuiMediator::Of(*window)) : nullptr;
    }
    // Appends to `tasks` instead of replacing its contents, so calls for several queues build one
    // flat list in running order. A count of 0 gives an empty queue and adds nothing.
    std::shared_ptr<TaskQueue> Queue(std::vector<std::shared_ptr<ManualTask>>& tasks, int count) {
        auto queue = std::make_shared<TaskQueue>();
        for (int i = 0; i < count; ++i) {
            tasks.push_back(std::make_shared<ManualTask>());
            queue->Add(tasks.back(), 1);
        }
        return queue;
    }

    BuiltInTexts texts;
    std::shared_ptr<mvcs::Config> config;
    std::shared_ptr<CloseStartupBackgroundSignal> closeBackground = std::make_shared<CloseStartupBackgroundSignal>();
    std::shared_ptr<LoadingDialogStartProgressSignal> startProgress = std::make_shared<LoadingDialogStartProgressSignal>();
    std::shared_ptr<LoadingDialogCloseSignal> loadingClose = std::make_shared<LoadingDialogCloseSignal>();
    std::shared_ptr<TutorialTriggerSignal> tutorial = std::make_shared<TutorialTriggerSignal>();
    std::shared_ptr<LoadingProgressSignal> progress = std::make_shared<LoadingProgressSignal>();
    std::vector<TutorialType> tutorialSeen;
    std::vector<float> progressSeen;
};

TEST_F(DialogsTest, TheStartupBackgroundComesFromItsTemplateAndClosesOnTheFirstSignal) {
    // As the start-up does: the built-in template goes into the store, then the window shows.
    auto loaded = WindowTemplates::Load("GUI/preloader/StartupBackground");
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ("StartupBackground", loaded->Name());
    auto view = manager->Show<StartupBackgroundView>(GUIElements::StartupBackground, ShowMethod::ModalNoVisualization,
                                                     RenderCamera::Relative, true);
    ASSERT_NE(nullptr, view);
    // Holding the object keeps it valid after the manager has let it go, so `IsDestroyed` can
    // still be asked once the window is closed.
    auto window = view->GetGameObject()->shared_from_this();
    auto background = view->Background.lock();
    ASSERT_NE(nullptr, background);
    // It covers the screen: the relative root's size in virtual pixels.
    EXPECT_FLOAT_EQ(overlay.RelativeRoot->Width(), background->Width());
    EXPECT_FLOAT_EQ(overlay.RelativeRoot->Height(), background->Height());
    EXPECT_FALSE(input->KeyboardActive());

    closeBackground->Dispatch();
    Frame();
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_FALSE(manager->IsOpened(GUIElements::StartupBackground));
    EXPECT_TRUE(input->KeyboardActive());
    // The closed window has taken its listener off the signal, which outlives it in the fixture.
    // The second dispatch confirms that nothing reacts or logs an error.
    EXPECT_EQ(0u, closeBackground->ListenerCount());
    closeBackground->Dispatch();  // nobody listens any more
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
}

TEST_F(DialogsTest, AnUnknownBuiltInTemplateIsLoggedAndGivesNone) {
    EXPECT_EQ(nullptr, WindowTemplates::Load("GUI/preloader/Nothing"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "No built-in window template at GUI/preloader/Nothing"));
}

// The bar treats the tasks of all queues as one sequence. The last task covers 0.7 to 1 and those
// before it share 0 to 0.7 equally; a single task covers the whole bar.
TEST_F(DialogsTest, TheLoadingDialogFollowsItsQueuesAsOneTotal) {
    struct Case {
        std::vector<int> TasksPerQueue;
        // The bar at each task's start and end, task after task.
        std::vector<float> Bar;
    };
    // With three tasks the first two take 0.7 / 2 = 0.35 each, so the bar runs 0 to 0.35, 0.35 to
    // 0.7 and 0.7 to 1. Splitting them as 1 + 2 or putting empty queues around them changes
    // nothing, even when the first queue is empty.
    const Case cases[] = {
        {{1}, {0, 1}},
        {{2}, {0, 0.7f, 0.7f, 1}},
        {{1, 2}, {0, 0.35f, 0.35f, 0.7f, 0.7f, 1}},
        {{0, 1, 0, 2, 0}, {0, 0.35f, 0.35f, 0.7f, 0.7f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.TasksPerQueue));
        progressSeen.clear();
        // Each case needs a newly opened dialog, because an open one accepts only its first start
        // with queues.
        auto* mediator = ShowLoading();
        ASSERT_NE(nullptr, mediator);
        std::vector<std::shared_ptr<ManualTask>> tasks;
        std::vector<std::shared_ptr<TaskQueue>> queues;
        for (int count : c.TasksPerQueue) queues.push_back(Queue(tasks, count));
        // Sent before the first queue runs, so the mediator is already listening when the first
        // task reports. The test starts no other queue by hand: the later ones must follow on by
        // themselves.
        startProgress->Dispatch(queues);
        // The sender starts the first queue itself.
        queues[0]->Start();
        // Two reports per task give two bar values, so `Bar` holds twice as many entries as there
        // are tasks. `Done` adds no value of its own.
        for (const auto& task : tasks) {
            task->Progress(0);
            task->Progress(1);
            task->Done();
        }
        // Stops the test on a length mismatch, since the loop below indexes `progressSeen` by the
        // length of `Bar`.
        ASSERT_EQ(c.Bar.size(), progressSeen.size());
        for (size_t i = 0; i < c.Bar.size(); ++i) EXPECT_NEAR(c.Bar[i], progressSeen[i], 1e-6f) << i;
        EXPECT_EQ(0, mediator->LeftTasksCount());
        loadingClose->Dispatch();
        Frame();
        EXPECT_FALSE(manager->IsOpened(GUIElements::DialogLoading));
        // The queues outlive the dialog here, so a listener left behind would still be called
        // after the mediator is gone.
        for (const auto& queue : queues) EXPECT_TRUE(queue->OnTaskProgress().Empty());
    }
}

TEST_F(DialogsTest, TheBarFollowsTheRunningTaskAndALaterStartIsIgnored) {
    auto* mediator = ShowLoading();
    std::vector<std::shared_ptr<ManualTask>> tasks;
    auto queue = Queue(tasks, 3);
    startProgress->Dispatch({queue});
    EXPECT_EQ(3, mediator->TasksTotalCount());
    std::vector<std::shared_ptr<ManualTask>> later;
    // Had this start been accepted, the total would have become 5, or 8 if it were added.
    startProgress->Dispatch({Queue(later, 5)});
    EXPECT_EQ(3, mediator->TasksTotalCount());
    queue->Start();
    tasks[0]->Progress(0.5f);
    tasks[0]->Done();
    tasks[1]->Progress(2);  // clamped to the task's end
    // Of three tasks the first spans 0 to 0.35, so half of it is 0.175. The second starts at 0.35,
    // and its progress of 2 counts as 1, which gives 0.35 + 0.35 = 0.7.
    EXPECT_EQ((std::vector<float>{0.175f, 0.7f}), progressSeen);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Task 1 of 3"));
}

// An empty start must not use up the one start a dialog accepts: the mediator keeps listening and
// takes the next list that has a queue.
TEST_F(DialogsTest, AStartWithoutQueuesIsLoggedAndIgnored) {
    auto* mediator = ShowLoading();
    startProgress->Dispatch({});
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no task queue"));
    EXPECT_EQ(0, mediator->TasksTotalCount());
    std::vector<std::shared_ptr<ManualTask>> tasks;
    startProgress->Dispatch({Queue(tasks, 2)});  // still listening
    EXPECT_EQ(2, mediator->TasksTotalCount());
}

TEST_F(DialogsTest, TheLoadingDialogHidesTheTutorialWhileItIsOpen) {
    ShowLoading();
    // Opening sends `None`; closing then sends `TutorialWindow`, so the order of the two values
    // matters as well as their presence.
    EXPECT_EQ((std::vector<TutorialType>{TutorialType::None}), tutorialSeen);
    loadingClose->Dispatch();
    Frame();
    EXPECT_EQ((std::vector<TutorialType>{TutorialType::None, TutorialType::TutorialWindow}), tutorialSeen);
    EXPECT_EQ(0u, loadingClose->ListenerCount());
    EXPECT_EQ(0u, startProgress->ListenerCount());
}

TEST_F(DialogsTest, JokesCycleInOneShuffledOrder) {
    // `{0}` in the mask is replaced by a joke number that counts from 1 up to `Count`.
    storage->Add("Jokes", std::make_shared<TextAsset>("Jokes", R"({"Mask": "joke_{0}", "Count": 3, "Duration": 5})"), false);
    auto* mediator = ShowLoading();
    auto label = manager->GetOpened(GUIElements::DialogLoading)[0]->GetComponentInChildren<Label>();
    std::vector<std::string> shown{label->Text()};
    // The first joke is on show at once, so five changes make six texts, two full rounds of three.
    // The second round repeats the first without a new shuffle.
    for (int i = 0; i < 5; ++i) {
        // 20 frames of 0.25 s add up to 5 s, exactly the duration of one joke. 0.25 has an exact
        // binary form, so the sum carries no rounding error that could delay the change by a
        // frame.
        for (int frame = 0; frame < 20; ++frame) Frame(0.25f);
        shown.push_back(label->Text());
    }
    // No localizer: the key shows as it is.
    EXPECT_EQ((std::vector<std::string>{"joke_2", "joke_3", "joke_1", "joke_2", "joke_3", "joke_1"}), shown);
    EXPECT_EQ((std::vector<int32_t>{2, 3, 1}), mediator->JokeQueue());
}

TEST_F(DialogsTest, JokeResourcesThatGiveNoJokesShowTheLoadingText) {
    struct Case {
        const char* What;
        const char* Text;  // null: no resource
        bool Logged;
    };
    // Only a missing resource logs "No Jokes found". Unreadable text and a count of 0 fall back to
    // the loading text without that line.
    const Case cases[] = {
        {"missing", nullptr, true},
        {"unreadable", "{not json", false},
        {"no jokes", R"({"Mask": "joke_{0}", "Count": 0})", false},
        // A duration of 0 still waits a frame between jokes.
        {"no duration", R"({"Mask": "joke_{0}", "Count": 2, "Duration": 0})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Clears what the previous case stored, so that each case sees its own resource or none.
        storage->Remove("Jokes");
        if (c.Text) storage->Add("Jokes", std::make_shared<TextAsset>("Jokes", c.Text), false);
        log->Clear();
        ShowLoading();
        auto label = manager->GetOpened(GUIElements::DialogLoading)[0]->GetComponentInChildren<Label>();
        std::string first = label->Text();
        // One frame is enough to move on when the duration is 0: the label goes from joke_2 to
        // joke_1 and advances no further within that frame.
        Frame();
        if (std::string(c.What) == "no duration") {
            EXPECT_EQ("joke_2", first);
            EXPECT_EQ("joke_1", label->Text());
        } else {
            EXPECT_EQ("loading_game", first);
        }
        EXPECT_EQ(c.Logged, log->Contains(LogLevel::Debug, "No Jokes found"));
        // The dialog must be gone before the next case, which takes element 0 of the opened
        // windows as its own.
        loadingClose->Dispatch();
        Frame();
    }
}

TEST_F(DialogsTest, TheSetupModeReadsItsOwnJokesAndAnUndefinedModeNone) {
    storage->Add("JokesSetup", std::make_shared<TextAsset>("JokesSetup", R"({"Mask": "setup_{0}", "Count": 1, "Duration": 1})"), false);
    config->SetMode(ClientMode::Setup);
    ShowLoading();
    auto label = manager->GetOpened(GUIElements::DialogLoading)[0]->GetComponentInChildren<Label>();
    EXPECT_EQ("setup_1", label->Text());
    loadingClose->Dispatch();
    Frame();
    // "JokesSetup" is still in the store, so the empty label comes from the mode alone. An
    // undefined mode does not get the loading text either.
    config->SetMode(ClientMode::Undefined);
    ShowLoading();
    label = manager->GetOpened(GUIElements::DialogLoading)[0]->GetComponentInChildren<Label>();
    EXPECT_EQ("", label->Text());
}

// The show command as the "Model.LoadStart" signal and the client-mode starts run it.
class CloseLoading : public Signal<> {};

// Three shows run through the command: the first opens the dialog and stores the template, the
// second finds it open, and the third opens it again after a close. The preloader count rises each
// time, while the stored template stays the same object.
TEST_F(DialogsTest, TheShowCommandOpensOneDialogShowsThePreloaderEveryTimeAndStoresTheTemplateOnce) {
    auto menu = std::make_shared<RecordingMenu>();
    // The menu and the window manager are bound in this test and not in the fixture, because the
    // next test needs the command to run without them.
    injector.BindValue<IMenuController>(menu);
    injector.BindValue<IWindowsManager>(manager);
    injector.BindValue(storage);
    CommandBinder binder{injector};
    binder.Bind<ShowLoadingDialogSignal>().To<ShowLoadingDialogCommand>();
    binder.Bind<CloseLoading>().To<CloseLoadingDialogCommand>();
    auto show = injector.Get<ShowLoadingDialogSignal>();
    // The store lacks the template until the first show.
    storage->Remove("DialogLoading");

    show->Dispatch();
    ASSERT_TRUE(storage->IsPersistent("DialogLoading"));
    // Kept to compare identity at the end: a template stored again by a later show would be a
    // different object.
    auto stored = storage->Get("DialogLoading");
    show->Dispatch();
    EXPECT_EQ(2, menu->Preloaders);
    ASSERT_EQ(1u, manager->GetOpened(GUIElements::DialogLoading).size());
    auto window = manager->GetOpened(GUIElements::DialogLoading)[0];
    // Modal without the dimming sprite, on the pixel-perfect root.
    EXPECT_EQ(overlay.PixelPerfectDialogs.get(), window->Parent());
    EXPECT_EQ(nullptr, manager->ModalSprite());

    injector.Get<CloseLoading>()->Dispatch();
    Frame();
    EXPECT_FALSE(manager->IsOpened(GUIElements::DialogLoading));
    EXPECT_TRUE(window->IsDestroyed());
    show->Dispatch();
    EXPECT_EQ(3, menu->Preloaders);
    EXPECT_TRUE(manager->IsOpened(GUIElements::DialogLoading));
    EXPECT_EQ(stored, storage->Get("DialogLoading"));
    // The fixture has no joke resource, which is no error either.
    EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{});
}

// A missing menu does not end the command, since the error about the window manager is still
// reached. Two shows give one menu warning in total but one error each.
TEST_F(DialogsTest, TheShowCommandWithoutShellMenuOrWindowManagerLogsAndGoesOn) {
    CommandBinder binder{injector};
    binder.Bind<ShowLoadingDialogSignal>().To<ShowLoadingDialogCommand>();
    auto show = injector.Get<ShowLoadingDialogSignal>();
    show->Dispatch();
    show->Dispatch();
    size_t menuLines = 0;
    // Counts just the lines about the menu, so other warnings do not disturb the result. Errors
    // are counted in full below, which means any additional error fails the test.
    for (const auto& line : log->Texts(LogLevel::Warn))
        if (line.find("No shell menu") != std::string::npos) ++menuLines;
    EXPECT_EQ(1u, menuLines);
    EXPECT_EQ(2u, log->Texts(LogLevel::Error).size());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "No window manager is bound: the loading dialog is not shown."));
}

}  // namespace
}  // namespace cv::test
