#pragma once
// The chat messenger as the processors reach it: each call is kept as a line, "log 2",
// "messages 1", and a system notice as its code with its values described
// ("PlayerTookSeat player 2, seat Red, time 638...": players by id, seats by colour, times by
// their ticks, texts as they are, seat colours by name, a null player or seat as "none").
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "core/text/IChatMessanger.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/records/DateTime.h"

namespace cv::test {

class RecordingMessenger : public IChatMessanger {
public:
    ChatMessageProcessedSignal& OnMessageProcessed() override { return _processed; }
    void LoadLog() override {}
    void SendMessage(const std::string&) override {}
    void ProcessLog(const std::vector<Model::ChatMessage>& messages) override {
        Calls.push_back("log " + std::to_string(messages.size()));
    }
    void ProcessMessages(const std::vector<Model::ChatMessage>& messages) override {
        Calls.push_back("messages " + std::to_string(messages.size()));
    }
    void ProcessMessage(const std::string&, SeatColor, const std::string&, DateTime, ChatEntryType) override {}
    void ProcessSystemNotification(Model::SystemNotificationCode code, const std::vector<std::any>& parameters) override {
        std::string line = EnumName(code);
        for (size_t i = 0; i < parameters.size(); ++i) line += (i == 0 ? " " : ", ") + Describe(parameters[i]);
        Calls.push_back(line);
    }

    static std::string Describe(const std::any& value) {
        if (const auto* player = std::any_cast<std::shared_ptr<Player>>(&value))
            return *player ? Format("player {0}", (*player)->Id()) : "none";
        if (const auto* seat = std::any_cast<std::shared_ptr<Seat>>(&value))
            return *seat ? Format("seat {0}", (*seat)->Color()) : "none";
        if (const auto* time = std::any_cast<DateTime>(&value)) return Format("time {0}", time->Ticks);
        if (const auto* text = std::any_cast<std::string>(&value)) return *text;
        if (const auto* color = std::any_cast<SeatColor>(&value)) return EnumName(*color);
        return value.has_value() ? "other" : "empty";
    }

    std::vector<std::string> Calls;

private:
    ChatMessageProcessedSignal _processed;
};

}  // namespace cv::test
