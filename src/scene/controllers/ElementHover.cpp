/*
 * Keeps the one hovered element and signals its changes to listeners. SetHover resets the element
 * hovered before, stores the new one, then either dispatches the set signal or marks it as owed
 * for ResendSetHover. CurrentHovered is a query that can also end the hover.
 */
#include "scene/controllers/ElementHover.h"

#include "core/input/IInputManager.h"
#include "engine/input/PointerEventSystem.h"
#include "scene/IGameScene.h"
#include "scene/elements/SceneElement.h"

namespace cv {
namespace {
std::shared_ptr<SceneElement> Held(SceneElement& element) {
    return std::static_pointer_cast<SceneElement>(element.shared_from_this());
}

// The kinds that take the wheel while hovered.
bool TakesTheWheel(GameElementType kind) {
    return kind == GameElementType::Counters || kind == GameElementType::Decks ||
           kind == GameElementType::PictureCounters || kind == GameElementType::Bags;
}
}  // namespace

void ElementHover::SetHover(SceneElement& element) {
    if (_gameScene && _gameScene->IsLockedBoard(&element)) return;
    if (SceneElement* previous = _hovered.Get()) ResetHover(*previous);
    _hovered = Held(element);
    IInputManager* input = _gameScene ? _gameScene->InputManager() : nullptr;
    if (input && input->IsMouseScrollLocked() && TakesTheWheel(IGameScene::KindOf(&element))) {
        // The element is already stored, so CurrentHovered can return it although no set signal
        // has gone out.
        _deferred = true;
        return;
    }
    _setHover.Dispatch(Held(element));
}

void ElementHover::ResetHover(SceneElement& element) {
    // Drops an owed set signal too, so the end of the lock does not announce an element the
    // pointer has left.
    _deferred = false;
    if (_hovered.Get() == &element) _hovered = nullptr;
    _resetHover.Dispatch(Held(element));
}

void ElementHover::HideHover(SceneElement& element) {
    if (_hovered.Get() == &element) _resetHover.Dispatch(Held(element));
}

void ElementHover::ResendSetHover() {
    _deferred = false;
    // SetHover finds this same element stored and resets it first, so listeners get a reset before
    // the set; if the lock still runs, the signal is owed again.
    if (SceneElement* hovered = _hovered.Get()) SetHover(*hovered);
}

SceneElement* ElementHover::CurrentHovered() {
    SceneElement* hovered = _hovered.Get();
    if (!hovered) return nullptr;
    GameObject* under = PointerEventSystem::Instance().HoveredObject();
    InputReciever* main = hovered->InputReciever();
    InputReciever* vertical = hovered->VerticalInputReciever();
    if (under && ((main && main->GetGameObject() == under) || (vertical && vertical->GetGameObject() == under)))
        return hovered;
    ResetHover(*hovered);
    return nullptr;
}

void ElementHover::Start() {
    _active = true;
    _onActivate.Dispatch();
}

void ElementHover::Stop() {
    // Listeners run while IsActive is still true.
    _onDeactivate.Dispatch();
    _active = false;
}

}  // namespace cv
