#pragma once
#include "ui/framework/BasePanelMediator.h"
#include "ui/menu/BadConnectionView.h"

namespace cv {

// The indicator's mediator: the panels' relays, nothing of its own.
class BadConnectionMediator final : public BasePanelMediatorOf<BadConnectionView> {
public:
    using BasePanelMediatorOf::BasePanelMediatorOf;
};

}  // namespace cv
