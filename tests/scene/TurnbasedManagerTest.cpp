// The turn-based manager on a step change: the step reported, and the local player's
// elements dropped on another player's turn of a turn-by-turn step only.
#include <gtest/gtest.h>

#include "PlayersTableFixture.h"
#include "app/signals/ApplicationSignals.h"
#include "core/IAnalytics.h"
#include "model/ModelInfo.h"
#include "model/players/TurnControl.h"
#include "scene/controllers/TurnbasedManager.h"
#include "service/records/TurnbasedInfo.h"

namespace cv::test {
namespace {

// Keeps the reported step names in order, so a test can check both what was reported and how
// often. Errors are ignored.
class StepAnalytics : public IAnalytics {
public:
    void SendGameMode(const std::string& stepName) override { Steps.push_back(stepName); }
    void SendError(const std::string&, const std::string&) override {}
    std::vector<std::string> Steps;
};

class TurnbasedManagerTest : public PlayersTableFixture {
protected:
    // One step of the type, the turn at the seat of the colour.
    void Step(TurnControlType type, SeatColor turn) {
        // The game mode is turn-by-turn in each case, so only the step's own control type and the
        // colour whose turn it is vary.
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->TurnbasedInfo = std::make_shared<TurnbasedInfo>();
        setup->TurnbasedInfo->Mode = TurnbasedMode::TurnByTurn;
        auto step = std::make_shared<TurnbasedStepInfo>();
        step->Name = "Draw";
        step->TurnControlType = type;
        setup->TurnbasedInfo->Steps = {step};
        model.SetSetup(setup);
        auto state = std::make_shared<TurnbasedStateInfo>();
        state->CurrentStepIdx = 0;
        state->CurrentPlayerColor = turn;
        // The setup goes into the model first because the state's index 0 refers to the setup's
        // list of steps.
        model.InitializeTurnControl(TurnbasedMode::TurnByTurn, state);
    }

    // Members are built in the order declared and destroyed in reverse. The manager receives a
    // pointer to analytics and the drop signal, so it must stay declared after both.
    StepAnalytics analytics;
    std::shared_ptr<DropElementsSignal> drop = std::make_shared<DropElementsSignal>();
    TurnbasedManager manager{&model, &analytics, drop};
};

TEST_F(TurnbasedManagerTest, OnlyATurnByTurnStepOfAnotherPlayersTurnDropsTheHeldElements) {
    struct Case {
        const char* Name;
        TurnControlType Type;
        SeatColor Turn;
        bool Drops;
    };
    int drops = 0;
    drop->AddListener([&] { ++drops; });
    for (const auto& c : {Case{"their turn", TurnControlType::TurnByTurn, SeatColor::Red, true},
                          Case{"my turn", TurnControlType::TurnByTurn, SeatColor::Blue, false},
                          Case{"simultaneous", TurnControlType::Simultaneous, SeatColor::Red, false},
                          Case{"off", TurnControlType::Off, SeatColor::Red, false}}) {
        SCOPED_TRACE(c.Name);
        Step(c.Type, c.Turn);
        // Without a current step the manager does nothing, and the three cases that expect no drop
        // would pass for the wrong reason.
        ASSERT_TRUE(model.TurnControl()->CurrentStep());
        // One listener serves all the cases, so both records are cleared after Step, leaving only
        // what the notification itself causes.
        drops = 0;
        analytics.Steps.clear();
        manager.HandleSwitchStepNotification();
        EXPECT_EQ(c.Drops ? 1 : 0, drops);
        // The step is reported once in all four cases, including those that drop nothing.
        EXPECT_EQ(std::vector<std::string>{"Draw"}, analytics.Steps);
    }
}

// Step is not called here, so the model has no turn state, and the notification must neither
// report nor drop.
TEST_F(TurnbasedManagerTest, WithoutACurrentStepNothingHappens) {
    int drops = 0;
    drop->AddListener([&] { ++drops; });
    manager.HandleSwitchStepNotification();
    EXPECT_EQ(0, drops);
    EXPECT_TRUE(analytics.Steps.empty());
}

}  // namespace
}  // namespace cv::test
