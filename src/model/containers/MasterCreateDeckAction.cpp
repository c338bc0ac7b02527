/*
 * Builds the local deck for a request that waits for the master's answer. The constructor prepares
 * the input and lets CheckedCards throw before anything is made. Execute has the model create the
 * deck through CreateLocalDeck, then announces it. A failed creation leaves Deck() null and sends
 * nothing.
 */
#include "model/containers/MasterCreateDeckAction.h"

#include "commands/container/MasterCreateDeckNotification.h"
#include "model/containers/Deck.h"
#include "base/Errors.h"
#include "model/loading/LoadDeckAction.h"
#include "base/Log.h"
#include "model/ModelExtensions.h"
#include "service/records/Vector3Extension.h"

namespace cv {

Model::MasterCreateDeckAction::MasterCreateDeckAction(Model* model, const std::vector<int32_t>& elements,
                                                      int32_t modelId, const std::optional<Vector3>& position,
                                                      const std::optional<Vector3>& rotation,
                                                      const std::optional<Vector3>& scale, uint8_t bottomFace)
    : _position(Vector3Extension::OptimizeAccuracy(position, 3)),
      _rotation(Vector3Extension::OptimizeAccuracy(rotation, 3)),
      _scale(Vector3Extension::OptimizeAccuracy(scale, 3)),
      _model(model),
      _bottomFace(bottomFace),
      _modelId(modelId) {
    _elements = LoadDeckAction::CheckedCards(model, elements);
}

void Model::MasterCreateDeckAction::Execute() {
    if (_elements.empty()) return;
    Log::Debug("Create local deck with id: {0}", _modelId);
    // Passing no valid id makes CreateLocalDeck keep the temporary id and leave the cards' pending
    // marks alone.
    _deck = _model->CreateLocalDeck(_modelId, std::nullopt, _elements, _position, _rotation, _scale, _bottomFace,
                                    _model->CurrentPlayer());
    if (!_deck) return;
    // Read back from the first card for the log line only; it stays empty when the deck took no
    // cards.
    std::optional<int32_t> firstDeckId;
    if (!_deck->Elements().empty())
        if (auto first = ModelExtensions::ElementById(_model, _deck->Elements().front()); first && first->State())
            firstDeckId = first->State()->DeckId();
    Log::Debug("Created local deck with id '{0}', elements deck id '{1}', position '{2}'.", _deck->Id(), firstDeckId,
               _position);
    // Sent last, so the deck already holds its cards.
    MasterCreateDeckNotification::Instance()->Notify(_deck);
}

}  // namespace cv
