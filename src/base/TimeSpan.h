#pragma once
#include <chrono>
#include <cstdint>

namespace cv {

// A span of time in the service's unit, 100-ns ticks (the clock's and DateTime's unit).
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

}  // namespace cv
