#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

// The table was abandoned (code 61, reliable, to the others, no keys). A receiver with a table
// queues "Application.NotifyAbandonGame".
//
// Peers are not trusted: only the table's host abandons a table, so only its message is taken.
class AbandonGamePartyNotification : public INotificationHandler {
public:
    static const std::shared_ptr<AbandonGamePartyNotification>& Instance();

    // Nothing without a model or a connection.
    void Notify(Model* model);

    uint8_t Notification() const override { return Byte(NotificationCode::AbandonGame); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
