#pragma once
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"
#include "model/elements/ElementAnimationState.h"

namespace cv {

class Element;

// An element's animation state (code 71, reliable, to the others): {110: the state as int,
// 10: element id, 20: the element's last controlling player}. A receiver queues
// "Model.Element.AnimationStateChanged", initiated by that player or else by the sender.
class SetElementAnimationStateNotification : public INotificationHandler {
public:
    static const std::shared_ptr<SetElementAnimationStateNotification>& Instance();

    // Queues the event here in every mode, then sends the state when there is a connection.
    void Notify(const std::shared_ptr<Element>& element, ElementAnimationState state);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementAnimationStateChange); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
