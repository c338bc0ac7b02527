#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/Model.h"
#include "service/json/Json.h"
#include "service/records/TableRecords.h"
#include "service/records/Vector3.h"

namespace cv {

class ElementStateInfo;

class IWebClient;

// Makes a deck out of cards that lie on the table, under a given id: the deck another client
// announced. A negative (temporary) id first gets a persistent one: from the service in setup
// editing and in games, by counting in the demo; in a game the new deck and its cards'
// membership are then saved. Used once and dropped; on the service path the request's
// handlers keep it alive until the reply.
class Model::LoadDeckAction : public std::enable_shared_from_this<LoadDeckAction> {
public:
    // The reply of the element-create calls.
    struct ApiResponse {
        int32_t Id = 0;
        CV_JSON_MEMBERS();
    };

    // Fails with ArgumentException "Empty elements not allowed for deck." for an empty card
    // list and with ArgumentNullException naming "model" for a null model. Repeated card ids
    // are dropped (the first is kept).
    LoadDeckAction(Model* model, const std::vector<int32_t>& elements, int32_t modelId,
                   std::optional<Vector3> position, std::optional<Vector3> rotation, std::optional<Vector3> scale,
                   uint8_t bottomFace, bool sendNotification, std::shared_ptr<Player> initiatedBy);

    // Needs a shared owner (std::make_shared): the request handlers hold the action until the reply.
    void Execute();

    // The deck made; null until it is made, or when none was.
    const std::shared_ptr<cv::Deck>& Deck() const { return _deck; }
    const std::optional<int32_t>& ModelPersistentId() const { return _modelPersistentId; }
    const std::vector<int32_t>& Elements() const { return _elements; }

    // The party-state entries of a new deck: its content id, position, rotation, scale (when
    // `withScale`), bottom face and children under `deckId`, then every card's deck id and
    // every card's bottom face, in the order of `cards`.
    static std::vector<ElementPartyState> NewDeckPartyStates(int32_t deckId, int64_t manifestElementId,
                                                             const Vector3& position, const Vector3& rotation,
                                                             const std::optional<Vector3>& scale, uint8_t bottomFace,
                                                             const std::vector<int32_t>& children,
                                                             const std::vector<int32_t>& cards);
    // How a new deck's persistent id is had in the model's mode: from an unstarted web request
    // (setup editing, games), counted at once (demo), or not at all (no content id, another
    // mode, no setup in setup editing).
    struct DeckIdSource {
        std::shared_ptr<IWebClient> Client;
        std::optional<int32_t> CountedId;
    };
    static DeckIdSource NewDeckIdSource(const Model& model, int32_t modelId);
    // 1 more than the largest element id of the model, at least 1.
    static int32_t NextCountedId(const Model& model);
    // The card list without repeated ids (the first is kept).
    static std::vector<int32_t> Distinct(const std::vector<int32_t>& ids);
    // The card list of a new deck's command: an empty list, or one longer than the model's
    // elements and StaleIds more, fails with an argument error naming "elements", a null
    // model with one naming "model"; repeats are dropped. Linear in the list.
    static constexpr size_t StaleIds = 16;
    static std::vector<int32_t> CheckedCards(const Model* model, const std::vector<int32_t>& elements);
    // The children of a new deck: every listed card that exists, has a permanent id and a
    // state takes the deck's id and then what `update` sets; a card that is not found is
    // left out with a warning.
    static std::vector<int32_t> TakeCards(Model* model, const cv::Deck& deck, const std::vector<int32_t>& elements,
                                          const std::function<void(ElementStateInfo&)>& update);

private:
    void CreateDeckId();
    void OnDeckIdComplete(IWebClient& client);
    void OnDeckIdError(IWebClient& client);
    void LoadDeck();
    void SaveDeck();

    std::optional<Vector3> _position;
    std::optional<Vector3> _rotation;
    std::optional<Vector3> _scale;
    std::vector<int32_t> _elements;
    Model* _model;
    bool _sendNotification;
    uint8_t _bottomFace;
    int32_t _modelId;
    std::optional<int32_t> _modelPersistentId;
    std::shared_ptr<cv::Deck> _deck;
    std::shared_ptr<Player> _initiatedBy;
};

}  // namespace cv
