#pragma once
#include "engine/scene/EngineMath.h"

namespace cv {

// A rectangle by its bottom-left corner and size. It contains a point from its left and
// bottom edges inclusive to its right and top edges exclusive.
struct OverlayRect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    float XMin() const { return X; }
    float YMin() const { return Y; }
    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    bool Contains(const Vec2& p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
};

}  // namespace cv
