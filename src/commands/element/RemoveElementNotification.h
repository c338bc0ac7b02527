#pragma once
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// An element removed (code 7, reliable, to the others): {10: element id, 20: the player whose
// selection it carried, only when it was selected}. A receiver sets that selection and
// removes the element (not what a deck or container held). It takes only a removal the
// sender could make itself: any element in setup editing, a deck or container during play;
// and a selection key must name the sender. Anything else is refused with a logged reason.
class RemoveElementNotification : public INotificationHandler {
public:
    static const std::shared_ptr<RemoveElementNotification>& Instance();

    // Nothing without a model or a connection.
    void Notify(const Model* model, const std::shared_ptr<Element>& element);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementRemoved); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
