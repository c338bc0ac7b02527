#include "app/session/InitializeSessionCommand.h"

#include "app/session/UpdateCurrentUserCommand.h"
#include "app/signals/StartupSignals.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"

namespace cv {

InitializeSessionCommand::InitializeSessionCommand(Injector& injector)
    : _initSignal(SignalOf<InitializeSessionSignal>(injector)), _commandBinder(injector.Get<CommandBinder>()) {}

void InitializeSessionCommand::Execute() {
    _commandBinder->Bind<InitializeSessionSignal>().To<UpdateCurrentUserCommand>().InSequence().Once();
    _initSignal->Dispatch();
}

}  // namespace cv
