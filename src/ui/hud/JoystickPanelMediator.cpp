/*
 * Turns a direction from the joystick view into a new camera position and dispatches it as a tween
 * of the camera settings. The scene is looked up again at each move, and without a menu service,
 * scene or camera the move is dropped.
 */
#include "ui/hud/JoystickPanelMediator.h"

#include <cmath>

#include "app/signals/SceneCameraSignals.h"
#include "app/signals/SignalOf.h"
#include "game/services/MenuService.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"

namespace cv {

JoystickPanelMediator::JoystickPanelMediator(Injector& injector)
    : GuiMediatorOf(injector),
      MenuService(injector.TryGet<cv::MenuService>()),
      TweenSceneCameraSettingsSignal(SignalOf<cv::TweenSceneCameraSettingsSignal>(injector)) {}

void JoystickPanelMediator::OnRegister() {
    GuiMediatorOf::OnRegister();
    _move = GetView().MoveSignal.AddListener([this](Vec2 direction) { Move(direction); });
}

void JoystickPanelMediator::OnRemove() {
    GetView().MoveSignal.RemoveListener(_move);
    GuiMediatorOf::OnRemove();
}

void JoystickPanelMediator::Move(const Vec2& direction) {
    auto* scene = MenuService ? MenuService->GameScene() : nullptr;
    ISceneCamera* camera = scene ? scene->Camera() : nullptr;
    if (!camera) return;
    // Positive yaw turns +z towards +x: forward on the screen is the camera's heading.
    const float yaw = glm::radians(camera->Rotation());
    // At rotation 0 forward is +z and right is +x. At 90 degrees forward becomes +x and right -z,
    // so the up arrow's (0, 1) adds 3 to x and leaves the height unchanged.
    const Vec3 forward(std::sin(yaw), 0, std::cos(yaw)), right(std::cos(yaw), 0, -std::sin(yaw));
    const Vec3 position = camera->Position() + (right * direction.x + forward * direction.y) * Step;
    camera->Unlock();
    TweenSceneCameraSettingsSignal->Dispatch(CameraSettingsData(position, camera->Angle(), camera->Zoom(), camera->Rotation()));
}

}  // namespace cv
