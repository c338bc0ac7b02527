/*
 * Keeps the table id and model for loading a chat log; Execute writes a debug line.
 */
#include "commands/LoadChatLogAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

LoadChatLogAction::LoadChatLogAction(int64_t tableId, Model* model)
    : _tableId(tableId), _model(model) {
}

void LoadChatLogAction::Execute() { Log::Debug("Execute LoadChatLogAction"); }

}  // namespace cv
