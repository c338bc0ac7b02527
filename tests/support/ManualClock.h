/*
 * Holds four atomic time values that stand still until a test sets or advances them, so code
 * reading the clock sees exactly the time the test chose.
 */
#pragma once
// A clock for tests, advanced by hand.
#include <atomic>

#include "base/Clock.h"

namespace cv::test {

class ManualClock : public IClock {
public:
    uint32_t TickCount() const override { return _ticks.load(); }
    int64_t UtcNowTicks() const override { return _utc.load(); }
    int64_t LocalOffsetTicks() const override { return _offset.load(); }
    double FrameTime() const override { return _frame.load(); }

    void SetTickCount(uint32_t ms) { _ticks = ms; }
    // Advances the tick count, UTC time and frame time together.
    void Advance(uint32_t ms) {
        // Advance(1500) adds 1500 ticks, 1500 times TicksPerMillisecond and 1.5 seconds; the tick
        // count is unsigned 32-bit and wraps to 0 past its maximum, while the other two go on.
        _ticks += ms;
        _utc += static_cast<int64_t>(ms) * Clock::TicksPerMillisecond;
        _frame = _frame.load() + ms / 1000.0;
    }
    void SetUtcNowTicks(int64_t ticks) { _utc = ticks; }
    void SetLocalOffsetTicks(int64_t ticks) { _offset = ticks; }

private:
    std::atomic<uint32_t> _ticks{1000};
    std::atomic<int64_t> _utc{Clock::UnixEpochTicks + 1'700'000'000LL * Clock::TicksPerSecond};
    std::atomic<int64_t> _offset{0};
    std::atomic<double> _frame{0};
};

}  // namespace cv::test
