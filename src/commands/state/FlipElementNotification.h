#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// One element's new bottom face (code 5, reliable, to everybody): {10: element id, 50: bottom
// face byte}. A receiver ignores its own copy and a face the element already shows; it turns
// the element, and a deck's members with it, and queues "Model.Element.Flipped" for the
// sender.
class FlipElementNotification : public INotificationHandler {
public:
    static const std::shared_ptr<FlipElementNotification>& Instance();

    // Sends the element's current face; nothing for a null element, without a model or
    // without a connection.
    void Notify(const std::shared_ptr<Element>& element);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementFlipped); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
