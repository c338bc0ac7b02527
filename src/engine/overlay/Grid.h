#pragma once
// Lays out the children of its object in cells of one size: left to right from the object's
// origin, `MaxPerLine` to a row (0: all in one row), each row one cell height below the
// last; with `CenterLines` each row is centred on the origin instead. Inactive children take
// no cell. It lays out when asked (Reposition), so nothing of it runs per frame; with
// AnimateSmoothly each child springs to its cell over the next frames (SpringPosition)
// instead of being placed there.
#include <cstdint>

#include "engine/scene/Component.h"

namespace cv {

class Grid final : public Component {
public:
    Grid() = default;

    float CellWidth = 200;
    float CellHeight = 200;
    int32_t MaxPerLine = 0;
    bool CenterLines = false;
    bool AnimateSmoothly = false;
    // The springs' strength.
    float AnimationSpeed = 8;

    // Places every active child in its cell now.
    void Reposition();
    // Cells taken by the last Reposition, and the rows they fill.
    int32_t Cells() const { return _cells; }
    int32_t Lines() const;

private:
    int32_t _cells = 0;
};

}  // namespace cv
