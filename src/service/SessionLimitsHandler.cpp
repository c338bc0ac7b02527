/*
 * Listens to the web client factory's after-request hook and turns each 550 answer into a queued
 * event for the installed model.
 */
#include "service/SessionLimitsHandler.h"

#include "model/Errors.h"
#include "model/EventManager.h"
#include "model/Log.h"
#include "model/ModelEvents.h"
#include "service/WebClientFactory.h"

namespace cv {

// The registered lambda holds this object's address, so it has to be removed before the object
// goes.
SessionLimitsHandler::~SessionLimitsHandler() { Uninstall(); }

void SessionLimitsHandler::Install(Model* model) {
    if (!model) throw ArgumentNullException("model");
    // A second call is ignored even with a different model; Uninstall has to come first.
    if (_installed) return;
    auto factory = WebClientFactory::Instance();
    if (!factory) {
        // _installed stays false, so Install can be called again once a factory exists.
        Log::Warn("SessionLimitsHandler: no web client factory is installed; 550 answers are not watched.");
        return;
    }
    _model = model;
    _handle = factory->AddOnAfterRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs& args) {
        if (_model && args.Client && args.Client->StatusCode() == 550)
            EventManager::Instance().Queue(std::make_shared<Model::Events::SessionLimitsAchievedEvent>(_model));
    });
    _installed = true;
}

void SessionLimitsHandler::Uninstall() {
    if (!_installed) return;
    if (auto factory = WebClientFactory::Instance()) factory->RemoveOnAfterRequest(_handle);
    _installed = false;
    _model = nullptr;
    _handle = 0;
}

}  // namespace cv
