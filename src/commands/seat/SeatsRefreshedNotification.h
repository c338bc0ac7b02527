#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

struct GameTableSeat;

// The table's seat list after a change (code 22, reliable, to the others): {30: positions,
// 67: colours, 20: player ids (0 for a free seat)}, one entry per seat in the same order.
// A receiver rebuilds its seats by position: a missing seat is added at the message's
// position and colour (up to the 8 seats a table has), surplus seats above the highest
// position are removed, and the colours and player ids are taken. Only the table's host or
// a player the table lets manage players may rewrite the seat list.
class SeatsRefreshedNotification : public INotificationHandler {
public:
    static const std::shared_ptr<SeatsRefreshedNotification>& Instance();

    // Sends the given seat list (the service's, not the model's), then refreshes the turn
    // displays; without a model or a connection it logs an error and sends nothing.
    void Notify(const std::vector<GameTableSeat>& seats, Model* model);

    uint8_t Notification() const override { return Byte(NotificationCode::SeatsRefreshed); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
