#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// A player's cursor (code 90, unreliable, to the others): {30: float[6], position X, Y, Z then
// rotation X, Y, Z}. It names no player: the receiver moves its sender's cursor.
class MoveCursorNotification : public INotificationHandler {
public:
    static const std::shared_ptr<MoveCursorNotification>& Instance();

    // Raises "Model.Cursor.Moved", then sends the player's cursor while the connection is joined.
    void Notify(const std::shared_ptr<Player>& player);

    uint8_t Notification() const override { return Byte(NotificationCode::CursorMoved); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
