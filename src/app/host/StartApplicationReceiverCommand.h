#pragma once
// Starts the receiver of the host's calls when a table's resources start to load; and the
// command that asks the host to abandon the party.
#include <memory>

#include "platform/compose/Command.h"
#include "platform/compose/Signal.h"

namespace cv {

class IApplicationReceiverService;
class Injector;

class StartApplicationReceiverSignal : public Signal<> {};

class StartApplicationReceiverCommand : public Command {
public:
    explicit StartApplicationReceiverCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IApplicationReceiverService> _receiver;
};

}  // namespace cv
