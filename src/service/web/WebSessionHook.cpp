/*
 * Connects a hook to the factory's after-request announcements and passes each one on with the
 * installed model. The transport's factory must be installed first; without it the hook stays
 * uninstalled, and a later Install can still succeed.
 */
#include "service/web/WebSessionHook.h"

#include <string>

#include "base/Errors.h"
#include "base/Log.h"
#include "service/web/WebClientFactory.h"

namespace cv {

WebSessionHook::~WebSessionHook() { Uninstall(); }

void WebSessionHook::Install(Model* model) {
    if (!model) throw ArgumentNullException("model");
    if (_installed) return;
    auto factory = WebClientFactory::Instance();
    if (!factory) {
        Log::Warn(std::string(HookName()) + ": no web client factory is installed; " + Watches() + " are not watched.");
        return;
    }
    _model = model;
    // The handler holds a bare pointer to this hook, so it must be removed before the hook is
    // gone; the destructor sees to that through Uninstall.
    _handle = factory->AddOnAfterRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs& args) {
        if (_model && args.Client) OnAfterRequest(_model, *args.Client);
    });
    _installed = true;
}

void WebSessionHook::Uninstall() {
    if (!_installed) return;
    if (auto factory = WebClientFactory::Instance()) factory->RemoveOnAfterRequest(_handle);
    _installed = false;
    _model = nullptr;
    _handle = 0;
}

}  // namespace cv
