#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"
#include "model/players/GamePartyStatus.h"
#include "service/records/DateTime.h"

namespace cv {

// The party's status changed (code 40, reliable, to the others): {90: the new status (int),
// 100: the status modification time in ticks (int64), 20: the sender's player id (int), 69:
// the turn's paused seconds to apply on a resume (int64)}. A receiver sets the status and
// announces the transition, or reloads the table when a party it saw waiting or finished
// starts or finishes.
//
// Peers are not trusted: the change is taken only from a sender whose id is key 20 and who
// may manage the party (the table's host, a seated player while the table settings allow it,
// any seated player of a demo game).
class ChangeGameStatusNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ChangeGameStatusNotification>& Instance();

    // Sends the new status and queues this client's notice of the transition; nothing without
    // a model, a connection or a current player.
    void Notify(Model* model, GamePartyStatus oldStatus, GamePartyStatus newStatus, DateTime modificationTime,
                int64_t pauseTime);
    // Queues the notice of a transition: a start, a pause or a resume; other pairs queue nothing.
    static void MakeSystemNotification(GamePartyStatus oldStatus, GamePartyStatus newStatus, DateTime modificationTime,
                                       const std::shared_ptr<Player>& player);

    uint8_t Notification() const override { return Byte(NotificationCode::GameStatusChanged); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
