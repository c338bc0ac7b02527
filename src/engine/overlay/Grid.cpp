#include "engine/overlay/Grid.h"

#include "engine/overlay/SpringPosition.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

void Grid::Reposition() {
    _cells = 0;
    GameObject* object = GetGameObject();
    if (!object) return;
    for (const auto& child : object->Children()) {
        if (!child->ActiveSelf()) continue;
        const int32_t column = MaxPerLine > 0 ? _cells % MaxPerLine : _cells;
        const int32_t row = MaxPerLine > 0 ? _cells / MaxPerLine : 0;
        const Vec3 cell(column * CellWidth, -row * CellHeight, 0);
        if (AnimateSmoothly) SpringPosition::Begin(*child, cell, AnimationSpeed);
        else child->GetTransform().SetLocalPosition(cell);
        ++_cells;
    }
}

}  // namespace cv
