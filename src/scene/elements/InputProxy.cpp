/*
 * Every handler goes through Forward, which locks the receiver and calls the method of the same
 * name on it, or does nothing when the receiver is missing or destroyed. The lambdas may capture
 * arguments by reference because Forward runs them before it returns and keeps none of them.
 */
#include "scene/elements/InputProxy.h"

namespace cv {

void InputProxy::OnHover(bool isOver) { Forward([&](InputReciever& r) { r.OnHover(isOver); }); }
void InputProxy::OnPress(bool isDown) { Forward([&](InputReciever& r) { r.OnPress(isDown); }); }
void InputProxy::OnSelect(bool selected) { Forward([&](InputReciever& r) { r.OnSelect(selected); }); }
void InputProxy::OnClick() { Forward([](InputReciever& r) { r.OnClick(); }); }
void InputProxy::OnDoubleClick() { Forward([](InputReciever& r) { r.OnDoubleClick(); }); }
void InputProxy::OnDragStart() { Forward([](InputReciever& r) { r.OnDragStart(); }); }
void InputProxy::OnDrag(const Vec2& delta) { Forward([&](InputReciever& r) { r.OnDrag(delta); }); }
void InputProxy::OnDragOver(GameObject* dragged) { Forward([&](InputReciever& r) { r.OnDragOver(dragged); }); }
void InputProxy::OnDragOut(GameObject* dragged) { Forward([&](InputReciever& r) { r.OnDragOut(dragged); }); }
void InputProxy::OnDragEnd() { Forward([](InputReciever& r) { r.OnDragEnd(); }); }

}  // namespace cv
