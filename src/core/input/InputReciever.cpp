/*
 * Each pointer notification takes a shared hold on the dispatcher for the length of the dispatch,
 * so a listener that drops the dispatcher cannot end it midway. A press also stores the pointer
 * position, which the drag start that follows sends along.
 */
#include "core/input/InputReciever.h"

#include "core/input/IInputDispatcher.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
// Gives listeners an owning pointer in place of the raw one. Null stays null; any other object
// must already be owned by a shared pointer, or shared_from_this throws.
std::shared_ptr<GameObject> Hold(GameObject* object) { return object ? object->shared_from_this() : nullptr; }
}  // namespace

void InputReciever::OnLongPress() {
    if (auto d = InputDispatcher()) d->InputOnLongPress().Dispatch(Self());
}

void InputReciever::OnHover(bool isOver) {
    if (auto d = InputDispatcher()) d->InputOnHover().Dispatch(Self(), isOver);
}

void InputReciever::OnPress(bool isDown) {
    auto d = InputDispatcher();
    if (!d) return;
    // Stored before the dispatch, so press listeners already read the new position; a release
    // leaves it as it was.
    if (isDown) _lastTouchPosition = PointerEventSystem::Instance().LastEventPosition();
    d->InputOnPress().Dispatch(Self(), isDown);
}

void InputReciever::OnSelect(bool selected) {
    if (auto d = InputDispatcher()) d->InputOnSelect().Dispatch(Self(), selected);
}

void InputReciever::OnClick() {
    if (auto d = InputDispatcher()) d->InputOnClick().Dispatch(Self());
}

void InputReciever::OnDoubleClick() {
    if (auto d = InputDispatcher()) d->InputOnDoubleClick().Dispatch(Self());
}

void InputReciever::OnDragStart() {
    if (auto d = InputDispatcher()) d->InputOnDragStart().Dispatch(Self(), _lastTouchPosition);
}

void InputReciever::OnDrag(const Vec2& delta) {
    if (auto d = InputDispatcher()) d->InputOnDrag().Dispatch(Self(), delta);
}

void InputReciever::OnDragOver(GameObject* draggedObject) {
    if (auto d = InputDispatcher()) d->InputOnDragOver().Dispatch(Self(), Hold(draggedObject));
}

void InputReciever::OnDragOut(GameObject* draggedObject) {
    if (auto d = InputDispatcher()) d->InputOnDragOut().Dispatch(Self(), Hold(draggedObject));
}

void InputReciever::OnDragEnd() {
    if (auto d = InputDispatcher()) d->InputOnDragEnd().Dispatch(Self());
}

}  // namespace cv
