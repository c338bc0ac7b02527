/*
 * A command that holds one chat line with its writer and table; Execute shows and sends the line,
 * then asks the service to store it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"
#include "model/players/ChatMessage.h"

namespace cv {

class Player;

// Sends a chat line to the table.
class SendChatMessageAction : public IAction {
public:
    SendChatMessageAction(std::shared_ptr<Player> player, int64_t tableId, std::string message, ChatEntryType type = ChatEntryType::Message);
    ActionType Type() const override { return ActionType::SendChatMessage; }
    void Execute() override;

private:
    std::shared_ptr<Player> _player;
    int64_t _tableId;
    std::string _message;
    // Only a line of type Message is also stored.
    ChatEntryType _type;
};

}  // namespace cv
