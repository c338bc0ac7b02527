#pragma once
// The application's input service, one component on an object of the application scene that
// survives scene loads. Its object is the pointer-event system's generic event handler, so
// its own dispatcher sees every pointer notification of the application; from the drags it
// sees it makes the generic drag signals. It also turns wheel offsets into smooth and
// stepped scroll signals, counts the scroll lock down, and reports the keys that went down
// while the keyboard is not locked. Main thread only.
#include <functional>
#include <memory>

#include "core/input/IInputManager.h"
#include "core/input/InputSignals.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

class InputDispatcher;
class InputReciever;

class InputManager final : public Behaviour, public IInputManager {
public:
    // The tag of the manager's object, by which a drop on the table background is known.
    static constexpr const char* Tag = "input-manager";

    InputManager() = default;

    // Where the wheel factor comes from (the client configuration's MouseScrollFactor);
    // none: offsets are taken as they come.
    void SetMouseScrollFactorSource(std::function<float()> source) { _mouseScrollFactor = std::move(source); }

    bool GetKey(KeyCode key) const override;
    bool GetKeyDown(KeyCode key) const override;
    bool GetKeyUp(KeyCode key) const override;
    int32_t CurrentTouchId() const override;
    int32_t TouchCount() const override;
    Vec2 LastTouchPosition() const override;
    IInputDispatcher& Dispatcher() override;
    bool KeyboardActive() const override { return _keyboardLock == 0; }
    void LockKeyboard() override;
    void UnlockKeyboard() override;
    void ReleaseKeyboardLock() override;
    bool IsMouseScrollLocked() const override { return _mouseScrollLock > 0; }
    bool IsJoystickActive() const override { return _isJoystickActive; }
    void SetJoystickActive(bool active) override { _isJoystickActive = active; }
    void LockMouse() override { _mouseScrollLock = 0.5f; }
    MouseLockTimeoutSignal& OnMouseLockTimeout() override;

    // The entry a hosting application calls by name with a wheel offset.
    void JSMouseScrollHandler(float offset) { ProcessMouseScroll(offset); }
    void ProcessMouseScroll(float offset);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& position);
    void HandleOnDragEnd(const std::shared_ptr<InputReciever>& target);
    // The generic drag step of each frame.
    void TrackGenericDrag();

    std::function<float()> _mouseScrollFactor;
    std::shared_ptr<InputDispatcher> _dispatcher;
    std::shared_ptr<InputReciever> _reciever;
    int32_t _keyboardLock = 0;
    bool _isJoystickActive = false;
    float _mouseScrollLock = 0;
    float _scrollCounter = 0;
    bool _isDragging = false;
    bool _prevMouseLeft = false;
    Vec2 _prevTouchPosition{0, 0};
    std::unique_ptr<MouseLockTimeoutSignal> _onMouseLockTimeout;
    uint64_t _dragStartListener = 0;
    uint64_t _dragEndListener = 0;
    int _customInput = 0;
};

}  // namespace cv
