#pragma once
// The pointer-event system: turns the mouse and the touches of each frame into notifications
// for the object under the pointer (IPointerHandler on its components). What lies under a
// pointer is the registered hit rectangle of the highest depth that contains the point,
// otherwise the nearest solid collider on the event layers along the camera's ray through it
// (a trigger never takes the pointer). What lies under a point is asked of the physics back
// end once per frame: the press, the drag, the release and the hover of one pointer in one
// frame share the answer.
//
// A press notifies press and selection; moving past the drag threshold starts a drag of the
// pressed object (drag start, then a drag with the movement on each frame it moves, drag over
// and drag out for what passes under the pointer, drag end on release); a release in place
// on the pressed object is a click, and a second click on it in time a double click; a press
// held in place is a long press (no click follows it). The mouse hovers while no button is
// down; when it rests on an object with no button down for the tooltip delay, that object's
// tooltip shows, and it goes again when the mouse moves, a button goes down or the hovered
// object changes. The wheel notifies the object under the mouse. The generic event
// handler's object receives a copy of every notification. Before the
// notifications the per-frame hooks run, on the frame's input. Runs at the start of each
// frame, right after the input is polled; every notification and hook runs guarded. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/IHitRectangle.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/PointerSettings.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Camera;
class GameObject;
class Input;

// What the last pick found under the pointer.
struct PointerHit {
    std::weak_ptr<GameObject> Object;
    // Where the ray met its collider (zero for a hit rectangle).
    Vec3 Point{0, 0, 0};
    // The layer of the collider or rectangle hit; -1 when nothing was hit.
    int32_t Layer = -1;
};

class PointerEventSystem {
public:
    // Mouse buttons have the touch ids -1 (left), -2 (right) and -3 (middle); fingers keep
    // the platform's finger ids from 0.
    static constexpr int32_t MouseLeftId = -1;

    static PointerEventSystem& Instance();

    const PointerSettings& Settings() const { return _settings; }
    void SetSettings(const PointerSettings& settings) { _settings = settings; }
    // The camera whose rays pick scene objects; none: the main camera.
    void SetCamera(Camera* camera) { _camera = camera; }
    // The layers whose colliders take pointer input.
    uint32_t EventMask() const { return _eventMask; }
    void SetEventMask(uint32_t mask) { _eventMask = mask; }

    void AddHitRectangle(IHitRectangle* rectangle);
    void RemoveHitRectangle(IHitRectangle* rectangle);

    // The object that receives a copy of every notification; null for none.
    void SetGenericEventHandler(GameObject* handler);
    GameObject* GenericEventHandler() const { return _generic.lock().get(); }

    // Work run every frame before the notifications (the input manager's generic drag step).
    int AddCustomInput(std::function<void()> hook);
    void RemoveCustomInput(int id);

    // The touch id of the current, or else the last, notification.
    int32_t CurrentTouchId() const { return _currentTouchId; }
    // The pointer position of the last pointer handled (pixels, bottom-left origin).
    const Vec2& LastEventPosition() const { return _lastEventPosition; }
    // The object under a screen point, or null; asked afresh.
    GameObject* Raycast(const Vec2& screenPoint) const;
    // What the last pick of the pointer handling found (its object may be gone since).
    const PointerHit& LastRaycastHit() const { return _lastHit; }
    // The object under the mouse now, or null.
    GameObject* HoveredObject() const { return _hovered.lock().get(); }
    // Forgets the hovered object without telling it; the next hover step finds it anew.
    void ClearHovered() { _hovered.reset(); }
    GameObject* SelectedObject() const { return _selected.lock().get(); }
    // Selects an object as a press would (the old one hears it lose the selection, the new
    // one gain it); null selects nothing.
    void SetSelectedObject(GameObject* object);
    // Drops the selection of this object without telling it (it went away on its own).
    void ForgetSelected(const GameObject* object);

    // The object pressed by a touch that is down, or null.
    GameObject* PressedObject(int32_t touchId) const;
    // How far a touch that is down has moved since its press (pixels); zero for one that is up.
    Vec2 TotalDelta(int32_t touchId) const;

    // Hands the drag of the current touch over to another object: its later drag, drag over,
    // drag out and drag end go to `dragged`. Nothing when that touch is not dragging.
    void HandOverDrag(GameObject* dragged);
    // Hands the press of the current touch over to another object: its release (and the
    // click it makes) go to `pressed`. Nothing when that touch is not down.
    void HandOverPress(GameObject* pressed);

    // One frame of pointer handling; the input's frame pump runs it after polling.
    void Process();
    // Forgets every press, hover and selection (tests; a lost focus).
    void Reset();
    // Tests that load twice in one process: Reset, and the settings, camera, event mask, hit
    // rectangles, generic handler and per-frame hooks back to none.
    void ResetForTests() { *this = PointerEventSystem(); }

private:
    PointerEventSystem() = default;

    struct Pointer {
        int32_t Id = 0;
        bool Touch = false;
        bool Down = false;
        Vec2 Position{0, 0};
        Vec2 PressPosition{0, 0};
        Vec2 LastPosition{0, 0};
        double PressTime = 0;
        bool Dragging = false;
        bool InPlace = true;
        bool LongPressed = false;
        std::weak_ptr<GameObject> Pressed;
        std::weak_ptr<GameObject> Dragged;
        std::weak_ptr<GameObject> Over;
        std::weak_ptr<GameObject> LastClicked;
        double LastClickTime = -1e9;
    };

    Pointer& PointerFor(int32_t id, bool touch);
    // The object under a screen point, answered once per frame for each point.
    GameObject* Pick(const Vec2& screenPoint);
    PointerHit Find(const Vec2& screenPoint) const;
    void Handle(Pointer& pointer, bool down, const Vec2& position);
    void Press(Pointer& pointer);
    void Hold(Pointer& pointer);
    void Release(Pointer& pointer);
    void Hover(const Vec2& position);
    void HideTooltip();
    template <class F>
    void Send(GameObject* target, F&& call);
    template <class F>
    void Deliver(GameObject& target, F& call);

    PointerSettings _settings;
    Camera* _camera = nullptr;
    uint32_t _eventMask = 0xFFFFFFFFu;
    std::vector<IHitRectangle*> _rectangles;
    std::weak_ptr<GameObject> _generic;
    std::weak_ptr<GameObject> _hovered;
    // The object whose tooltip shows, and where and since when the mouse rests.
    std::weak_ptr<GameObject> _tooltip;
    bool _tooltipShown = false;
    Vec2 _restPosition{0, 0};
    double _restTime = 0;
    std::weak_ptr<GameObject> _selected;
    std::vector<Pointer> _pointers;
    struct Hook {
        int Id;
        std::function<void()> Run;
    };
    std::vector<std::shared_ptr<Hook>> _hooks;
    int _nextHookId = 0;
    int32_t _currentTouchId = MouseLeftId;
    Vec2 _lastEventPosition{0, 0};
    // This frame's picks by screen point; cleared (keeping its room) when a frame starts.
    struct Picked {
        Vec2 Point;
        PointerHit Hit;
    };
    std::vector<Picked> _picked;
    PointerHit _lastHit;
};

}  // namespace cv
