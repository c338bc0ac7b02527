// The tutorial controller as a client off the phone runs it: when each window opens, which
// steps are skipped, and the dismissed steps kept in the local settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HelpRequests.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "app/tutorial/TutorialController.h"
#include "core/IRoutineRunner.h"
#include "core/RoutineRunner.h"
#include "core/audio/IAudioManager.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonConverterService.h"
#include "support/HeardSounds.h"
#include "support/MemorySettings.h"

namespace cv {
namespace {

using T = TutorialType;
using Texts = std::vector<std::string>;
constexpr float Frame = 0.05f;

class TutorialControllerTest : public ::testing::Test {
protected:
    static constexpr int32_t kMe = 7;
    void SetUp() override {
        Config::Instance().SetIsMobile(false);
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue(std::shared_ptr<EventManager>(&EventManager::Instance(), [](EventManager*) {}));
        injector.BindValue<IRoutineRunner>(runner);
        injector.BindValue<ILocalSettingsProvider>(settings);
        injector.BindValue<IJsonConverter>(std::make_shared<JsonConverterService>());
        injector.BindValue<IAudioManager>(sounds.Audio);
        SignalOf<ShowElementHelpSignal>(injector)->AddListener([this](const std::shared_ptr<HelpRequestBase>& request) {
            auto tutorial = std::dynamic_pointer_cast<TutorialRequest>(request);
            seen.push_back(tutorial ? "show " + std::string(EnumName(tutorial->TutorialType)) : "show ?");
        });
        SignalOf<CloseCurrentTutorialSignal>(injector)->AddListener(
            [this](TutorialType type) { seen.push_back("close " + std::string(EnumName(type))); });
        SignalOf<ShowHandHighlightTutorialSignal>(injector)->AddListener([this] { seen.push_back("hand highlight"); });
        SignalOf<TutorialHideSignal>(injector)->AddListener([this](TutorialType type, bool visible) {
            seen.push_back((visible ? "unhide " : "hide ") + std::string(EnumName(type)));
        });
        model.UpdateCurrentPlayerId(kMe);
    }
    void TearDown() override {
        if (controller) controller->Dispose();
        model.Clear();
    }

    // A table in `mode`; the local player seated or not, the party playing or not.
    void Table(ModelMode mode, bool seated = true, bool playing = true, bool allowHand = true) {
        model.SetMode(mode);
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->AllowHand = allowHand;
        model.InitializeGame(std::make_shared<Model::ModelInfo>(), setup, nullptr, 1,
                             playing ? GamePartyStatus::Playing : GamePartyStatus::Finished, DateTime(), {});
        model.SetSetup(setup);
        if (seated) {
            model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kMe);
            model.UpdatePlayersSeats();
        }
    }
    void Start() {
        controller = Injector::Construct<TutorialController>(injector);
        controller->Init();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += Frame) Runtime::Instance().Advance(Frame);
    }
    // What happened since the last call.
    Texts Seen() {
        Texts taken;
        taken.swap(seen);
        return taken;
    }
    void SeatTaken() {
        EventManager::Instance().Raise(std::make_shared<Model::Events::SystemNotificationEvent>(
            Model::SystemNotificationCode::PlayerTookSeat, std::vector<std::any>{}));
    }
    void Next(TutorialType type, bool forward = true) { SignalOf<SwitchTutorialSignal>(injector)->Dispatch(type, forward); }
    // From the start of a game to the first numbered step.
    void ToFirstStep() {
        Start();
        Run(2.1f);
        SeatTaken();
        Run(1.1f);
        ASSERT_EQ((Texts{"show Welcome", "close Welcome", "show Tutorial1"}), Seen());
    }

    test::ModelEnvironment env;
    Model& model = Model::Instance();
    std::shared_ptr<GameObject> view = GameObject::Create("AppContext");
    std::shared_ptr<RoutineRunner> runner = std::make_shared<RoutineRunner>(view);
    std::shared_ptr<test::MemorySettings> settings = std::make_shared<test::MemorySettings>();
    test::HeardSounds sounds;
    Injector injector;
    std::shared_ptr<TutorialController> controller;
    Texts seen;
};

TEST_F(TutorialControllerTest, EachModeStartsWithItsFirstWindowAfterItsPause) {
    struct Case {
        ModelMode Mode;
        float Before;
        float After;
        Texts Shown;
    };
    const std::vector<Case> cases = {
        {ModelMode::Game, 1.9f, 0.2f, {"show Welcome"}},
        {ModelMode::DemoGame, 1.9f, 0.2f, {"show Welcome"}},
        {ModelMode::Demo, 0.9f, 0.2f, {"show Tutorial1"}},
        {ModelMode::Setup, 3.0f, 0.0f, {}},
        {ModelMode::Preview, 3.0f, 0.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Mode));
        model.Clear();
        Table(c.Mode);
        Start();
        Run(c.Before);
        EXPECT_TRUE(Seen().empty());
        Run(c.After);
        EXPECT_EQ(c.Shown, Seen());
        controller->Dispose();
    }
}

// A seat taken (or the game's start) closes Welcome; the first step follows a second later
// only while a party is played and the local player has a seat.
TEST_F(TutorialControllerTest, TakingASeatClosesWelcomeAndOpensTheFirstStepOnlyAtAPlayedParty) {
    struct Case {
        bool Seated;
        bool Playing;
        Texts After;
    };
    const std::vector<Case> cases = {
        {true, true, {"close Welcome", "show Tutorial1"}},
        {false, true, {"close Welcome"}},
        {true, false, {"close Welcome"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Seated ? "seated" : "standing") + (c.Playing ? ", playing" : ", not playing"));
        model.Clear();
        Table(ModelMode::Game, c.Seated, c.Playing);
        Start();
        Run(2.1f);
        ASSERT_EQ(Texts{"show Welcome"}, Seen());
        SeatTaken();
        Run(0.9f);
        EXPECT_EQ(Texts{"close Welcome"}, Seen()) << "the next step waits a second";
        Run(0.2f);
        EXPECT_EQ(Texts(c.After.begin() + 1, c.After.end()), Seen());
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, ">>>>>>>>>>>>>>>>>>> Handle Take seat"));
        controller->Dispose();
    }
}

// A tick on any numbered step dismisses them all, for good: a new run reads it back.
TEST_F(TutorialControllerTest, DismissedNumberedStepsAreNeverShownAgainAlsoAfterARestart) {
    Table(ModelMode::Game);
    ToFirstStep();
    SignalOf<SwitchTutorialCheckboxSignal>(injector)->Dispatch(T::Tutorial1, true);
    EXPECT_EQ("[12]", settings->Values[TutorialController::IgnoreListKey]);
    controller->Dispose();

    // The next run of the application.
    Start();
    Run(2.1f);
    SeatTaken();
    Run(3.0f);
    EXPECT_EQ((Texts{"show Welcome", "close Welcome", "close Tutorial1"}), Seen());
    EXPECT_TRUE(controller->OpenWindows().empty());

    // Unticking takes one entry back off the list.
    SignalOf<SwitchTutorialCheckboxSignal>(injector)->Dispatch(T::Tutorial4, false);
    EXPECT_EQ("[]", settings->Values[TutorialController::IgnoreListKey]);
}

TEST_F(TutorialControllerTest, ADismissedWelcomeIsSkippedForTheFirstStep) {
    settings->Values[TutorialController::IgnoreListKey] = "[1]";
    Table(ModelMode::Game);
    Start();
    Run(2.1f);
    EXPECT_EQ(Texts{"close Welcome"}, Seen());
    Run(1.0f);
    EXPECT_EQ(Texts{"show Tutorial1"}, Seen());
}

// A stored list that does not read is an empty list: the tutorial runs as on a first start.
TEST_F(TutorialControllerTest, AnUnreadableIgnoreListReadsAsEmpty) {
    for (const char* stored : {"[12", "{\"a\":1}", "not json", "[12, {}]"}) {
        SCOPED_TRACE(stored);
        model.Clear();
        settings->Values[TutorialController::IgnoreListKey] = stored;
        Table(ModelMode::Game);
        Start();
        EXPECT_TRUE(controller->IgnoreList().empty());
        Run(2.1f);
        EXPECT_EQ(Texts{"show Welcome"}, Seen());
        controller->Dispose();
    }
}

// Next and previous walk the sequence; the hand step highlights the hand, a setup without
// hands skips it both ways, and the ends of the sequence end the tutorial.
TEST_F(TutorialControllerTest, NextAndPreviousWalkTheSequenceAndSkipTheHandStepWithoutHands) {
    struct Case {
        bool AllowHand;
        std::vector<std::pair<T, bool>> Moves;  // the open step, forward
        Texts Seen;
    };
    const std::vector<Case> cases = {
        {true,
         {{T::Tutorial1, true}, {T::Tutorial2, true}, {T::Tutorial3, true}, {T::Tutorial4, true}},
         {"close Tutorial1", "show Tutorial2", "close Tutorial2", "show Tutorial3", "close Tutorial3", "show Tutorial4",
          "close Tutorial4", "hand highlight", "show Tutorial5"}},
        {false,
         {{T::Tutorial1, true}, {T::Tutorial2, true}, {T::Tutorial3, true}, {T::Tutorial4, true}, {T::Tutorial6, false}},
         {"close Tutorial1", "show Tutorial2", "close Tutorial2", "show Tutorial3", "close Tutorial3", "show Tutorial4",
          "close Tutorial4", "show Tutorial6", "close Tutorial6", "show Tutorial4"}},
        {true, {{T::Tutorial1, false}}, {"close Tutorial1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.AllowHand ? "hands" : "no hands");
        model.Clear();
        Table(ModelMode::Game, true, true, c.AllowHand);
        ToFirstStep();
        for (const auto& [open, forward] : c.Moves) {
            Next(open, forward);
            Run(0.2f);
        }
        Run(2.0f);
        EXPECT_EQ(c.Seen, Seen());
        EXPECT_EQ(c.Moves.size(), sounds.Take().size()) << "one click a move";
        controller->Dispose();
    }
}

TEST_F(TutorialControllerTest, ForwardFromTheLastStepEndsTheTutorial) {
    Table(ModelMode::Game);
    ToFirstStep();
    for (T step : {T::Tutorial1, T::Tutorial2, T::Tutorial3, T::Tutorial4, T::Tutorial5, T::Tutorial6, T::Tutorial7}) {
        Next(step);
        Run(0.2f);
    }
    Seen();
    Next(T::Tutorial8);
    Run(2.0f);
    EXPECT_EQ(Texts{"close Tutorial8"}, Seen());
    EXPECT_TRUE(controller->OpenWindows().empty());
}

// In the demo mode a change towards the chat step counts as closing the tutorial.
TEST_F(TutorialControllerTest, InTheDemoNextFromTheSixthStepClosesItAndOpensNothing) {
    Table(ModelMode::Demo);
    Start();
    Run(1.1f);
    ASSERT_EQ(Texts{"show Tutorial1"}, Seen());
    for (T step : {T::Tutorial1, T::Tutorial2, T::Tutorial3, T::Tutorial4, T::Tutorial5}) {
        Next(step);
        Run(0.2f);
    }
    Seen();
    Next(T::Tutorial6);
    Run(3.0f);
    const Texts after = Seen();
    EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), "show Tutorial7"));
    EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), "show Tutorial8"));
    EXPECT_NE(after.end(), std::find(after.begin(), after.end(), "close Tutorial6"));
    EXPECT_TRUE(controller->OpenWindows().empty());
}

// A trigger for the open step is the player doing what it asked: the next step follows. One
// for a step that is not open changes nothing; None and TutorialWindow hide and show again.
TEST_F(TutorialControllerTest, TriggersAdvanceTheOpenStepAndHideOrShowTheWindows) {
    Table(ModelMode::Game);
    ToFirstStep();
    auto trigger = SignalOf<TutorialTriggerSignal>(injector);
    trigger->Dispatch(T::Tutorial4);
    Run(1.0f);
    EXPECT_TRUE(Seen().empty());
    trigger->Dispatch(T::None);
    trigger->Dispatch(T::TutorialWindow);
    EXPECT_EQ((Texts{"hide Tutorial1", "unhide Tutorial1"}), Seen());
    trigger->Dispatch(T::Tutorial1);
    Run(0.2f);
    EXPECT_EQ((Texts{"close Tutorial1", "show Tutorial2"}), Seen());
}

// A closed window is shown no more in this run; CloseAll closes what is open, and only after
// it does a restart begin again.
TEST_F(TutorialControllerTest, ClosedStepsStayClosedAndRestartFollowsCloseAll) {
    Table(ModelMode::Game);
    ToFirstStep();
    SignalOf<CloseTutorialSignal>(injector)->Dispatch(T::Tutorial1);
    Run(2.0f);
    EXPECT_EQ(Texts{"close Tutorial1"}, Seen());
    EXPECT_EQ(Texts{"Click"}, sounds.Take());

    SignalOf<RestartTutorialSignal>(injector)->Dispatch();
    Run(2.5f);
    EXPECT_TRUE(Seen().empty()) << "no restart before CloseAll";

    controller->CloseAll();
    SignalOf<RestartTutorialSignal>(injector)->Dispatch();
    Run(2.1f);
    EXPECT_EQ(Texts{"show Welcome"}, Seen());
    controller->CloseAll();
    EXPECT_EQ(Texts{"close Welcome"}, Seen());
}

}  // namespace
}  // namespace cv
