#include "commands/container/MasterRequestDeckIdAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/container/MasterCreateDeckNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "commands/frame/ParameterCode.h"
#include "model/Config.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "service/web/ApiExtension.h"
#include "service/json/IJsonConverter.h"
#include "service/web/IWebClient.h"
#include "service/records/ManifestInfo.h"
#include "service/web/WebClientResult.h"

namespace cv {

MasterRequestDeckIdAction::MasterRequestDeckIdAction(RoomTable data, Model* model, std::vector<int32_t> elements,
                                                     std::optional<Vector3> position, std::optional<Vector3> rotation,
                                                     uint8_t bottomFace, std::shared_ptr<Player> player)
    : _data(std::move(data)),
      _model(model),
      _elements(std::move(elements)),
      _position(std::move(position)),
      _rotation(std::move(rotation)),
      _bottomFace(bottomFace),
      _player(std::move(player)) {}

void MasterRequestDeckIdAction::Execute() {
    Log::Info("MCD Notification, Requesting deck id with API");
    if (!_model) return;
    auto source = Model::LoadDeckAction::NewDeckIdSource(*_model, 0);
    if (source.CountedId) {
        NotifyDeckAccepted(*source.CountedId);
        return;
    }
    // No id can be had (no table id, another mode): refused, so the requester's cards come back.
    if (!source.Client) {
        Log::Warn("MCD Notification (on master): no deck id can be had in mode {0}; the deck is refused.", _model->Mode());
        NotifyDeckRejected();
        return;
    }
    auto self = shared_from_this();  // the handlers hold the action until the reply
    source.Client->AddOnComplete([self](IWebClient& client) { self->RequestDeckId_OnComplete(client); });
    source.Client->AddOnError([self](IWebClient& client) { self->RequestDeckId_OnError(client); });
    source.Client->Execute();
}

void MasterRequestDeckIdAction::RequestDeckId_OnComplete(IWebClient& client) {
    // The role moved on while the id was asked for: the requester has sent its request to the
    // new master, which settles it; this client forgets it.
    if (!_model->CurrentPlayer() || !_model->CurrentPlayer()->IsMaster()) {
        Log::Info("MCD Notification: the deck id came after this client stopped being the master; it is not used.");
        ReleaseCards();
        return;
    }
    std::shared_ptr<ApiResponse> reply;
    try {
        reply = client.Result<ApiResponse>();
    } catch (const JsonParseError& error) {
        Log::Error("MCD Notification, API response (on master): the new deck's id could not be read.", error);
    }
    // Without an id the requester's deck would wait under its temporary id for ever, its
    // cards hidden in it: refuse, so they come back.
    if (!reply) {
        Log::Warn("MCD Notification, API response (on master): no deck id in the reply; the deck is refused.");
        NotifyDeckRejected();
        return;
    }
    Log::Info("Created new deck. Id: '{0}'", reply->Id);
    NotifyDeckAccepted(reply->Id);
    SaveDeck();
}

void MasterRequestDeckIdAction::RequestDeckId_OnError(IWebClient& client) {
    Log::Error("MCD Notification, API response (on master): Failed to create new deck Id.", client.Error());
    NotifyDeckRejected();
}

void MasterRequestDeckIdAction::NotifyDeckAccepted(int32_t id) {
    _persistantId = id;
    _data.Set(ParameterCode::GameElementId, RoomValue(int32_t{id}));
    MasterCreateDeckNotification::Instance()->SendMasterResponse(_model, _player, _data, true);
}

void MasterRequestDeckIdAction::NotifyDeckRejected() {
    ReleaseCards();
    MasterCreateDeckNotification::Instance()->SendMasterResponse(_model, _player, _data, false);
}

void MasterRequestDeckIdAction::ReleaseCards() {
    // The marks were set for this request alone (a marked card fails the check), so a later
    // request with these cards must not be refused because of it.
    for (const auto& element : ModelExtensions::ElementsById(_model, _elements)) element->SetIsInTempDeck(false);
}

void MasterRequestDeckIdAction::SaveDeck() {
    if (!PartyStateSave::SavesPartyState(_model) || !_model->DeckManifest() || _elements.empty()) return;
    if (!ModelExtensions::ElementById(_model, _elements.front())) {
        Log::Warn("First element in deck not found. Id: '{0}'", _elements.front());
        return;
    }
    if (!_model->ContentId()) return;
    // A vector the request did not carry is the zero vector every client builds the deck with.
    auto states = Model::LoadDeckAction::NewDeckPartyStates(
        _persistantId, _model->DeckManifest()->ElementId, _position.value_or(Vector3()),
        _rotation.value_or(Vector3()), std::nullopt, _bottomFace, _elements, _elements);
    const std::string noSeat = Config::Instance().JsonConverter()->From(std::optional<int32_t>());
    for (int32_t id : _elements) {
        ElementPartyState seat;
        seat.GameSetupElementId = id;
        seat.Property = ElementProperty::Seat;
        seat.Value = noSeat;
        states.push_back(std::move(seat));
    }
    if (auto client = ApiExtension::UpdateGamePartyElements(*_model->ContentId(), states)) client->Execute();
}

}  // namespace cv
