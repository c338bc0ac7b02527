#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"
#include "model/players/ChatMessage.h"

namespace cv {

// A chat line (code 65, reliable, to the others): {20: the writer's display name, 67: the
// writer's seat colour (int), 110: the text, 92: the entry type (int)}. The line is shown on
// the writer's client at once and, on the receivers, as "Model.Chat.MessageRecieved".
// Received lines are peer input: a line is shown under its sender's own name and seat colour
// (never the ones it claims), and a peer cannot post a service notice line (those come only
// from the stored log).
class ChatMessageRecievedNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ChatMessageRecievedNotification>& Instance();

    // Queues the line for the local chat, then sends it; an error line and nothing else when
    // the player has no model or the model no connection.
    void Notify(const std::shared_ptr<Player>& player, const std::string& text, ChatEntryType type);

    uint8_t Notification() const override { return Byte(NotificationCode::ChatMessageRecieved); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
