#pragma once
#include <memory>

#include "platform/realtime/PhotonEventsStrategy.h"

namespace cv {

class Model;
class NotificationHandlers;
class RoomStateService;

// Hands each room message (codes up to 99) to the model's message handlers with the sending
// player, and turns the room's join and leave events into changes of the player list. Each
// message is handled on its own: a handler's error is logged with the message code and the
// next message is handled as usual.
class PhotonHandlerStrategy : public PhotonEventsStrategy {
public:
    // A null model fails with an argument error naming "model".
    PhotonHandlerStrategy(Model* model, RoomStateService* roomStateService);
    ~PhotonHandlerStrategy() override;

    bool OnPreEvent(PhotonClient* client, const RoomEvent& e) override;
    void OnPostEvent(PhotonClient* client, const RoomEvent& e) override;
    std::shared_ptr<PhotonEventsStrategy> SwitchTo(std::shared_ptr<PhotonEventsStrategy> newStrategy) override {
        return newStrategy;
    }

private:
    Model* _model;
    std::unique_ptr<NotificationHandlers> _handlers;
    RoomStateService* _roomStateService;
};

}  // namespace cv
