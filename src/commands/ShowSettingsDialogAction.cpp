/*
 * Raises the event that asks for the settings dialog, provided there is a model and it has a
 * content id; otherwise nothing happens.
 */
#include "commands/ShowSettingsDialogAction.h"

#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/ModelEvents.h"

namespace cv {

ShowSettingsDialogAction::ShowSettingsDialogAction(Model* model)
    : _model(model) {
}

void ShowSettingsDialogAction::Execute() {
    if (!_model || !_model->ContentId()) return;
    EventManager::Instance().Raise(std::make_shared<Model::Events::ShowSettingsDialogEvent>(_model));
}

}  // namespace cv
