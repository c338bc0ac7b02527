#include "core/input/KeyboardLock.h"

#include "core/input/IInputManager.h"

namespace cv {

void KeyboardLock::SetInput(std::shared_ptr<IInputManager> input) {
    // A lock belongs to the manager it was taken from.
    Release();
    _input = std::move(input);
}

void KeyboardLock::Take() {
    if (_held || !_input) return;
    _input->LockKeyboard();
    _held = true;
}

void KeyboardLock::Release() {
    if (!_held) return;
    _held = false;
    if (_input) _input->UnlockKeyboard();
}

}  // namespace cv
