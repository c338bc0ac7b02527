#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// Several dragged elements' poses, streamed to the other players (code 53, unreliable):
// {10: ids, 30: positions float[3n], 40: rotations float[3n], 20: the moving player's id,
// 100: the per-element delta times float[n]}. A received move queues one
// "Model.Element.Moved" per known element with the sender as initiator.
class MoveElementsNotification : public INotificationHandler {
public:
    static const std::shared_ptr<MoveElementsNotification>& Instance();

    // Sends the elements' stored poses with their delta times (parallel to the list). Nothing
    // for an empty list or without a connection.
    void Notify(const std::vector<std::shared_ptr<Element>>& elements, const std::vector<float>& deltaTime);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsMoved); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
