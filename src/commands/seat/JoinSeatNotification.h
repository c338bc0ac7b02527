#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Seat;

// A player took a seat (code 25, reliable, to the others): {10: the seat's position,
// 20: the seated player's id}. A client only ever announces its own join, so a receiver
// applies the message only when key 20 names its sender: the player's id moves to the seat
// at that position (from the seat it held before) and both seats are announced as updated.
class JoinSeatNotification : public INotificationHandler {
public:
    static const std::shared_ptr<JoinSeatNotification>& Instance();

    // Sends the join of the seat's player, then turns the view to the seat and queues
    // `PlayerTookSeat`; nothing for a free seat or without a model or connection.
    void Notify(const std::shared_ptr<Seat>& seat);

    uint8_t Notification() const override { return Byte(NotificationCode::SeatJoined); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
