#include "app/session/InitializeSessionCommand.h"

#include "app/session/Credentials.h"
#include "app/session/UpdateCurrentUserCommand.h"
#include "app/signals/StartupSignals.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/web/ICredentialStore.h"

namespace cv {

InitializeSessionCommand::InitializeSessionCommand(Injector& injector)
    : _initSignal(SignalOf<InitializeSessionSignal>(injector)),
      _commandBinder(injector.Get<CommandBinder>()),
      _credentials(injector.Get<ICredentialStore>()) {}

void InitializeSessionCommand::Execute() {
    // The last log-in's session goes on: the current-user read below tells whether the service
    // still knows it (and drops it when not), so a restarted client is the same user again.
    if (HttpWebClientFactory::SessionToken.empty())
        HttpWebClientFactory::SessionToken = _credentials->Get(Credentials::Session).value_or("");
    _commandBinder->Bind<InitializeSessionSignal>().To<UpdateCurrentUserCommand>().InSequence().Once();
    _initSignal->Dispatch();
}

}  // namespace cv
