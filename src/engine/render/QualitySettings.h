#pragma once
// The engine's graphics quality level: 0 (low), 1 (medium) or 2 (high, the start value).
// What a level changes is the render back end's business. Main thread only.
#include <cstdint>

namespace cv {

class QualitySettings {
public:
    static constexpr int32_t LevelCount = 3;
    static int32_t GetQualityLevel();
    // False, and the level stays, for a level outside 0 to 2.
    static bool SetQualityLevel(int32_t level);
};

}  // namespace cv
