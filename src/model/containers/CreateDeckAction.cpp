/*
 * Swaps a new deck's temporary negative id for a persistent one, then announces the deck to the
 * room. A counted id is announced within Execute and nothing is saved. Otherwise a web request is
 * started, and its completion handler announces the deck and, in a game, goes on to save it. The
 * persistent id stays empty until one of these paths sets it, and the later steps depend on it.
 */
#include "model/containers/CreateDeckAction.h"

#include "commands/container/CreateDeckNotification.h"
#include "base/Errors.h"
#include "model/loading/LoadDeckAction.h"
#include "base/Log.h"
#include "model/ModelExtensions.h"
#include "service/web/ApiExtension.h"
#include "service/records/ManifestInfo.h"
#include "service/web/WebClientResult.h"

namespace cv {

Model::CreateDeckAction::CreateDeckAction(Model* model, const std::vector<int32_t>& elements, int32_t modelId,
                                          std::optional<Vector3> position, std::optional<Vector3> rotation,
                                          uint8_t bottomFace, std::shared_ptr<Player> createdBy)
    : _position(std::move(position)),
      _rotation(std::move(rotation)),
      _model(model),
      _bottomFace(bottomFace),
      _modelId(modelId),
      _createdBy(std::move(createdBy)) {
    _elements = LoadDeckAction::CheckedCards(model, elements);
}

void Model::CreateDeckAction::Execute() {
    // An id of 0 or more is already numbered: -3 goes on, 12 stops here.
    if (_elements.empty() || _modelId >= 0) return;
    Log::Info("Requesting element id with API");
    auto source = LoadDeckAction::NewDeckIdSource(*_model, _modelId);
    if (source.CountedId) {
        _modelPersistentId = source.CountedId;
        Announce();
        return;
    }
    auto client = source.Client;
    if (!client) return;
    auto self = shared_from_this();  // the handlers hold the action until the reply
    // Both handlers are attached before the request starts, so even an immediate reply finds them.
    client->AddOnComplete([self](IWebClient& sender) { self->OnDeckIdComplete(sender); });
    client->AddOnError([self](IWebClient& sender) { self->OnDeckIdError(sender); });
    client->Execute();
}

void Model::CreateDeckAction::OnDeckIdComplete(IWebClient& client) {
    auto reply = client.Result<LoadDeckAction::ApiResponse>();
    if (reply) {
        _modelPersistentId = reply->Id;
        Log::Debug("Created new deck. Id: '{0}'", reply->Id);
        Announce();
    }
    ModelMode mode = _model->Mode();
    // Without a reply the id is still empty, so this last test also keeps SaveDeck from reading an
    // empty optional.
    if ((mode == ModelMode::Game || mode == ModelMode::DemoGame) && _model->DeckManifest() && _modelPersistentId)
        SaveDeck();
}

// Nothing is announced or saved after an error; the persistent id stays empty.
void Model::CreateDeckAction::OnDeckIdError(IWebClient& client) {
    Log::Error("Failed to create new deck Id.", client.Error());
}

// Reads the persistent id unchecked, so it must be set before the call, as both callers do.
void Model::CreateDeckAction::Announce() {
    CreateDeckNotification::Notify(_model, _modelId, *_modelPersistentId, _elements, _position, _rotation,
                                   _bottomFace, _createdBy);
}

void Model::CreateDeckAction::SaveDeck() {
    if (!_model->ContentId()) return;
    if (!ModelExtensions::ElementById(_model, _elements.front())) {
        Log::Warn("First element in deck not found. Id: '{0}'", _elements.front());
        return;
    }
    // The saved state needs concrete vectors, so a missing position or rotation becomes a default
    // Vector3, while the announcement passes the optionals on as they are.
    auto states = LoadDeckAction::NewDeckPartyStates(
        *_modelPersistentId, _model->DeckManifest()->ElementId, _position.value_or(Vector3()),
        _rotation.value_or(Vector3()), std::nullopt, _bottomFace, _elements, _elements);
    if (auto client = ApiExtension::UpdateGamePartyElements(*_model->ContentId(), states)) client->Execute();
}

}  // namespace cv
