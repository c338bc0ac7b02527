#pragma once
// The joystick's mediator: each move glides the table camera a step along the ground, turned
// by the camera's rotation, keeping its angle, zoom and rotation (TweenSceneCameraSettingsSignal).
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/hud/JoystickPanelView.h"

namespace cv {

class MenuService;
class TweenSceneCameraSettingsSignal;

class JoystickPanelMediator final : public GuiMediatorOf<JoystickPanelView> {
public:
    // The ground distance of one move.
    static constexpr float Step = 3.0f;

    explicit JoystickPanelMediator(Injector& injector);

    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<cv::TweenSceneCameraSettingsSignal> TweenSceneCameraSettingsSignal;

    void OnRegister() override;
    void OnRemove() override;

private:
    void Move(const Vec2& direction);

    ListenerId _move = 0;
};

}  // namespace cv
