/*
 * Declares the command that holds both seats and the elements from construction until it is
 * executed.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class Seat;
class Element;

// Moves elements from one hand to another.
class ElementSeatTransferAction : public IAction {
public:
    // A null seat fails with ArgumentNullException naming the argument; an empty element list is
    // accepted and makes Execute do nothing.
    ElementSeatTransferAction(std::shared_ptr<Seat> fromSeat, std::shared_ptr<Seat> targetSeat, std::vector<std::shared_ptr<Element>> elementsToTransfer);
    ActionType Type() const override { return ActionType::SeatTransferElements; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _fromSeat;
    std::shared_ptr<Seat> _targetSeat;
    std::vector<std::shared_ptr<Element>> _elementsToTransfer;
};

}  // namespace cv
