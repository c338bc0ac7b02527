/*
 * Declares a command that shares ownership of its seat and elements from construction until it is
 * destroyed, so both are still there when Execute runs.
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

// Takes elements out of the hand onto the table.
class ElementsTransferToTableAction : public IAction {
public:
    ElementsTransferToTableAction(std::shared_ptr<Seat> fromSeat, std::vector<std::shared_ptr<Element>> elementsToTransfer);
    ActionType Type() const override { return ActionType::TableTransferElements; }
    void Execute() override;

private:
    // Not null once constructed.
    std::shared_ptr<Seat> _fromSeat;
    // May be empty; Execute then does nothing.
    std::vector<std::shared_ptr<Element>> _elementsToTransfer;
};

}  // namespace cv
