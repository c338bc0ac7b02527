#pragma once
// Outlines on which a walk around the corners finds ears only near the ends, so that an ear
// test against every corner costs a cube of the points: a spiral strip (8 turns, a twentieth
// of a unit wide) and a zigzag strip (teeth 10 high, a fifth of a unit thick), of `points`
// points (1,024 is the most an element's outline may have). tests/fuzz/MakeOutlineSeeds.py
// writes the same shapes into element descriptions.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/scene/EngineMath.h"

namespace cv::test {

inline std::vector<Vec2> SpiralStrip(size_t points) {
    const size_t half = points / 2;
    std::vector<Vec2> outline(2 * half);
    for (size_t i = 0; i < half; ++i) {
        const float t = 0.1f + 8 * 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(half);
        const float r = 1 + t;
        outline[i] = Vec2(r * std::cos(t), r * std::sin(t));
        outline[2 * half - 1 - i] = Vec2((r - 0.05f) * std::cos(t), (r - 0.05f) * std::sin(t));
    }
    return outline;
}

inline std::vector<Vec2> ZigzagStrip(size_t points) {
    const size_t half = points / 2;
    std::vector<Vec2> outline(2 * half);
    for (size_t i = 0; i < half; ++i) {
        const float x = static_cast<float>(i), y = i % 2 ? 10.0f : 0.0f;
        outline[i] = Vec2(x, y + 0.1f);
        outline[2 * half - 1 - i] = Vec2(x, y - 0.1f);
    }
    return outline;
}

}  // namespace cv::test
