#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

// The table's host handed its role on (code 13, reliable, to the others): {20: the new
// host's id}, the key left out to clear the host. Only the current host hands the role on,
// so a receiver applies it only from the player it knows as host; it records the new host,
// announces the seats of the new and the previous hosts as updated and queues
// `HostTransfered`.
class PromoteHostNotification : public INotificationHandler {
public:
    static const std::shared_ptr<PromoteHostNotification>& Instance();

    // Sends the promotion of `newHost`, whom the model must already record as host; the
    // previous host is this client's player.
    void Notify(const std::shared_ptr<Player>& newHost);

    uint8_t Notification() const override { return Byte(NotificationCode::PlayerPromoteToHost); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
