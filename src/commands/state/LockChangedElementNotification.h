#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// Elements' lock flags (code 38, reliable, to the others): {10: ids int[], 51: flags bool[],
// same order}. A receiver sets the flags that differ, skipping unknown ids, and queues
// "Model.Element.LockChanged" with the elements it changed (possibly none), for the sender. A
// flag list shorter than the id list is a handling error.
class LockChangedElementNotification : public INotificationHandler {
public:
    static const std::shared_ptr<LockChangedElementNotification>& Instance();

    // Sends the elements' flags as they stand; nothing for an empty list, without a model or
    // without a connection.
    void Notify(const std::vector<std::shared_ptr<Element>>& elements, Model* model);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementLockChanged); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
