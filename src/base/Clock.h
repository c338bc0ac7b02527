#pragma once
#include <memory>

#include "base/IClock.h"

namespace cv {

// The process-wide clock: the system clock unless another one is installed.
class Clock {
public:
    // The clock as a shared handle, valid however long the caller keeps it.
    static std::shared_ptr<const IClock> Instance();
    // Installs a clock; null puts the system clock back.
    static void Install(std::shared_ptr<IClock> clock);

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    // 100-ns ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
};

// The system's own clock.
class SystemClock final : public IClock {
public:
    SystemClock();
    uint32_t TickCount() const override;
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetTicks() const override;
    double FrameTime() const override;

private:
    int64_t _start;
};

}  // namespace cv
