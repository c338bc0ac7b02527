#pragma once
#include <memory>

#include "commands/container/DeckActionBase.h"

namespace cv {

// Puts a deck's cards in a random order drawn from the thread's random source, in place (the
// member list keeps its object and no change of the deck's state is marked), saves the new
// order, raises "Model.Deck.Shuffled" and sends the order to the other players, who copy it.
class ShuffleDeckAction : public DeckActionBase {
public:
    explicit ShuffleDeckAction(std::shared_ptr<Deck> deck);
    void Execute();
};

}  // namespace cv
