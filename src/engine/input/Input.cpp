/*
 * Turns the events a back end reports into state that the rest of the frame can query. The frame
 * loop's input slot calls BeginFrame, which drops last frame's transitions and then polls; the
 * back end answers through the Set, Add and Touch methods, and the pointer-event system runs
 * straight after. Held keys and buttons last from frame to frame, while edges, wheel and text are
 * rebuilt each time. Mouse key codes are routed to the button arrays, so they never enter the list
 * of held keys.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/IInputBackend.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/runtime/Runtime.h"

namespace cv {

Input& Input::Instance() {
    // Created on first use and never deleted, so it stays valid while other static objects are
    // torn down at exit.
    static Input* instance = new Input();
    return *instance;
}

void Input::SetBackend(IInputBackend* backend) {
    _backend = backend;
    // One hook serves every later back end. A second one would run BeginFrame twice a frame and
    // wipe the edges the first run had collected.
    if (!backend || _hooked) return;
    _hooked = true;
    // The input slot runs first, so every later phase sees this frame's input and its pointer
    // notifications.
    Runtime::Instance().Add(FrameSlot::InputPump, [this](float) {
        BeginFrame();
        PointerEventSystem::Instance().Process();
    });
}

void Input::BeginFrame() {
    _edges.clear();
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
    _scroll = Vec2(0);
    _typed.clear();
    // Ended touches are gone; the others stand still until the back end moves them.
    std::erase_if(_touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    for (auto& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = Vec2(0);
    }
    // Polling comes last: anything reported before the clearing above would be lost.
    if (_backend) _backend->Poll(*this);
}

// Held keys and buttons are dropped without an up edge, and a release reported afterwards is
// ignored because nothing is held any more.
void Input::Reset() {
    _held.clear();
    _edges.clear();
    _buttons.fill(false);
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
    _scroll = Vec2(0);
    _typed.clear();
    _touches.clear();
    _mousePosition = Vec2(0);
    _mousePresent = false;
}

void Input::ResetForTests() {
    Reset();
    _scheme = ControlScheme::Mouse;
}

namespace {
bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtons; }
// The button of a mouse key code, or -1 for any other key.
int ButtonOf(KeyCode key) {
    // Relies on the mouse codes being consecutive: Mouse1 gives 324 - 323 = 1, while F12 gives 293
    // - 323 = -30 and is rejected.
    const int button = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    return ValidButton(button) ? button : -1;
}
}  // namespace

bool Input::GetKey(KeyCode key) const {
    if (int button = ButtonOf(key); button >= 0) return GetMouseButton(button);
    return std::find(_held.begin(), _held.end(), key) != _held.end();
}

bool Input::GetKeyDown(KeyCode key) const {
    if (int button = ButtonOf(key); button >= 0) return GetMouseButtonDown(button);
    // A key pressed and released between two polls leaves two edges, so GetKeyDown and GetKeyUp
    // are both true though GetKey is false.
    return std::any_of(_edges.begin(), _edges.end(), [key](const KeyEdge& e) { return e.Key == key && e.Down; });
}

bool Input::GetKeyUp(KeyCode key) const {
    if (int button = ButtonOf(key); button >= 0) return GetMouseButtonUp(button);
    return std::any_of(_edges.begin(), _edges.end(), [key](const KeyEdge& e) { return e.Key == key && !e.Down; });
}

bool Input::GetMouseButton(int button) const { return ValidButton(button) && _buttons[button]; }
bool Input::GetMouseButtonDown(int button) const { return ValidButton(button) && _buttonsDown[button]; }
bool Input::GetMouseButtonUp(int button) const { return ValidButton(button) && _buttonsUp[button]; }

void Input::SetKey(KeyCode key, bool down) {
    if (int button = ButtonOf(key); button >= 0) {
        SetMouseButton(button, down);
        return;
    }
    if (GetKey(key) == down) return;  // repeats of a held key are not new presses
    if (down) _held.push_back(key);
    else _held.erase(std::remove(_held.begin(), _held.end(), key), _held.end());
    _edges.push_back({key, down});
}

void Input::SetMouseButton(int button, bool down) {
    if (!ValidButton(button) || _buttons[button] == down) return;
    _buttons[button] = down;
    (down ? _buttonsDown : _buttonsUp)[button] = true;
    _mousePresent = true;
    _scheme = ControlScheme::Mouse;
}

void Input::SetMousePosition(const Vec2& position) {
    // A back end may report the pointer where it already is (a window's refocus): that is
    // no sign of a mouse in use.
    if (!_mousePresent || position != _mousePosition) _scheme = ControlScheme::Mouse;
    _mousePosition = position;
    _mousePresent = true;
}

Touch* Input::FindTouch(int32_t fingerId) {
    for (auto& touch : _touches)
        if (touch.FingerId == fingerId && touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled)
            return &touch;
    return nullptr;
}

// A second down for a finger still touching counts as a move, which keeps one live entry per
// finger.
void Input::TouchDown(int32_t fingerId, const Vec2& position) {
    if (FindTouch(fingerId)) {
        TouchMove(fingerId, position);
        return;
    }
    _touches.push_back({fingerId, position, Vec2(0), TouchPhase::Began});
    _scheme = ControlScheme::Touch;
}

void Input::TouchMove(int32_t fingerId, const Vec2& position) {
    Touch* touch = FindTouch(fingerId);
    if (!touch) return;
    // Several moves in one poll add up: from x 10 to 14 to 19 gives 4 + 5 = 9.
    touch->DeltaPosition += position - touch->Position;
    touch->Position = position;
    // Began outlasts moves in the same frame, so readers don't miss the start of the touch.
    if (touch->Phase != TouchPhase::Began) touch->Phase = TouchPhase::Moved;
    _scheme = ControlScheme::Touch;
}

void Input::TouchUp(int32_t fingerId, bool canceled) {
    if (Touch* touch = FindTouch(fingerId)) touch->Phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

}  // namespace cv
