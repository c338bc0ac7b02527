#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/MasterNotificationBase.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

struct TurnbasedStateInfo;

// A step switch, resolved by the room's master (code 44): {91: the step index (int), 69: the
// first-turn choice (bool)} plus the protocol's keys. The master accepts every switch; every
// client, the requester too, switches its turn control when the accepted answer arrives, and
// only the requester gives out the first turn of a turn-by-turn step.
class SwitchStepNotification : public MasterNotificationBase {
public:
    static const std::shared_ptr<SwitchStepNotification>& Instance();

    // Requests the state's step; nothing without a model or a connection.
    void Notify(Model* model, const TurnbasedStateInfo& state, bool mod);

    uint8_t Notification() const override { return Byte(NotificationCode::StepSwitched); }
    void OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data) override;
};

}  // namespace cv
