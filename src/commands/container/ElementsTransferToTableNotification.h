#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Seat;

// Hand elements put on the table (code 28, reliable, to the others): {10: the seat's
// position, 70: ids, 20: the acting player}. A receiver takes the elements out of that hand
// and queues "Model.Seats.HandUpdated" and "Model.Seats.TransferToTable". Only the seat's
// player or the host may empty a hand; the player key must be the sender.
class ElementsTransferToTableNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ElementsTransferToTableNotification>& Instance();

    // Nothing for a null seat, or a seat whose model has no connection.
    void Notify(const std::shared_ptr<Seat>& seat, const std::vector<int32_t>& ids, int32_t playerId);
    // The message of this code and of the start of a transfer: {10: seat, 70: ids, 20: player}.
    static RoomTable Message(const Seat& seat, const std::vector<int32_t>& ids, int32_t playerId);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsTransferedToTable); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
