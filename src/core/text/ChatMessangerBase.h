#pragma once
// The chat log and the live messages around it: live messages that arrive before the log
// are held, shown after the log's own entries in arrival order, and dropped when the log
// already holds them.
#include <memory>
#include <vector>

#include "core/text/IChatMessanger.h"

namespace cv {

class ChatMessangerBase : public IChatMessanger {
public:
    // Not owned: the model outlives the messenger.
    Model* DomainModel = nullptr;

    ChatMessageProcessedSignal& OnMessageProcessed() override { return _onMessageProcessed; }
    void LoadLog() override;
    void SendMessage(const std::string& text) override;
    void ProcessLog(const std::vector<Model::ChatMessage>& messages) override;
    void ProcessMessages(const std::vector<Model::ChatMessage>& messages) override;

    bool LogLoaded() const { return _logLoaded; }
    const std::vector<Model::ChatMessage>& SuspendedMessages() const { return _suspended; }

protected:
    virtual void SuspendMessages(const std::vector<Model::ChatMessage>& messages);
    virtual void FilterSuspendedMessages(const std::vector<Model::ChatMessage>& log);
    virtual void ReleaseSuspendedMessages();
    // Turns entries into lines once the log is there. Entries are held as they arrived,
    // before any mark-up, so that a held entry equal to a log entry is found and shown once.
    virtual void ShowMessages(const std::vector<Model::ChatMessage>& messages);

    ChatMessageProcessedSignal _onMessageProcessed;

private:
    bool _logLoaded = false;
    std::vector<Model::ChatMessage> _suspended;
};

}  // namespace cv
