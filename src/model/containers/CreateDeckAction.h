#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/Model.h"
#include "service/records/Vector3.h"

namespace cv {

class IWebClient;

// A deck under a temporary id that every client makes from a room message once its
// persistent id is known: obtains the id (from the service, or counted in the demo), sends the
// create-deck message and, in a game, saves the new deck's party state. Used once; on the
// service path the request's handlers keep it alive until the reply.
class Model::CreateDeckAction : public std::enable_shared_from_this<CreateDeckAction> {
public:
    // Fails with ArgumentException "Empty elements not allowed for deck." for an empty card
    // list and with ArgumentNullException naming "model" for a null model. Repeated card ids
    // are dropped.
    CreateDeckAction(Model* model, const std::vector<int32_t>& elements, int32_t modelId,
                     std::optional<Vector3> position, std::optional<Vector3> rotation, uint8_t bottomFace,
                     std::shared_ptr<Player> createdBy);

    // Acts only for a negative id.
    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute();

    const std::optional<int32_t>& ModelPersistentId() const { return _modelPersistentId; }

private:
    void OnDeckIdComplete(IWebClient& client);
    void OnDeckIdError(IWebClient& client);
    void Announce();
    void SaveDeck();

    std::optional<Vector3> _position;
    std::optional<Vector3> _rotation;
    std::vector<int32_t> _elements;
    Model* _model;
    uint8_t _bottomFace;
    int32_t _modelId;
    std::optional<int32_t> _modelPersistentId;
    std::shared_ptr<Player> _createdBy;
};

}  // namespace cv
