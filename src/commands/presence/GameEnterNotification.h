#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

// A player entered the game (code 17, reliable, to the others): {20: the player's id}. A
// receiver queues "Model.Player.EnteredGame" for that player when it knows it; the player key
// must be its sender.
class GameEnterNotification : public INotificationHandler {
public:
    static const std::shared_ptr<GameEnterNotification>& Instance();

    // Nothing when the model is null or has no connection.
    void Notify(int32_t playerId, const Model* model);

    uint8_t Notification() const override { return Byte(NotificationCode::PlayerEnterGame); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
