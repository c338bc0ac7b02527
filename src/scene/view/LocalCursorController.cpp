/*
 * Listens to the input manager's hover and press signals and to window closing, and translates
 * them into cursor states. Init subscribes and may be called again; Dispose undoes it and also
 * runs from the destructor. Both pointer handlers ignore their target argument and ask the pointer
 * event system what was hit, so they depend on it being up to date when the signal fires.
 */
#include "scene/view/LocalCursorController.h"

#include "app/signals/ApplicationSignals.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace cv {

LocalCursorController::LocalCursorController(std::shared_ptr<IInputManager> inputManager,
                                             std::shared_ptr<ILocalCursor> localCursor,
                                             std::shared_ptr<GuiCloseSignal> closeSignal)
    : _inputManager(std::move(inputManager)), _localCursor(std::move(localCursor)), _closeSignal(std::move(closeSignal)) {}

LocalCursorController::~LocalCursorController() { Dispose(); }

void LocalCursorController::Init() {
    // Drops earlier subscriptions first, so a second Init does not leave handlers that run twice.
    Dispose();
    if (_inputManager) {
        auto& dispatcher = _inputManager->Dispatcher();
        _hover = dispatcher.InputOnHover().AddListener(
            [this](const std::shared_ptr<InputReciever>& target, const bool& over) { HandleOnHover(target, over); });
        _press = dispatcher.InputOnPress().AddListener(
            [this](const std::shared_ptr<InputReciever>& target, const bool& down) { HandleOnPress(target, down); });
    }
    if (_closeSignal)
        _close = _closeSignal->AddListener([this](const std::shared_ptr<GameObject>&) {
            if (_localCursor) _localCursor->SetCursorState(LocalCursorState::Pointer);
        });
}

void LocalCursorController::Dispose() {
    if (_inputManager) {
        auto& dispatcher = _inputManager->Dispatcher();
        // The handlers capture a raw this, so they must be removed before the controller goes.
        dispatcher.InputOnHover().RemoveListener(_hover);
        dispatcher.InputOnPress().RemoveListener(_press);
    }
    if (_closeSignal) _closeSignal->RemoveListener(_close);
    _hover = _press = _close = 0;
}

bool LocalCursorController::OnInterface() {
    return PointerEventSystem::Instance().LastRaycastHit().Layer == Layers::UI;
}

void LocalCursorController::HandleOnHover(const std::shared_ptr<InputReciever>&, bool over) {
    // Leaving an object changes nothing; the last state stays until another event sets one.
    if (!_localCursor || !over || !OnInterface()) return;
    GameObject* hovered = PointerEventSystem::Instance().HoveredObject();
    if (!hovered) return;
    const std::string& name = hovered->Name();
    // A substring match, so a name with extra text around it, such as "ModalBlocker(Clone)",
    // counts as well.
    bool plain = name.find("ModalBlocker") != std::string::npos || name.find("SceneSurface") != std::string::npos;
    _localCursor->SetCursorState(plain ? LocalCursorState::Pointer : LocalCursorState::CanDrag);
}

void LocalCursorController::HandleOnPress(const std::shared_ptr<InputReciever>&, bool down) {
    if (_localCursor && down && OnInterface()) _localCursor->SetCursorState(LocalCursorState::Click);
}

}  // namespace cv
