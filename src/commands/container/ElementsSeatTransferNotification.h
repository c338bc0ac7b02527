#pragma once
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;
class Seat;

// Hand elements given to another seat (code 27, reliable, to the others): {10: the giving
// seat's position, 20: the receiving seat's position, 70: ids}; the keys carry seat positions,
// not an element and a player. A receiver moves the elements between the two hands and queues
// "Model.Seats.HandUpdated" for the receiving seat, then for the giving one. Only the giving
// seat's player or the host may give.
class ElementsSeatTransferNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ElementsSeatTransferNotification>& Instance();

    // Nothing for a null seat or no elements, or without the giving seat's connection.
    void Notify(const std::shared_ptr<Seat>& fromSeat, const std::shared_ptr<Seat>& targetSeat,
                const std::vector<std::shared_ptr<Element>>& elements);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsTransferedToSeat); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
