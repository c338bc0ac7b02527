/*
 * Queues an event asking for the menu; a null model is accepted at construction and makes Execute
 * do nothing.
 */
#include "commands/GoToMenuAction.h"

#include "model/Errors.h"
#include "model/EventManager.h"
#include "model/Log.h"
#include "model/ModelEvents.h"

namespace cv {

GoToMenuAction::GoToMenuAction(Model* model)
    : _model(model) {
}

void GoToMenuAction::Execute() {
    if (!_model) return;
    EventManager::Instance().Queue(std::make_shared<Model::Events::GoToMenuEvent>(_model));
}

}  // namespace cv
