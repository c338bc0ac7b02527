// The client modes: the sequences the mode configuration binds for each mode, and the run
// commands' reactions to the table's life (joins, seats, an emptied model, a reload), on the
// tests' scene facade with recording cursors.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BuiltInTexts.h"
#include "app/LoadingDialogStartProgressSignal.h"
#include "app/mvcs/Config.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "app/signals/StartupSignals.h"
#include "app/startup/ProvidedSteps.h"
#include "base/Format.h"
#include "core/RoutineRunner.h"
#include "core/resources/TaskQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "game/modes/ConfigureClientModeCommand.h"
#include "game/modes/InitSceneCommand.h"
#include "game/modes/RunGameModeCommand.h"
#include "game/modes/RunPreviewModeCommand.h"
#include "game/modes/RunSetupModeCommand.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "scene/SceneSignals.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/FakeGameScene.h"
#include "support/RecordingCursors.h"
#include "support/RecordingLocalCursor.h"

namespace cv {
namespace {

using Bindings = std::map<std::string, std::vector<std::string>>;

// Every binding of the mode's signals as "Signal [flags]" -> steps.
template <class S>
void Collect(CommandBinder& binder, const char* name, Bindings& into) {
    // The flags go into the key, so a binding that lost its once or sequence mark lands under
    // another name and the comparison with the expected table fails. A binding with both marks
    // gives, for example, "SceneLoaded sequence once".
    for (const auto& binding : binder.BindingsOf<S>()) {
        std::string key = name;
        if (binding.InSequence) key += " sequence";
        if (binding.Once) key += " once";
        into[key] = binding.Steps;
    }
}

// Counts the game screens shown, in place of the interface layer's screen.
int gameScreens = 0;
// Bound by type through StepOf, so a test never holds an instance to ask; that is why the count
// lives in a variable outside the class.
class CountingScreenCommand : public Command {
public:
    void Execute() { ++gameScreens; }
};

// Runs the real configuration command against a real binder and injector and looks only at what
// was bound. The listener added in SetUp fills `seen` while the command executes, so the tests
// compare `seen` after Configure returns.
class ConfigureClientModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        // The counter outlives a test, so each one starts it from zero.
        gameScreens = 0;
        resources.Set("config", R"({"asset_policy":"CDN"})");
        config = std::make_shared<mvcs::Config>(resources, JsonConverterService());
        injector.BindValue<IConfig>(config);
        // The command gets its binder from the injector; it has to be the very one Snapshot reads,
        // or the bindings would go unseen.
        injector.BindValue(binder);
        // Read when the mode is ready to start, before the start sequence has run.
        SignalOf<ClientReadyToStartSignal>(injector)->AddListener([this] {
            ++readyDispatched;
            // Taken inside the dispatch because the start sequence is bound once: by the time
            // Configure returns its binding is gone, and a snapshot made then would lack
            // "ClientReadyToStart".
            seen = Snapshot();
        });
    }
    // Takes the fixture's logger out again, so that later tests do not write into it.
    void TearDown() override { Log::Install(nullptr); }

    // Looks at these four signals only. A signal without bindings adds no key, which is why a mode
    // that binds nothing compares equal to an empty map.
    Bindings Snapshot() {
        Bindings all;
        Collect<ClientReadyToStartSignal>(*binder, "ClientReadyToStart", all);
        Collect<ModelInitCompleteSignal>(*binder, "ModelInitComplete", all);
        Collect<SceneLoadedSignal>(*binder, "SceneLoaded", all);
        Collect<PlayerNeedHandSignal>(*binder, "PlayerNeedHand", all);
        return all;
    }
    // The mode must be set before the command executes, since it decides what gets bound. The
    // ready signal is dispatched within Execute, so `seen` and `readyDispatched` are up to date on
    // return.
    void Configure(ClientMode mode) {
        config->SetMode(mode);
        Injector::Construct<ConfigureClientModeCommand>(injector)->Execute();
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    // Declared ahead of the binder, whose initializer takes it; members are built in the order
    // they are declared.
    Injector injector;
    std::shared_ptr<CommandBinder> binder = std::make_shared<CommandBinder>(injector);
    BuiltInTexts resources;
    std::shared_ptr<mvcs::Config> config;
    int readyDispatched = 0;
    Bindings seen;
};

// The six steps that every valid mode runs between preloading and its own scene set-up. Keep this
// above GameModes: both are built in order of definition, and GameModes copies these steps while
// it is being built.
const std::vector<std::string> FrameSteps = {"CreateSceneRootCommand",      "CreateSceneLightCommand",
                                             "CreateTableCommand",          "CreateSelectionFrameCommand",
                                             "CreateSceneCameraCommand",    "CreateSceneViewCommand"};
// Appends `b` and then `c` to its own copy of `a`, so the shared lists stay unchanged. The game's
// model sequence comes out as 2 + 6 + 4 = 12 steps, in the order they must run.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b,
                              const std::vector<std::string>& c = {}) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

// One mode with all the bindings expected of it. The maps are compared whole, so an extra binding
// on a watched signal fails the test just as a missing one does.
struct ModeTable {
    ClientMode Mode;
    Bindings Expected;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside ModeTable; failures
// then print the mode's name instead of raw bytes.
void PrintTo(const ModeTable& table, std::ostream* out) { *out << EnumName(table.Mode); }

class ModeTableTest : public ConfigureClientModeTest, public ::testing::WithParamInterface<ModeTable> {};

TEST_P(ModeTableTest, BindsTheModesSequencesOnceEachAndASecondRunBindsThemAfresh) {
    Configure(GetParam().Mode);
    EXPECT_EQ(GetParam().Expected, seen);
    // Checked before the second Configure, which dispatches the ready signal once more.
    EXPECT_EQ(1, readyDispatched);
    // Every sequence runs once (here each stops at its first command, which finds nothing it
    // needs) and is gone; the next configuration binds one set again, not two.
    SignalOf<ModelInitCompleteSignal>(injector)->Dispatch();
    // A mode that binds nothing to one of these signals, as the preview does for this one, just
    // has no step to run.
    SignalOf<SceneLoadedSignal>(injector)->Dispatch();
    SignalOf<PlayerNeedHandSignal>(injector)->Dispatch();
    // Empty only if every binding was marked once; one that stayed would still be listed here and
    // would run again at the next dispatch.
    EXPECT_TRUE(Snapshot().empty());
    Configure(GetParam().Mode);
    EXPECT_EQ(GetParam().Expected, seen);
}

// Here the game screen waits for the scene to be loaded, after RunGameModeCommand has run. The
// demo differs: it shows the screen inside the model sequence, ahead of RunGameModeCommand, and
// binds nothing to SceneLoaded.
const Bindings GameModes = {
    {"ClientReadyToStart sequence once", {"InitNotificationManagerCommand", "StartGameModeCommand"}},
    {"ModelInitComplete sequence once",
     Join({"PreloadResourcesCommand", "CloseStartupBackgroundCommanand"}, FrameSteps,
          {"InitGameSceneCommand", "CreateScreenshotCameraCommand", "ConfigureTableCommand", "RunGameModeCommand"})},
    {"SceneLoaded sequence once", {"ShowGameScreenCommand", "CleanupGameSceneCommand"}},
};

// Steps are compared as text, so each name must be spelled exactly as the binder reports it,
// "CloseStartupBackgroundCommanand" included. The cases are named by the mode's number, which also
// gives the value 6, outside the valid modes, a distinct test name.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTableTest,
    ::testing::Values(
        ModeTable{ClientMode::Preview,
                  {{"ClientReadyToStart sequence once",
                    {"InitNotificationManagerCommand", "ShowLoadingDialogCommand", "StartPreviewModeCommand"}},
                   {"ModelInitComplete sequence once",
                    Join({"PreloadResourcesCommand"}, FrameSteps,
                         {"InitPreviewSceneCommand", "CreateScreenshotCameraCommand", "CloseLoadingDialogCommand",
                          "ShowPreviewScreenCommand", "CloseStartupBackgroundCommanand", "RunPreviewModeCommand",
                          "CleanupPreviewSceneCommand"})}}},
        ModeTable{ClientMode::Setup,
                  {{"ClientReadyToStart sequence once",
                    {"InitNotificationManagerCommand", "ShowLoadingDialogCommand", "StartSetupModeCommand"}},
                   {"ModelInitComplete sequence once",
                    Join({"PreloadResourcesCommand", "CloseStartupBackgroundCommanand"}, FrameSteps,
                         {"InitSetupSceneCommand", "CreateScreenshotCameraCommand", "ConfigureTableCommand",
                          "ShowSetupScreenCommand", "RunSetupModeCommand", "CleanupSetupSceneCommand"})}}},
        // Game and DemoGame bind alike.
        ModeTable{ClientMode::Game, GameModes}, ModeTable{ClientMode::DemoGame, GameModes},
        ModeTable{ClientMode::Demo,
                  {{"ClientReadyToStart sequence once", {"InitNotificationManagerCommand", "StartGameModeCommand"}},
                   {"ModelInitComplete sequence once",
                    Join({"PreloadResourcesCommand", "CloseStartupBackgroundCommanand"}, FrameSteps,
                         {"InitGameSceneCommand", "CreateScreenshotCameraCommand", "ConfigureTableCommand",
                          "ShowGameScreenCommand", "RunGameModeCommand", "CleanupGameSceneCommand"})},
                   {"PlayerNeedHand once", {"ShowGameScreenCommand"}}}},
        // An invalid mode binds nothing; the mode is still reported ready.
        ModeTable{ClientMode::Undefined, {}}, ModeTable{static_cast<ClientMode>(6), {}}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.Mode)); });

TEST_F(ConfigureClientModeTest, AnInvalidModeIsLogged) {
    for (ClientMode mode : {ClientMode::Undefined, static_cast<ClientMode>(6)}) {
        // Without this the message logged for the first mode would satisfy the check for the
        // second.
        log->Clear();
        Configure(mode);
        EXPECT_TRUE(log->Contains(LogLevel::Error,
                                  "DefineClientModeCommand: failed to start application as application Mode parameter is not valid!"));
    }
    // One ready signal for each of the two modes: the error is logged, but the command does not
    // stop there.
    EXPECT_EQ(2, readyDispatched);
}

TEST_F(ConfigureClientModeTest, TheDemoShowsTheGameScreenOnTheFirstNeedOfAHandOnly) {
    ProvidedSteps::Provide(ProvidedSteps::ShowGameScreen, CommandBinder::StepOf<CountingScreenCommand>());
    // Configuring does not complete the model, so the ShowGameScreenCommand in the demo's model
    // sequence stays unrun and only the PlayerNeedHand binding can raise the count.
    Configure(ClientMode::Demo);
    SignalOf<PlayerNeedHandSignal>(injector)->Dispatch();
    // The first dispatch used up the once binding, so this one must find nothing to run and the
    // count stays at 1.
    SignalOf<PlayerNeedHandSignal>(injector)->Dispatch();
    EXPECT_EQ(1, gameScreens);
}

// The preview's camera start by the kind of the table's first element.
TEST(InitPreviewSceneTest, TheStartingAngleAndZoomFollowTheFirstElement) {
    // An empty `First` means a table without elements.
    struct Case {
        std::optional<GameElementType> First;
        float Angle;
        float Zoom;
    };
    // Values that differ from each other and from the fixed zooms 0.25, 0.45 and 1.5, so a result
    // shows where it came from. Boards keep the default angle of 60 but get their own zoom of
    // 0.45; cards fall through to both defaults, 60 and 1.2.
    const float minAngle = 20, defaultAngle = 60, defaultZoom = 1.2f;
    for (const Case& c : std::vector<Case>{{std::nullopt, defaultAngle, 0.25f},
                                           {GameElementType::GameTables, minAngle, 0.25f},
                                           {GameElementType::VerticalTokens, minAngle, 1.5f},
                                           {GameElementType::Boards, defaultAngle, 0.45f},
                                           {GameElementType::Cards, defaultAngle, defaultZoom}}) {
        const std::string name = c.First ? EnumName(*c.First) : "none";
        EXPECT_FLOAT_EQ(c.Angle, InitSceneCommand::GetDefaultAngle(c.First, minAngle, defaultAngle)) << name;
        EXPECT_FLOAT_EQ(c.Zoom, InitSceneCommand::GetDefaultZoom(c.First, defaultZoom)) << name;
    }
}

// The run commands on the tests' facade: a table of two players, Ann (the current player,
// blue seat) and Bo (red seat), and a free yellow seat.
class ModeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        model.SetMode(ModelMode::Game);
        // The virtual call reaches a derived fixture's answer because SetUp runs after
        // construction; in a constructor the override would be ignored.
        if (WithCurrentPlayer()) model.UpdateCurrentPlayerId(1);
        model.JoinPlayer(2, "Bo", "", nullptr, 0);
        // The last argument is the id of the player in the seat: 1 for Ann, 2 for Bo, and none for
        // the yellow seat.
        blue = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        red = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 2);
        yellow = model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, std::nullopt);
        // Brings the players in line with the seats' player ids. A test that changes a seat's
        // player afterwards has to call this again.
        model.UpdatePlayersSeats();
        scene->PlayerCursors = &cursors;
        // The deleter does nothing because the fixture owns the model. The injector is declared
        // after the model and so is destroyed first, before this pointer could dangle.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IGameScene>(scene);
        // Shares ownership with `scene` while pointing at its other interface, so a command that
        // asks for either one reaches the same fake.
        injector.BindValue<ISceneUtil>(std::shared_ptr<ISceneUtil>(scene, scene.get()));
        injector.BindValue<ILocalCursor>(cursor);
        injector.BindValue<IRoutineRunner>(runner);
        Record<UpdateSkyboxSignal>("skybox");
        Record<ConfigureTableSignal>("configure table");
        Record<StartGameTimerSignal>("game timer");
        Record<CloseStartupBackgroundSignal>("background closed");
        Record<MinimizeFinishScreenSignal>("finish screen minimized");
        Record<ShowLoadingDialogSignal>("loading dialog");
        Record<LoadingDialogCloseSignal>("loading dialog closed");
        // This signal carries the task queues, so their number is recorded: two queues give
        // "progress of 2".
        SignalOf<LoadingDialogStartProgressSignal>(injector)->AddListener(
            [this](const std::vector<std::shared_ptr<TaskQueue>>& queues) { seen.push_back(Format("progress of {0}", queues.size())); });
    }
    void TearDown() override {
        // The scene is shared by the whole process; the object created for the routine runner
        // would otherwise still be there for the next test.
        Scene::Current().DestroyImmediate(view.get());
        Log::Install(nullptr);
    }

    virtual bool WithCurrentPlayer() const { return true; }
    // Notes each dispatch of a signal without arguments, so `seen` holds them in the order they
    // were raised. `what` is kept as a bare pointer until then, so pass a string literal.
    template <class S>
    void Record(const char* what) {
        SignalOf<S>(injector)->AddListener([this, what] { seen.push_back(what); });
    }
    // Builds the command from the injector's bindings and executes it. The command is returned so
    // that a test can hold on to it while it dispatches the signals the command listens to.
    template <class C>
    std::shared_ptr<C> Run() {
        auto command = Injector::Construct<C>(injector);
        command->Execute();
        return command;
    }
    std::shared_ptr<Player> Ann() { return model.CurrentPlayer(); }
    std::shared_ptr<Player> Bo() { return model.PlayerById(2); }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    Model model;
    std::shared_ptr<Seat> blue, red, yellow;
    std::shared_ptr<test::FakeGameScene> scene = std::make_shared<test::FakeGameScene>();
    test::RecordingCursors cursors;
    std::shared_ptr<test::RecordingLocalCursor> cursor = std::make_shared<test::RecordingLocalCursor>();
    // Declared before the runner, whose initializer takes it.
    std::shared_ptr<GameObject> view = GameObject::Create("AppContext");
    std::shared_ptr<RoutineRunner> runner = std::make_shared<RoutineRunner>(view);
    Injector injector;
    std::vector<std::string> seen;
};

TEST_F(ModeRunTest, TheGameRunTracksPlayTimeOutsideTheDemoAndClosesTheBackground) {
    for (ModelMode mode : {ModelMode::Game, ModelMode::Demo, ModelMode::DemoGame}) {
        seen.clear();
        model.SetMode(mode);
        Run<RunGameModeCommand>();
        // The lists are compared in order: the timer comes before the skybox, and the demo differs
        // only by leaving the timer out.
        const std::vector<std::string> expected =
            mode == ModelMode::Demo ? std::vector<std::string>{"skybox", "background closed"}
                                    : std::vector<std::string>{"game timer", "skybox", "background closed"};
        EXPECT_EQ(expected, seen) << EnumName(mode);
    }
}

TEST_F(ModeRunTest, TheCurrentPlayersJoinsStartTheSceneOnceAndOthersGetCursors) {
    auto run = Run<RunGameModeCommand>();
    auto& joined = *SignalOf<PlayerJoinedSignal>(injector);
    joined.Dispatch(Bo());
    joined.Dispatch(Ann());
    joined.Dispatch(Ann());
    SignalOf<PlayerLeftSignal>(injector)->Dispatch(Bo());
    // Ann's second join is the one that could start the scene twice. Each of her joins shows the
    // local cursor, hence 2 below, while Bo's join and leaving touch only the cursors of other
    // players.
    EXPECT_EQ(1, scene->Starts);
    EXPECT_EQ(2u, cursor->Shown.size());
    EXPECT_EQ((std::vector<std::string>{"create cursor 2", "destroy cursor 2"}), cursors.Calls);
}

// A seat of another player gets that player's cursor, the local player's own seat the local
// cursor; a free seat does nothing.
TEST_F(ModeRunTest, ASeatUpdateShowsTheCursorOfItsPlayer) {
    auto run = Run<RunGameModeCommand>();
    auto& updated = *SignalOf<SeatUpdatedSignal>(injector);
    updated.Dispatch(red);
    EXPECT_EQ((std::vector<std::string>{"create cursor 2 Red"}), cursors.Calls);
    updated.Dispatch(blue);
    EXPECT_EQ(1u, cursor->Shown.size());
    // Only the other players' calls are cleared. The local cursor keeps its entry from the blue
    // seat, so a count still at 1 at the end means the yellow seat added nothing.
    cursors.Calls.clear();
    updated.Dispatch(yellow);
    EXPECT_TRUE(cursors.Calls.empty());
    EXPECT_EQ(1u, cursor->Shown.size());
}

// Without a signed-in current player (the model's stand-in for none) a free seat has neither
// a player to show nor a colour for the local cursor: nothing happens.
class NoCurrentPlayerTest : public ModeRunTest {
    bool WithCurrentPlayer() const override { return false; }
};

TEST_F(NoCurrentPlayerTest, AFreeSeatsUpdateDoesNothing) {
    // The model still hands out a player object here, but with an id that is not positive. The
    // test stops if that fails, because with a real current player it would prove nothing about
    // this case.
    ASSERT_LE(model.CurrentPlayer()->Id(), 0);
    auto run = Run<RunGameModeCommand>();
    SignalOf<SeatUpdatedSignal>(injector)->Dispatch(yellow);
    EXPECT_TRUE(cursors.Calls.empty());
    EXPECT_TRUE(cursor->Shown.empty());
}

TEST_F(ModeRunTest, RefreshedSeatsGiveSeatedPlayersCursorsAndTakeThemFromTheUnseated) {
    auto run = Run<RunGameModeCommand>();
    red->SetPlayerId(std::nullopt);
    // Clearing the seat's player id is not enough by itself; this carries the change over to Bo
    // before the refresh is announced.
    model.UpdatePlayersSeats();
    SignalOf<SeatsRefreshedSignal>(injector)->Dispatch(&model);
    EXPECT_EQ((std::vector<std::string>{"destroy cursor 2"}), cursors.Calls);
    // Ann still sits at the blue seat, so the same refresh shows her local cursor once.
    EXPECT_EQ(1u, cursor->Shown.size());
}

TEST_F(ModeRunTest, AnEmptiedModelClearsTheSceneAndClosesTheFinishScreenInTheGameOnly) {
    auto game = Run<RunGameModeCommand>();
    // The run itself has already recorded the timer, the skybox and the closed background; only
    // what the emptied model causes should remain.
    seen.clear();
    SignalOf<ModelEmptySignal>(injector)->Dispatch();
    EXPECT_FALSE(scene->Loaded);
    EXPECT_EQ((std::vector<std::string>{"finish screen minimized"}), seen);
}

// A reload with nothing to fetch completes inside its start: the table is dressed and the
// elements are asked for at once; the loading dialog gets its two queues a frame later.
struct Reload {
    const char* Name;
    // A table of parameters can hold values but no types, so the command's type is wrapped in a
    // function that runs it.
    std::shared_ptr<Command> (*Run)(ModeRunTest& test);
    // The signals expected, in order, before the dispatch of the model's signal returns.
    std::vector<std::string> AtOnce;
};
void PrintTo(const Reload& reload, std::ostream* out) { *out << reload.Name; }

class ModeReloadTest : public ModeRunTest, public ::testing::WithParamInterface<Reload> {
public:
    // Public because the parameter table takes its address from outside the class.
    template <class C>
    static std::shared_ptr<Command> RunOf(ModeRunTest& test) {
        // The cast is valid only because the test passes itself, which is a ModeReloadTest. It is
        // also needed: Run is protected, and a derived class may call it only through its own
        // type, not through a ModeRunTest reference.
        return static_cast<ModeReloadTest&>(test).Run<C>();
    }
};

TEST_P(ModeReloadTest, AReloadWithNothingToFetchBuildsAtOnceAndShowsItsProgressAFrameLater) {
    auto run = GetParam().Run(*this);
    // Puts an entry in beforehand; otherwise the count of 0 checked below would hold even if the
    // reload cleared nothing.
    scene->Registered.push_back({});
    seen.clear();
    SignalOf<ModelInitializedSignal>(injector)->Dispatch();
    EXPECT_EQ(GetParam().AtOnce, seen);
    EXPECT_EQ(1, scene->LoadsFromModel);
    EXPECT_EQ(0u, scene->Count());
    EXPECT_EQ(LoadingStatus::ResourceLoading, scene->LoadingStatus());
    // From here the list holds only what the following frames bring.
    seen.clear();
    Runtime::Instance().Advance(0.02f);
    // Two frames run but one entry is expected, so the progress is announced once and not on every
    // frame.
    Runtime::Instance().Advance(0.02f);
    EXPECT_EQ((std::vector<std::string>{"progress of 2"}), seen);
}

// The setup puts its loading dialog around the same two steps, while the game opens none. The
// names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Runs, ModeReloadTest,
    ::testing::Values(Reload{"Game", &ModeReloadTest::RunOf<RunGameModeCommand>, {"skybox", "configure table"}},
                      Reload{"Setup", &ModeReloadTest::RunOf<RunSetupModeCommand>,
                             {"loading dialog", "skybox", "configure table", "loading dialog closed"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ModeRunTest, TheSetupAndPreviewRunsStartOnTheFirstJoinAndPassEveryJoinToTheCursors) {
    for (bool preview : {false, true}) {
        seen.clear();
        cursors.Calls.clear();
        // Both passes share one fixture, so the count from the setup run would carry over into the
        // preview's.
        scene->Starts = 0;
        std::shared_ptr<Command> run;
        if (preview) run = Run<RunPreviewModeCommand>();
        else run = Run<RunSetupModeCommand>();
        // The preview dresses and configures its table before the model starts, joins or not.
        const std::vector<std::string> started = preview ? std::vector<std::string>{"skybox", "configure table"}
                                                          : std::vector<std::string>{"skybox", "background closed"};
        EXPECT_EQ(started, seen);
        auto& joined = *SignalOf<PlayerJoinedSignal>(injector);
        joined.Dispatch(Ann());
        joined.Dispatch(Ann());
        joined.Dispatch(Bo());
        EXPECT_EQ(1, scene->Starts);
        // Unlike in the game run, Ann's own joins also go to the players' cursors, and a repeated
        // join is passed on again: two calls for player 1, then one for player 2.
        EXPECT_EQ((std::vector<std::string>{"create cursor 1", "create cursor 1", "create cursor 2"}), cursors.Calls);
        // An emptied model leaves the preview alone.
        scene->Loaded = true;
        SignalOf<ModelEmptySignal>(injector)->Dispatch();
        // For the setup this expects the scene to be cleared, for the preview that `Loaded` is
        // still true.
        EXPECT_EQ(!preview, !scene->Loaded);
        // Each run stays listening; the next one is measured apart.
        SignalOf<PlayerJoinedSignal>(injector)->RemoveAllListeners();
        // A setup listener left here would clear the scene during the preview's pass and fail its
        // check; one left on the joins would add its own cursor calls to the preview's list.
        SignalOf<ModelEmptySignal>(injector)->RemoveAllListeners();
    }
}

}  // namespace
}  // namespace cv
