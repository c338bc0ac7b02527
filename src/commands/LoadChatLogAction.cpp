#include "commands/LoadChatLogAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

LoadChatLogAction::LoadChatLogAction(int64_t tableId, Model* model)
    : _tableId(tableId), _model(model) {
}

void LoadChatLogAction::Execute() { Log::Debug("Execute LoadChatLogAction"); }

}  // namespace cv
