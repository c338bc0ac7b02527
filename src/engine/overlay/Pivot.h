#pragma once
#include <cstdint>

#include "base/EnumNames.h"
#include "engine/scene/EngineMath.h"

namespace cv {

// The point of a widget that its position names.
enum class Pivot : int32_t { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as fractions of the size, from the left and from the bottom (0, 0.5 or 1).
inline Vec2 PivotFractions(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft: return {0, 1};
        case Pivot::Top: return {0.5f, 1};
        case Pivot::TopRight: return {1, 1};
        case Pivot::Left: return {0, 0.5f};
        case Pivot::Center: return {0.5f, 0.5f};
        case Pivot::Right: return {1, 0.5f};
        case Pivot::BottomLeft: return {0, 0};
        case Pivot::Bottom: return {0.5f, 0};
        case Pivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

}  // namespace cv

CV_ENUM_NAMES(cv::Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
