/*
 * Announces the settings dialog for a loaded table; without a content id Execute does nothing, and
 * the event goes through Raise, not Queue.
 */
#include "commands/party/ShowSettingsDialogAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"

namespace cv {

ShowSettingsDialogAction::ShowSettingsDialogAction(Model* model)
    : _model(model) {
    if (!_model) throw ArgumentNullException("model");
}

void ShowSettingsDialogAction::Execute() {
    if (!_model->ContentId()) return;
    Log::Debug("Show settings dialog.");
    EventManager::Instance().Raise(std::make_shared<Model::Events::ShowSettingsDialogEvent>(_model));
}

}  // namespace cv
