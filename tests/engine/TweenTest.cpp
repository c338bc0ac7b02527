#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Install(logger); }
    void TearDown() override { Log::Install(nullptr); }

    std::shared_ptr<Tween> FloatTween(float duration, float end) {
        property = std::make_shared<FloatTweenProperty>([this] { return value; }, [this](float v) { value = v; }, end);
        auto tween = Tween::Create(duration);
        tween->Add(property);
        return tween;
    }
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Runtime::Instance().Advance(dt);
    }

    std::shared_ptr<test::CapturingLogger> logger = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<FloatTweenProperty> property;
    float value = 0;
};

TEST_F(TweenTest, RunsFromTheStartValueToTheEndAfterItsDelayAndRaisesItsHandlersInOrder) {
    std::vector<std::string> calls;
    auto tween = FloatTween(0.4f, 8);
    tween->SetDelay(0.2f);
    for (auto [name, add] : std::vector<std::pair<std::string, Tween::HandlerId (Tween::*)(Tween::Handler)>>{
             {"init", &Tween::AddOnInitHandler},
             {"begin", &Tween::AddOnBeginHandler},
             {"iterationStart", &Tween::AddOnIterationStartHandler},
             {"iterationEnd", &Tween::AddOnIterationEndHandler},
             {"complete", &Tween::AddOnCompleteHandler}})
        ((*tween).*add)([&calls, name](Tween&) { calls.push_back(name); });
    value = 4;
    tween->Play();
    EXPECT_EQ(calls, std::vector<std::string>{"init"});
    Frames(2);  // the delay
    EXPECT_FLOAT_EQ(value, 4);
    Frames(2);
    EXPECT_NEAR(value, 6, 1e-4);  // half way, from the value it had when it began
    Frames(2);
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_TRUE(tween->IsCompleted());
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "begin", "iterationStart", "iterationEnd", "complete"}));
    EXPECT_EQ(Tweens::RunningCount(), 0u);
}

TEST_F(TweenTest, RemovedCompletionHandlerDoesNotRunAndAFailingOneIsContained) {
    int kept = 0, removed = 0;
    auto tween = FloatTween(0.1f, 1);
    tween->AddOnCompleteHandler([](Tween&) { throw std::runtime_error("handler boom"); });
    auto id = tween->AddOnCompleteHandler([&](Tween&) { ++removed; });
    tween->AddOnCompleteHandler([&](Tween&) { ++kept; });
    tween->RemoveOnCompleteHandler(id);
    tween->Play();
    Frames(2);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "handler boom"));
}

TEST_F(TweenTest, NewEndValueTakesEffectOnTheNextRun) {
    auto tween = FloatTween(0.1f, 5);
    tween->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 5);
    property->ResetWithNewEndValue(-5);
    tween->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, -5);
}

TEST_F(TweenTest, PingPongGoesBackAndLeftoverTimeCarriesOver) {
    auto tween = FloatTween(0.2f, 10);
    tween->SetIterations(2, LoopType::PingPong);
    tween->Play();
    Frames(3);  // 0.3 s: the first run done, half of the way back
    EXPECT_NEAR(value, 5, 1e-4);
    EXPECT_EQ(tween->CompletedIterations(), 1);
    Frames(1);
    EXPECT_NEAR(value, 0, 1e-4);
    EXPECT_TRUE(tween->IsCompleted());
}

TEST_F(TweenTest, KillAllStopsWithoutCompletingAndADestroyedTargetStopsItsTween) {
    int completed = 0;
    auto floats = FloatTween(1, 1);
    floats->AddOnCompleteHandler([&](Tween&) { ++completed; });
    floats->Play();
    Frames(1);
    Tweens::KillAllTweens();
    Frames(20);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(floats->IsRunning());

    auto object = GameObject::Create("moving");
    auto move = Tween::Create(1);
    move->Add(std::make_shared<TransformTweenProperty>(object->GetTransform(),
                                                       TransformTweenProperty::Kind::Position, Vec3(10, 0, 0)));
    move->Play();
    Frames(5);
    EXPECT_NEAR(object->GetTransform().Position().x, 5, 1e-4);
    Scene::Current().DestroyImmediate(object.get());
    Frames(1);
    EXPECT_FALSE(move->IsRunning());
    EXPECT_FALSE(move->IsCompleted());
}

}  // namespace
}  // namespace cv
