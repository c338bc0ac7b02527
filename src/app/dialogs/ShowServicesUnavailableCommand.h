#pragma once
// The services-unavailable request has no page function to call on this client: it writes
// one debug line and calls nothing.
#include "base/Log.h"
#include "platform/compose/Command.h"

namespace cv {

class ShowServicesUnavailableCommand : public Command {
public:
    void Execute() { Log::Debug("Trying to call JS function 'ShowServicesUnavailable'."); }
};

}  // namespace cv
