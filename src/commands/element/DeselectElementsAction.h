#pragma once
#include <memory>
#include <vector>

namespace cv {

class Element;
class Player;

// Clears the selection of elements and tells the other players.
class DeselectElementsAction {
public:
    DeselectElementsAction(std::vector<std::shared_ptr<Element>> elements);
    void Execute();

private:
    std::vector<std::shared_ptr<Element>> _elements;
    // The current player at Execute: the selector and the events' initiator.
    std::shared_ptr<Player> _player;
};

}  // namespace cv
