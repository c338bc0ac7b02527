#pragma once
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// Selections and deselections (code 50, reliable, to the others): {10: element ids, 20: per
// element the id of its selector, 0 for none}. A receiver applies each pair that changes
// something and skips an element that already shows the selection or that another player
// controls. A selector id must be the sender's own; a deselection (0) counts only from the
// element's selector or from the room's master (which frees a departed player's selection).
class SelectElementsNotification : public INotificationHandler {
public:
    static const std::shared_ptr<SelectElementsNotification>& Instance();

    // Sends the elements' current selections; nothing for no elements or without a connection.
    void Notify(const std::vector<std::shared_ptr<Element>>& elements);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsSelected); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
