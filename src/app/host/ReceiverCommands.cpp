#include "app/host/AbandonGamePartyCommand.h"
#include "app/host/IApplicationReceiverService.h"
#include "app/host/StartApplicationReceiverCommand.h"
#include "platform/compose/Injector.h"

namespace cv {

StartApplicationReceiverCommand::StartApplicationReceiverCommand(Injector& injector)
    : _receiver(injector.Get<IApplicationReceiverService>()) {}

void StartApplicationReceiverCommand::Execute() { _receiver->Init(); }

AbandonGamePartyCommand::AbandonGamePartyCommand(Injector& injector)
    : _receiver(injector.Get<IApplicationReceiverService>()) {}

void AbandonGamePartyCommand::Execute() { _receiver->AbandonGameParty(); }

}  // namespace cv
