#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"

namespace cv {

class Seat;

// The base of the seat-list commands; each derived command fixes its kind.
class SeatActionBase : public IAction {
public:
    SeatActionBase(std::shared_ptr<Seat> seat, ActionType type);
    ActionType Type() const override { return _type; }
    void Execute() override;

protected:
    std::shared_ptr<Seat> _seat;
    ActionType _type;
};

}  // namespace cv
