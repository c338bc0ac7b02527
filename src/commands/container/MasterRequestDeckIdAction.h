#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/loading/LoadDeckAction.h"
#include "service/connection/RoomTable.h"
#include "service/records/Vector3.h"

namespace cv {

class IWebClient;
class Player;

// One deck request the master accepted at its check: gets the deck's permanent id (from the
// web API at setups and online tables, by counting in the demo), answers the requester in
// the request's own table and, at online tables, saves the new deck and its cards. Whatever
// keeps the request from an id (a failed request, a reply without a record) refuses it, and
// the cards' pending marks are cleared, so the requester's cards come back and the master
// does not refuse them for ever. Used once; on the web path its handlers keep it alive.
class MasterRequestDeckIdAction : public std::enable_shared_from_this<MasterRequestDeckIdAction> {
public:
    // The reply of the element-create calls.
    using ApiResponse = Model::LoadDeckAction::ApiResponse;

    MasterRequestDeckIdAction(RoomTable data, Model* model, std::vector<int32_t> elements,
                              std::optional<Vector3> position, std::optional<Vector3> rotation, uint8_t bottomFace,
                              std::shared_ptr<Player> player);

    // Needs a shared owner (std::make_shared): the request's handlers hold the action.
    void Execute();

    void RequestDeckId_OnComplete(IWebClient& client);
    void RequestDeckId_OnError(IWebClient& client);
    void NotifyDeckAccepted(int32_t id);
    void NotifyDeckRejected();
    void SaveDeck();

private:
    // Clears the request's marks on the cards.
    void ReleaseCards();

    RoomTable _data;
    Model* _model;
    std::vector<int32_t> _elements;
    std::optional<Vector3> _position;
    std::optional<Vector3> _rotation;
    uint8_t _bottomFace;
    std::shared_ptr<Player> _player;
    int32_t _persistantId = 0;
};

}  // namespace cv
