#include "engine/overlay/Grid.h"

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
        child->GetTransform().SetLocalPosition(Vec3(column * CellWidth, -row * CellHeight, 0));
        ++_cells;
    }
}

}  // namespace cv
