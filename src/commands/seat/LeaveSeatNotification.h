#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Seat;

// A player left a seat or was removed from it (code 24, reliable, to the others):
// {10: the seat's position, 20: the id of the player who left, 90: forced, 100: UTC ticks of
// the leave}. A receiver frees the seat. A player may free its own seat; freeing another
// player's seat is accepted only from the table's host, from a seated player when the table
// lets players manage players (Game), or from anybody in DemoGame, as the seat menus offer it.
class LeaveSeatNotification : public INotificationHandler {
public:
    static const std::shared_ptr<LeaveSeatNotification>& Instance();

    // Sends the leave and queues `PlayerKicked` (forced) or `PlayerLeftSeat`; nothing without
    // a seat, a model or a connection.
    void Notify(const std::shared_ptr<Seat>& seat, int32_t playerId, bool forced);

    uint8_t Notification() const override { return Byte(NotificationCode::SeatLeft); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
