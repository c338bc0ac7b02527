/*
 * Drives timers by hand through UpdateAll, which takes a frame length in seconds while timer
 * periods are in milliseconds, so no test waits on a real clock. The live timers are shared by the
 * whole process, so tests compare LiveCount with a value read at their start and dispose the
 * repeating timers they create. Tests that make a callback throw install a capturing logger first
 * and uninstall it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "base/DummyTimer.h"
#include "base/Log.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

TEST(DummyTimerTest, FiresAfterItsPeriodAndRestarts) {
    int fired = 0;
    auto timer = DummyTimer::Create();
    EXPECT_EQ(0u, timer->Name().rfind("DummyTimer", 0));
    timer->AddOnComplete([&] { ++fired; });
    timer->StartTimer(100);  // milliseconds
    DummyTimer::UpdateAll(0.05f);
    EXPECT_EQ(0, fired);
    // Two steps of 0.05 s add up to the 100 ms period; the later single step of 0.1 s fires it
    // again with no new StartTimer.
    DummyTimer::UpdateAll(0.05f);
    EXPECT_EQ(1, fired);
    DummyTimer::UpdateAll(0.1f);
    EXPECT_EQ(2, fired);
    timer->Dispose();
    // Disposing twice is allowed, and the long step that follows would raise the count if the
    // timer were still updated.
    timer->Dispose();
    DummyTimer::UpdateAll(1.0f);
    EXPECT_EQ(2, fired);
}

TEST(DummyTimerTest, CreateAndStartDisposesAfterFirstCompletionUnlessAsked) {
    size_t before = DummyTimer::LiveCount();
    int once = 0, repeating = 0;
    DummyTimer::CreateAndStart([&] { ++once; }, 1.0f);  // shorter than a frame: next frame
    auto keep = DummyTimer::CreateAndStart([&] { ++repeating; }, 10.0f, false);
    DummyTimer::UpdateAll(0.016f);
    DummyTimer::UpdateAll(0.016f);
    EXPECT_EQ(1, once);
    EXPECT_EQ(2, repeating);
    EXPECT_EQ(before + 1, DummyTimer::LiveCount());
    keep->Dispose();
    EXPECT_EQ(before, DummyTimer::LiveCount());
}

TEST(DummyTimerTest, FailingActionIsLoggedAndLoopGoesOn) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    int later = 0;
    auto bad = DummyTimer::CreateAndStart([] { throw std::runtime_error("timer boom"); }, 1.0f);
    auto good = DummyTimer::CreateAndStart([&] { ++later; }, 1.0f);
    DummyTimer::UpdateAll(0.016f);
    EXPECT_EQ(1, later);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "timer boom"));
    bad->Dispose();
    Log::Install(nullptr);
}

TEST(DummyTimerTest, StopResetsTimeLeftWhichOtherwiseKeepsGrowing) {
    int fired = 0;
    auto timer = DummyTimer::CreateAndStart([&] { ++fired; }, 1000, false);
    for (int i = 0; i < 3; ++i) DummyTimer::UpdateAll(1.0f);
    EXPECT_EQ(3, fired);
    // Three steps of 1 s add up to 3.0 although the timer fired on each of them.
    EXPECT_GE(timer->TimeLeft(), 3.0f);  // not reset by firing
    timer->Stop();
    EXPECT_EQ(0.0f, timer->TimeLeft());
    DummyTimer::UpdateAll(5.0f);
    EXPECT_EQ(3, fired);
    timer->StartTimer(1000);
    DummyTimer::UpdateAll(0.5f);
    EXPECT_FLOAT_EQ(0.5f, timer->TimeLeft());
    timer->Dispose();
}

TEST(DummyTimerTest, OneShotTimerGoesAwayAfterItsCallbackEvenWhenItFails) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    size_t before = DummyTimer::LiveCount();
    bool liveDuringCallback = false;
    std::shared_ptr<DummyTimer> timer;
    // The lambda reads timer by reference, which works because it first runs in UpdateAll, after
    // the assignment.
    timer = DummyTimer::CreateAndStart([&] { liveDuringCallback = !timer->IsDisposed(); }, 5);
    int failures = 0;
    DummyTimer::CreateAndStart([&] {
        ++failures;
        throw std::runtime_error("once");
    }, 5);
    for (int i = 0; i < 3; ++i) DummyTimer::UpdateAll(0.016f);
    EXPECT_TRUE(liveDuringCallback);
    EXPECT_TRUE(timer->IsDisposed());
    EXPECT_EQ(1, failures);  // not repeated on every frame
    EXPECT_EQ(before, DummyTimer::LiveCount());
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
