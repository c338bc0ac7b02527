#pragma once
#include <memory>

#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"

namespace cv {

class Player;

// Queues "Application.Help" for the player.
class ShowHelpAction : public IAction {
public:
    // A null player fails with an argument error naming "player".
    explicit ShowHelpAction(std::shared_ptr<Player> player);
    ActionType Type() const override { return ActionType::Help; }
    void Execute() override;

private:
    std::shared_ptr<Player> _player;
};

}  // namespace cv
