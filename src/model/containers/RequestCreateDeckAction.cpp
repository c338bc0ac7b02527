/*
 * Makes a deck directly from a list of card ids and announces it without waiting for an answer.
 * The constructor checks and rounds the input; Execute adds the deck element, moves the cards into
 * it and then notifies. Each early return leaves Deck() null and sends no notification.
 */
#include "model/containers/RequestCreateDeckAction.h"

#include "commands/container/RequestCreateDeckNotification.h"
#include "model/containers/Deck.h"
#include "base/Errors.h"
#include "model/loading/LoadDeckAction.h"
#include "base/Log.h"
#include "model/ModelExtensions.h"
#include "service/records/ManifestInfo.h"
#include "service/records/Vector3Extension.h"

namespace cv {

Model::RequestCreateDeckAction::RequestCreateDeckAction(Model* model, const std::vector<int32_t>& elements,
                                                        int32_t modelId, const std::optional<Vector3>& position,
                                                        const std::optional<Vector3>& rotation, uint8_t bottomFace)
    : _position(Vector3Extension::OptimizeAccuracy(position, 3)),
      _rotation(Vector3Extension::OptimizeAccuracy(rotation, 3)),
      _model(model),
      _bottomFace(bottomFace),
      _modelId(modelId) {
    _elements = LoadDeckAction::CheckedCards(model, elements);
}

void Model::RequestCreateDeckAction::Execute() {
    if (_elements.empty()) return;
    Log::Info("Create local deck with id: {0}", _modelId);
    auto first = ModelExtensions::ElementById(_model, _elements.front());
    // The first card is needed below for its representation, so a missing one ends the request
    // before an element is added.
    if (!first) {
        Log::Warn("First element in deck not found. Id: '{0}'", _elements.front());
        return;
    }
    // NewDeckManifest returns a fresh record, so the representation set below does not alter the
    // model's own deck manifest.
    auto manifest = _model->NewDeckManifest();
    if (!manifest) {
        Log::Warn("Manifest for deck is not loaded. Deck '{0}' is not made.", _modelId);
        return;
    }
    if (first->Manifest()) manifest->Representation = first->Manifest()->Representation;
    auto added = _model->AddByResource(manifest, _modelId, _model->CurrentPlayer(),
                                       [this](const std::shared_ptr<Element>& e) {
                                           auto state = e->State();
                                           if (!state) return;
                                           if (_position) state->SetPosition(*_position);
                                           if (_rotation) state->SetRotation(*_rotation);
                                           state->SetBottomFace(_bottomFace);
                                       });
    _deck = std::dynamic_pointer_cast<cv::Deck>(added);
    if (!_deck) return;
    // TakeCards runs the callback on card states, giving them the deck's place and face; an absent
    // position or rotation leaves that part of a card as it was. The ids it returns become the
    // deck's children.
    _deck->DeckState()->SetElements(
        LoadDeckAction::TakeCards(_model, *_deck, _elements, [this](ElementStateInfo& state) {
            if (_position) state.SetPosition(*_position);
            if (_rotation) state.SetRotation(*_rotation);
            state.SetBottomFace(_bottomFace);
        }));
    RequestCreateDeckNotification::Notify(_deck);
}

}  // namespace cv
