#include "commands/presence/LoadChatLogAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "service/web/ApiExtension.h"
#include "service/web/WebClientResult.h"

namespace cv {

namespace {
void QueueLog(std::vector<Model::ChatMessage> lines) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::ChatLogLoadedEvent>(std::move(lines)));
}

// The stored records as chat lines, in the reverse order of the reply.
std::vector<Model::ChatMessage> Adapt(const std::vector<ApiExtension::ChatMessage>& records) {
    std::vector<Model::ChatMessage> lines;
    lines.reserve(records.size());
    // The service lists the newest line first; the chat shows the oldest first.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        lines.emplace_back(it->UserDisplayName, it->Color, it->Message, it->TimestampUtc, it->EntryType);
    return lines;
}
}  // namespace

LoadChatLogAction::LoadChatLogAction(int64_t tableId, Model* model)
    : _tableId(tableId), _model(model) {
}

void LoadChatLogAction::Execute() {
    Log::Debug("Execute LoadChatLogAction");
    auto client = ApiExtension::LoadChatLog(_tableId);
    if (!client) return;
    const int64_t tableId = _tableId;
    client->AddOnComplete([tableId](IWebClient& sender) {
        std::shared_ptr<std::vector<ApiExtension::ChatMessage>> reply;
        try {
            reply = sender.Result<std::vector<ApiExtension::ChatMessage>>();
        } catch (const std::exception& e) {
            // A reply that cannot be read is a failed load: the chat stops waiting for it.
            Log::Error(Format("Failed to load chat log. TableId: '{0}'.", tableId), e);
            QueueLog({});
            return;
        }
        if (!reply) {
            Log::Error("Failed to load chat log. Response is null");
            return;
        }
        Log::Debug("Chat log successfully loaded");
        QueueLog(Adapt(*reply));
    });
    client->AddOnError([tableId](IWebClient& sender) {
        Log::Error(Format("Failed to load chat log. TableId: '{0}'.", tableId), sender.Error());
        QueueLog({});
    });
    client->Execute();
}

}  // namespace cv
