#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class ContainerBase;

// Elements taken from a container, in order or at random (code 35, reliable, to the
// others): {10: the container, 60: the ids taken}. A receiver removes every occurrence of
// the ids from its container, lays the named elements at the container with its pose and
// queues "Model.Container.Pop".
class PopFromContainerNotification : public INotificationHandler {
public:
    static const std::shared_ptr<PopFromContainerNotification>& Instance();

    // Raises "Model.Container.Pop" and sends; nothing at all for a null container or no ids.
    void Notify(const std::shared_ptr<ContainerBase>& container, const std::vector<int32_t>& ids);

    uint8_t Notification() const override { return Byte(NotificationCode::ContainerPop); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
