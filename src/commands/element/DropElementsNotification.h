#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// Several elements' final poses (code 54, reliable, to the others): {10: ids, 30: positions
// float[3n], 40: rotations float[3n], 20: the first element's last controlling player}. A
// received drop stores each known element's pose and queues "Model.Element.Droppped"; seats
// stay; the player key must be the sender.
class DropElementsNotification : public INotificationHandler {
public:
    static const std::shared_ptr<DropElementsNotification>& Instance();

    // Sends the elements' stored poses. Nothing for an empty list or without a connection.
    void Notify(const std::vector<std::shared_ptr<Element>>& elements);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsDropped); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
