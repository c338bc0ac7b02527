/*
 * A command that shares ownership of the seat, so the seat outlives a delayed Execute; the status
 * to announce is fixed when the command is built.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"
#include "model/players/PlayerStatus.h"

namespace cv {

class Seat;

// Announces the away status of the seat's player.
class SetAfkStatusAction : public IAction {
public:
    SetAfkStatusAction(std::shared_ptr<Seat> seat, AfkStatus newStatus);
    ActionType Type() const override { return ActionType::SetAfkStatus; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _seat;
    AfkStatus _newStatus;
};

}  // namespace cv
