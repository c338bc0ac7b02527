#pragma once
// The party status panel's mediator: the status follows the party's status changes; the
// abandon button runs the player's own abandon (the service is told, then the other
// players), after the player confirms it; told that the host abandoned the party, it says
// so on the panel and leaves the party as the host did (AbandonGamePartySignal).
#include <memory>

#include "ui/framework/BasePanelMediator.h"
#include "ui/hud/StatusPanelView.h"

namespace cv {

class AbandonGamePartySignal;
class ConfirmationWrapper;
class GameStatusChangedSignal;
class SeatUpdatedSignal;
class ILocalizer;
class Model;
class NotifyAbandonGamePartySignal;

class StatusPanelMediator final : public BasePanelMediatorOf<StatusPanelView> {
public:
    explicit StatusPanelMediator(Injector& injector);

    Model* DomainModel;
    std::shared_ptr<ILocalizer> Localizer;
    std::shared_ptr<ConfirmationWrapper> Confirmator;
    std::shared_ptr<cv::GameStatusChangedSignal> GameStatusChangedSignal;
    // A change of host updates the seats of the new and the old host.
    std::shared_ptr<cv::SeatUpdatedSignal> SeatUpdatedSignal;
    std::shared_ptr<cv::NotifyAbandonGamePartySignal> NotifyAbandonGamePartySignal;
    std::shared_ptr<cv::AbandonGamePartySignal> AbandonGamePartySignal;

    void OnRegister() override;
    void OnRemove() override;

private:
    void Refresh();
    void Abandon();
    void OnHostAbandoned();
    std::string Localized(const std::string& key) const;

    bool _abandoned = false;
    ListenerId _click = 0, _status = 0, _seat = 0, _notify = 0;
};

}  // namespace cv
