/*
 * Asks for the menu by queuing an event with the model; the constructor's null check lets Execute
 * use the pointer directly.
 */
#include "commands/party/GoToMenuAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"

namespace cv {

GoToMenuAction::GoToMenuAction(Model* model)
    : _model(model) {
    if (!_model) throw ArgumentNullException("Model");
}

void GoToMenuAction::Execute() {
    Log::Debug("Execute GoToMenuAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::GoToMenuEvent>(_model));
}

}  // namespace cv
