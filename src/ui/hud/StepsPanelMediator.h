#pragma once
// The steps panel's mediator: a click on the step opens the steps menu at the screen's centre.
#include <memory>

#include "ui/framework/BasePanelMediator.h"
#include "ui/hud/StepsPanelView.h"

namespace cv {

class MenuService;

class StepsPanelMediator final : public BasePanelMediatorOf<StepsPanelView> {
public:
    explicit StepsPanelMediator(Injector& injector);

    std::shared_ptr<cv::MenuService> MenuService;

    void OnRegister() override;
    void OnRemove() override;

private:
    ListenerId _click = 0;
};

}  // namespace cv
