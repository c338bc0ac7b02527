#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "base/OneShotTimer.h"

namespace cv {
namespace {

using namespace std::chrono_literals;

TEST(OneShotTimerTest, CallsBackOnceOnItsOwnThread) {
    OneShotTimer timer;
    std::promise<std::thread::id> ran;
    auto ranOn = ran.get_future();
    timer.Start(0ms, [&] { ran.set_value(std::this_thread::get_id()); });
    ASSERT_EQ(ranOn.wait_for(10s), std::future_status::ready);
    EXPECT_NE(ranOn.get(), std::this_thread::get_id());
    timer.Stop();  // joins the finished thread
}

TEST(OneShotTimerTest, StopCancelsAPendingRunAtOnceAndARestartReplacesIt) {
    std::atomic<int> first{0};
    std::promise<void> second;
    auto secondRan = second.get_future();
    {
        OneShotTimer timer;
        timer.Start(1h, [&] { ++first; });
        timer.Stop();  // wakes the waiting thread and joins it: no hour-long wait
        timer.Start(1h, [&] { ++first; });
        timer.Start(0ms, [&] { second.set_value(); });  // the pending hour is cancelled
        ASSERT_EQ(secondRan.wait_for(10s), std::future_status::ready);
        timer.Start(1h, [&] { ++first; });
    }  // the timer goes with a run pending: cancelled and joined
    EXPECT_EQ(first.load(), 0);
}

TEST(OneShotTimerTest, TheCallbackMayStopItsOwnTimer) {
    OneShotTimer timer;
    std::promise<void> done;
    auto finished = done.get_future();
    timer.Start(0ms, [&] {
        timer.Stop();
        done.set_value();
    });
    ASSERT_EQ(finished.wait_for(10s), std::future_status::ready);
}

}  // namespace
}  // namespace cv
