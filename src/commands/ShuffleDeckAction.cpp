/*
 * Shuffles a deck's member list in place through MutableElements. A deck that cannot be interacted
 * with, has no state or is empty is left alone.
 */
#include "commands/ShuffleDeckAction.h"

#include "model/ArrayExtensions.h"
#include "model/Deck.h"
#include "model/ModelExtensions.h"

namespace cv {

ShuffleDeckAction::ShuffleDeckAction(std::shared_ptr<Deck> deck) : DeckActionBase(std::move(deck)) {}

void ShuffleDeckAction::Execute() {
    if (!ModelExtensions::AbleInteract(_deck.get())) return;
    auto state = _deck->DeckState();
    if (!state || state->Elements().empty()) return;
    ArrayExtensions::Shuffle(state->MutableElements());
}

}  // namespace cv
