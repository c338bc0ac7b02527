#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class ContainerBase;

// Elements put into a container, a bag (code 36, reliable, to the others): {10: the
// container, 60: the ids put in, in push order, 50: the container's bottom face at the
// sender}. A receiver adds the ids its container does not hold yet on the top by the
// sender's face, gives those elements the container and its rotation (their position stays)
// and queues "Model.Container.Pushed"; ids already inside change nothing.
class PushToContainerNotification : public INotificationHandler {
public:
    static const std::shared_ptr<PushToContainerNotification>& Instance();

    // Raises "Model.Container.Pushed" and sends; nothing at all for a null container or no ids.
    void Notify(const std::shared_ptr<ContainerBase>& container, const std::vector<int32_t>& ids);

    uint8_t Notification() const override { return Byte(NotificationCode::ContainerPush); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
