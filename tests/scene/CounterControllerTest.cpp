// The counter controller on a table with a scripted peer: wheel steps and their label, the
// picture counter's wrap, the flip hot key, the value's limits, and other players' changes.
#include <gtest/gtest.h>

#include <limits>

#include "PlayersTableFixture.h"
#include "core/input/HotKeys.h"
#include "model/elements/Counter.h"
#include "model/elements/PictureCounter.h"
#include "model/events/ModelEvents.h"
#include "model/states/CounterStateInfo.h"
#include "scene/SceneSignals.h"
#include "scene/controllers/CounterController.h"
#include "scene/controllers/IElementHover.h"
#include "scene/elements/ISceneCounter.h"
#include "service/records/ElementKindRecords.h"

namespace cv::test {
namespace {

// Wires a real controller to the fixture's scene, view, keys and model. Tests feed it through the
// key dispatcher, the view's update signal or the event manager, then read the value back from the
// counter's state and the texts from the cursor.
class CounterControllerTest : public PlayersTableFixture {
protected:
    // The base set-up has to come first, since the scene and view copied into the dependencies
    // belong to it. The listener is added before Init, so no signal can be missed.
    void SetUp() override {
        PlayersTableFixture::SetUp();
        CounterController::Dependencies d;
        d.GameScene = scene;
        d.SceneView = view;
        d.Elements = &scene->Registry();
        d.Input = &keys;
        d.DomainModel = &model;
        d.Events = &EventManager::Instance();
        d.CounterValueChanged = changed;
        changed->AddListener([this](const std::shared_ptr<Counter>& counter) { signalled.push_back(counter->Id()); });
        controller = std::make_shared<CounterController>(std::move(d));
        controller->Init();
    }
    // Takes down in the reverse order: the controller is disposed while the scene, view and model
    // it was given still exist.
    void TearDown() override {
        controller->Dispose();
        PlayersTableFixture::TearDown();
    }
    // A counter at the value, hovered.
    std::shared_ptr<Counter> Hovered(GameElementType type, int32_t value) {
        // The id is fixed at 50, which is how the tests find the scene object again with
        // ObjectOf(50) and recognise the counter in the signalled list.
        auto counter = Place<Counter>(type, 50);
        counter->CounterState()->SetCounterValue(value);
        SceneElement* object = Show(counter);
        EXPECT_NE(nullptr, object);
        scene->Hover()->ElementOnSetHover().Dispatch(std::static_pointer_cast<SceneElement>(object->shared_from_this()));
        return counter;
    }
    int32_t Value(const std::shared_ptr<Counter>& counter) const { return counter->CounterState()->CounterValue(); }
    // Drain follows the dispatch because the tests read the value from the state straight after
    // this call, and the change has to be carried out by then.
    void Wheel(float offset) {
        keys.Dispatcher().OnMouseScrollDiscrete().Dispatch(offset);
        Drain();
    }

    std::shared_ptr<CounterValueChangedSignal> changed = std::make_shared<CounterValueChangedSignal>();
    std::vector<int32_t> signalled;
    std::shared_ptr<CounterController> controller;
};

TEST_F(CounterControllerTest, WheelStepsChangeTheValueAndTheLabelShowsTheirSum) {
    auto counter = Hovered(GameElementType::Counters, 5);
    EXPECT_TRUE(cursor.CounterIcon);
    EXPECT_FALSE(scene->Camera()->ScrollEnebled());
    struct Step {
        float Offset;
        int32_t Value;
        std::string Label;
    };
    // Starting at 5, the label is the running sum of the steps, not the value. An offset of 0
    // counts as a step up, 7 to 8. The sign of a zero sum follows the last step, so coming down
    // from +1 to the starting 5 reads "-0", and the next step gives 4 and "-1".
    for (const auto& s : {Step{1, 6, "+1"}, Step{1, 7, "+2"}, Step{0, 8, "+3"}, Step{-1, 7, "+2"}, Step{-1, 6, "+1"},
                          Step{-1, 5, "-0"}, Step{-1, 4, "-1"}}) {
        Wheel(s.Offset);
        EXPECT_EQ(s.Value, Value(counter));
        EXPECT_EQ(s.Label, cursor.Info2);
    }
    // The end of the hover drops the sum and gives the wheel back to the camera, but the value
    // reached, 4, stays.
    scene->Hover()->ElementOnResetHover().Dispatch(
        std::static_pointer_cast<SceneElement>(ObjectOf(50)->shared_from_this()));
    EXPECT_EQ(0, controller->DiffValue());
    EXPECT_EQ("", cursor.Info2);
    EXPECT_FALSE(cursor.CounterIcon);
    EXPECT_TRUE(scene->Camera()->ScrollEnebled());
    Wheel(1);
    EXPECT_EQ(4, Value(counter)) << "no counter hovered";
}

TEST_F(CounterControllerTest, AWheelStepOnASelectedCounterDeselectsItFirst) {
    auto counter = Hovered(GameElementType::Counters, 5);
    ASSERT_TRUE(counter->Select());
    Drain();
    // Brings the scene object in line with the domain selection before the wheel turns, so the
    // step meets a counter that is selected on both sides.
    ObjectOf(50)->SyncSelection();
    ASSERT_TRUE(counter->IsSelectedByCurrentUser());
    Wheel(1);
    EXPECT_FALSE(counter->IsSelected());
    EXPECT_EQ(6, Value(counter));
}

TEST_F(CounterControllerTest, APictureCounterWrapsAndShowsNoLabel) {
    auto counter = Place<PictureCounter>(GameElementType::PictureCounters, 50);
    counter->Manifest()->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
    // Three slides allow the values 0 to 2, so one step up from 2 gives 3, which wraps to 0.
    counter->Manifest()->PictureCounterInfo->Slides.resize(3);
    counter->CounterState()->SetCounterValue(2);
    // The wheel needs only the hovered object of the counter, not its pictures.
    SceneElement* object = Build(counter);
    scene->Hover()->ElementOnSetHover().Dispatch(std::static_pointer_cast<SceneElement>(object->shared_from_this()));
    Wheel(1);
    EXPECT_EQ(0, Value(counter));
    EXPECT_EQ("", cursor.Info2);
}

TEST_F(CounterControllerTest, TheFlipKeyAddsOneAndWithShiftTakesOne) {
    auto counter = Hovered(GameElementType::Counters, 5);
    // The key stays in Down for both updates. The added shift is the one difference between them,
    // and it turns the second step round: 5 to 6, then back to 5.
    keys.Down = {HotKeys::Flip.Key};
    view->Update.Dispatch(FrameTime);
    Drain();
    EXPECT_EQ(6, Value(counter));
    keys.Held = {KeyCode::RightShift};
    view->Update.Dispatch(FrameTime);
    Drain();
    EXPECT_EQ(5, Value(counter));
    EXPECT_EQ("", cursor.Info2) << "the hot key leaves the label";
}

// The steps wrap at the limits of the value, as the other clients' arithmetic does.
TEST_F(CounterControllerTest, StepsAtTheLimitsWrap) {
    // Step is checked alone first, then through the wheel below, where a counter at the maximum
    // has to arrive at the minimum without being clamped.
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), CounterController::Step(std::numeric_limits<int32_t>::max(), 1));
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), CounterController::Step(std::numeric_limits<int32_t>::min(), -1));
    auto counter = Hovered(GameElementType::Counters, std::numeric_limits<int32_t>::max());
    Wheel(1);
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), Value(counter));
}

TEST_F(CounterControllerTest, AnotherPlayersChangeIsShownAndSignalled) {
    auto counter = Place<Counter>(GameElementType::Counters, 50);
    auto* shown = dynamic_cast<ISceneCounter*>(Show(counter));
    ASSERT_NE(nullptr, shown);
    // The event carries no value, just the counter, the user and the animation flag. The state
    // must therefore hold the new value before the event is raised.
    counter->CounterState()->SetCounterValue(12);
    EventManager::Instance().Raise(std::make_shared<Model::Events::CounterValueChangedEvent>(counter, peer->User(), false));
    // No frame has run since the event, so a change without animation has to reach the display
    // within Raise itself.
    EXPECT_EQ(12, shown->Value());
    EXPECT_EQ(std::vector<int32_t>{50}, signalled);

    // Animated: the value is reached over time, and signalled at once.
    counter->CounterState()->SetCounterValue(20);
    EventManager::Instance().Raise(std::make_shared<Model::Events::CounterValueChangedEvent>(counter, peer->User(), true));
    EXPECT_EQ((std::vector<int32_t>{50, 50}), signalled);
    // The signal was already counted before this line; the frames are needed for the displayed
    // value alone, which has to end exactly on 20.
    RunFrames(120);
    EXPECT_EQ(20, shown->Value());
}

}  // namespace
}  // namespace cv::test
