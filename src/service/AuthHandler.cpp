/*
 * Turns refused web requests into a queued model event. Install registers a callback that captures
 * this object, so Uninstall, which the destructor also runs, has to remove it before the object
 * goes.
 */
#include "service/AuthHandler.h"

#include "model/Errors.h"
#include "model/EventManager.h"
#include "model/Log.h"
#include "model/ModelEvents.h"
#include "service/WebClientFactory.h"

namespace cv {

AuthHandler::~AuthHandler() { Uninstall(); }

// The null check comes first, so null throws even when already installed.
void AuthHandler::Install(Model* model) {
    if (!model) throw ArgumentNullException("model");
    if (_installed) return;
    auto factory = WebClientFactory::Instance();
    if (!factory) {
        Log::Warn("AuthHandler: no web client factory is installed; 401 answers are not watched.");
        return;
    }
    _model = model;
    _handle = factory->AddOnAfterRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs& args) {
        if (!_model || !args.Client) return;
        const auto error = args.Client->Error();
        // Either sign is enough; a request without an error gives a null pointer, which the cast
        // passes through as null.
        if (args.Client->StatusCode() == 401 || dynamic_cast<const UnauthorizedAccessException*>(error.get()))
            EventManager::Instance().Queue(std::make_shared<Model::Events::AuthenticationRequiredEvent>(_model));
    });
    _installed = true;
}

void AuthHandler::Uninstall() {
    if (!_installed) return;
    if (auto factory = WebClientFactory::Instance()) factory->RemoveOnAfterRequest(_handle);
    _installed = false;
    _model = nullptr;
    _handle = 0;
}

}  // namespace cv
