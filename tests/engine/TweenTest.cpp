/*
 * Plays tweens on the runtime's frame loop with chosen frame times and compares the tweened values
 * with ones worked out by hand. A test builds a tween from properties, calls Play, and then
 * advances frames; the values move as the frames pass. The cases cover handlers, delays, repeats,
 * sequences, rotations and shakes, and tweens whose target or owner is destroyed midway. The
 * runtime, the scene and the list of running tweens are shared between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ColorTweenProperty.h"
#include "engine/runtime/EulerTweenProperty.h"
#include "engine/runtime/ShakeTweenProperty.h"
#include "engine/runtime/Tween.h"
#include "engine/runtime/TweenSequence.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // The log is captured because an exception thrown by a handler surfaces only there, not in the
    // test.
    void SetUp() override { Log::Install(logger); }
    void TearDown() override { Log::Install(nullptr); }

    // Builds a tween over the fixture's value. The property is also kept in a member so that a
    // test can change its end later; a second call replaces it. The callbacks hold this, so the
    // tween must not advance after the fixture is gone.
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
    // Each row pairs a name with the member function that registers that kind of handler, so one
    // loop makes every event append its own name to calls.
    for (auto [name, add] : std::vector<std::pair<std::string, Tween::HandlerId (Tween::*)(Tween::Handler)>>{
             {"init", &Tween::AddOnInitHandler},
             {"begin", &Tween::AddOnBeginHandler},
             {"iterationStart", &Tween::AddOnIterationStartHandler},
             {"iterationEnd", &Tween::AddOnIterationEndHandler},
             {"complete", &Tween::AddOnCompleteHandler}})
        // Captured by a copy of its own: clang 14 (the fuzz build) cannot capture a binding.
        ((*tween).*add)([&calls, name = name](Tween&) { calls.push_back(name); });
    // Changed after the tween is built but before it begins: the run must start from 4, not from
    // the 0 the value held at creation.
    value = 4;
    tween->Play();
    // Init is raised inside Play, before any frame; begin has to wait until the delay is over.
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
    // The first frame already finishes the 0.1 s run; the second shows that completion is not
    // raised again. The handler that throws was added first, so kept reaching 1 proves that the
    // later ones still run.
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
    // The finished tween is played again with the same property, this time from the 5 it reached
    // towards -5.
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
    // The first run takes 0.2 s, and the 0.1 s left over is half of the way back: 10 - 10 * 0.5 =
    // 5.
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
    // Two seconds are more than the rest of the one-second tween, so it would have completed here
    // had it survived the kill.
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
    // The tween still holds a property on this transform; the next frame has to notice that the
    // target is gone and stop, without counting as completed.
    Scene::Current().DestroyImmediate(object.get());
    Frames(1);
    EXPECT_FALSE(move->IsRunning());
    EXPECT_FALSE(move->IsCompleted());
}


// Whether two rotations are the same, whatever Euler angles name them.
bool SameRotation(const Quat& a, const Vec3& degrees) { return std::fabs(glm::dot(a, EulerToQuat(degrees))) > 1 - 1e-5f; }

TEST_F(TweenTest, ASequencePlaysItsStepsInTurnEachFromWhereTheLastLeftOff) {
    // The roll of a die: up, higher, down again, turning all the while.
    auto die = GameObject::Create("die");
    auto& mesh = die->GetTransform();
    using Kind = TransformTweenProperty::Kind;
    TweenSequence chain;
    // Append starts a new step after the previous one, while Join runs beside the step just
    // appended and adds no time: three steps of 0.2 s give 0.6 s. The last step has no turn joined
    // to it, so the rotation stays at the second step's end.
    chain.Append(0.2f, std::make_shared<TransformTweenProperty>(mesh, Kind::LocalPosition, Vec3(0, 3.5f, 0)))
        .Join(std::make_shared<EulerTweenProperty>(mesh, true, Vec3(90, 90, 0)))
        .Append(0.2f, std::make_shared<TransformTweenProperty>(mesh, Kind::LocalPosition, Vec3(0, 7, 0)))
        .Join(std::make_shared<EulerTweenProperty>(mesh, true, Vec3(180, 180, 0)))
        .Append(0.2f, std::make_shared<TransformTweenProperty>(mesh, Kind::LocalPosition, Vec3(0, 0, 0)));
    EXPECT_FLOAT_EQ(0.6f, chain.Duration());
    auto tween = chain.Build();
    int completed = 0;
    tween->AddOnCompleteHandler([&](Tween&) { ++completed; });
    tween->Play();

    struct Moment {
        float dt;
        float height;
    };
    // Frames of 0.15 s: leftover time crosses into the next step within the frame.
    std::vector<Moment> moments = {{0.15f, 3.5f * 0.75f}, {0.15f, 3.5f + 3.5f * 0.5f}, {0.15f, 7 - 7 * 0.25f}};
    // After 0.15 s the first step is three quarters done, at 2.625. At 0.3 s the second is half
    // done, at 5.25, and at 0.45 s the third is a quarter done, again at 5.25 but on the way down.
    for (const auto& moment : moments) {
        Frames(1, moment.dt);
        EXPECT_NEAR(moment.height, mesh.LocalPosition().y, 1e-3f);
    }
    Frames(1, 0.15f);
    EXPECT_EQ(Vec3(0), mesh.LocalPosition());
    EXPECT_TRUE(SameRotation(mesh.LocalRotation(), {180, 180, 0}));
    EXPECT_EQ(1, completed);

    // Completed at once, every step reaches its end in order.
    mesh.SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), Vec3(1));
    auto again = chain.Build();
    again->Play();
    // No frame passes here. The height ends where it started, so it is the rotation that shows the
    // earlier steps were applied too, as only the second step turns to this end.
    again->Complete();
    EXPECT_EQ(Vec3(0), mesh.LocalPosition());
    EXPECT_TRUE(SameRotation(mesh.LocalRotation(), {180, 180, 0}));
}

TEST_F(TweenTest, EulerAnglesTurnTheLongWayWhenTheyAreToldTo) {
    auto object = GameObject::Create("turning");
    auto& t = object->GetTransform();
    struct Case {
        Vec3 start, end, half;
    };
    // A rotation tween would take the short way: from 0 to 270 through 315.
    std::vector<Case> cases = {
        {{0, 0, 0}, {0, 270, 0}, {0, 135, 0}},
        {{0, 30, 0}, {0, 30 + 360, 0}, {0, 210, 0}},
        {{10, 0, 0}, {10, 0, -180}, {10, 0, -90}},
    };
    // Half is the rotation expected at 0.5 s. From 30 to 390 degrees both ends are the same
    // rotation, so only interpolating the angles themselves passes through 210.
    for (const auto& c : cases) {
        t.SetLocalEulerAngles(c.start);
        auto tween = Tween::Create(1);
        tween->Add(std::make_shared<EulerTweenProperty>(t, true, c.end));
        tween->Play();
        Frames(5);
        EXPECT_TRUE(SameRotation(t.LocalRotation(), c.half)) << c.end.y << " " << c.end.z;
        Frames(5);
        EXPECT_TRUE(SameRotation(t.LocalRotation(), c.end));
    }
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndEndsAtRest) {
    auto object = GameObject::Create("shaken");
    auto& t = object->GetTransform();
    auto tween = Tween::Create(0.17f);
    tween->Add(std::make_shared<ShakeTweenProperty>(t, ShakeTweenProperty::Channel::LocalScale, Vec3(0.05f)));
    tween->Play();
    float furthest = 0;
    // Sixteen frames make 0.16 s, just short of the 0.17 s duration, so every sample is taken
    // while the shake is running; the two frames after the loop carry it past the end.
    for (int i = 0; i < 16; ++i) {
        Frames(1, 0.01f);
        for (int axis = 0; axis < 3; ++axis) {
            float offset = std::fabs(t.LocalScale()[axis] - 1);
            EXPECT_LE(offset, 0.05f + 1e-6f);
            furthest = std::max(furthest, offset);
        }
    }
    // Without this lower bound, a tween that never moved the scale would pass the limit above.
    EXPECT_GT(furthest, 0.02f);  // it did shake
    Frames(2, 0.01f);
    EXPECT_EQ(Vec3(1), t.LocalScale());
    EXPECT_TRUE(tween->IsCompleted());
}

// An empty component that serves only as the owner whose destruction must stop the tween.
class Renderer : public Component {};

TEST_F(TweenTest, AColourTweenEndsWithItsOwner) {
    auto owner = GameObject::Create("placeholder");
    auto component = owner->AddComponent<Renderer>();
    Vec4 colour(1, 0.5f, 0, 0);
    int sets = 0;
    auto tween = Tween::Create(1);
    tween->Add(std::make_shared<ColorTweenProperty>([&] { return colour; },
                                                    [&](const Vec4& c) {
                                                        colour = c;
                                                        ++sets;
                                                    },
                                                    Vec4(1, 0.5f, 0, 1), component.get()));
    tween->Play();
    Frames(5);
    EXPECT_NEAR(0.5f, colour.a, 1e-4f);
    Scene::Current().DestroyImmediate(owner.get());
    // Counted after the destruction, so any later call of the setter shows up. The five frames
    // that follow would have completed the tween.
    int before = sets;
    Frames(5);
    EXPECT_EQ(before, sets);  // nothing reached the gone material
    EXPECT_FALSE(tween->IsRunning());
    EXPECT_FALSE(tween->IsCompleted());
}

}  // namespace
}  // namespace cv
