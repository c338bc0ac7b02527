#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "commands/container/DeckActionBase.h"

namespace cv {

// Takes cards off the top of a deck (off the bottom with `fromBack`), the outermost card
// first. The taken cards leave the deck with the deck's bottom face, position and rotation;
// the member list, the deck's position and the cards are saved, then the other players told.
class PopElementsFromDeckAction : public DeckActionBase {
public:
    // `total` is raised to at least 1, then cut to the number of cards.
    PopElementsFromDeckAction(std::shared_ptr<Deck> deck, int32_t total, bool fromBack);
    void Execute();

    // The ids taken, outermost first; nullopt until a pop has happened.
    std::optional<std::vector<int32_t>> Popped;

private:
    int32_t _total;
    bool _fromBack;
};

}  // namespace cv
