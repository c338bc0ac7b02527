/*
 * Stores the model, table and kind for the derived commands; its own execution writes a debug
 * line.
 */
#include "commands/BaseGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

BaseGamePartyAction::BaseGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : _model(model), _tableId(tableId), _type(type) {
}

void BaseGamePartyAction::Execute() { Log::Debug("Execute BaseGamePartyAction"); }

}  // namespace cv
