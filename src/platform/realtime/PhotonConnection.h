#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "service/connection/GameConnection.h"

namespace cv {

class Model;
class PhotonCloudClient;
class PhotonCollectorStrategy;
class PhotonEventsStrategy;
class PhotonHandlerStrategy;
class PhotonThreadSupporter;
class RoomStateService;

// The game connection of online play: the table's players meet in one named room of the
// real-time room service. It connects to the region named by the server address, joins or
// creates the table's room (again each time its client reaches the master server),
// publishes the local player's properties, sends room messages as custom events, keeps an
// acknowledgement thread, and maps the client's states onto ConnectionState. Received
// events are held back while the table loads (Stop) and handled once it runs (Start).
class PhotonConnection : public GameConnection {
public:
    // Use GameConnection::Make<PhotonConnection>(model, roomName), then Create(). A null
    // model fails with an argument error naming "model".
    PhotonConnection(Model* model, std::string roomName);
    ~PhotonConnection() override;

    // The region code of a server address ("eu" when it names none).
    static std::string GetServerRegion(const std::string& url);
    // Time after which the client counts an unanswering server as lost (0: the transport's
    // default). A setting of the transport, for tests and slow networks.
    static uint32_t PeerTimeoutMilliseconds;

    // Makes the client, starts the acknowledgement thread and connects.
    void Create();

    std::optional<int32_t> PlayerNetworkId() const override;
    void Start() override;
    void Stop() override;
    void Close() override;
    int32_t GetScoringMasterId() override;
    void ClearScoringMaster() override;
    bool IsRoomStateChanged() override;
    void SyncPlayerProperties() override;
    void Notify(uint8_t code, const RoomTable& data, bool reliable, bool sendAll) override;
    bool Fits(uint8_t code, const RoomTable& data) const override;
    void Service() override;
    void SetState(ConnectionState value) override;

    // The room client; null before Create and after Close.
    PhotonCloudClient* Client() const { return _client.get(); }
    const std::string& RoomName() const { return _roomNameName; }
    const std::shared_ptr<PhotonEventsStrategy>& Strategy() const { return _strategy; }
    void SetStrategy(std::shared_ptr<PhotonEventsStrategy> strategy) { _strategy = std::move(strategy); }
    const PhotonThreadSupporter* ThreadSupporter() const { return _photonThreadSupporter.get(); }

private:
    void Initialize();
    void ReleaseClient();

    std::unique_ptr<PhotonCloudClient> _client;
    std::function<void()> _authAction;
    Model* _model;
    std::string _roomNameName;
    std::shared_ptr<PhotonCollectorStrategy> _collectorStrategy;
    std::unique_ptr<RoomStateService> _roomStateService;
    std::shared_ptr<PhotonHandlerStrategy> _handlerStrategy;
    std::unique_ptr<PhotonThreadSupporter> _photonThreadSupporter;
    std::shared_ptr<PhotonEventsStrategy> _strategy;
    bool _disposeClient = false;
    bool _releaseDue = false;
    bool _inService = false;
};

}  // namespace cv
