#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Seat;
struct TextStatus;

// A seat's text status (code 23, reliable, to the others): {91: index (int), 92: type (int),
// 110: text or null}; a cleared status sends only {92: 0}. The message names no seat: a
// receiver applies it to its sender's seat and queues "Model.TextStatus.StatusSet".
class TextStatusSetNotification : public INotificationHandler {
public:
    static const std::shared_ptr<TextStatusSetNotification>& Instance();

    // Nothing when the seat has no model or the model no connection.
    void Notify(const std::shared_ptr<Seat>& seat, const std::shared_ptr<TextStatus>& status);

    uint8_t Notification() const override { return Byte(NotificationCode::TextStatusSet); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
