#include "commands/presence/SendChatMessageAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/presence/ChatMessageRecievedNotification.h"
#include "model/players/Player.h"
#include "service/web/ApiExtension.h"
#include "service/web/IWebClient.h"

namespace cv {

SendChatMessageAction::SendChatMessageAction(std::shared_ptr<Player> player, int64_t tableId, std::string message, ChatEntryType type)
    : _player(std::move(player)), _tableId(tableId), _message(std::move(message)), _type(type) {
}

void SendChatMessageAction::Execute() {
    Log::Debug("Execute SendChatMessageAction");
    if (!_player || _message.empty()) return;
    // The line is shown and sent before it is stored, whatever the store's outcome.
    ChatMessageRecievedNotification::Instance()->Notify(_player, _message, _type);
    // Service notices are written into the log by the service itself.
    if (_type != ChatEntryType::Message) return;
    auto client = ApiExtension::SendChatMessage(_tableId, _player->Color(), _message);
    if (!client) return;
    client->AddOnError([tableId = _tableId, message = _message](IWebClient& sender) {
        Log::Error(Format("Failed to send message to chat. TableId: '{0}', message '{1}'.", tableId, message),
                   sender.Error());
    });
    client->Execute();
}

}  // namespace cv
