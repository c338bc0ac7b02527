/*
 * Connects the table's pointer input to the hover state and the hover state to each element's
 * view. Input events are turned into scene elements and passed to ElementHover, whose set and
 * reset signals come back here and switch the ElementHoverView. The input listeners exist only
 * between Activate and Deactivate, which follow the hover state's own start and stop, while the
 * other listeners last from Init to Dispose.
 */
#include "scene/controllers/ElementHoverController.h"

#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/InputReciever.h"
#include "engine/scene/GameObject.h"
#include "scene/IGameScene.h"
#include "scene/controllers/ElementHover.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ElementHoverView.h"
#include "scene/view/ISceneView.h"

namespace cv {

ElementHoverController::ElementHoverController(std::shared_ptr<ISceneView> sceneView, std::shared_ptr<IGameScene> gameScene)
    : _sceneView(std::move(sceneView)), _gameScene(std::move(gameScene)) {}

// Several listeners capture this, so they have to be removed before the object goes.
ElementHoverController::~ElementHoverController() { Dispose(); }

void ElementHoverController::Init() {
    // Makes a repeated Init replace the old listeners instead of adding a second set.
    Dispose();
    _inputDispatcher = dynamic_cast<IInputDispatcher*>(_sceneView.get());
    _hover = _gameScene ? dynamic_cast<ElementHover*>(_gameScene->Hover()) : nullptr;
    if (_hover) {
        _activate = _hover->OnActivate().AddListener([this] { Activate(); });
        _deactivate = _hover->OnDeactivate().AddListener([this] { Deactivate(); });
        _set = _hover->ElementOnSetHover().AddListener(
            [](const std::shared_ptr<SceneElement>& element) { ShowHover(element, true); });
        _reset = _hover->ElementOnResetHover().AddListener(
            [](const std::shared_ptr<SceneElement>& element) { ShowHover(element, false); });
        // If the hover state was started before this Init, its activate signal has already passed,
        // so the input is attached here.
        if (_hover->IsActive()) Activate();
    }
    if (IInputManager* input = _gameScene ? _gameScene->InputManager() : nullptr)
        _lockTimeout = input->OnMouseLockTimeout().AddListener([this] {
            // Without the deferred check, each timeout would reset and set again an element that
            // is already shown as hovered.
            if (_hover && _hover->IsDeferred()) _hover->ResendSetHover();
        });
}

void ElementHoverController::Dispose() {
    // Must come first: Deactivate needs the dispatcher pointer, which is cleared below.
    Deactivate();
    if (_hover) {
        _hover->OnActivate().RemoveListener(_activate);
        _hover->OnDeactivate().RemoveListener(_deactivate);
        _hover->ElementOnSetHover().RemoveListener(_set);
        _hover->ElementOnResetHover().RemoveListener(_reset);
    }
    if (IInputManager* input = _gameScene ? _gameScene->InputManager() : nullptr)
        input->OnMouseLockTimeout().RemoveListener(_lockTimeout);
    _activate = _deactivate = _set = _reset = _lockTimeout = 0;
    _hover = nullptr;
    _inputDispatcher = nullptr;
}

void ElementHoverController::Activate() {
    // A non-zero id means the input is already attached, so a second activation adds nothing;
    // Deactivate zeroes the ids to allow the next one.
    if (!_inputDispatcher || _hoverInput) return;
    _hoverInput = _inputDispatcher->InputOnHover().AddListener(
        [this](const std::shared_ptr<InputReciever>& target, const bool& over) { HandleViewOnHover(target, over); });
    _dragStartInput = _inputDispatcher->InputOnDragStart().AddListener(
        [this](const std::shared_ptr<InputReciever>& target, const Vec2& at) { HandleViewOnDragStart(target, at); });
}

void ElementHoverController::Deactivate() {
    if (!_inputDispatcher) return;
    _inputDispatcher->InputOnHover().RemoveListener(_hoverInput);
    _inputDispatcher->InputOnDragStart().RemoveListener(_dragStartInput);
    _hoverInput = _dragStartInput = 0;
}

void ElementHoverController::HandleViewOnHover(const std::shared_ptr<InputReciever>& target, bool over) {
    SceneElement* element = _gameScene->GetSceneElement(target.get());
    // Input on a receiver that belongs to no scene element leaves the hover as it is.
    if (!element || !_hover) return;
    if (over) _hover->SetHover(*element);
    else _hover->ResetHover(*element);
}

void ElementHoverController::HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2&) {
    SceneElement* element = _gameScene->GetSceneElement(target.get());
    // Only the view is switched off; the element stays stored, so CurrentHovered can still return
    // it during the drag.
    if (element && _hover) _hover->HideHover(*element);
}

void ElementHoverController::ShowHover(const std::shared_ptr<SceneElement>& element, bool over) {
    GameObject* object = element ? element->GetGameObject() : nullptr;
    // Elements without an ElementHoverView are still hovered, they just show nothing.
    auto view = object ? object->GetComponent<ElementHoverView>() : nullptr;
    if (view) view->SetHover(over, false);
}

}  // namespace cv
