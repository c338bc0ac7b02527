/*
 * Adds touch ownership and signals to the toolkit's drag steps. The pointer handlers compare
 * mTouchID with the current touch, so a second finger cannot start, move or end a running drag.
 * They lead to the OnDragDrop steps, where _isDragStarted gates move and release, and each step
 * dispatches its signal before the base class acts.
 */
#include "ui/framework/DraggableElement.h"

#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Widget.h"
#include "engine/scene/GameObject.h"

namespace cv {

void DraggableElement::ForceRelease() {
    // Skips the enabled and touch checks of OnDragEnd, so it also ends the drag of a disabled
    // element.
    if (_isDragStarted) OnDragDropRelease(nullptr);
}

void DraggableElement::ElementStart() {
    GameObject* object = GetGameObject();
    if (!object) return;
    _cachedTransform = &object->GetTransform();
    _collider = object->GetComponent<Widget>();
    _button = object->GetComponent<Button>();
}

void DraggableElement::OnDragStart() {
    if (!IsActiveAndEnabled() || mTouchID != NoTouch) return;
    DragDropItem::OnDragStart();
}

void DraggableElement::OnDrag(const Vec2& delta) {
    if (!IsActiveAndEnabled() || mTouchID != PointerEventSystem::Instance().CurrentTouchId()) return;
    OnDragDropMove(delta * PixelSizeAdjustment());
}

void DraggableElement::OnDragEnd() {
    if (!IsActiveAndEnabled() || mTouchID != PointerEventSystem::Instance().CurrentTouchId()) return;
    auto& pointers = PointerEventSystem::Instance();
    OnDragDropRelease(pointers.Raycast(pointers.LastEventPosition()));
}

void DraggableElement::OnDragDropStart() {
    _isDragStarted = true;
    OnDragStartSignal->Dispatch();
    mTouchID = PointerEventSystem::Instance().CurrentTouchId();
    DragDropItem::OnDragDropStart();
}

void DraggableElement::OnDragDropMove(const Vec2& delta) {
    if (!_isDragStarted) return;
    OnMoveSignal->Dispatch(Vec3(delta.x, delta.y, 0));
    DragDropItem::OnDragDropMove(delta);
}

void DraggableElement::OnDragDropRelease(GameObject* surface) {
    if (!_isDragStarted) return;
    OnReleaseSignal->Dispatch(surface);
    _isDragStarted = false;
    // Without cloning, the item itself was dragged, and forgetting the touch lets the next
    // OnDragStart pass its NoTouch check.
    if (!cloneOnDrag) mTouchID = NoTouch;
    DragDropItem::OnDragDropRelease(surface);
}

std::shared_ptr<GameObject> DraggableElement::MakeCopy(GameObject* parent) {
    return Target ? Target(parent) : nullptr;
}

void DraggableElement::CopyMade(DragDropItem& copy) {
    // A copy of another class is left as it is, without the shared signals.
    auto* element = dynamic_cast<DraggableElement*>(&copy);
    if (!element) return;
    element->OnDragStartSignal = OnDragStartSignal;
    element->OnMoveSignal = OnMoveSignal;
    element->OnReleaseSignal = OnReleaseSignal;
    // Fills the copy's caches at once instead of waiting for its Start.
    element->ElementStart();
}

}  // namespace cv
