#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

struct TurnbasedStateInfo;

// The turn passed (code 29, reliable, to the others): {25: the giver's total turn time (int64,
// -1 when the sender did not hold the turn), 67: the colour that holds the turn now (int),
// 100: the turn's start in ticks (int64)}. A receiver stores the previous holder's total,
// gives the turn with its own clock as the start and announces the new holder.
//
// Peers are not trusted: the pass is taken only from a player of the table who held the turn,
// from anybody when the turn's seat has lost its player (the turn is moved on, as the client
// that saw the seat empty does), or from a player who may manage turns.
class PassTurnNotification : public INotificationHandler {
public:
    static const std::shared_ptr<PassTurnNotification>& Instance();

    // Nothing without a model or a connection.
    void Notify(Model* model, const TurnbasedStateInfo& state, int64_t currentPlayerTurnTime);

    uint8_t Notification() const override { return Byte(NotificationCode::TurnPassed); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
