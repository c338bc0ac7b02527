#pragma once
#include "ui/framework/GuiMediator.h"
#include "ui/hud/MobileGameScreenView.h"

namespace cv {

// The phone game screen's mediator: the closing rules of every window, nothing of its own
// (its action panel has its own mediator).
class MobileGameScreenMediator final : public GuiMediatorOf<MobileGameScreenView> {
public:
    using GuiMediatorOf::GuiMediatorOf;
};

}  // namespace cv
