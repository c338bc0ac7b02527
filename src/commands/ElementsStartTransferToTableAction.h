#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"

namespace cv {

class Seat;
class Element;

// Announces that elements start leaving the hand; the hand is not changed.
class ElementsStartTransferToTableAction : public IAction {
public:
    ElementsStartTransferToTableAction(std::shared_ptr<Seat> source, std::vector<std::shared_ptr<Element>> elements);
    ActionType Type() const override { return ActionType::TableStartTransferElements; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _source;
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
