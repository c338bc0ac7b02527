#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// An element's visibility for the other players (code 11, reliable, to the others): {10:
// element id, 65: visible bool}. A receiver sets the flag and queues
// "Model.Element.VisibilityChanged", also when it did not change.
class ChangeElementVisibilityNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ChangeElementVisibilityNotification>& Instance();

    // Nothing for a null element, without a model or without a connection.
    void Notify(const std::shared_ptr<Element>& element, bool isVisible);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementVisibilityChanged); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
