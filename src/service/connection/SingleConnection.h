#pragma once
#include <memory>

#include "service/connection/GameConnection.h"

namespace cv {

class Model;
class NotificationHandlers;

// The loop-back connection of preview, setup editing, demo, hot-seat and solo play: joined
// from its creation, makes the local player the master, and hands every message sent to
// everybody straight to the model's message handlers, inside Notify.
class SingleConnection : public GameConnection {
public:
    // Use GameConnection::Make<SingleConnection>(model). A null model fails with an argument
    // error naming "model".
    explicit SingleConnection(Model* model);
    ~SingleConnection() override;

    void Start() override;
    void Stop() override;
    void Close() override;
    int32_t GetScoringMasterId() override;
    void ClearScoringMaster() override {}
    bool IsRoomStateChanged() override { return false; }
    void SyncPlayerProperties() override {}
    void Notify(uint8_t code, const RoomTable& data, bool reliable, bool sendAll) override;
    void Service() override {}

private:
    Model* _model;
    std::unique_ptr<NotificationHandlers> _handlers;
};

}  // namespace cv
