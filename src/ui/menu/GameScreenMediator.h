#pragma once
#include "ui/framework/GuiMediator.h"
#include "ui/menu/GameScreenView.h"

namespace cv {

// The game screen's mediator: the closing rules of every window, nothing of its own.
class GameScreenMediator final : public GuiMediatorOf<GameScreenView> {
public:
    using GuiMediatorOf::GuiMediatorOf;
};

}  // namespace cv
