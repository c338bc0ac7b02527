#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// Several elements' poses set without a drop (code 55, reliable, to the others): {10: ids,
// 30: positions float[3n], 40: rotations float[3n]}. The receiver stores them and queues
// "Model.Element.PositionSynced" with the sender as initiator.
class SyncElementsNotification : public INotificationHandler {
public:
    static const std::shared_ptr<SyncElementsNotification>& Instance();

    // Sends the elements' stored poses. Nothing for an empty list or without a connection.
    void Notify(const std::vector<std::shared_ptr<Element>>& elements);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsSynced); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
