#pragma once
// The steps panel's mediator: a click on the step opens the steps menu at the screen's centre;
// the step's title follows the turn, the table's settings and the party's status.
#include <memory>

#include "ui/framework/BasePanelMediator.h"
#include "ui/hud/StepsPanelView.h"

namespace cv {

class GameStatusChangedSignal;
class MenuService;
class Model;
class TableSettingsSetSignal;
class TurnbasedUpdateSignal;

class StepsPanelMediator final : public BasePanelMediatorOf<StepsPanelView> {
public:
    explicit StepsPanelMediator(Injector& injector);

    Model* DomainModel;
    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<cv::TurnbasedUpdateSignal> TurnbasedUpdateSignal;
    std::shared_ptr<cv::TableSettingsSetSignal> TableSettingsSetSignal;
    std::shared_ptr<cv::GameStatusChangedSignal> GameStatusChangedSignal;

    void OnRegister() override;
    void OnRemove() override;

private:
    void Refresh();

    ListenerId _click = 0, _turnbased = 0, _settings = 0, _status = 0;
};

}  // namespace cv
