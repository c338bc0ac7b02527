#include "app/startup/ConfigureClientModeCommand.h"

#include "app/IConfig.h"
#include "app/dialogs/InitNotificationManagerCommand.h"
#include "app/modes/StartClientPreviewCommand.h"
#include "app/startup/CloseLoadingDialogCommand.h"
#include "app/startup/CloseStartupBackgroundCommanand.h"
#include "app/startup/ShowLoadingDialogCommand.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"

namespace cv {

ConfigureClientModeCommand::ConfigureClientModeCommand(Injector& injector)
    : _config(injector.Get<IConfig>()),
      _clientReadyToStart(SignalOf<ClientReadyToStartSignal>(injector)),
      _analytics(injector.TryGet<IAnalytics>()),
      _commandBinder(injector.Get<CommandBinder>()) {}

void ConfigureClientModeCommand::Execute() {
    if (_analytics) {
        _analytics->GetTimer(false, "App", "");
        _analytics->GetTimer(true, "Client", "");
    }
    const ClientMode mode = _config->Mode();
    // Until the table scene exists, each mode's sequences keep only their steps that need no
    // scene, in their order: the notification stack comes first on client-ready; the preview closes its loading dialog before the start-up background once
    // the model is loaded. The setup's dialog is closed by its scene once that has loaded;
    // without a scene it is closed with the background, so that it does not stay over the
    // setup for good.
    switch (mode) {
        case ClientMode::Preview:
            _commandBinder->Bind<ClientReadyToStartSignal>()
                .To<InitNotificationManagerCommand>()
                .To<ShowLoadingDialogCommand>()
                .To<StartPreviewModeCommand>()
                .InSequence()
                .Once();
            _commandBinder->Bind<ModelInitCompleteSignal>()
                .To<CloseLoadingDialogCommand>()
                .To<CloseStartupBackgroundCommanand>()
                .InSequence()
                .Once();
            break;
        case ClientMode::Setup:
            _commandBinder->Bind<ClientReadyToStartSignal>()
                .To<InitNotificationManagerCommand>()
                .To<ShowLoadingDialogCommand>()
                .To<StartSetupModeCommand>()
                .InSequence()
                .Once();
            _commandBinder->Bind<ModelInitCompleteSignal>()
                .To<CloseStartupBackgroundCommanand>()
                .To<CloseLoadingDialogCommand>()
                .InSequence()
                .Once();
            break;
        case ClientMode::Game:
        case ClientMode::Demo:
        case ClientMode::DemoGame:
            _commandBinder->Bind<ClientReadyToStartSignal>()
                .To<InitNotificationManagerCommand>()
                .To<StartGameModeCommand>()
                .InSequence()
                .Once();
            _commandBinder->Bind<ModelInitCompleteSignal>().To<CloseStartupBackgroundCommanand>().InSequence().Once();
            break;
        default:
            Log::Error("DefineClientModeCommand: failed to start application as application Mode parameter is not valid!");
            break;
    }
    _clientReadyToStart->Dispatch();
}

}  // namespace cv
