#include "app/startup/StartupCommand.h"

#include "app/IConfig.h"
#include "app/content/LoadManifestCommand.h"
#include "app/content/LoadStartupBundlesCommand.h"
#include "app/content/LoadVersionsCommand.h"
#include "app/session/InitializeSessionCommand.h"
#include "app/signals/StartupSignals.h"
#include "app/startup/ConfigureClientModeCommand.h"
#include "core/InitializeLocalizationCommand.h"
#include "app/startup/RegisterSoundsCommand.h"
#include "app/startup/ShellStartCommands.h"
#include "app/startup/StartupProgress.h"
#include "app/startup/UrlVariablesCommand.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "core/IRoutineRunner.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"

namespace cv {

StartupCommand::StartupCommand(Injector& injector)
    : _onInitStart(SignalOf<StartInitSignal>(injector)),
      _config(injector.Get<IConfig>()),
      _analytics(injector.TryGet<IAnalytics>()),
      _commandBinder(injector.Get<CommandBinder>()),
      _progress(injector.Get<StartupProgress>()),
      _routineRunner(injector.Get<IRoutineRunner>()) {}

void StartupCommand::Execute() {
    AddPreloader();
    BindSequence();
    if (_analytics) _analytics->GetTimer(true, "App", "");
    _progress->Watch(_routineRunner, StepCount);
    _onInitStart->Dispatch();
}

void StartupCommand::AddPreloader() {
    // Least step until the window manager exists: the start-up background and the other
    // preloader windows are its templates.
    Log::Info("The start-up background waits for the window manager: it is not shown.");
}

void StartupCommand::BindSequence() {
    // The asset policy is read once, here.
    auto binding = _commandBinder->Bind<StartInitSignal>();
    binding.To<StartupStep<UrlVariablesCommand>>().To<StartupStep<AwaitClientConfigCommand>>();
    if (_config->AssetPolicy() == AssetPolicies::CDN) binding.To<StartupStep<LoadVersionsCommand>>();
    else binding.To<StartupStep<LoadLocalVersionsCommand>>();
    binding.To<StartupStep<CDN::LoadManifestCommand>>()
        .To<StartupStep<LoadStartupBundlesCommand>>()
        .To<StartupStep<InitializeLocalizationCommand>>()
        .To<StartupStep<RegisterSoundsCommand>>()
        .To<StartupStep<InitializeSessionCommand>>()
        .To<StartupStep<InitMobileAppCommand>>()
        .To<StartupStep<ShowMobileMenuCommand>>()
        .To<StartupStep<ConfigureClientModeCommand>>()
        .InSequence();
}

}  // namespace cv
