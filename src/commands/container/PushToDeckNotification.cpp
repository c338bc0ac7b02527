/*
 * Tells the other players which cards went onto a deck, and applies such a message when it
 * arrives. Notify is called after the local push and sends the ids with the two inputs of the
 * placement rule, the deck's bottom face and toBack. Handle feeds these to
 * PushElementsToDeckAction::Place, so that equal lists stay equal on both sides, then updates the
 * cards and queues the event. The receiving deck keeps its own bottom face.
 */
#include "commands/container/PushToDeckNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/container/PushElementsToDeckAction.h"
#include "model/containers/Deck.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<PushToDeckNotification>& PushToDeckNotification::Instance() {
    static const auto instance = std::make_shared<PushToDeckNotification>();
    return instance;
}

void PushToDeckNotification::Notify(const std::shared_ptr<Deck>& deck, const std::vector<int32_t>& ids, bool toBack) {
    if (!deck || ids.empty()) return;
    auto* model = deck->Model();
    EventManager::Instance().Raise(std::make_shared<Model::Events::DeckPushedEvent>(
        deck, ModelExtensions::ElementsById(model, ids), model ? model->CurrentPlayer() : nullptr));
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{deck->Id()}));
    data.Set(ParameterCode::DeckElements, RoomValue(ids));
    // Face and toBack travel together because either one alone does not tell the end: face 0 with
    // toBack set means the start of the list, the same end as face 1 without it.
    data.Set(ParameterCode::BottomFace, RoomValue(deck->DeckState()->BottomFace()));
    data.Set(ParameterCode::CustomFlag, RoomValue(toBack));
    NotificationValues::Send(model, NotificationCode::DeckPush, data, true, false);
}

void PushToDeckNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::DeckPush, data);
    auto deck = ModelExtensions::ElementById<Deck>(model, p.Required<int32_t>(ParameterCode::Element));
    if (!deck) return;
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::DeckElements);
    if (!ids || ids->empty()) return;
    // Both required values are read before the member list is written.
    const uint8_t bottomFace = p.Required<uint8_t>(ParameterCode::BottomFace);
    const bool toBack = p.Required<bool>(ParameterCode::CustomFlag);

    // After any divergence a peer may name a card this deck already holds: it is not listed
    // twice.
    auto state = deck->DeckState();
    const auto added = NotificationValues::NotYetIn(state->Elements(), *ids);
    // Members {1, 2} and ids {2, 3} leave added as {3}; with face 0 and toBack false the list
    // becomes {1, 2, 3}. If nothing is new, it is stored again unchanged.
    state->SetElements(PushElementsToDeckAction::Place(state->Elements(), added, bottomFace, toBack));

    // Uses the ids of the message and not added, so a card that was already a member still gets
    // its holder, face and rotation set, and the event names it too.
    auto elements = ModelExtensions::ElementsById(model, *ids);
    for (const auto& element : elements) {
        Log::Debug("Remote deck pushed. As part of deck '{0}' updating element '{1}' BottomFace with '{2}' value.",
                   deck->Id(), element->Id(), static_cast<int32_t>(state->BottomFace()));
        auto cardState = element->State();
        if (!cardState) continue;
        cardState->SetDeckId(deck->Id());
        // The face comes from the message while the rotation comes from this deck, because no
        // rotation is sent.
        cardState->SetBottomFace(bottomFace);
        cardState->SetRotation(state->Rotation());
    }
    EventManager::Instance().Queue(std::make_shared<Model::Events::DeckPushedEvent>(deck, elements, sender));
}

}  // namespace cv
