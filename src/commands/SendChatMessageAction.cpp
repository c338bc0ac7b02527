/*
 * Takes over the player, table id, message text and entry type of a chat line; Execute writes a
 * debug line and sends nothing.
 */
#include "commands/SendChatMessageAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SendChatMessageAction::SendChatMessageAction(std::shared_ptr<Player> player, int64_t tableId, std::string message, ChatEntryType type)
    : _player(std::move(player)), _tableId(tableId), _message(std::move(message)), _type(type) {
}

void SendChatMessageAction::Execute() { Log::Debug("Execute SendChatMessageAction"); }

}  // namespace cv
