#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;
class Seat;

// Elements taken into a seat's hand (code 26, reliable, to the others): {85: the seat's
// position, 70: ids, 50: each element's bottom face before it was turned face down, 20: the
// acting player}. A receiver sets the faces, puts the elements into that hand and queues
// "Model.Seats.HandUpdated" and "Model.Element.MovedTohand". Dealing into hands is open to
// every seated player and the host; the player key must be the sender.
class ElementsAddToSeatNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ElementsAddToSeatNotification>& Instance();

    // Nothing for a null seat, no elements, or a seat whose model has no connection.
    void Notify(const std::shared_ptr<Seat>& seat, const std::vector<std::shared_ptr<Element>>& elements,
                int32_t playerId);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsAddToSeat); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
