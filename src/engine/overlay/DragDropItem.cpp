/*
 * Turns pointer notifications into a drag of the item or of a copy. OnDragStart or, for a held
 * press, Update leads to StartDragging, which picks what is dragged; OnDrag and OnDragEnd then act
 * only while mDragging is set. The virtual slots do the visible work: the start turns hits off, a
 * move shifts the transform, and the release turns hits back on and destroys a copy.
 */
#include "engine/overlay/DragDropItem.h"

#include <cmath>

#include "base/Log.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {
// While dragged the item takes no hits, so what lies under the pointer is what it is over.
void SetHits(GameObject& object, bool on) {
    for (const auto& widget : object.GetComponents<Widget>()) widget->SetHitTarget(on);
}
}  // namespace

void DragDropItem::OnPress(bool isDown) {
    if (!interactable) return;
    mPressed = isDown;
    // With a delay of 1, a press at time 10 sets 11, and Update starts the drag in the first frame
    // past that, unless a release came first.
    if (isDown) mDragStartTime = Runtime::Instance().Time() + pressAndHoldDelay;
}

void DragDropItem::OnDragStart() {
    if (restriction == Restriction::PressAndHold) return;
    // A movement of (3, 8) starts a Vertical item but not a Horizontal one; equal amounts on both
    // axes start either.
    if (restriction == Restriction::Vertical || restriction == Restriction::Horizontal) {
        Vec2 moved = PointerEventSystem::Instance().TotalDelta(PointerEventSystem::Instance().CurrentTouchId());
        float x = std::fabs(moved.x), y = std::fabs(moved.y);
        if (restriction == Restriction::Vertical && x > y) return;
        if (restriction == Restriction::Horizontal && x < y) return;
    }
    StartDragging();
}

void DragDropItem::OnDrag(const Vec2& delta) {
    if (mDragging) OnDragDropMove(delta * PixelSizeAdjustment());
}

void DragDropItem::OnDragEnd() {
    if (!mDragging) return;
    // The raycast runs while the item's hits are still off, so it finds what lies beneath the
    // item.
    OnDragDropRelease(PointerEventSystem::Instance().Raycast(PointerEventSystem::Instance().LastEventPosition()));
}

void DragDropItem::Update() {
    if (restriction == Restriction::PressAndHold && mPressed && !mDragging &&
        mDragStartTime < Runtime::Instance().Time())
        StartDragging();
}

void DragDropItem::StartDragging() {
    GameObject* object = GetGameObject();
    if (!interactable || !object) return;
    if (!cloneOnDrag) {
        mDragging = true;
        OnDragDropStart();
        return;
    }
    // Ends the held press, so Update does not try another copy in the next frame, even when the
    // copying below fails.
    mPressed = false;
    auto copy = MakeCopy(object->Parent());
    auto item = copy ? copy->GetComponent<DragDropItem>() : nullptr;
    if (!item) {
        Log::Warn("Drag of " + object->Name() + " has nothing to copy");
        if (copy) Scene::Current().DestroyImmediate(copy.get());
        return;
    }
    const Transform& own = object->GetTransform();
    copy->GetTransform().SetLocalPose(own.LocalPosition(), own.LocalRotation(), own.LocalScale());
    auto ownButton = object->GetComponent<Button>();
    if (auto button = copy->GetComponent<Button>(); button && ownButton)
        button->SetStateColors(ownButton->DefaultColor(), button->HoverColor(), button->PressedColor());
    auto& pointers = PointerEventSystem::Instance();
    // StartDragging can also be called without a press on this item; then there is nothing to hand
    // over.
    if (pointers.PressedObject(pointers.CurrentTouchId()) == object) {
        pointers.HandOverPress(copy.get());
        pointers.HandOverDrag(copy.get());
    }
    // The item itself is let go: it is neither pressed nor under the pointer any longer.
    for (const auto& handler : object->GetComponents<IPointerHandler>()) {
        handler->OnPress(false);
        handler->OnHover(false);
    }
    // Set before CopyMade, so the hook already sees a copy; it also makes the release destroy the
    // object.
    item->mIsCopy = true;
    CopyMade(*item);
    item->mDragging = true;
    item->OnDragDropStart();
}

void DragDropItem::OnDragDropStart() {
    mDragging = true;
    if (auto* object = GetGameObject()) SetHits(*object, false);
}

void DragDropItem::OnDragDropMove(const Vec2& delta) {
    GameObject* object = GetGameObject();
    if (!object) return;
    auto root = object->GetComponentInParent<OverlayRoot>(true);
    float scale = root ? root->GetTransform().LossyScale().x : 1;
    Transform& transform = object->GetTransform();
    // Virtual pixels become world units through the root's scale: at 0.01 a delta of 50 moves the
    // item by 0.5.
    transform.SetPosition(transform.Position() + Vec3(delta.x * scale, delta.y * scale, 0));
}

void DragDropItem::OnDragDropRelease(GameObject* surface) {
    mDragging = false;
    mPressed = false;
    GameObject* object = GetGameObject();
    if (!object) return;
    SetHits(*object, true);
    if (mIsCopy) Scene::Current().Destroy(object);
}

std::shared_ptr<GameObject> DragDropItem::MakeCopy(GameObject*) { return nullptr; }

float DragDropItem::PixelSizeAdjustment() const {
    GameObject* object = GetGameObject();
    auto root = object ? object->GetComponentInParent<OverlayRoot>(true) : nullptr;
    float scale = root ? root->PixelScale() : 1;
    // A pixel scale of 2 turns 10 screen pixels into 5 virtual ones; a zero or negative scale
    // falls back to 1.
    return scale > 0 ? 1 / scale : 1;
}

}  // namespace cv
