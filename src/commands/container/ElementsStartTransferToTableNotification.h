#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Seat;

// A drag out of a hand onto the table has begun (code 18, reliable, to the others): {10: the
// seat's position, 70: ids, 20: the acting player}. A receiver only queues
// "Model.Seats.StartTransferToTable"; the hand stays as it is until the transfer itself
// (code 28). The player key must be the sender.
class ElementsStartTransferToTableNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ElementsStartTransferToTableNotification>& Instance();

    // Nothing for a null seat, or a seat whose model has no connection.
    void Notify(const std::shared_ptr<Seat>& seat, const std::vector<int32_t>& ids, int32_t playerId);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsStartTransferedToTable); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
