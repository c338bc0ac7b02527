#pragma once
#include <memory>
#include <vector>

#include "commands/DeckActionBase.h"

namespace cv {

// Puts cards on a deck: the ids not yet members, each once, in the given order, as one block
// on the top (under the stack with `toBack`). With the deck's bottom face 0 the top is the end
// of the list, otherwise its start. Each card put in takes the deck as its holder, the deck's
// bottom face, rotation and position, and leaves any hand.
class PushElementsToDeckAction : public DeckActionBase {
public:
    PushElementsToDeckAction(std::shared_ptr<Deck> deck, std::vector<std::shared_ptr<Element>> elements, bool toBack);
    void Execute();

private:
    std::vector<std::shared_ptr<Element>> _elements;
    bool _toBack;
};

}  // namespace cv
