#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// A die's rolled face (code 8, reliable, to everybody): {10: die id, 50: face byte}. A
// receiver ignores its own copy; it sets the face and queues "Model.Dice.Launched" for the
// sender even when the face did not change, so every client shows a roll.
class LaunchDiceNotification : public INotificationHandler {
public:
    static const std::shared_ptr<LaunchDiceNotification>& Instance();

    // Sends the die's current face; nothing for a null die, without a model or without a
    // connection.
    void Notify(const std::shared_ptr<Element>& dice);

    uint8_t Notification() const override { return Byte(NotificationCode::DiceLaunched); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
