#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// A dragged element let go (code 81, reliable, to the others): {10: element id, 20: the
// releasing player's id}. It changes no state; both sides queue "Model.Element.DragRelease".
class DragReleaseEementNotification : public INotificationHandler {
public:
    static const std::shared_ptr<DragReleaseEementNotification>& Instance();

    // Queues "Model.Element.DragRelease" for the current player, then sends the message.
    void Notify(const std::shared_ptr<Element>& element);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementDragRelease); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
