/*
 * Declares a command that holds a player from construction until Execute puts that player into a
 * learn-more event.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class Player;

// Queues "Application.LearnMore" for the player.
class LearnMoreAction : public IAction {
public:
    explicit LearnMoreAction(std::shared_ptr<Player> player);
    ActionType Type() const override { return ActionType::LearnMore; }
    void Execute() override;

private:
    // Not null after construction, as the constructor throws otherwise.
    std::shared_ptr<Player> _player;
};

}  // namespace cv
