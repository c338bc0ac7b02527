#pragma once
#include "ui/framework/GuiMediator.h"
#include "ui/menu/SetupScreenView.h"

namespace cv {

// The setup screen's mediator: the closing rules of every window, nothing of its own.
class SetupScreenMediator final : public GuiMediatorOf<SetupScreenView> {
public:
    using GuiMediatorOf::GuiMediatorOf;
};

}  // namespace cv
