#pragma once
// Adds two 32-bit integers, holding the result at the type's limits instead of overflowing
// (a value a peer set near a limit must not make the next step undefined).
#include <cstdint>
#include <limits>

namespace cv {

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace cv
