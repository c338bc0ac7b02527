#pragma once
// Sets the local cursor's state from the pointer on the interface: the input manager's own
// dispatcher sees every pointer notification, and only those whose pick hit the overlay's
// layer count (the interface's 2D camera). Hovering an interface object makes the cursor
// CanDrag (Pointer over the modal blocker and the table surface), a press on one Click, and
// a closing window Pointer again. Main thread only.
#include <memory>

#include "platform/compose/Signal.h"

namespace cv {

class GuiCloseSignal;
class IInputManager;
class ILocalCursor;
class InputReciever;

class LocalCursorController {
public:
    LocalCursorController(std::shared_ptr<IInputManager> inputManager, std::shared_ptr<ILocalCursor> localCursor,
                          std::shared_ptr<GuiCloseSignal> closeSignal);
    ~LocalCursorController();
    LocalCursorController(const LocalCursorController&) = delete;
    LocalCursorController& operator=(const LocalCursorController&) = delete;

    void Init();
    void Dispose();

private:
    void HandleOnHover(const std::shared_ptr<InputReciever>& target, bool over);
    void HandleOnPress(const std::shared_ptr<InputReciever>& target, bool down);
    static bool OnInterface();

    std::shared_ptr<IInputManager> _inputManager;
    std::shared_ptr<ILocalCursor> _localCursor;
    std::shared_ptr<GuiCloseSignal> _closeSignal;
    ListenerId _hover = 0, _press = 0, _close = 0;
};

}  // namespace cv
