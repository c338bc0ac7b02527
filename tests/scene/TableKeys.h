#pragma once
// The input manager of the scene controller tests: the keys held, pressed and released in
// this frame, the touches, and the dispatcher its wheel and keys go to (its own unless the
// test names another).
#include <set>

#include "core/input/IInputManager.h"
#include "core/input/InputDispatcher.h"

namespace cv::test {

class TableKeys : public IInputManager {
public:
    bool GetKey(KeyCode key) const override { return Held.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const override { return Down.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const override { return Up.count(key) > 0; }
    int32_t CurrentTouchId() const override { return TouchId; }
    int32_t TouchCount() const override { return Touches; }
    Vec2 LastTouchPosition() const override { return {0, 0}; }
    IInputDispatcher& Dispatcher() override { return Own ? *Own : OwnDispatcher; }
    bool KeyboardActive() const override { return true; }
    void LockKeyboard() override {}
    void UnlockKeyboard() override {}
    void ReleaseKeyboardLock() override {}
    bool IsMouseScrollLocked() const override { return false; }
    bool IsJoystickActive() const override { return false; }
    void SetJoystickActive(bool) override {}
    void LockMouse() override {}
    MouseLockTimeoutSignal& OnMouseLockTimeout() override { return Timeout; }

    std::set<KeyCode> Held, Down, Up;
    int32_t TouchId = -1;
    int32_t Touches = 0;
    IInputDispatcher* Own = nullptr;
    InputDispatcher OwnDispatcher;
    MouseLockTimeoutSignal Timeout;
};

}  // namespace cv::test
