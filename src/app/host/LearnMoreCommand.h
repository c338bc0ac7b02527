#pragma once
// The learn-more request: the host opens its learn-more page.
#include "app/host/HostCallCommand.h"
#include "app/host/IHostApplication.h"

namespace cv {

class LearnMoreCommand : public HostCallCommand {
public:
    explicit LearnMoreCommand(Injector& injector)
        : HostCallCommand(injector, "!! OpenLearnMoreUrl", IHostApplication::OpenLearnMoreUrl) {}
};

}  // namespace cv
