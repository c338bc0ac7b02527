/*
 * Passes an exit request to the host by its fixed function name; the injector may supply no host,
 * and then the request is only logged.
 */
#include "app/host/ApplicationServiceMobile.h"

#include "app/host/IHostApplication.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"

namespace cv {

ApplicationServiceMobile::ApplicationServiceMobile(Injector& injector)
    : ApplicationServiceMobile(injector.TryGet<IHostApplication>()) {}

void ApplicationServiceMobile::ApplicationExit(bool) {
    if (_host) _host->Call(IHostApplication::ApplicationExit);
    else Log::Error("No host application: the client cannot ask to be closed");
}

}  // namespace cv
