#pragma once
// An overlay widget the user drags (a card of the hand, an entry of the setup catalog): the
// toolkit's drag-and-drop item with three signals and a stricter start rule. A drag starts
// only while the component is enabled and no touch is recorded, and is followed only by that
// touch; with clone on drag a copy of `Target` is dragged instead, and the copy shares the
// item's three signal objects, so whoever listens to the item hears its copies too.
#include <functional>
#include <memory>

#include "engine/overlay/DragDropItem.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class Button;
class GameObject;
class Widget;

class DraggableElement : public DragDropItem {
public:
    // Makes the object a drag with clone on drag copies, under `parent`; unset, clone on
    // drag has nothing to copy and drags nothing (the toolkit cannot copy a live object).
    using TargetBuilder = std::function<std::shared_ptr<GameObject>(GameObject* parent)>;

    DraggableElement() = default;

    std::shared_ptr<Signal<>> OnDragStartSignal = std::make_shared<Signal<>>();
    std::shared_ptr<Signal<Vec3>> OnMoveSignal = std::make_shared<Signal<Vec3>>();
    // The surface under the pointer at release, or null.
    std::shared_ptr<Signal<GameObject*>> OnReleaseSignal = std::make_shared<Signal<GameObject*>>();

    TargetBuilder Target;

    bool IsDragStarted() const { return _isDragStarted; }

    // Ends a started drag onto no surface; otherwise nothing.
    void ForceRelease();
    // Caches the transform, collider widget and button of the component's object.
    void ElementStart();

    void OnDragStart() override;
    void OnDrag(const Vec2& delta) override;
    void OnDragEnd() override;

protected:
    void Start() override { ElementStart(); }
    void OnDragDropStart() override;
    void OnDragDropMove(const Vec2& delta) override;
    void OnDragDropRelease(GameObject* surface) override;
    std::shared_ptr<GameObject> MakeCopy(GameObject* parent) override;
    void CopyMade(DragDropItem& copy) override;

    Transform* _cachedTransform = nullptr;
    std::weak_ptr<Widget> _collider;
    std::weak_ptr<Button> _button;

private:
    bool _isDragStarted = false;
};

}  // namespace cv
