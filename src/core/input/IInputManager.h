#pragma once
// The application's input service: keys (all false while the keyboard is locked), touches,
// the manager's own dispatcher, the keyboard lock counter, the joystick's touch and the
// scroll lock.
#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class IInputDispatcher;
class MouseLockTimeoutSignal;

class IInputManager {
public:
    virtual ~IInputManager() = default;
    virtual bool GetKey(KeyCode key) const = 0;
    virtual bool GetKeyDown(KeyCode key) const = 0;
    virtual bool GetKeyUp(KeyCode key) const = 0;
    // The current touch id, never positive: mouse buttons keep their negative ids, finger n
    // becomes -n.
    virtual int32_t CurrentTouchId() const = 0;
    // The touches, less the one the on-screen joystick holds.
    virtual int32_t TouchCount() const = 0;
    virtual Vec2 LastTouchPosition() const = 0;
    virtual IInputDispatcher& Dispatcher() = 0;
    virtual bool KeyboardActive() const = 0;
    virtual void LockKeyboard() = 0;
    virtual void UnlockKeyboard() = 0;
    virtual void ReleaseKeyboardLock() = 0;
    virtual bool IsMouseScrollLocked() const = 0;
    virtual bool IsJoystickActive() const = 0;
    virtual void SetJoystickActive(bool active) = 0;
    virtual void LockMouse() = 0;
    virtual MouseLockTimeoutSignal& OnMouseLockTimeout() = 0;
};

}  // namespace cv
