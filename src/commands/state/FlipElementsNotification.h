#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// Several elements' bottom faces (code 51, reliable, to everybody): {10: ids int[], 50: faces
// byte[], same order}. A receiver ignores its own copy; walking from the last pair to the
// first, it skips unknown ids and faces already shown, turns the rest (a deck with its
// members) and queues "Model.Element.Flipped" for each, for the sender.
class FlipElementsNotification : public INotificationHandler {
public:
    static const std::shared_ptr<FlipElementsNotification>& Instance();

    // Sends every element with its current face; nothing for an empty list, without a
    // connection.
    void Notify(const std::vector<std::shared_ptr<Element>>& elements);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsFlipped); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
