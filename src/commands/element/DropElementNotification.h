#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// One element's final pose (code 4, reliable, to the others): {10: element id, 30: position
// float[3], 40: rotation float[3], 20: the element's last controlling player}. A received
// drop stores the pose as sent, clears the element's seat and queues
// "Model.Element.Droppped"; its player key must be its sender.
class DropElementNotification : public INotificationHandler {
public:
    static const std::shared_ptr<DropElementNotification>& Instance();

    // Raises "Model.Element.Droppped" for the current player, then sends the stored pose.
    void Notify(const std::shared_ptr<Element>& element);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementDropped); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
