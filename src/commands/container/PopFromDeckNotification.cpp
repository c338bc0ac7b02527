/*
 * Tells the other players which cards left a deck, and applies such a message when it arrives.
 * Notify is called once the deck has been changed, raises the local event and sends the ids with
 * the deck's position. Handle first moves its own deck to that position, then cuts the ids from
 * the member list and lays the cards at the deck, so deck and cards end up at the same spot.
 * Rotation and bottom face are not sent and come from the receiver's deck.
 */
#include "commands/container/PopFromDeckNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/containers/Deck.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<PopFromDeckNotification>& PopFromDeckNotification::Instance() {
    static const auto instance = std::make_shared<PopFromDeckNotification>();
    return instance;
}

void PopFromDeckNotification::Notify(const std::shared_ptr<Deck>& deck, const std::vector<int32_t>& ids) {
    if (!deck || ids.empty()) return;
    auto* model = deck->Model();
    // Raised before the message is built, so local listeners run first; the position sent below is
    // read after they have run.
    EventManager::Instance().Raise(std::make_shared<Model::Events::DeckPopEvent>(
        deck, ModelExtensions::ElementsById(model, ids), model ? model->CurrentPlayer() : nullptr));
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{deck->Id()}));
    data.Set(ParameterCode::DeckElements, RoomValue(ids));
    data.Set(ParameterCode::Position, NotificationValues::Floats(deck->DeckState()->Position()));
    NotificationValues::Send(model, NotificationCode::DeckPop, data, true, false);
}

void PopFromDeckNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::DeckPop, data);
    // Runs ahead of the deck lookup and so before any state is written.
    NotificationValues::CheckPoses(p, model);
    auto deck = ModelExtensions::ElementById<Deck>(model, p.Required<int32_t>(ParameterCode::Element));
    if (!deck) return;
    auto state = deck->DeckState();
    // Must come before the card loop, which copies the deck's position to each card. It also takes
    // effect when the id list is missing or empty: the deck then moves, but no list changes and no
    // event is queued.
    if (p.Has(ParameterCode::Position)) state->SetPosition(p.VectorAt(ParameterCode::Position, 0));
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::DeckElements);
    if (!ids || ids->empty()) return;

    // Removing by value makes a repeated message harmless to the list: {1, 2, 3, 4} without {4, 3}
    // is {1, 2}, and applying it again still gives {1, 2}.
    state->SetElements(NotificationValues::Without(state->Elements(), *ids));

    auto elements = ModelExtensions::ElementsById(model, *ids);
    for (const auto& element : elements) {
        Log::Debug(
            "Remote deck popped. As part of deck '{0}' updating element '{1}' BottomFace with '{2}' value, position "
            "with '{3}' value.",
            deck->Id(), element->Id(), static_cast<int32_t>(state->BottomFace()), state->Position());
        auto cardState = element->State();
        // An element without a state has nothing to update, yet it stays in the elements handed to
        // the event.
        if (!cardState) continue;
        cardState->SetDeckId(std::nullopt);
        cardState->SetRotation(state->Rotation());
        cardState->SetPosition(state->Position());
        cardState->SetBottomFace(state->BottomFace());
    }
    EventManager::Instance().Queue(std::make_shared<Model::Events::DeckPopEvent>(deck, elements, sender));
}

}  // namespace cv
