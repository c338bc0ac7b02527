/*
 * Carries a player through the IAction interface under the PromoteToHost kind. The shared pointer
 * keeps the player alive for as long as the action exists.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"

namespace cv {

class Player;

// Makes the player the table's host.
class PromoteHostAction : public IAction {
public:
    explicit PromoteHostAction(std::shared_ptr<Player> player);
    ActionType Type() const override { return ActionType::PromoteToHost; }
    void Execute() override;

private:
    std::shared_ptr<Player> _player;
};

}  // namespace cv
