#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/Model.h"
#include "service/records/Vector3.h"

namespace cv {

// The local player's new deck: made at once under a temporary id, then put to the room's
// master, who accepts it (it takes a persistent id) or refuses it (it is removed). Used once.
class Model::MasterCreateDeckAction {
public:
    // Fails with ArgumentException "Empty elements not allowed for deck." for an empty card
    // list and with ArgumentNullException naming "model" for a null model. Repeated card ids
    // are dropped; the vectors are rounded to 3 decimals.
    MasterCreateDeckAction(Model* model, const std::vector<int32_t>& elements, int32_t modelId,
                           const std::optional<Vector3>& position, const std::optional<Vector3>& rotation,
                           const std::optional<Vector3>& scale, uint8_t bottomFace);

    void Execute();

    // The local deck made; null until then, or when none was.
    const std::shared_ptr<cv::Deck>& Deck() const { return _deck; }

private:
    std::optional<Vector3> _position;
    std::optional<Vector3> _rotation;
    std::optional<Vector3> _scale;
    std::vector<int32_t> _elements;
    Model* _model;
    uint8_t _bottomFace;
    int32_t _modelId;
    std::shared_ptr<cv::Deck> _deck;
};

}  // namespace cv
