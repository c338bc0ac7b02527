#pragma once
// One holder's keyboard lock: it takes at most one lock of the input manager's counter and
// gives back only the one it took, on Release and when the holder goes away (the lock dies
// with it), so a holder destroyed while it holds a lock never leaves hot keys dead, and never
// gives back a lock another holder took. Main thread only.
#include <memory>

namespace cv {

class IInputManager;

class KeyboardLock {
public:
    explicit KeyboardLock(std::shared_ptr<IInputManager> input = nullptr) : _input(std::move(input)) {}
    ~KeyboardLock() { Release(); }
    KeyboardLock(const KeyboardLock&) = delete;
    KeyboardLock& operator=(const KeyboardLock&) = delete;

    void SetInput(std::shared_ptr<IInputManager> input);
    bool Held() const { return _held; }
    // Takes a lock unless this holder already has one.
    void Take();
    // Gives back this holder's lock, if it has one.
    void Release();

private:
    std::shared_ptr<IInputManager> _input;
    bool _held = false;
};

}  // namespace cv
