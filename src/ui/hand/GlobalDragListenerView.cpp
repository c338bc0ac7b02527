/*
 * Turns the release of a dragged object over the drop area into one signal with the elements of
 * the hand pictures in it, even when that list is empty.
 */
#include "ui/hand/GlobalDragListenerView.h"

#include "engine/scene/GameObject.h"
#include "ui/framework/DragArea.h"
#include "ui/hand/HandElementView.h"

namespace cv {

void GlobalDragListenerView::Initialize() {
    auto area = DragArea.lock();
    // A nonzero id means the view already listens, so a second call adds no second listener.
    if (!area || _release) return;
    _release = area->OnDragReleaseSignal.AddListener([this](Transform* released) { OnElementDragRelease(released); });
}

void GlobalDragListenerView::OnElementDragRelease(Transform* released) {
    GameObject* object = released ? released->GetGameObject() : nullptr;
    if (!object) return;
    std::vector<std::shared_ptr<Element>> elements;
    for (const auto& view : object->GetComponentsInChildren<HandElementView>())
        if (view->GameElement) elements.push_back(view->GameElement);
    OnDragReleaseSignal.Dispatch(elements);
}

void GlobalDragListenerView::OnDestroy() {
    if (auto area = DragArea.lock(); area && _release) area->OnDragReleaseSignal.RemoveListener(_release);
    _release = 0;
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
