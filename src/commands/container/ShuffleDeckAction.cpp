/*
 * Shuffles a deck's member list and passes the new order on. The shuffle comes first, so the save,
 * the event and the notification all work from the same finished order.
 */
#include "commands/container/ShuffleDeckAction.h"

#include "commands/container/ShuffleDeckNotification.h"
#include "model/ArrayExtensions.h"
#include "model/containers/Deck.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

ShuffleDeckAction::ShuffleDeckAction(std::shared_ptr<Deck> deck) : DeckActionBase(std::move(deck)) {}

void ShuffleDeckAction::Execute() {
    if (!ModelExtensions::AbleInteract(_deck.get())) return;
    auto state = _deck->DeckState();
    // An empty deck is skipped altogether, while a single card still goes through save, event and
    // message although its order cannot change.
    if (!state || state->Elements().empty()) return;
    ArrayExtensions::Shuffle(state->MutableElements());
    Save(BeginSave("ShuffleDeckAction"));
    // Raised by the action itself; for pops and pushes the Notify call of their notification
    // raises the event.
    EventManager::Instance().Raise(std::make_shared<Model::Events::DeckShuffledEvent>(_deck, _model->CurrentPlayer()));
    ShuffleDeckNotification::Instance()->Notify(_deck);
}

}  // namespace cv
