/*
 * Carries a deck's member order from one client to another. Notify packs the order the deck holds
 * at that moment, and Handle writes a received order into the receiver's deck and queues the
 * shuffle event. Notify neither shuffles nor reports locally, so the new order must already be in
 * the deck when it is called.
 */
#include "commands/container/ShuffleDeckNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/containers/Deck.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<ShuffleDeckNotification>& ShuffleDeckNotification::Instance() {
    static const auto instance = std::make_shared<ShuffleDeckNotification>();
    return instance;
}

void ShuffleDeckNotification::Notify(const std::shared_ptr<Deck>& deck) {
    if (!deck || !deck->Model() || !deck->Model()->Connection()) return;
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{deck->Id()}));
    // Handle takes a missing list as "keep the order you have", so an empty deck sends its id
    // alone.
    if (!deck->Elements().empty()) data.Set(ParameterCode::DeckElements, RoomValue(deck->Elements()));
    NotificationValues::Send(deck->Model(), NotificationCode::DeckShuffled, data, true, false);
}

void ShuffleDeckNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::DeckShuffled, data);
    auto deck = ModelExtensions::ElementById<Deck>(model, p.Required<int32_t>(ParameterCode::Element));
    if (!deck) return;
    // The list replaces the stored members as a whole; nothing is merged.
    if (const auto* order = p.Optional<std::vector<int32_t>>(ParameterCode::DeckElements))
        deck->DeckState()->SetElements(*order);
    EventManager::Instance().Queue(std::make_shared<Model::Events::DeckShuffledEvent>(deck, sender));
}

}  // namespace cv
