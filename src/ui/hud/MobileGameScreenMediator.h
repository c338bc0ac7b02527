#pragma once
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/hud/MobileGameScreenView.h"

namespace cv {

class MenuService;
class SceneCamera;

// The phone game screen's mediator: its rotation switch sets the table camera's rotation lock
// and goes off when the camera resets that lock; its selection switch sets the selection lock.
// (Its panels have mediators of their own.)
class MobileGameScreenMediator final : public GuiMediatorOf<MobileGameScreenView> {
public:
    explicit MobileGameScreenMediator(Injector& injector);

    std::shared_ptr<cv::MenuService> MenuService;

    void OnRegister() override;
    void OnRemove() override;

private:
    SceneCamera* Camera() const;

    SceneCamera* _followed = nullptr;
    ListenerId _rotation = 0, _selection = 0, _reset = 0;
};

}  // namespace cv
