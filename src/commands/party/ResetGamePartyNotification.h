#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"
#include "service/records/DateTime.h"

namespace cv {

// The party was reset (code 59, reliable, to the others): {100: the reset's status time in
// ticks (int64, UTC), 20: the sender's player id (int)}. A receiver announces the restart
// (online tables) and reloads its table.
//
// Peers are not trusted: the reset is taken only from a sender whose id is key 20 and who may
// manage the party.
class ResetGamePartyNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ResetGamePartyNotification>& Instance();

    // Nothing without a model or a connection.
    void Notify(Model* model, DateTime modificationTime);

    uint8_t Notification() const override { return Byte(NotificationCode::ResetGame); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
