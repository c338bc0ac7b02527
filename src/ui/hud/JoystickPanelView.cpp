/*
 * Maps the clicks of four buttons to unit directions on one MoveSignal, so listeners need not know
 * which button was pressed. OnDestroy detaches each handler by its stored id.
 */
#include "ui/hud/JoystickPanelView.h"

namespace cv {

void JoystickPanelView::Awake() {
    auto bind = [this](const std::weak_ptr<Button>& weak, Vec2 direction) -> ListenerId {
        auto button = weak.lock();
        // A button the template left unset gets id 0, and its direction is then never sent.
        return button ? button->OnClickSignal.AddListener([this, direction] { MoveSignal.Dispatch(direction); }) : 0;
    };
    _up = bind(Up, Vec2(0, 1));
    _down = bind(Down, Vec2(0, -1));
    _left = bind(Left, Vec2(-1, 0));
    _right = bind(Right, Vec2(1, 0));
    ViewBehaviour::Awake();
}

void JoystickPanelView::OnDestroy() {
    if (auto b = Up.lock()) b->OnClickSignal.RemoveListener(_up);
    if (auto b = Down.lock()) b->OnClickSignal.RemoveListener(_down);
    if (auto b = Left.lock()) b->OnClickSignal.RemoveListener(_left);
    if (auto b = Right.lock()) b->OnClickSignal.RemoveListener(_right);
    MoveSignal.RemoveAllListeners();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
