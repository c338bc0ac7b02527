#pragma once
#include <cstdint>

namespace cv {

// The source of time. Tests install a manual clock and advance it instead of sleeping.
class IClock {
public:
    virtual ~IClock() = default;
    // The system's millisecond tick count; it may wrap and may be negative as a 32-bit value.
    virtual uint32_t TickCount() const = 0;
    // Now in UTC, in 100-nanosecond ticks since 0001-01-01 00:00.
    virtual int64_t UtcNowTicks() const = 0;
    // The local time zone's offset from UTC, in 100-nanosecond ticks.
    virtual int64_t LocalOffsetTicks() const = 0;
    // Seconds since the application started, as the frame loop sees them.
    virtual double FrameTime() const = 0;
};

}  // namespace cv
