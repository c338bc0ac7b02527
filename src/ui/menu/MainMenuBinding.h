#pragma once
// Which mediator the main menu's view gets: the setup menu's in Setup mode, the game menu's
// in every other mode. The screen commands bind it before they show the menu.
#include "model/Model.h"
#include "platform/compose/MediationBinder.h"
#include "ui/menu/GameMainMenuMediator.h"
#include "ui/menu/SetupMainMenuMediator.h"

namespace cv {

class MainMenuBinding {
public:
    static void Bind(MediationBinder& mediators, ModelMode mode) {
        if (mode == ModelMode::Setup) mediators.Bind<MainMenuPanelView, SetupMainMenuMediator>();
        else mediators.Bind<MainMenuPanelView, GameMainMenuMediator>();
    }
};

}  // namespace cv
