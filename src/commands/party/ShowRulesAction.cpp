/*
 * Queues a ShowRulesEvent that carries the model; a null model is refused in the constructor, so
 * Execute needs no test of its own.
 */
#include "commands/party/ShowRulesAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"

namespace cv {

ShowRulesAction::ShowRulesAction(Model* model)
    : _model(model) {
    if (!_model) throw ArgumentNullException("Model");
}

void ShowRulesAction::Execute() {
    Log::Debug("Execute ShowRulesAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::ShowRulesEvent>(_model));
}

}  // namespace cv
