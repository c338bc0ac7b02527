#pragma once
// The chat panel's source of finished lines: players' messages, the log's notices and the
// client's own system notices, each one marked-up line with its time.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "model/players/ChatMessage.h"
#include "model/events/ModelEvents.h"
#include "platform/compose/Signal.h"
#include "service/records/DateTime.h"

namespace cv {

class ChatMessageProcessedSignal : public Signal<std::string, DateTime> {};

class IChatMessanger {
public:
    virtual ~IChatMessanger() = default;

    virtual ChatMessageProcessedSignal& OnMessageProcessed() = 0;
    virtual void LoadLog() = 0;
    virtual void SendMessage(const std::string& text) = 0;
    virtual void ProcessLog(const std::vector<Model::ChatMessage>& messages) = 0;
    virtual void ProcessMessages(const std::vector<Model::ChatMessage>& messages) = 0;
    virtual void ProcessMessage(const std::string& playerName, SeatColor color, const std::string& message,
                                DateTime date, ChatEntryType type) = 0;
    virtual void ProcessSystemNotification(Model::SystemNotificationCode code,
                                           const std::vector<std::any>& parameters) = 0;
};

}  // namespace cv
