#pragma once
#include <memory>

#include "commands/DeckActionBase.h"

namespace cv {

// Puts a deck's cards in a random order, in place: the member list keeps its object and no
// change of the deck's state is marked.
class ShuffleDeckAction : public DeckActionBase {
public:
    explicit ShuffleDeckAction(std::shared_ptr<Deck> deck);
    void Execute();
};

}  // namespace cv
