#pragma once
#include <cstdint>

namespace cv {

class Utils {
public:
    // The system's millisecond tick count with the sign bit cleared: never negative, and it
    // wraps from 2147483647 to 0. Compare two of them with ElapsedMilliseconds.
    static int32_t CurrentMilliseconds();
    // Milliseconds from `earlier` to `later` of CurrentMilliseconds, across the wrap.
    static int32_t ElapsedMilliseconds(int32_t earlier, int32_t later) {
        return static_cast<int32_t>((static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier)) & 0x7FFFFFFFu);
    }
};

}  // namespace cv
