/*
 * Turns the frame's mouse and touch state into notifications for scene objects. Process runs once
 * a frame after polling: it calls the custom hooks, then feeds each mouse button and finger to
 * Handle, which compares the new state with the stored one and chooses Press, Hold or Release.
 * Targets come from Pick, which tries the overlay rectangles before the 3D scene and remembers its
 * results for the frame. Send passes each notification to the target's handlers and then to the
 * generic handler. Objects are remembered by weak reference, so a destroyed one simply drops out.
 */
#include "engine/input/PointerEventSystem.h"

#include <algorithm>
#include <exception>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRectangle.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace cv {

PointerEventSystem& PointerEventSystem::Instance() {
    // The input's frame pump runs Process, right after polling.
    static PointerEventSystem* instance = new PointerEventSystem();
    return *instance;
}

// The list holds plain pointers that Find calls through, so a rectangle has to be removed before
// it dies; tying this to enable and disable does that.
void ScreenRectangle::OnEnable() { PointerEventSystem::Instance().AddHitRectangle(this); }
void ScreenRectangle::OnDisable() { PointerEventSystem::Instance().RemoveHitRectangle(this); }

void PointerEventSystem::AddHitRectangle(IHitRectangle* rectangle) {
    if (rectangle && std::find(_rectangles.begin(), _rectangles.end(), rectangle) == _rectangles.end())
        _rectangles.push_back(rectangle);
}

void PointerEventSystem::RemoveHitRectangle(IHitRectangle* rectangle) {
    _rectangles.erase(std::remove(_rectangles.begin(), _rectangles.end(), rectangle), _rectangles.end());
}

void PointerEventSystem::SetGenericEventHandler(GameObject* handler) {
    // Held weakly: registering a handler does not keep its object alive.
    _generic = handler ? handler->weak_from_this() : std::weak_ptr<GameObject>();
}

int PointerEventSystem::AddCustomInput(std::function<void()> hook) {
    _hooks.push_back(std::make_shared<Hook>(Hook{++_nextHookId, std::move(hook)}));
    return _nextHookId;
}

void PointerEventSystem::RemoveCustomInput(int id) {
    std::erase_if(_hooks, [id](const auto& hook) { return hook->Id == id; });
}

PointerHit PointerEventSystem::Find(const Vec2& screenPoint) const {
    const IHitRectangle* top = nullptr;
    for (const IHitRectangle* rectangle : _rectangles) {
        GameObject* object = rectangle->HitObject();
        if (!object || !object->ActiveInHierarchy() || !rectangle->HitTest(screenPoint)) continue;
        // Strictly greater, so among equal depths the rectangle registered first wins.
        if (!top || rectangle->HitDepth() > top->HitDepth()) top = rectangle;
    }
    if (top) return {top->HitObject()->weak_from_this(), Vec3(0), top->HitObject()->Layer()};
    // A camera set explicitly replaces the main one even while disabled; in that case the scene
    // yields no hit.
    Camera* camera = _camera ? _camera : Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) return {};
    RaycastHit hit;
    Ray ray = camera->ScreenPointToRay(screenPoint);
    // The ray reaches no farther than the camera's far plane and meets only what the event mask
    // lets through.
    if (!Physics::Pick(ray, hit, camera->FarClipPlane(), _eventMask) || !hit.Hit) return {};
    GameObject* object = hit.Hit->GetGameObject();
    if (!object) return {};
    return {object->weak_from_this(), hit.Point, hit.Hit->Layer()};
}

GameObject* PointerEventSystem::Raycast(const Vec2& screenPoint) const { return Find(screenPoint).Object.lock().get(); }

// The first answer for a point holds until the next Process, even if a handler moves objects
// meanwhile. The three mouse buttons and the hover thus share one search. Raycast, by contrast,
// searches afresh and leaves the last hit alone.
GameObject* PointerEventSystem::Pick(const Vec2& screenPoint) {
    for (const auto& picked : _picked)
        if (picked.Point == screenPoint) {
            _lastHit = picked.Hit;
            return _lastHit.Object.lock().get();
        }
    _lastHit = Find(screenPoint);
    _picked.push_back({screenPoint, _lastHit});
    return _lastHit.Object.lock().get();
}

template <class F>
void PointerEventSystem::Deliver(GameObject& target, F& call) {
    for (const auto& handler : target.GetComponents<IPointerHandler>()) {
        auto* component = dynamic_cast<Component*>(handler.get());
        // A disabled component is passed over; a handler that is no Component has no such state
        // and is called regardless.
        if (component && !component->IsActiveAndEnabled()) continue;
        try {
            call(*handler);
        } catch (const std::exception& error) {
            Log::Error(Format("Pointer notification of '{0}' failed", target.Name()), error);
        }
    }
}

template <class F>
void PointerEventSystem::Send(GameObject* target, F&& call) {
    // Without a live, active target the generic handler hears nothing either, so a press on empty
    // space sends no notification to it.
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return;
    // Held, so a handler may destroy either object on the way.
    auto keep = target->shared_from_this();
    Deliver(*target, call);
    if (auto generic = _generic.lock(); generic && generic.get() != target && !generic->IsDestroyed())
        Deliver(*generic, call);
}

// Entries stay after a release, because the last click is stored in them and a double click needs
// it. The touch flag keeps a finger apart from a mouse button of the same id.
PointerEventSystem::Pointer& PointerEventSystem::PointerFor(int32_t id, bool touch) {
    for (auto& pointer : _pointers)
        if (pointer.Id == id && pointer.Touch == touch) return pointer;
    Pointer pointer;
    pointer.Id = id;
    pointer.Touch = touch;
    _pointers.push_back(pointer);
    return _pointers.back();
}

void PointerEventSystem::Process() {
    Input& input = Input::Instance();
    _picked.clear();
    // Set before the hooks run so that they can read it; with both devices present, the newest
    // touch overrides the mouse.
    if (input.MousePresent()) _lastEventPosition = input.MousePosition();
    if (input.TouchCount() > 0) _lastEventPosition = input.Touches().back().Position;
    // The hooks see this frame's input before its notifications: a drag that ends this frame
    // is still under way for them.
    auto hooks = _hooks;
    for (const auto& hook : hooks) {
        try {
            hook->Run();
        } catch (const std::exception& error) {
            Log::Error("Custom input hook failed", error);
        }
    }
    if (input.MousePresent()) {
        const Vec2& position = input.MousePosition();
        _lastEventPosition = position;
        bool anyDown = false;
        for (int button = 0; button < Input::MouseButtons; ++button) {
            bool down = input.GetMouseButton(button);
            // Mouse buttons use the negative ids -1, -2 and -3.
            Pointer& pointer = PointerFor(-1 - button, false);
            // The stored state counts too, so the frame in which a held button is released does
            // not hover yet.
            anyDown = anyDown || pointer.Down || down;
            // A press and release inside one frame is a press, then a release.
            if (!down && !pointer.Down && input.GetMouseButtonDown(button)) Handle(pointer, true, position);
            Handle(pointer, down, position);
        }
        if (!anyDown) Hover(position);
        else HideTooltip();
        if (float wheel = input.MouseScrollDelta().y; wheel != 0)
            Send(Pick(position), [wheel](IPointerHandler& h) { h.OnScroll(wheel); });
    }
    for (const Touch& touch : input.Touches()) {
        Pointer& pointer = PointerFor(touch.FingerId, true);
        _lastEventPosition = touch.Position;
        bool down = touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled;
        // The old touch of this id never reported its end. Its press is closed first, or Handle
        // would take the new touch for a continued hold.
        if (touch.Phase == TouchPhase::Began && pointer.Down) Handle(pointer, false, touch.Position);
        Handle(pointer, down, touch.Position);
    }
    // Fingers that vanished without an end are released.
    for (auto& pointer : _pointers) {
        if (!pointer.Touch || !pointer.Down) continue;
        bool present = std::any_of(input.Touches().begin(), input.Touches().end(),
                                   [&](const Touch& t) { return t.FingerId == pointer.Id; });
        // Released where the finger was last seen.
        if (!present) Handle(pointer, false, pointer.Position);
    }
}

void PointerEventSystem::Handle(Pointer& pointer, bool down, const Vec2& position) {
    pointer.Position = position;
    if (down && !pointer.Down) Press(pointer);
    else if (down) Hold(pointer);
    else if (pointer.Down) Release(pointer);
    // Updated only after the dispatch: Hold needs the previous position to work out the frame's
    // movement.
    pointer.LastPosition = position;
}

void PointerEventSystem::Press(Pointer& pointer) {
    _currentTouchId = pointer.Id;
    _lastEventPosition = pointer.Position;
    GameObject* target = Pick(pointer.Position);
    pointer.Down = true;
    pointer.PressPosition = pointer.Position;
    pointer.LastPosition = pointer.Position;
    pointer.PressTime = Runtime::Instance().Time();
    pointer.Dragging = false;
    pointer.InPlace = true;
    pointer.LongPressed = false;
    // Stored before OnPress goes out, so a handler can already replace it through HandOverPress.
    pointer.Pressed = target ? target->weak_from_this() : std::weak_ptr<GameObject>();
    pointer.Dragged.reset();
    pointer.Over.reset();
    Send(target, [](IPointerHandler& h) { h.OnPress(true); });
    // Read after OnPress, so a selection made by that handler is the one compared. Pressing empty
    // space deselects, since the target is then null.
    auto selected = _selected.lock();
    if (selected.get() != target) {
        _selected = pointer.Pressed;
        Send(selected.get(), [](IPointerHandler& h) { h.OnSelect(false); });
        Send(target, [](IPointerHandler& h) { h.OnSelect(true); });
    }
}

// Distances are measured straight from the press point, not along the path: from (100, 100) to
// (103, 104) is 5 pixels. A value equal to a threshold does not yet exceed it.
void PointerEventSystem::Hold(Pointer& pointer) {
    _currentTouchId = pointer.Id;
    float moved = glm::length(pointer.Position - pointer.PressPosition);
    float clickThreshold = pointer.Touch ? _settings.TouchClickThreshold : _settings.MouseClickThreshold;
    float dragThreshold = pointer.Touch ? _settings.TouchDragThreshold : _settings.MouseDragThreshold;
    // Never set back during the press: a pointer that strays and returns can no longer click or
    // long-press.
    if (moved > clickThreshold) pointer.InPlace = false;
    auto pressed = pointer.Pressed.lock();
    if (!pointer.Dragging && pressed && moved > dragThreshold) {
        // Set before OnDragStart because HandOverDrag only accepts a dragging pointer. The dragged
        // object is looked up again below, so one handed over in OnDragStart already receives this
        // frame's OnDrag.
        pointer.Dragging = true;
        pointer.Dragged = pointer.Pressed;
        Send(pressed.get(), [](IPointerHandler& h) { h.OnDragStart(); });
    }
    if (pointer.Dragging) {
        // Only this frame's movement, even when the drag starts now. With a threshold of 6 and x
        // going 100, 103, 108, the drag starts at 108 and the first delta is 5, not 8.
        Vec2 delta = pointer.Position - pointer.LastPosition;
        auto dragged = pointer.Dragged.lock();
        if (dragged && delta != Vec2(0)) Send(dragged.get(), [delta](IPointerHandler& h) { h.OnDrag(delta); });
        GameObject* under = Pick(pointer.Position);
        auto over = pointer.Over.lock();
        // Sent only when the object underneath changes, the old one being left before the new one
        // is entered.
        if (over.get() != under) {
            GameObject* d = dragged.get();
            pointer.Over = under ? under->weak_from_this() : std::weak_ptr<GameObject>();
            Send(over.get(), [d](IPointerHandler& h) { h.OnDragOut(d); });
            Send(under, [d](IPointerHandler& h) { h.OnDragOver(d); });
        }
        // A drag rules out a long press.
        return;
    }
    if (pressed && pointer.InPlace && !pointer.LongPressed &&
        Runtime::Instance().Time() - pointer.PressTime >= _settings.LongPressTime) {
        pointer.LongPressed = true;
        Send(pressed.get(), [](IPointerHandler& h) { h.OnLongPress(); });
    }
}

void PointerEventSystem::Release(Pointer& pointer) {
    // The last movement is judged first, while the pointer still counts as down. A jump past the
    // drag threshold in the release frame therefore becomes a short drag instead of a click.
    Hold(pointer);
    _currentTouchId = pointer.Id;
    _lastEventPosition = pointer.Position;
    // From here PressedObject and TotalDelta no longer report this pointer, not even to the
    // handlers of OnPress(false).
    pointer.Down = false;
    auto pressed = pointer.Pressed.lock();
    Send(pressed.get(), [](IPointerHandler& h) { h.OnPress(false); });
    if (pointer.Dragging) {
        pointer.Dragging = false;
        auto dragged = pointer.Dragged.lock();
        if (auto over = pointer.Over.lock()) {
            GameObject* d = dragged.get();
            Send(over.get(), [d](IPointerHandler& h) { h.OnDragOut(d); });
        }
        Send(dragged.get(), [](IPointerHandler& h) { h.OnDragEnd(); });
    } else if (pressed && pointer.InPlace && !pointer.LongPressed && Pick(pointer.Position) == pressed.get()) {
        // A click needs a press that stayed in place, was not long and ends over the object it
        // began on.
        double now = Runtime::Instance().Time();
        Send(pressed.get(), [](IPointerHandler& h) { h.OnClick(); });
        if (pointer.LastClicked.lock() == pressed && now - pointer.LastClickTime <= _settings.DoubleClickTime) {
            // Forgotten so that a third quick click starts a new pair. With a limit of 0.3 s,
            // clicks at 0, 0.2 and 0.4 s give a click, a click plus double click, and a click.
            pointer.LastClicked.reset();
            Send(pressed.get(), [](IPointerHandler& h) { h.OnDoubleClick(); });
        } else {
            pointer.LastClicked = pressed;
            pointer.LastClickTime = now;
        }
    }
    pointer.Pressed.reset();
    pointer.Dragged.reset();
    pointer.Over.reset();
}

// Runs only while no mouse button is held, so the hovered object stays as it was during a press.
void PointerEventSystem::Hover(const Vec2& position) {
    const double now = Runtime::Instance().Time();
    if (position != _restPosition) {
        _restPosition = position;
        _restTime = now;
        HideTooltip();
    }
    GameObject* under = Pick(position);
    auto hovered = _hovered.lock();
    // This can happen with the pointer at rest, when an object moves in beneath it or goes away;
    // the tooltip delay then starts over.
    if (hovered.get() != under) {
        HideTooltip();
        _restTime = now;
        _currentTouchId = MouseLeftId;
        _hovered = under ? under->weak_from_this() : std::weak_ptr<GameObject>();
        Send(hovered.get(), [](IPointerHandler& h) { h.OnHover(false); });
        Send(under, [](IPointerHandler& h) { h.OnHover(true); });
        return;
    }
    if (!_tooltipShown && under && now - _restTime >= _settings.TooltipDelay) {
        _tooltipShown = true;
        _tooltip = under->weak_from_this();
        Send(under, [](IPointerHandler& h) { h.OnTooltip(true); });
    }
}

void PointerEventSystem::HideTooltip() {
    if (!_tooltipShown) return;
    // Cleared before the notification, so a handler that leads back here finds nothing left to
    // hide.
    _tooltipShown = false;
    auto shown = _tooltip.lock();
    _tooltip.reset();
    Send(shown.get(), [](IPointerHandler& h) { h.OnTooltip(false); });
}

void PointerEventSystem::SetSelectedObject(GameObject* object) {
    auto selected = _selected.lock();
    if (selected.get() == object) return;
    // Changed before either notification, so both handlers already see the new selection.
    _selected = object ? object->weak_from_this() : std::weak_ptr<GameObject>();
    Send(selected.get(), [](IPointerHandler& h) { h.OnSelect(false); });
    Send(object, [](IPointerHandler& h) { h.OnSelect(true); });
}

// Drops the selection silently: the object gets no OnSelect(false).
void PointerEventSystem::ForgetSelected(const GameObject* object) {
    if (object && _selected.lock().get() == object) _selected.reset();
}

GameObject* PointerEventSystem::PressedObject(int32_t touchId) const {
    for (const auto& pointer : _pointers)
        if (pointer.Id == touchId && pointer.Down) return pointer.Pressed.lock().get();
    return nullptr;
}

// For a press at (100, 100) now at (130, 90) this is (30, -10); a pointer that is not down gives
// zero.
Vec2 PointerEventSystem::TotalDelta(int32_t touchId) const {
    for (const auto& pointer : _pointers)
        if (pointer.Id == touchId && pointer.Down) return pointer.Position - pointer.PressPosition;
    return Vec2(0);
}

// Acts on the pointer whose notification was last under way, so it belongs in a handler. Null
// leaves the drag running without OnDrag or OnDragEnd, while objects underneath still get
// OnDragOver and OnDragOut with null.
void PointerEventSystem::HandOverDrag(GameObject* dragged) {
    for (auto& pointer : _pointers)
        if (pointer.Id == _currentTouchId && pointer.Dragging)
            pointer.Dragged = dragged ? dragged->weak_from_this() : std::weak_ptr<GameObject>();
}

// The new object receives the OnPress(false), and the click too if the pointer is over it at
// release.
void PointerEventSystem::HandOverPress(GameObject* pressed) {
    for (auto& pointer : _pointers)
        if (pointer.Id == _currentTouchId && pointer.Down)
            pointer.Pressed = pressed ? pressed->weak_from_this() : std::weak_ptr<GameObject>();
}

// Nobody is notified: open presses, drags and hovers end without their closing calls. Rectangles,
// hooks and the generic handler stay registered.
void PointerEventSystem::Reset() {
    _pointers.clear();
    _hovered.reset();
    _selected.reset();
    _tooltip.reset();
    _tooltipShown = false;
    _restTime = 0;
    _currentTouchId = MouseLeftId;
    _lastEventPosition = Vec2(0);
    _picked.clear();
    _lastHit = {};
}

}  // namespace cv
