#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/MasterNotificationBase.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Counter;

// A counter's new value, passed on by the room's master (code 19): {92: animated bool, 10:
// counter id, 25: value int} plus the protocol's keys. The master accepts every value; every
// client but the requester sets a value that differs from its own and queues
// "Model.Counter.ValueChanged" with the message's animation flag.
class CounterValueChangeNotification : public MasterNotificationBase {
public:
    static const std::shared_ptr<CounterValueChangeNotification>& Instance();

    // Requests the counter's current value; nothing for a null counter, without a model or
    // without a connection.
    void Notify(const std::shared_ptr<Counter>& counter, bool animated);

    uint8_t Notification() const override { return Byte(NotificationCode::CounterValueChanged); }
    void OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data) override;
};

}  // namespace cv
