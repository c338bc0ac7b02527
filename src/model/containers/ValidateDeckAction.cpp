/*
 * Switches a deck and its cards from the temporary id to the accepted one, then reports the change
 * through the event queue.
 */
#include "model/containers/ValidateDeckAction.h"

#include "model/containers/Deck.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"

namespace cv {

namespace {
const std::shared_ptr<Deck>& Checked(const std::shared_ptr<Deck>& deck) {
    if (!deck) throw ArgumentNullException("deck");
    return deck;
}
}  // namespace

// The base is initialised before the members, so Checked rejects null before deck->Id() is read.
ValidateDeckAction::ValidateDeckAction(std::shared_ptr<Deck> deck, int32_t validId)
    : DeckActionBase(Checked(deck)), _temporaryId(deck->Id()), _validId(validId) {}

void ValidateDeckAction::Execute() {
    Log::Info("Validating deck '{0}' with temporary id '{1}'.", _validId, _temporaryId);
    // Seated cards are gathered and processed first, because the loop below clears the seats that
    // identify them.
    std::vector<std::shared_ptr<Element>> seated;
    for (const auto& member : _members)
        if (member->State() && member->State()->Seat()) seated.push_back(member);
    ProcessSeatElements(seated);

    _deck->SetId(_validId);
    for (const auto& member : _members) {
        if (!member->State()) continue;
        member->State()->SetDeckId(_validId);
        member->State()->SetSeat(std::nullopt);
    }
    // The deck now carries the valid id, so the event passes the old one separately.
    EventManager::Instance().Queue(std::make_shared<Model::Events::DeckValidatedEvent>(
        _deck, _model ? _model->CurrentPlayer() : nullptr, _temporaryId));
}

}  // namespace cv
