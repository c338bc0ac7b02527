#pragma once
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IApplicationReceiverService;
class Injector;

// Asks the host, through the receiver, to abandon the current party.
class AbandonGamePartyCommand : public Command {
public:
    explicit AbandonGamePartyCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IApplicationReceiverService> _receiver;
};

}  // namespace cv
