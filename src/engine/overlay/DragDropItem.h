#pragma once
// The toolkit's drag-and-drop item: a widget object the pointer can pick up, move and let
// go. It keeps the pressed and dragging flags, the touch that drags it (none until a drag
// starts) and the time from which a press held in place starts a drag.
//
// A drag starts from the pointer's drag start (or, with PressAndHold, from the per-frame
// check once the press has been held long enough); it moves the item with the pointer, in
// the virtual pixels of its overlay root, and ends on release, handing over the object under
// the pointer as the surface. With clone on drag the item stays where it is and a copy is
// dragged instead: the copy takes over the press and the drag of the touch, so the pointer's
// later notifications go to it, and it destroys itself at the end of the frame of its
// release (whoever wants to keep what was dragged listens for the release). Derived items
// refine the notifications through the virtual slots below. Main thread only.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/input/IPointerHandler.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

class DragDropItem : public Behaviour, public IPointerHandler {
public:
    enum class Restriction : int32_t { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };
    // The recorded touch when no touch drags the item.
    static constexpr int32_t NoTouch = std::numeric_limits<int32_t>::min();

    DragDropItem() = default;

    Restriction restriction = Restriction::None;
    bool cloneOnDrag = false;
    bool interactable = true;
    // How long a press is held before a PressAndHold item starts its drag, in seconds.
    float pressAndHoldDelay = 1;

    bool IsPressed() const { return mPressed; }
    bool IsDragging() const { return mDragging; }
    int32_t TouchId() const { return mTouchID; }
    // A copy made by clone on drag.
    bool IsCopy() const { return mIsCopy; }

    void OnPress(bool isDown) override;
    void OnHover(bool isOver) override { mHovered = isOver; }
    bool IsHovered() const { return mHovered; }
    void OnDragStart() override;
    void OnDrag(const Vec2& delta) override;
    void OnDragEnd() override;

    // Starts the drag now: of the item itself, or with clone on drag of a new copy.
    virtual void StartDragging();

protected:
    // The creation hook: nothing here.
    void Start() override {}
    // The per-frame hook: the press-and-hold start.
    void Update() override;
    virtual void OnDragDropStart();
    // `delta` in virtual pixels of the item's overlay root.
    virtual void OnDragDropMove(const Vec2& delta);
    virtual void OnDragDropRelease(GameObject* surface);

    // The object clone on drag drags, made under `parent` (active); none (the default)
    // makes clone on drag drag nothing.
    virtual std::shared_ptr<GameObject> MakeCopy(GameObject* parent);
    // A copy was made and has taken over the touch; it starts its drag right after this.
    virtual void CopyMade(DragDropItem& copy) {}

    // Virtual pixels of the item's overlay root per screen pixel (1 without a root).
    float PixelSizeAdjustment() const;

    int32_t mTouchID = NoTouch;
    bool mPressed = false;
    bool mDragging = false;
    bool mHovered = false;
    bool mIsCopy = false;
    // The time (the frame loop's clock) from which a held press starts a drag.
    double mDragStartTime = 0;
};

}  // namespace cv
