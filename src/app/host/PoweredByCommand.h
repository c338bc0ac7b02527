#pragma once
// A press of the powered-by badge: the host opens the badge's link, one call per press.
#include "app/host/HostCallCommand.h"
#include "app/host/IHostApplication.h"

namespace cv {

class PoweredByCommand : public HostCallCommand {
public:
    explicit PoweredByCommand(Injector& injector)
        : HostCallCommand(injector, "!!! OpenPoweredByUrl", IHostApplication::OpenPoweredByUrl) {}
};

}  // namespace cv
