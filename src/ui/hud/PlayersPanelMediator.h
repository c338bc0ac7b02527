#pragma once
// The players panel's mediator: at registration the panel gets the table's seats and the local
// player, and again whenever the seats are refreshed; the status control opens the local
// player's text-status menu at the top-right corner of their slot; the slots shake on request.
#include <memory>

#include "ui/framework/BasePanelMediator.h"
#include "ui/hud/PlayersPanelView.h"

namespace cv {

class ILocalizer;
class MenuService;
class SeatsRefreshedSignal;
class ShakeSlotsSignal;

class PlayersPanelMediator final : public BasePanelMediatorOf<PlayersPanelView> {
public:
    explicit PlayersPanelMediator(Injector& injector);

    Model* DomainModel;
    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<ILocalizer> Localizer;
    std::shared_ptr<SeatsRefreshedSignal> SeatsRefreshed;
    std::shared_ptr<ShakeSlotsSignal> ShakeSlots;

    void OnRegister() override;
    void OnRemove() override;

private:
    void Refresh();
    void OpenStatusMenu();

    ListenerId _status = 0, _refresh = 0, _shake = 0;
};

}  // namespace cv
