#pragma once
// The on-screen joystick of the phone HUD: four arrow buttons that move the table camera a
// step forward, back, left or right as the camera looks.
#include <memory>

#include "engine/overlay/Button.h"
#include "engine/runtime/ViewBehaviour.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class JoystickPanelView final : public ViewBehaviour {
public:
    // Set in the template.
    std::weak_ptr<Button> Up, Down, Left, Right;
    // The direction on the screen: x to the right, y forward.
    Signal<Vec2> MoveSignal;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId _up = 0, _down = 0, _left = 0, _right = 0;
};

}  // namespace cv
