#pragma once
#include <cstdint>
#include <memory>

#include "commands/container/DeckActionBase.h"

namespace cv {

// The room's master accepted a deck made here under a temporary id: its cards in a hand go
// back to the table, and the deck and its cards take the persistent id.
class ValidateDeckAction : public DeckActionBase {
public:
    // Fails with ArgumentNullException naming "deck" for null.
    ValidateDeckAction(std::shared_ptr<Deck> deck, int32_t validId);

    // Queues "Model.Deck.Validated" with the temporary id.
    void Execute();

private:
    int32_t _temporaryId;
    int32_t _validId;
};

}  // namespace cv
