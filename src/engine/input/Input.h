#pragma once
// The input state of the current frame: keys by key code (held, went down, went up), the
// mouse pointer and its buttons, the touches, the wheel and the typed text. Pointer positions
// are screen pixels from the bottom-left corner. The installed back end is polled at the start
// of each frame; what went down or up, the wheel and the typed text count for that frame only. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class IInputBackend;

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// What the player steers the client with: the kind of the last pointer input. Keys change
// nothing, as a keyboard goes with either; no game-controller input exists yet.
enum class ControlScheme : int32_t { Mouse = 0, Touch = 1, Controller = 2 };

struct Touch {
    int32_t FingerId = 0;
    Vec2 Position{0, 0};
    // The movement since the previous frame.
    Vec2 DeltaPosition{0, 0};
    TouchPhase Phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int MouseButtons = 3;

    static Input& Instance();

    // The back end polled at each frame start; null polls nothing. Not owned. Installing the
    // first one hooks the input into the frame loop's input slot, for good: each frame then
    // starts with BeginFrame and the pointer-event system's frame.
    void SetBackend(IInputBackend* backend);
    IInputBackend* Backend() const { return _backend; }
    // The frame start: ends the transitions of the last frame, then polls the back end.
    void BeginFrame();
    // Forgets every state (a lost focus, a test's start).
    void Reset();
    // Tests that load twice in one process: Reset, and the control scheme back to the mouse.
    // The back end and the frame hook stay.
    void ResetForTests();

    // Queries. The mouse buttons' key codes (Mouse0 to Mouse2) read the buttons.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const { return !_held.empty(); }
    // The keys held now, in the order they went down.
    const std::vector<KeyCode>& KeysHeld() const { return _held; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    const Vec2& MousePosition() const { return _mousePosition; }
    bool MousePresent() const { return _mousePresent; }
    // The wheel's movement this frame: y is the vertical wheel.
    const Vec2& MouseScrollDelta() const { return _scroll; }
    // The text typed this frame (UTF-8), as the keyboard's layout makes it.
    const std::string& InputString() const { return _typed; }
    // The touches of this frame, ended ones included for the frame they end in.
    int32_t TouchCount() const { return static_cast<int32_t>(_touches.size()); }
    const Touch& GetTouch(int32_t index) const { return _touches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return _touches; }
    // Kept across Reset: a lost focus does not change the player's device.
    ControlScheme Scheme() const { return _scheme; }

    // What the back ends report.
    void SetKey(KeyCode key, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(const Vec2& position);
    void AddScroll(const Vec2& delta) { _scroll += delta; }
    void AddText(const std::string& typed) { _typed += typed; }
    void TouchDown(int32_t fingerId, const Vec2& position);
    void TouchMove(int32_t fingerId, const Vec2& position);
    void TouchUp(int32_t fingerId, bool canceled = false);

private:
    Input() = default;

    struct KeyEdge {
        KeyCode Key;
        bool Down;
    };
    Touch* FindTouch(int32_t fingerId);

    IInputBackend* _backend = nullptr;
    bool _hooked = false;
    std::vector<KeyCode> _held;
    std::vector<KeyEdge> _edges;
    std::array<bool, MouseButtons> _buttons{};
    std::array<bool, MouseButtons> _buttonsDown{};
    std::array<bool, MouseButtons> _buttonsUp{};
    Vec2 _mousePosition{0, 0};
    bool _mousePresent = false;
    Vec2 _scroll{0, 0};
    std::string _typed;
    std::vector<Touch> _touches;
    ControlScheme _scheme = ControlScheme::Mouse;
};

}  // namespace cv
