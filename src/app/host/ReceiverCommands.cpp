/*
 * Implements three commands that take their target from the injector when built and only forward
 * on Execute: to the receiver's Init, to its abandon call, or to a named host function.
 */
#include "app/host/AbandonGamePartyCommand.h"
#include "app/host/HostCallCommand.h"
#include "app/host/IHostApplication.h"
#include "app/host/IApplicationReceiverService.h"
#include "app/host/StartApplicationReceiverCommand.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"

namespace cv {

StartApplicationReceiverCommand::StartApplicationReceiverCommand(Injector& injector)
    : _receiver(injector.Get<IApplicationReceiverService>()) {}

void StartApplicationReceiverCommand::Execute() { _receiver->Init(); }

AbandonGamePartyCommand::AbandonGamePartyCommand(Injector& injector)
    : _receiver(injector.Get<IApplicationReceiverService>()) {}

// Has an effect only once Init has given the receiver a view.
void AbandonGamePartyCommand::Execute() { _receiver->AbandonGameParty(); }

HostCallCommand::HostCallCommand(Injector& injector, std::string logLine, std::string function)
    : _host(injector.Get<IHostApplication>()), _logLine(std::move(logLine)), _function(std::move(function)) {}

void HostCallCommand::Execute() {
    Log::Info(_logLine);
    // Called without a null test, so the injector must supply a host.
    _host->Call(_function);
}

}  // namespace cv
