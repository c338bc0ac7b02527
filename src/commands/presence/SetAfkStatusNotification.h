#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"
#include "model/players/PlayerStatus.h"

namespace cv {

class Seat;

// The away status of a seated player (code 60, reliable, to the others): {92: the AfkStatus
// byte}. It names no player: a receiver stores it as its sender's status and queues
// "Model.AfkStatus.StatusSet" for the sender's seat; a sender without a seat is ignored.
class SetAfkStatusNotification : public INotificationHandler {
public:
    static const std::shared_ptr<SetAfkStatusNotification>& Instance();

    // Nothing when the seat has no model or the model no connection.
    void Notify(const std::shared_ptr<Seat>& seat, AfkStatus status);

    uint8_t Notification() const override { return Byte(NotificationCode::SetAfkStatus); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
