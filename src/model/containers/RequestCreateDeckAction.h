#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/Model.h"
#include "service/records/Vector3.h"

namespace cv {

// A local deck under a given id, announced with the deck request that no master resolves:
// the cards take the deck's id, place and face at once. Used once.
class Model::RequestCreateDeckAction {
public:
    // Fails with ArgumentException "Empty elements not allowed for deck." for an empty card
    // list and with ArgumentNullException naming "model" for a null model. Repeated card ids
    // are dropped; position and rotation are rounded to 3 decimals.
    RequestCreateDeckAction(Model* model, const std::vector<int32_t>& elements, int32_t modelId,
                            const std::optional<Vector3>& position, const std::optional<Vector3>& rotation,
                            uint8_t bottomFace);

    void Execute();

    const std::shared_ptr<cv::Deck>& Deck() const { return _deck; }

private:
    std::optional<Vector3> _position;
    std::optional<Vector3> _rotation;
    std::vector<int32_t> _elements;
    Model* _model;
    uint8_t _bottomFace;
    int32_t _modelId;
    std::shared_ptr<cv::Deck> _deck;
};

}  // namespace cv
