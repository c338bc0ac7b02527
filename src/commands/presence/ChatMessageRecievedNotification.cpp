/*
 * Passes chat lines between clients and into the local chat. Notify queues the writer's own line
 * and then sends it to the others; Handle checks a received line and queues it under what this
 * client knows of the sender. Both ends meet in QueueLine, which raises the same event, so
 * listeners need not tell local lines from received ones.
 */
#include "commands/presence/ChatMessageRecievedNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "service/records/DateTime.h"

namespace cv {

namespace {
// The event takes a list, so a single line travels as a list of one. The time is this client's
// clock at queueing and is not part of the message, so two clients can show different times for
// the same line.
void QueueLine(std::string name, SeatColor color, std::string text, ChatEntryType type) {
    std::vector<Model::ChatMessage> lines;
    lines.emplace_back(std::move(name), color, std::move(text), DateTime::UtcNow(), type);
    EventManager::Instance().Queue(std::make_shared<Model::Events::ChatMessageRecievedEvent>(std::move(lines)));
}
}  // namespace

const std::shared_ptr<ChatMessageRecievedNotification>& ChatMessageRecievedNotification::Instance() {
    static const auto instance = std::make_shared<ChatMessageRecievedNotification>();
    return instance;
}

void ChatMessageRecievedNotification::Notify(const std::shared_ptr<Player>& player, const std::string& text,
                                             ChatEntryType type) {
    // Tested left to right, each test guarding the next dereference.
    if (!player || !player->Model() || !player->Model()->Connection()) {
        Log::Error("Failed to send message. Model is not initialized.");
        return;
    }
    Log::Debug("ChatMessageRecievedNotification->Notify: player: '{0}', message: '{1}'", player->ToString(), text);
    // The message goes to the others only, so without this call the writer would not see the line.
    QueueLine(player->DisplayName(), player->Color(), text, type);
    RoomTable data;
    data.Set(ParameterCode::Player, RoomValue(player->DisplayName()));
    data.Set(ParameterCode::Color, RoomValue(static_cast<int32_t>(player->Color())));
    data.Set(ParameterCode::Text, RoomValue(text));
    data.Set(ParameterCode::Type, RoomValue(static_cast<int32_t>(type)));
    NotificationValues::Send(player->Model(), NotificationCode::ChatMessageRecieved, data, true, false);
}

void ChatMessageRecievedNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ChatMessageRecieved, data);
    const std::string& text = p.Required<std::string>(ParameterCode::Text);
    const auto* claimedName = p.Optional<std::string>(ParameterCode::Player);
    // Messages of this system always carry the type; a line without one can only be a player's.
    const int64_t type = p.OptionalInteger(ParameterCode::Type).value_or(static_cast<int64_t>(ChatEntryType::Message));
    // Compared as a 64-bit number instead of being cast to the enum first, so an unknown or
    // oversized value cannot be narrowed into a valid type.
    if (type != static_cast<int64_t>(ChatEntryType::Message)) {
        // Service notices reach the chat through the stored log only; a peer may not post one.
        Log::Warn("Chat line from {0} dropped: entry type {1} may not come from a player.", sender->ToString(), type);
        return;
    }
    if (text.empty()) return;
    // A false name costs a warning only; the line is still shown. The claimed colour is not read
    // at all.
    if (claimedName && *claimedName != sender->DisplayName())
        Log::Warn("Chat line from {0} claims the name '{1}'; it is shown under its sender's name.", sender->ToString(),
                  *claimedName);
    Log::Debug("ChatMessageRecievedNotification->Handle: player: '{0}', message: '{1}'", sender->DisplayName(), text);
    QueueLine(sender->DisplayName(), sender->Color(), text, ChatEntryType::Message);
}

}  // namespace cv
