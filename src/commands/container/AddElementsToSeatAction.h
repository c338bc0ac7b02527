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

// Puts elements into a seat's hand for everybody: saves their seat at online tables, tells
// the other players and turns them face down (dice keep their face).
class AddElementsToSeatAction : public IAction {
public:
    AddElementsToSeatAction(std::shared_ptr<Seat> seat, std::vector<std::shared_ptr<Element>> elements);
    ActionType Type() const override { return ActionType::AddElementsToSeat; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _currentSeat;
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
