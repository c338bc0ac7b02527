/*
 * Pairs a seat with the text status to give it, as a command of the SetTextStatus kind. Both are
 * shared pointers, and the status may be null, which Execute replaces with an Unknown one.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"
#include "service/TableRecords.h"

namespace cv {

class Seat;

// Sets the seat's text status for everybody.
class SetTextStatusAction : public IAction {
public:
    SetTextStatusAction(std::shared_ptr<Seat> seat, std::shared_ptr<TextStatus> status);
    ActionType Type() const override { return ActionType::SetTextStatus; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _seat;
    std::shared_ptr<TextStatus> _status;
};

}  // namespace cv
