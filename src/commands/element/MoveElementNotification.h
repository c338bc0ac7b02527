#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// One dragged element's position, streamed to the other players (code 1, unreliable):
// {10: element id, 30: position float[3], 20: the moving player's id}. A received move is
// applied unrounded and raised at once; it must name its sender as the moving player.
class MoveElementNotification : public INotificationHandler {
public:
    static const std::shared_ptr<MoveElementNotification>& Instance();

    // Raises "Model.Element.Moved" for the current player, then sends the element's stored
    // position. Nothing for null or an element without model; no message without a connection.
    void Notify(const std::shared_ptr<Element>& element);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementMoved); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
