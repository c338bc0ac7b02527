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

// Announces that elements start leaving the hand; the hand is not changed.
class ElementsStartTransferToTableAction : public IAction {
public:
    ElementsStartTransferToTableAction(std::shared_ptr<Seat> fromSeat, std::vector<std::shared_ptr<Element>> elementsToTransfer);
    ActionType Type() const override { return ActionType::TableStartTransferElements; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _fromSeat;
    std::vector<std::shared_ptr<Element>> _elementsToTransfer;
};

}  // namespace cv
