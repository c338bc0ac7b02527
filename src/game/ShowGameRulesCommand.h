#pragma once
// Lets the mobile shell show the rules of the current game, while a table scene with its
// model is there to have rules.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IGameScene;
class IMobileAppManager;
class Injector;

class ShowGameRulesCommand : public Command {
public:
    explicit ShowGameRulesCommand(Injector& injector);

    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<IMobileAppManager> MobileAppManager;

    void Execute();
};

}  // namespace cv
