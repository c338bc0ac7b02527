#pragma once
#include <string>

#include "platform/realtime/RoomClient.h"

namespace cv {

class Model;

// The room client of a table: mirrors the room's members and their properties into the
// model's players, and keeps the table's store lobby and scoring master in the room's
// properties.
class PhotonClient : public RoomClient {
public:
    PhotonClient(const std::string& address, const std::string& appId, const std::string& appVersion);

    // Refreshes the model's players from the room's member list, then elects the master.
    void RefreshPlayers(Model* model);
    // The scoring master's user id; claims the role for the current player when the room
    // names none or names one who is not online. In a room only (-1 outside).
    int32_t GetScoringMasterId(Model* model);
    // Forgets the scoring master in the room, for every client, while the room still names
    // the one this client saw.
    void ClearScoringMaster();

    // The client's own handling of an event (member list and properties).
    using RoomClient::HandleEvent;

protected:
    int32_t SetCurentPlayerScoringMaster(Model* model);
};

}  // namespace cv
