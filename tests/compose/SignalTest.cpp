/*
 * Checks the rules of a Signal dispatch: listeners run in the order they were added, a
 * once-listener leaves after one run, and one that throws does not stop the rest. It also covers
 * listeners added or removed, and dispatches made, from inside a running listener. Most listeners
 * append to a string, so the expected text is a trace of who ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "base/Log.h"
#include "platform/compose/Signal.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

class TextSignal : public Signal<std::string, int> {};

TEST(SignalTest, ListenersRunInOrderAndOnceListenersOnlyOnce) {
    TextSignal signal;
    std::string heard;
    signal.AddListener([&](const std::string& text, int n) { heard += text + std::to_string(n); });
    signal.AddOnce([&](const std::string&, int) { heard += "!"; });
    // The first dispatch runs both listeners and gives "a1!"; the second finds only the lasting
    // one and adds "b2".
    signal.Dispatch("a", 1);
    signal.Dispatch("b", 2);
    EXPECT_EQ(heard, "a1!b2");
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(SignalTest, ChangesDuringADispatchApplyToTheRightListeners) {
    Signal<> signal;
    std::string heard;
    // Declared ahead of the first listener, which captures it by reference; the real id is stored
    // before the dispatch reads it.
    ListenerId second = 0;
    signal.AddListener([&] {
        heard += "1";
        signal.RemoveListener(second);                   // removed meanwhile: skipped
        signal.AddListener([&] { heard += "3"; });      // added meanwhile: next dispatch
    });
    second = signal.AddListener([&] { heard += "2"; });
    signal.Dispatch();
    EXPECT_EQ(heard, "1");
    EXPECT_FALSE(signal.RemoveListener(second));
}

// The list is walked in place: marks made during a dispatch, and dispatches inside it, must
// keep to the same rules as the outer one.
TEST(SignalTest, NestedDispatchesAndRemovalsKeepTheRules) {
    Signal<int> signal;
    std::string heard;
    ListenerId self = 0, last = 0;
    self = signal.AddListener([&](const int& depth) {
        heard += "a" + std::to_string(depth);
        if (depth == 0) {
            signal.RemoveListener(self);  // removes itself while it runs
            signal.AddListener([&](const int& d) { heard += "n" + std::to_string(d); });
            signal.Dispatch(1);  // a later dispatch: sees the new one, not the removed ones
        }
    });
    last = signal.AddListener([&](const int& depth) { heard += "b" + std::to_string(depth); });
    // The outer dispatch writes "a0"; the nested one skips the removed listener and writes "b1n1".
    // Back outside, "b0" follows, but no "n0", since that listener was added after the outer
    // dispatch began.
    signal.Dispatch(0);
    EXPECT_EQ(heard, "a0b1n1b0");
    EXPECT_EQ(signal.ListenerCount(), 2u);
    EXPECT_FALSE(signal.RemoveListener(self));

    heard.clear();
    signal.AddListener([&](const int&) {
        heard += "c";
        signal.RemoveAllListeners();
    });
    signal.AddListener([&](const int&) { heard += "never"; });
    // The third listener empties the list while it runs, so the one after it is skipped and a
    // further dispatch adds nothing.
    signal.Dispatch(2);
    EXPECT_EQ(heard, "b2n2c");
    EXPECT_EQ(signal.ListenerCount(), 0u);
    EXPECT_FALSE(signal.RemoveListener(last));
    signal.Dispatch(3);
    EXPECT_EQ(heard, "b2n2c");
}

TEST(SignalTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    auto logger = std::make_shared<test::CapturingLogger>();
    Log::Install(logger);
    TextSignal signal;
    int after = 0;
    signal.AddListener([](const std::string&, int) { throw std::runtime_error("boom"); });
    signal.AddListener([&](const std::string&, int) { ++after; });
    signal.Dispatch("x", 0);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "A listener of TextSignal failed boom"));
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
