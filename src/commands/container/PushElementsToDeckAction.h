#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/container/DeckActionBase.h"

namespace cv {

// Puts cards on a deck: the ids not yet members, each once, in the given order, as one block
// on the top (under the stack with `toBack`). With the deck's bottom face 0 the top is the end
// of the list, otherwise its start. Each card put in takes the deck as its holder, the deck's
// bottom face, rotation and position, and leaves any hand. Locked cards and cards without a
// permanent id stay out. Saves the member list and the cards, then tells the other players.
class PushElementsToDeckAction : public DeckActionBase {
public:
    PushElementsToDeckAction(std::shared_ptr<Deck> deck, std::vector<std::shared_ptr<Element>> elements, bool toBack);
    void Execute();

    // The placement rule, the same for a push made here and one received: `added` as one
    // block at the end of `members` when (bottom face 0) differs from `toBack`, else at the
    // start.
    static std::vector<int32_t> Place(std::vector<int32_t> members, const std::vector<int32_t>& added,
                                      uint8_t bottomFace, bool toBack);

private:
    bool MayEnter(const Element& element) const;

    std::vector<std::shared_ptr<Element>> _elements;
    bool _toBack;
};

}  // namespace cv
