/*
 * Counts the active children, then gives each the next cell in child order, placing it at once or
 * starting a spring towards it.
 */
#include "engine/overlay/Grid.h"

#include <algorithm>

#include "engine/overlay/SpringPosition.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

void Grid::Reposition() {
    _cells = 0;
    GameObject* object = GetGameObject();
    if (!object) return;
    int32_t total = 0;
    for (const auto& child : object->Children()) total += child->ActiveSelf() ? 1 : 0;
    for (const auto& child : object->Children()) {
        if (!child->ActiveSelf()) continue;
        const int32_t column = MaxPerLine > 0 ? _cells % MaxPerLine : _cells;
        const int32_t row = MaxPerLine > 0 ? _cells / MaxPerLine : 0;
        float x = column * CellWidth;
        if (CenterLines) {
            // The last row may be short, so it is centred by its own count: with 5 children, 3 to
            // a row and width 200, the last two sit at -100 and 100.
            const int32_t inRow = MaxPerLine > 0 ? std::min(MaxPerLine, total - row * MaxPerLine) : total;
            x -= (inRow - 1) * CellWidth * 0.5f;
        }
        const Vec3 cell(x, -row * CellHeight, 0);
        if (AnimateSmoothly) SpringPosition::Begin(*child, cell, AnimationSpeed);
        else child->GetTransform().SetLocalPosition(cell);
        ++_cells;
    }
}

int32_t Grid::Lines() const {
    if (_cells == 0) return 0;
    // Rounds up: 5 cells at 3 to a row give 7 / 3 = 2 lines.
    return MaxPerLine > 0 ? (_cells + MaxPerLine - 1) / MaxPerLine : 1;
}

}  // namespace cv
