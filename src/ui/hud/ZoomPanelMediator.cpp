/*
 * Changes the scene camera's zoom by a step for each StepSignal and shows the camera's zoom on the
 * panel. A step is not written to the view directly: it goes out as
 * TweenSceneCameraSettingsSignal, and the view follows when the camera reports a new zoom. With no
 * camera, steps do nothing.
 */
#include "ui/hud/ZoomPanelMediator.h"

#include "app/signals/SceneCameraSignals.h"
#include "app/signals/SignalOf.h"
#include "game/services/MenuService.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/camera/SceneCamera.h"

namespace cv {

ZoomPanelMediator::ZoomPanelMediator(Injector& injector)
    : GuiMediatorOf(injector),
      MenuService(injector.TryGet<cv::MenuService>()),
      TweenSceneCameraSettingsSignal(SignalOf<cv::TweenSceneCameraSettingsSignal>(injector)) {}

SceneCamera* ZoomPanelMediator::Camera() const {
    auto* scene = MenuService ? MenuService->GameScene() : nullptr;
    return scene ? dynamic_cast<SceneCamera*>(scene->Camera()) : nullptr;
}

void ZoomPanelMediator::OnRegister() {
    GuiMediatorOf::OnRegister();
    _step = GetView().StepSignal.AddListener([this](int32_t direction) { Step(direction); });
    // Remembers which camera got the listener; OnRemove compares it with the present one before
    // using it, so a camera replaced meanwhile is not touched.
    if ((_followed = Camera())) {
        _zoom = _followed->OnZoomChangedSignal().AddListener([this](float zoom) { GetView().ShowZoom(zoom); });
        GetView().ShowZoom(_followed->Zoom());
    }
}

void ZoomPanelMediator::OnRemove() {
    GetView().StepSignal.RemoveListener(_step);
    // The camera goes with the table; the panel goes first, with the game screen.
    if (_followed && _followed == Camera()) _followed->OnZoomChangedSignal().RemoveListener(_zoom);
    GuiMediatorOf::OnRemove();
}

void ZoomPanelMediator::Step(int32_t direction) {
    SceneCamera* camera = Camera();
    if (!camera) return;
    // The wheel's step; a camera given none steps a tenth of its zoom.
    const float step = camera->ZoomWheelStep() > 0 ? camera->ZoomWheelStep() : camera->Zoom() * 0.1f;
    camera->Unlock();
    // With no wheel step and a zoom of 10, step is 1, so direction -1 asks for 9.
    TweenSceneCameraSettingsSignal->Dispatch(
        CameraSettingsData(camera->Position(), camera->Angle(), camera->Zoom() + direction * step, camera->Rotation()));
}

}  // namespace cv
