/*
 * Checks how the runner ties functions and coroutines to the engine's clock. Work is registered or
 * started on the runner, and Runtime::Advance then drives it by a given time. A throwing step
 * function is logged and cuts short only its own step, and a routine ends through
 * StopAllCoroutines but not through StopCoroutine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/RoutineRunner.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// Endless, so the handle can become done only by being stopped from outside. The counter must
// outlive the routine.
Routine Ticks(int* count) {
    while (true) {
        ++*count;
        co_yield nullptr;
    }
}

TEST(RoutineRunnerTest, FixedStepFunctionsRunInOrderAndAFailureSkipsTheRestOfThatStepOnly) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    auto context = GameObject::Create("AppContext");
    RoutineRunner runner(context);
    std::vector<std::string> calls;
    // Captured by reference, so clearing it later repairs the function without registering it
    // again.
    bool fail = true;
    runner.RegisterForFixedUpdate([&] { calls.push_back("model"); });
    runner.RegisterForFixedUpdate([&] {
        calls.push_back("flaky");
        if (fail) throw std::runtime_error("step boom");
    });
    runner.RegisterForFixedUpdate([&] { calls.push_back("last"); });

    auto& runtime = Runtime::Instance();
    runtime.Advance(0.02f);
    // "last" is missing because the exception ended this step. The next step starts again from the
    // first function.
    EXPECT_EQ((std::vector<std::string>{"model", "flaky"}), calls);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "step boom"));
    fail = false;
    calls.clear();
    runtime.Advance(0.02f);
    EXPECT_EQ((std::vector<std::string>{"model", "flaky", "last"}), calls);
    Log::Install(nullptr);
}

TEST(RoutineRunnerTest, StopCoroutineLeavesTheRoutineRunningStopAllEndsIt) {
    auto context = GameObject::Create("AppContext");
    RoutineRunner runner(context);
    int count = 0;
    auto handle = runner.StartCoroutine(Ticks(&count));
    runner.StopCoroutine(handle);
    Runtime::Instance().Advance(0.016f);
    // A second pass is counted after StopCoroutine, so that call did not end the routine.
    EXPECT_EQ(2, count);
    EXPECT_FALSE(handle.IsDone());
    runner.StopAllCoroutines();
    Runtime::Instance().Advance(0.016f);
    EXPECT_EQ(2, count);
    EXPECT_TRUE(handle.IsDone());
}

}  // namespace
}  // namespace cv
