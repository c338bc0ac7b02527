/*
 * Runs the exchange by which a deck stacked on one client gets a permanent id. Notify sends the
 * deck's description to the master, where ResolveNotification checks the cards, marks them as
 * pending and starts MasterRequestDeckIdAction. That action comes back through SendMasterResponse,
 * now or after a web reply, and the answer reaches OnNotificationAccepted or
 * OnNotificationRejected. One table makes the whole trip, so the keys written in Notify are the
 * ones the later steps read.
 */
#include "commands/container/MasterCreateDeckNotification.h"

#include <vector>

#include "base/Log.h"
#include "commands/container/MasterRequestDeckIdAction.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "service/connection/RoomTable.h"

namespace cv {

namespace {

constexpr auto kCode = NotificationCode::MasterCreateDeck;

// The model must not be null, so callers test it first. Without a current player the answer is no.
bool IsMaster(const Model* model) { return model->CurrentPlayer() && model->CurrentPlayer()->IsMaster(); }

// A card may join a new deck when no pending request, no other player's control and no
// other deck holds it (a card of the request's own temporary deck passes: the requester's
// local deck already holds it).
bool MayJoin(const Element& element, int32_t requester, int32_t temporaryId) {
    // ResolveNotification sets this mark while a request waits for its id, so a second request
    // naming the same card fails even when it comes from the same player.
    if (element.IsInTempDeck()) return false;
    if (element.ControlledBy() && *element.ControlledBy() != requester) return false;
    // An element without a state counts as lying in no deck.
    auto deckId = element.State() ? element.State()->DeckId() : std::nullopt;
    // With temporary id -5, a card in no deck or in deck -5 passes, while a card in deck 12 fails.
    return !deckId || *deckId == temporaryId;
}

}  // namespace

const std::shared_ptr<MasterCreateDeckNotification>& MasterCreateDeckNotification::Instance() {
    static const auto instance = std::make_shared<MasterCreateDeckNotification>();
    return instance;
}

void MasterCreateDeckNotification::Notify(const std::shared_ptr<Deck>& deck) {
    if (!deck || !deck->Model() || !deck->Model()->Connection()) return;
    const auto& state = *deck->DeckState();
    RoomTable data;
    // The answer returns this table to the clients, so it must describe the deck fully. The scale
    // is included for the remote build, although the id request itself is given only position and
    // rotation.
    data.Set(ParameterCode::DeckElements, RoomValue(state.Elements()));
    data.Set(ParameterCode::BottomFace, RoomValue(state.BottomFace()));
    // Still the temporary id, by which the requester finds its own deck again when the answer
    // comes.
    data.Set(ParameterCode::Element, RoomValue(int32_t{deck->Id()}));
    data.Set(ParameterCode::Position, NotificationValues::Floats(state.Position()));
    data.Set(ParameterCode::Rotation, NotificationValues::Floats(state.Rotation()));
    data.Set(ParameterCode::Scale, NotificationValues::Floats(state.Scale()));
    NotifyMaster(deck->Model(), std::move(data));
}

bool MasterCreateDeckNotification::ResolveNotification(Model* model, const std::shared_ptr<Player>& sender,
                                                       const RoomTable& data) {
    if (!model || !IsMaster(model)) return false;
    const NotificationParameters p(kCode, &data);
    NotificationValues::CheckPoses(p, model);
    const int32_t requester = p.Required<int32_t>(ParameterCode::RequestingPlayer);
    const int32_t temporaryId = p.Required<int32_t>(ParameterCode::Element);
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::DeckElements);
    Log::Debug("MCD Notification: Resolve Notification (on master), deck id '{0}', creator '{1}', current player '{2}'.",
               temporaryId, requester, model->CurrentPlayer()->Id());
    // A deck this master cannot settle is refused, so that the requester's cards come back
    // rather than stay hidden in a deck that never gets its id.
    if (!model->ContentId() || !ids || ids->empty()) {
        Log::Warn("MCD Notification (on Master): deck with temporary id '{0}' refused: {1}", temporaryId,
                  model->ContentId() ? "it names no cards" : "no table is loaded");
        SendMasterResponse(model, sender, data, false);
        return false;
    }

    const auto elements = ModelExtensions::ElementsById(model, *ids);
    bool passes = true;
    for (const auto& element : elements) {
        Log::Debug("MCD Notification: Resolve deck element, element id '{0}', controlled by '{1}', deck id '{2}'.",
                   element->Id(), element->ControlledBy(),
                   element->State() ? element->State()->DeckId() : std::nullopt);
        // One failing card refuses the whole deck. The loop still runs to its end, so the log
        // shows the state of each card.
        if (!MayJoin(*element, requester, temporaryId)) passes = false;
    }
    if (!passes) {
        Log::Debug("MCD Notification (on Master): Can`t resolve new deck with temporary id '{0}'.", temporaryId);
        SendMasterResponse(model, sender, data, false);
        return false;
    }

    // Read before anything is marked: a malformed request must leave no card pending.
    auto position = p.OptionalVector(ParameterCode::Position);
    auto rotation = p.OptionalVector(ParameterCode::Rotation);
    const uint8_t bottomFace = p.Required<uint8_t>(ParameterCode::BottomFace);
    // The marks must be set before Execute, which can refuse at once and clear them again. Set
    // afterwards, they would stay on the cards and block later requests.
    for (const auto& element : elements) element->SetIsInTempDeck(true);
    // The action needs a shared owner because Execute calls shared_from_this. This temporary
    // pointer is gone after the statement, and while a web request is pending only the handlers
    // keep the action alive. It takes its own copies of the table and the ids, since both belong
    // to the caller's data.
    std::make_shared<MasterRequestDeckIdAction>(data, model, *ids, std::move(position), std::move(rotation), bottomFace,
                                                sender)
        ->Execute();
    return false;
}

void MasterCreateDeckNotification::SendMasterResponse(Model* model, const std::shared_ptr<Player>& requester,
                                                      const RoomTable& data, bool accepted) {
    // Checked again because the answer may follow a web reply, and this client can have lost the
    // master role in the meantime.
    if (!model || !IsMaster(model)) return;
    const NotificationParameters p(kCode, &data);
    Log::Debug(
        "MCD Notification: Send Master Response (on master), deck id '{0}', creator '{1}', current player '{2}', "
        "accepted '{3}'.",
        p.Required<int32_t>(ParameterCode::Element), p.Required<int32_t>(ParameterCode::RequestingPlayer),
        model->CurrentPlayer()->Id(), accepted);
    // For an accepted deck the table already holds the permanent id, which NotifyDeckAccepted adds
    // before it calls here.
    NotifyResolvedByMaster(model, requester, data, accepted);
}

void MasterCreateDeckNotification::OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender,
                                                          const RoomTable& data) {
    if (!model || !sender || data.Empty()) return;
    const NotificationParameters p(kCode, &data);
    NotificationValues::CheckPoses(p, model);
    // The deck's maker is taken from the message and not from the sender argument, which is only
    // tested for null.
    auto requester = model->PlayerById(p.Required<int32_t>(ParameterCode::RequestingPlayer));
    if (!requester) return;
    const int32_t temporaryId = p.Required<int32_t>(ParameterCode::Element);
    // Present only in an accepted answer, so OnNotificationRejected does not read it.
    const int32_t validId = p.Required<int32_t>(ParameterCode::GameElementId);
    const auto& current = model->CurrentPlayer();
    if (!current) return;
    Log::Debug("MCD Notification: OnNotificationAccepted, deck id '{0}', deck owner '{1}', current player '{2}'.",
               temporaryId, requester->Id(), current->Id());
    // This compares pointers, so it relies on PlayerById returning the same object that the model
    // holds as its current player.
    if (requester == current) {
        Log::Debug("MCD Notification: Validating deck on local client");
        // The requester already has the deck and only exchanges ids, for example -5 for 1200.
        // Without the return below it would go on to build a second deck from the same cards.
        model->ValidateLocalDeck(temporaryId, validId);
        return;
    }
    Log::Debug("MCD Notification: Creating deck on a remote client");
    const auto position = p.OptionalVector(ParameterCode::Position);
    const auto rotation = p.OptionalVector(ParameterCode::Rotation);
    const auto scale = p.OptionalVector(ParameterCode::Scale);
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::DeckElements);
    const uint8_t bottomFace = p.Required<uint8_t>(ParameterCode::BottomFace);
    if (!ids || ids->empty()) return;
    // Both ids are passed on, with the requester as the deck's maker. A pose vector that was
    // absent arrives as nullopt.
    model->CreateLocalDeck(temporaryId, validId, *ids, position, rotation, scale, bottomFace, requester);
}

void MasterCreateDeckNotification::OnNotificationRejected(Model* model, const std::shared_ptr<Player>&,
                                                          const RoomTable& data) {
    if (!model) return;
    const NotificationParameters p(kCode, &data);
    // The temporary id is all that is needed, as a refused deck never got another.
    model->InvalidateLocalDeck(p.Required<int32_t>(ParameterCode::Element));
}

}  // namespace cv
