#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/MasterNotificationBase.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// An element's new bottom face, resolved by the room's master (code 9): {10: element id,
// 50: bottom face byte} plus the protocol's keys. The requester shows the face at once; every
// other client sets it when the master's accepted answer arrives and queues
// "Model.Element.FaceChanged". The master accepts every face.
class SetElementFaceNotification : public MasterNotificationBase {
public:
    static const std::shared_ptr<SetElementFaceNotification>& Instance();

    // Requests the element's current face; nothing for a null element, without a model or
    // without a connection.
    void Notify(const std::shared_ptr<Element>& element);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementFaceChanged); }
    void OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data) override;
};

}  // namespace cv
