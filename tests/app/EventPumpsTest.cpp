// The event pump and the model pump on the frame loop, and the levels each mode's start
// command subscribes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/IConfig.h"
#include "app/events/AppEventProcessor.h"
#include "app/events/AudioEventProcessors.h"
#include "app/events/ChatEventProcessor.h"
#include "app/events/ConnectionStateEventProcessor.h"
#include "app/events/ElementErrorEventProcessor.h"
#include "app/events/ElementsTransferProcessor.h"
#include "app/events/GameStatusChangedEventProcessor.h"
#include "app/events/EventManagerUpdateProvider.h"
#include "app/events/ModelEventProcessor.h"
#include "app/events/ModelUpdateProvider.h"
#include "app/events/PlayerEventProcessor.h"
#include "app/events/SessionEventProcessors.h"
#include "app/modes/ModeSubscriptions.h"
#include "app/modes/StartClientPreviewCommand.h"
#include "app/mvcs/Config.h"
#include "app/BuiltInTexts.h"
#include "app/events/SeatEventProcessor.h"
#include "app/events/SystemNotificationEventProcessor.h"
#include "app/modes/GameTimer.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "app/session/SessionSignals.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "core/resources/ResourceStorage.h"
#include "core/RoutineRunner.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "platform/compose/CommandBinder.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/TestEvents.h"

namespace cv {
namespace {

// Five of these steps make the tenth of a second at which the event pump drains its queue.
constexpr float Frame = 0.02f;

// Runs the real pumps and event processors on the simulated frame loop. A test starts a mode,
// queues events, advances time with Drain and checks which signals came out.
class EventPumpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        // The three singletons are bound with deleters that do nothing, because the injector must
        // not destroy objects it does not own.
        injector.BindValue(std::shared_ptr<EventManager>(&EventManager::Instance(), [](EventManager*) {}));
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        injector.BindValue(std::shared_ptr<Config>(&Config::Instance(), [](Config*) {}));
        // The pumps run as routines on this runner, which belongs to the game object above, so
        // they advance only when the runtime does.
        injector.BindValue<IRoutineRunner>(runner);
        injector.BindSingleton<EventManagerUpdateProvider>();
        injector.BindSingleton<ModelUpdateProvider>();
        injector.BindSingleton<ModelEventProcessor>();
        injector.BindSingleton<PlayerEventProcessor>();
        injector.BindSingleton<SessionLostEventProcessor>();
        injector.BindSingleton<SessionLimitsEventProcessor>();
        injector.BindSingleton<ElementAudioEventProcessor>();
        injector.BindSingleton<DeckAudioEventProcessor>();
        injector.BindSingleton<BagAudioEventProcessor>();
        injector.BindSingleton<NetworkAudioEventProcessor>();
        injector.BindSingleton<ModelAudioEventProcessor>();
        injector.BindSingleton<GameAudioEventProcessor>();
        injector.BindSingleton<MusicEventProcessor>();
        injector.BindSingleton<ElementErrorEventProcessor>();
        injector.BindSingleton<ConnectionStateEventProcessor>();
        injector.BindSingleton<ElementsTransferProcessor>();
        injector.BindSingleton<GameStatusChangedEventProcessor>();
        injector.BindSingleton<ChatEventProcessor>();
        injector.BindSingleton<IGameTimer, GameTimer>();
        injector.BindSingleton<AppEventProcessor>();
        injector.BindSingleton<SeatEventProcessor>();
        injector.BindSingleton<SystemNotificationEventProcessor>();
        resources.Set("config", R"({"asset_policy":"CDN"})");
        // Parses the text set just before it, so the resource has to be in place first. This
        // object is bound as IConfig and is separate from the process-wide Config bound above.
        config = std::make_shared<mvcs::Config>(resources, JsonConverterService());
        injector.BindValue<IConfig>(config);
        // Selects the phone's behaviour, under which the game mode waits for a table to be
        // delivered and does not load one.
        Config::Instance().SetIsMobile(true);
    }
    void TearDown() override { Log::Install(nullptr); }

    template <class C>
    void StartMode() {
        // In a sequence, the binder counts the command as running until it finishes, which is how
        // a test can see a mode still waiting. Once makes the binding serve a single dispatch.
        binder.Bind<ClientReadyToStartSignal>().To<C>().InSequence().Once();
        SignalOf<ClientReadyToStartSignal>(injector)->Dispatch();
    }
    void Drain() {
        // Six frames are 0.12 s, more than the pump's interval of 0.1 s, so at least one drain
        // falls within them.
        for (int i = 0; i < 6; ++i) Runtime::Instance().Advance(Frame);
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<GameObject> view = GameObject::Create("AppContext");
    std::shared_ptr<RoutineRunner> runner = std::make_shared<RoutineRunner>(view);
    BuiltInTexts resources;
    std::shared_ptr<mvcs::Config> config;
    Injector injector;
    // Declared after injector, which it refers to from its construction on.
    CommandBinder binder{injector};
};

TEST_F(EventPumpsTest, AnEventQueuedJustAfterTheStartArrivesAtTheFirstDrainAfterATenthOfASecond) {
    auto pump = injector.Get<EventManagerUpdateProvider>();
    // The recorder is subscribed before the pump starts, so the first drain already finds it.
    auto recorder = std::make_shared<test::RecordingProcessor>();
    EventManager::Instance().Subscribe(recorder, "Model.Loaded");
    pump->Start();
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(&Model::Instance()));
    // Taken from the simulated clock, so the measured delay does not depend on the speed of the
    // machine. The loop gives up after one simulated second if nothing arrives.
    const double started = Runtime::Instance().Time();
    while (recorder->Count() == 0 && Runtime::Instance().Time() - started < 1) Runtime::Instance().Advance(Frame);
    EXPECT_EQ(1, recorder->Count());
    // Time moves in steps of 0.02 s, so the drain may fall one whole step away from 0.1; the small
    // extra covers floating-point rounding.
    EXPECT_NEAR(0.1, Runtime::Instance().Time() - started, Frame + 1e-4);

    // After Stop one more drain runs, then none.
    pump->Stop();
    // This event is still delivered by the last drain, and the next one is queued too late: one
    // from before Stop and one after it make two.
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(&Model::Instance()));
    Drain();
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(&Model::Instance()));
    Drain();
    EXPECT_EQ(2, recorder->Count());
    // The event manager outlives the test and would otherwise keep the recorder subscribed for the
    // tests that follow.
    EventManager::Instance().Unsubscribe(recorder);
}

// Setup subscribes the setup-and-game level (seats reach the interface) and its own; the
// settings event it subscribes a second time still runs once.
TEST_F(EventPumpsTest, SetupSubscribesItsLevelsAndTheSettingsEventOnce) {
    // Each event is queued once, so a count of two for the settings would mean that the double
    // subscription had led to a double delivery.
    int seats = 0;
    int settings = 0;
    SignalOf<SeatsRefreshedSignal>(injector)->AddListener([&](Model*) { ++seats; });
    SignalOf<ShowSettingsDialogSignal>(injector)->AddListener([&] { ++settings; });
    // The listeners are in place before this runs; the start command itself subscribes the
    // processors that turn events into signals.
    StartMode<StartSetupModeCommand>();
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatsRefreshedEvent>(&Model::Instance()));
    EventManager::Instance().Queue(std::make_shared<Model::Events::ShowSettingsDialogEvent>(&Model::Instance()));
    Drain();
    EXPECT_EQ(1, seats);
    EXPECT_EQ(1, settings);
}

// The session processors are on the level every mode subscribes: even the preview passes a
// lost session and a reached session limit on to their commands.
TEST_F(EventPumpsTest, ThePreviewPassesTheSessionAnswersOnToTheirSignals) {
    int lost = 0;
    int limits = 0;
    SignalOf<ClientSessionLostSignal>(injector)->AddListener([&] { ++lost; });
    SignalOf<ClientSessionLimitsAchievedSignal>(injector)->AddListener([&] { ++limits; });
    StartMode<StartPreviewModeCommand>();
    // The lost session is queued twice with the limit in between, to show that repeats are passed
    // on one by one and not merged: two against one.
    EventManager::Instance().Queue(std::make_shared<Model::Events::AuthenticationRequiredEvent>(&Model::Instance()));
    EventManager::Instance().Queue(std::make_shared<Model::Events::SessionLimitsAchievedEvent>(&Model::Instance()));
    EventManager::Instance().Queue(std::make_shared<Model::Events::AuthenticationRequiredEvent>(&Model::Instance()));
    Drain();
    EXPECT_EQ(2, lost);
    EXPECT_EQ(1, limits);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Session lost."));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Lost Connection"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "<color=yellow>Session Limits Achieved</color>"));
}

TEST_F(EventPumpsTest, TheGameModeOnThePhoneLoadsNothingAndWaitsForTheShellsTable) {
    int complete = 0;
    SignalOf<ModelInitCompleteSignal>(injector)->AddListener([&] { ++complete; });
    StartMode<StartGameModeCommand>();
    // The start command is still waiting for the model, so its sequence stays open.
    EXPECT_EQ(1u, binder.RunningSequences());
    Drain();
    // Time alone does not finish the start: the drain had no loaded event to deliver.
    EXPECT_EQ(0, complete);
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(&Model::Instance()));
    Drain();
    EXPECT_EQ(1, complete);
    // The loaded event both announces the finished model and lets the waiting command end its
    // sequence.
    EXPECT_EQ(0u, binder.RunningSequences());
    EXPECT_TRUE(log->Contains(LogLevel::Info, ">>> Model initialized."));
}

// Element errors reach the scene in every mode; the connection only at setup and game tables;
// status changes, transfers to hands and chat only in the game modes.
struct ModeLevels {
    const char* Name;
    // A function pointer, because the modes differ by command type and a type cannot be stored in
    // a parameter value.
    void (*Start)(CommandBinder& binder, Injector& injector);
    // The expected signals in order of arrival, not just as a set.
    std::vector<std::string> Seen;
    bool Chat;
};
// GoogleTest finds this function by argument-dependent lookup and prints the mode's name for the
// parameter; without it, a type it cannot print is shown as raw bytes.
void PrintTo(const ModeLevels& levels, std::ostream* out) { *out << levels.Name; }
// Does the same as the fixture's StartMode, but as a free function, so its address fits the Start
// pointer.
template <class C>
void StartWith(CommandBinder& binder, Injector& injector) {
    binder.Bind<ClientReadyToStartSignal>().To<C>().InSequence().Once();
    SignalOf<ClientReadyToStartSignal>(injector)->Dispatch();
}

class ModeLevelsTest : public EventPumpsTest, public ::testing::WithParamInterface<ModeLevels> {};

TEST_P(ModeLevelsTest, TheConnectionStatusTransferChatAndErrorEventsReachTheirProcessorsByLevel) {
    // All four listeners write into one list, so it records the order across different signals
    // too.
    std::vector<std::string> seen;
    SignalOf<ShowBadConnectionSignal>(injector)->AddListener([&] { seen.push_back("bad connection"); });
    SignalOf<GameStatusChangedSignal>(injector)->AddListener([&](GamePartyStatus) { seen.push_back("status"); });
    SignalOf<SetHandVisibileSignal>(injector)->AddListener([&](bool) { seen.push_back("hand shown"); });
    SignalOf<LoadElementErrorSignal>(injector)->AddListener([&](int64_t) { seen.push_back("element error"); });
    GetParam().Start(binder, injector);
    auto& model = Model::Instance();
    // Gives the model a current game and player. It must come before the events, which take both
    // from the model as they are built.
    model.InitializeGame(std::make_shared<Model::ModelInfo>(), nullptr, nullptr, 1, GamePartyStatus::Playing, DateTime(), {});
    auto& events = EventManager::Instance();
    // The five events are queued in every mode. Those whose processor is not subscribed at the
    // mode's level pass without a trace, and the rest appear in this order.
    events.Queue(std::make_shared<Model::Events::ConnectionStateNotificationEvent>(Model::ConnectionNotification::Disconnected));
    events.Queue(std::make_shared<Model::Events::GameStatusChangedEvent>(model.CurrentGame()));
    // Moving an element to the current player's own hand is what makes the hand visible.
    events.Queue(std::make_shared<Model::Events::ElementsMovedToHandEvent>(
        std::make_pair(model.CurrentPlayer(), std::vector<int32_t>{4})));
    // The list may be empty, since the check looks only for the log line that names the event.
    events.Queue(std::make_shared<Model::Events::ChatMessageRecievedEvent>(std::vector<Model::ChatMessage>{}));
    events.Queue(std::make_shared<Model::Events::LoadElementErrorEvent>(4));
    Drain();
    EXPECT_EQ(GetParam().Seen, seen);
    // Chat is checked through the log, because none of the four listeners above hears about it.
    EXPECT_EQ(GetParam().Chat, log->Contains(LogLevel::Debug, "Chat event Model.Chat.MessageRecieved."));
}

// The last argument turns each mode's name into part of the test's name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeLevelsTest,
    ::testing::Values(ModeLevels{"Preview", &StartWith<StartPreviewModeCommand>, {"element error"}, false},
                      ModeLevels{"Setup", &StartWith<StartSetupModeCommand>, {"bad connection", "element error"}, false},
                      ModeLevels{"Game", &StartWith<StartGameModeCommand>,
                                 {"bad connection", "status", "hand shown", "element error"}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Compared with an empty list instead of being tested for emptiness, so a failure prints the rows
// that have no processor.
TEST(ModeSubscriptionsTest, EveryRowHasItsProcessor) { EXPECT_EQ(std::vector<std::string>{}, ModeSubscriptions::Unbound()); }

}  // namespace
}  // namespace cv
