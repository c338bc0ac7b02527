#include "ui/hud/StepsPanelMediator.h"

#include "engine/runtime/Screen.h"
#include "game/services/MenuService.h"
#include "platform/compose/Injector.h"
#include "ui/menus/MobileStepsMenu.h"

namespace cv {

StepsPanelMediator::StepsPanelMediator(Injector& injector)
    : BasePanelMediatorOf(injector), MenuService(injector.TryGet<cv::MenuService>()) {}

void StepsPanelMediator::OnRegister() {
    BasePanelMediatorOf::OnRegister();
    _click = GetView().StepClickedSignal.AddListener([this] {
        MobileStepsMenu().Build(MenuService, Vec2(Screen::Width() * 0.5f, Screen::Height() * 0.5f));
    });
}

void StepsPanelMediator::OnRemove() {
    GetView().StepClickedSignal.RemoveListener(_click);
    BasePanelMediatorOf::OnRemove();
}

}  // namespace cv
