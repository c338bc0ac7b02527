#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"
#include "service/SeatColor.h"

namespace cv {

class Model;

// Passes the turn to a seat colour (locally in hot-seat play on the phone).
class PassTurnAction : public IAction {
public:
    PassTurnAction(Model* model, SeatColor playerColor, int32_t totalTurnTime);
    ActionType Type() const override { return ActionType::PassTurn; }
    void Execute() override;

    // Applies a pass to the model: no pause time, the new turn colour and time, the turn
    // displays of every seat refreshed and the turn-passed notice queued.
    static void ApplyPass(Model* model, SeatColor playerColor);

private:
    Model* _model;
    SeatColor _playerColor;
    int32_t _totalTurnTime;
};

}  // namespace cv
