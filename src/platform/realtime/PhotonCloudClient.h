#pragma once
#include "platform/realtime/PhotonClient.h"
#include "service/connection/ConnectionState.h"

namespace cv {

class PhotonConnection;

// The room client of one real-time connection: maps the client's states onto the
// connection's state, hands events to the connection's current strategy and writes the
// client's own diagnostics to the core's log.
class PhotonCloudClient : public PhotonClient {
public:
    static constexpr const char* AppVersion = "1.0";

    PhotonCloudClient(Model* model, PhotonConnection* game, const std::string& address);

    // The connection state a client state stands for; none where the state changes nothing.
    static std::optional<ConnectionState> MapState(RoomClientState state);

protected:
    void OnEvent(const RoomEvent& e) override;
    void DebugReturn(RoomDebugLevel level, const std::string& message) override;

private:
    void OnStateChanged(RoomClientState state);

    PhotonConnection* _game;
    Model* _model;
};

}  // namespace cv
