/*
 * Prepares the start-up chain and sets it going. Execute stores the preloader templates and shows
 * the background, binds the steps to StartInitSignal, sets up the failure report and the progress
 * watch, and dispatches the signal last. From then on the sequence drives itself, and
 * StartupProgress checks it frame by frame. If the chain stops early, the watch calls back with
 * the step's name and StartFailedSignal carries the message on.
 */
#include "app/startup/StartupCommand.h"

#include "app/GUIElements.h"
#include "app/IConfig.h"
#include "app/IWindowsManager.h"
#include "app/ShowMethod.h"
#include "app/signals/ApplicationSignals.h"
#include "app/content/LoadManifestCommand.h"
#include "app/content/LoadStartupBundlesCommand.h"
#include "app/content/LoadVersionsCommand.h"
#include "app/session/InitializeSessionCommand.h"
#include "app/signals/StartupSignals.h"
#include "app/startup/PreloaderTemplates.h"
#include "app/startup/ProvidedSteps.h"
#include "core/text/InitializeLocalizationCommand.h"
#include "app/startup/RegisterSoundsCommand.h"
#include "app/startup/ShellStartCommands.h"
#include "app/startup/StartupProgress.h"
#include "app/startup/UrlVariablesCommand.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "core/IRoutineRunner.h"
#include "core/resources/ResourceStorage.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"

namespace cv {

// Analytics and the window manager come from TryGet and may be null, so their uses below are
// guarded.
StartupCommand::StartupCommand(Injector& injector)
    : _onInitStart(SignalOf<StartInitSignal>(injector)),
      _config(injector.Get<IConfig>()),
      _analytics(injector.TryGet<IAnalytics>()),
      _commandBinder(injector.Get<CommandBinder>()),
      _progress(injector.Get<StartupProgress>()),
      _startFailed(SignalOf<StartFailedSignal>(injector)),
      _routineRunner(injector.Get<IRoutineRunner>()),
      _windowManager(injector.TryGet<IWindowsManager>()),
      _storage(injector.Get<ResourceStorage>()) {}

// The order counts: the dispatch runs the first steps within this call, so the binding, the stop
// handler and the watch must be in place before it.
void StartupCommand::Execute() {
    AddPreloader();
    BindSequence();
    if (_analytics) _analytics->GetTimer(true, "App", "");
    // Without the rest of the start-up the window would keep its background for good.
    std::weak_ptr<StartFailedSignal> startFailed = _startFailed;
    // The handler holds the signal weakly, so the progress object does not keep it alive; if the
    // signal is gone, nothing is sent.
    _progress->OnStopped([startFailed](const std::string& step) {
        if (auto signal = startFailed.lock())
            signal->Dispatch("The client could not start: its start-up stopped at " + step + ". The log has the reason.",
                             false);
    });
    // Watching may begin before the first step does: while no step has begun, the check just waits
    // for the next frame.
    _progress->Watch(_routineRunner, StepCount);
    _onInitStart->Dispatch();
}

void StartupCommand::AddPreloader() {
    // Stored even when there is no window manager. The loading dialog's template is not among
    // these; ShowLoadingDialogCommand stores it when needed.
    for (auto gui : {GUIElements::StartupBackground, GUIElements::ModalBlocker, GUIElements::HelpDialog,
                     GUIElements::HelpDialog_de})
        PreloaderTemplates::Store(*_storage, gui);
    if (!_windowManager) {
        Log::Warn("No window manager is bound: the start-up background is not shown.");
        return;
    }
    _windowManager->Show(GUIElements::StartupBackground, ShowMethod::ModalNoVisualization, RenderCamera::Relative, true);
}

// Binds the steps in the order they run. With the client mode's step there are 11: two at the
// start, one for the versions, seven more and the configuration. Adding or removing a step means
// changing StepCount too, because StartupProgress takes start-up as complete only when that many
// steps have begun and the last has not failed.
void StartupCommand::BindSequence() {
    // The asset policy is read once, here.
    auto binding = _commandBinder->Bind<StartInitSignal>();
    binding.To<StartupStep<UrlVariablesCommand>>().To<StartupStep<AwaitClientConfigCommand>>();
    // Exactly one of the two versions steps is bound, so the number of steps is the same under
    // either policy.
    if (_config->AssetPolicy() == AssetPolicies::CDN) binding.To<StartupStep<LoadVersionsCommand>>();
    else binding.To<StartupStep<LoadLocalVersionsCommand>>();
    binding.To<StartupStep<CDN::LoadManifestCommand>>()
        .To<StartupStep<LoadStartupBundlesCommand>>()
        .To<StartupStep<InitializeLocalizationCommand>>()
        .To<StartupStep<RegisterSoundsCommand>>()
        .To<StartupStep<InitializeSessionCommand>>()
        .To<StartupStep<InitMobileAppCommand>>()
        .To<StartupStep<ShowMobileMenuCommand>>();
    // The client mode's configuration names the scene's commands: the game layer supplies it.
    if (auto configure = ProvidedSteps::Find(ProvidedSteps::ConfigureClientMode)) binding.To(*configure);
    else Log::Error("No layer supplies the client-mode configuration: the chain ends without a client mode");
    binding.InSequence();
}

}  // namespace cv
