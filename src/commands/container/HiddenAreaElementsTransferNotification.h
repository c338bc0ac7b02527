#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

// Elements the sender has just moved (code 58, reliable, to the others): {70: their ids}. A
// receiver queues "Model.Element.HiddenAreaTransfer" for each element it knows, so that its
// scene works out again whether the element lies in a hidden area; the model is unchanged.
class HiddenAreaElementsTransferNotification : public INotificationHandler {
public:
    static const std::shared_ptr<HiddenAreaElementsTransferNotification>& Instance();

    // The acting player's id is not sent. Nothing without a model or a connection.
    void Notify(const Model* model, const std::vector<int32_t>& ids, int32_t playerId);

    uint8_t Notification() const override { return Byte(NotificationCode::HiddenAreaElementsTransfer); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
