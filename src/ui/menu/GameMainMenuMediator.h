#pragma once
#include "ui/menu/MainMenuMediator.h"

namespace cv {

// The main menu's mediator in every mode but Setup: the menu's own behaviour, nothing more.
class GameMainMenuMediator final : public MainMenuMediator {
public:
    explicit GameMainMenuMediator(Injector& injector) : MainMenuMediator(injector) {}
};

}  // namespace cv
