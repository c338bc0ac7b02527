/*
 * Compares the drop areas under the pointer with those of the previous frame and tells them of the
 * drag. Update refills Receivers during a drag, and OldReceivers carries the result to the next
 * frame and to the release.
 */
#include "ui/framework/AreaDraggableElement.h"

#include <algorithm>

#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/UICamera.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/DragArea.h"

namespace cv {
namespace {
bool Holds(const std::vector<std::weak_ptr<DragArea>>& list, const std::shared_ptr<DragArea>& area) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.lock() == area; });
}
}  // namespace

void AreaDraggableElement::Start() {
    DraggableElement::Start();
    Cachedtransform = GetGameObject() ? &GetGameObject()->GetTransform() : nullptr;
}

void AreaDraggableElement::Update() {
    DraggableElement::Update();
    if (IsDragStarted()) FindReceivers();
}

void AreaDraggableElement::FindReceivers() {
    GameObject* object = GetGameObject();
    if (!object) return;
    auto root = object->GetComponentInParent<OverlayRoot>(true);
    UICamera* camera = root ? root->Camera() : nullptr;
    Vec3 point = UICamera::ScreenToWorldPoint(camera, Vec3(UICamera::LastEventPosition(), 0));
    // Without a camera the mask has all bits set, so no layer is left out.
    auto found = DragArea::FindAt(point, camera ? camera->CullingMask() : 0xFFFFFFFFu);
    Receivers.assign(found.begin(), found.end());
    if (Receivers.empty() && OldReceivers.empty()) return;
    auto exclusive = std::find_if(found.begin(), found.end(),
                                  [](const auto& area) { return area->RecieveMode == DragArea::Mode::Exclusive; });
    // Cutting both lists to the first exclusive area also makes the others leave: with A in
    // OldReceivers and an exclusive B now found beside it, B hears DragOver and A hears DragOut.
    if (exclusive != found.end()) {
        Receivers.assign(1, *exclusive);
        found.assign(1, *exclusive);
    }
    Transform& self = object->GetTransform();
    for (const auto& area : found) area->DragOver(self);
    for (const auto& old : OldReceivers)
        if (auto area = old.lock(); area && !Holds(Receivers, area)) area->DragOut(self);
    OldReceivers = Receivers;
}

// The areas are told first, while the drag still counts as started, and then the base class
// handles the release.
void AreaDraggableElement::OnDragDropRelease(GameObject* surface) {
    if (IsDragStarted() && GetGameObject()) {
        Transform& self = GetGameObject()->GetTransform();
        for (const auto& old : OldReceivers)
            if (auto area = old.lock()) area->DragRelease(self);
    }
    DraggableElement::OnDragDropRelease(surface);
}

}  // namespace cv
