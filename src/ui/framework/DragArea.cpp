/*
 * Keeps a static list of the enabled areas and finds those under a world point. OnEnable and
 * OnDisable maintain the list, which holds raw pointers, so an area has to leave it before it
 * dies.
 */
#include "ui/framework/DragArea.h"

#include <algorithm>

#include "engine/overlay/Widget.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
std::vector<DragArea*>& Live() {
    static std::vector<DragArea*> live;
    return live;
}
}  // namespace

void DragArea::OnEnable() { Live().push_back(this); }

void DragArea::OnDisable() { std::erase(Live(), this); }

bool DragArea::Contains(const Vec3& world) const {
    GameObject* object = GetGameObject();
    auto widget = object ? object->GetComponent<Widget>() : nullptr;
    if (!widget) return false;
    // Tested in the object's local space, so the rectangle follows its transform. Edges count as
    // inside: for x from -50 to 50, 50 still hits.
    Vec3 local = object->GetTransform().InverseTransformPoint(world);
    Vec2 lo = widget->LocalMin(), hi = widget->LocalMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

std::vector<std::shared_ptr<DragArea>> DragArea::FindAt(const Vec3& world, uint32_t layerMask) {
    std::vector<std::shared_ptr<DragArea>> found;
    for (DragArea* area : Live()) {
        int32_t layer = area->GetGameObject()->Layer();
        // The range check keeps the shift defined; layer 5, for instance, tests mask bit 32.
        bool onMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
        if (onMask && area->Contains(world))
            found.push_back(std::static_pointer_cast<DragArea>(area->shared_from_this()));
    }
    return found;
}

}  // namespace cv
