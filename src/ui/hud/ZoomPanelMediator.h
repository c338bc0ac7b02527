#pragma once
// The zoom panel's mediator: the panel follows the table camera's zoom (its
// OnZoomChangedSignal); a button glides the camera one zoom step closer or further, keeping its
// position, angle and rotation (TweenSceneCameraSettingsSignal).
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/hud/ZoomPanelView.h"

namespace cv {

class MenuService;
class SceneCamera;
class TweenSceneCameraSettingsSignal;

class ZoomPanelMediator final : public GuiMediatorOf<ZoomPanelView> {
public:
    explicit ZoomPanelMediator(Injector& injector);

    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<cv::TweenSceneCameraSettingsSignal> TweenSceneCameraSettingsSignal;

    void OnRegister() override;
    void OnRemove() override;

private:
    SceneCamera* Camera() const;
    void Step(int32_t direction);

    SceneCamera* _followed = nullptr;
    ListenerId _step = 0, _zoom = 0;
};

}  // namespace cv
