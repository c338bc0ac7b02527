#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// Control of elements (code 57, reliable, to the others): {10: element ids, 20: the
// controlling player's id, null for a release}. Every client settles a contest for an
// element alike, in favour of the lower player id; the client that loses an element it held
// queues "Model.Element.ControlAbort". A claim counts only for its sender, and a release only
// from the element's controller or from the room's master (which frees a departed player's
// elements).
class ControlChangedNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ControlChangedNotification>& Instance();

    // Sends the control change and then raises "Model.Element.ControlChanged" for each element;
    // nothing at all (no event either) without elements or a connection.
    void Notify(const std::vector<std::shared_ptr<Element>>& elements, std::optional<int32_t> controllerId);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsControlChange); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
