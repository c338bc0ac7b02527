/*
 * Declares a command that holds a player from construction until Execute puts that player into an
 * exit event.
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

// Queues "Application.Exit" for the player.
class ExitGameAction : public IAction {
public:
    explicit ExitGameAction(std::shared_ptr<Player> player);
    ActionType Type() const override { return ActionType::Exit; }
    void Execute() override;

private:
    // Not null after construction, as the constructor throws otherwise.
    std::shared_ptr<Player> _player;
};

}  // namespace cv
