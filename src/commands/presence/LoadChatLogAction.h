#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class Model;

// Loads the table's chat log and queues "Model.Chat.LogLoaded".
class LoadChatLogAction : public IAction {
public:
    LoadChatLogAction(int64_t tableId, Model* model);
    ActionType Type() const override { return ActionType::LoadChatLog; }
    // Requests the log; its lines, oldest first, are queued when it arrives, an empty list
    // when the request fails.
    void Execute() override;

private:
    int64_t _tableId;
    Model* _model;
};

}  // namespace cv
