#pragma once
#include "ui/framework/BasePanelMediator.h"
#include "ui/menu/PoweredByView.h"

namespace cv {

// The badge's mediator: the panels' relays, and the application's powered-by signal handed
// to the badge, whose press the command bound to it serves.
class PoweredByMediator final : public BasePanelMediatorOf<PoweredByView> {
public:
    explicit PoweredByMediator(Injector& injector);
    void OnRegister() override;

private:
    std::shared_ptr<PoweredBySignal> _signal;
};

}  // namespace cv
