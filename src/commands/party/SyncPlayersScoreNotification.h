#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

// The party's scores (code 82, reliable, to the others): {200: the score list as JSON text}.
// A receiver replaces its party's whole list and queues "Model.Players.Score.Changed".
//
// Peers are not trusted: the list is taken only from the room's master, whose scoring screen
// is the one that edits it; text that is not a score list is a handling error.
class SyncPlayersScoreNotification : public INotificationHandler {
public:
    static const std::shared_ptr<SyncPlayersScoreNotification>& Instance();

    // Nothing without a model, a connection or a current party. The sender's model is unchanged.
    void Notify(Model* model);

    uint8_t Notification() const override { return Byte(NotificationCode::PlayersScoreChanged); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
