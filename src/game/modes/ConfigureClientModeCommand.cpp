/*
 * Turns the configured client mode into command sequences on the container's shared binder, then
 * sets them going. Execute picks one Bind method by mode; that method hooks a start sequence to
 * one signal and a scene sequence to another through the shared templates. Nothing of the scene is
 * built while this code runs: the steps wait for their signals. Within a chain the order of the To
 * calls is the order of execution, so moving a call moves a step of the start-up.
 */
#include "game/modes/ConfigureClientModeCommand.h"

#include "app/IConfig.h"
#include "app/dialogs/InitNotificationManagerCommand.h"
#include "app/modes/StartClientPreviewCommand.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "app/signals/StartupSignals.h"
#include "app/startup/CloseLoadingDialogCommand.h"
#include "app/startup/CloseStartupBackgroundCommanand.h"
#include "app/startup/ProvidedSteps.h"
#include "app/startup/ShowLoadingDialogCommand.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "game/ConfigureTableCommand.h"
#include "game/PreloadResourcesCommand.h"
#include "game/modes/CleanupSceneCommands.h"
#include "game/modes/InitSceneCommand.h"
#include "game/modes/RunGameModeCommand.h"
#include "game/modes/RunPreviewModeCommand.h"
#include "game/modes/RunSetupModeCommand.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "scene/build/CreateSceneCameraCommand.h"
#include "scene/build/CreateSceneLightCommand.h"
#include "scene/build/CreateSceneRootCommand.h"
#include "scene/build/CreateSceneViewCommand.h"
#include "scene/build/CreateScreenshotCameraCommand.h"
#include "scene/build/CreateSelectionFrameCommand.h"
#include "scene/build/CreateTableCommand.h"

namespace cv {

namespace {

// The mode's start: the notification stack, the loading dialog where the mode shows it, the
// mode's start command.
template <class Start>
void BindStart(CommandBinder& binder, bool loadingDialog) {
    // The chain is split into statements because the dialog step is optional; all of them add to
    // the same builder. With loadingDialog false the sequence is the notification step followed
    // directly by Start.
    auto start = binder.Bind<ClientReadyToStartSignal>();
    start.To<InitNotificationManagerCommand>();
    if (loadingDialog) start.To<ShowLoadingDialogCommand>();
    start.To<Start>().InSequence().Once();
}

// The scene's frame, built alike in every mode.
template <class S>
CommandBinder::Builder<S>& BuildFrame(CommandBinder::Builder<S>& builder) {
    // The chain is left open: neither InSequence nor Once is set here, so the caller must append
    // its own steps and close it. The template keyword is required because the builder's type
    // depends on S.
    return builder.template To<CreateSceneRootCommand>()
        .template To<CreateSceneLightCommand>()
        .template To<CreateTableCommand>()
        .template To<CreateSelectionFrameCommand>()
        .template To<CreateSceneCameraCommand>()
        .template To<CreateSceneViewCommand>();
}

// The scene sequence of every mode but the preview, up to the table's configuration: the
// start-up background goes right after the preload.
template <class Init>
CommandBinder::Builder<ModelInitCompleteSignal> BindTableScene(CommandBinder& binder) {
    // Init stands behind the frame because the scene initialisation takes the surface, camera and
    // root from the container. The returned builder is unfinished; each caller adds its run steps
    // and then InSequence and Once.
    auto scene = binder.Bind<ModelInitCompleteSignal>();
    scene.To<PreloadResourcesCommand>().To<CloseStartupBackgroundCommanand>();
    BuildFrame(scene).template To<Init>().template To<CreateScreenshotCameraCommand>().template To<ConfigureTableCommand>();
    return scene;
}

}  // namespace

// Analytics is the one optional dependency, taken with TryGet and tested before use; the others
// are used without a test.
ConfigureClientModeCommand::ConfigureClientModeCommand(Injector& injector)
    : _config(injector.Get<IConfig>()),
      _clientReadyToStart(SignalOf<ClientReadyToStartSignal>(injector)),
      _analytics(injector.TryGet<IAnalytics>()),
      _commandBinder(injector.Get<CommandBinder>()) {}

void ConfigureClientModeCommand::Execute() {
    // Passes the timing from the "App" timer to the "Client" timer. InitGameSceneCommand later
    // makes the same pair of calls to pass from "Client" to "Scene".
    if (_analytics) {
        _analytics->GetTimer(false, "App", "");
        _analytics->GetTimer(true, "Client", "");
    }
    switch (_config->Mode()) {
        case ClientMode::Preview: BindPreview(); break;
        case ClientMode::Setup: BindSetup(); break;
        case ClientMode::Demo: BindDemo(); break;
        case ClientMode::Game:
        case ClientMode::DemoGame: BindGame(); break;
        default:
            Log::Error("DefineClientModeCommand: failed to start application as application Mode parameter is not valid!");
            break;
    }
    // Has to stay after the switch: the start commands hang on this signal, so a dispatch before
    // the binding would find no sequence to run.
    _clientReadyToStart->Dispatch();
}

// The preview spells out its own chain instead of using BindTableScene because its start-up
// background stays up until the preview screen step has been reached, and it has no table
// configuration step. The loading dialog opened by BindStart is closed by a step of this chain,
// before the screen is shown.
void ConfigureClientModeCommand::BindPreview() {
    BindStart<StartPreviewModeCommand>(*_commandBinder, true);
    auto scene = _commandBinder->Bind<ModelInitCompleteSignal>();
    scene.To<PreloadResourcesCommand>();
    BuildFrame(scene)
        .To<InitPreviewSceneCommand>()
        .To<CreateScreenshotCameraCommand>()
        .To<CloseLoadingDialogCommand>()
        .To(ProvidedSteps::FindOrLog(ProvidedSteps::ShowPreviewScreen))
        .To<CloseStartupBackgroundCommanand>()
        .To<RunPreviewModeCommand>()
        .To<CleanupPreviewSceneCommand>()
        .InSequence()
        .Once();
}

void ConfigureClientModeCommand::BindSetup() {
    BindStart<StartSetupModeCommand>(*_commandBinder, true);
    // The loading dialog closes when the scene reports its elements loaded.
    BindTableScene<InitSetupSceneCommand>(*_commandBinder)
        .To(ProvidedSteps::FindOrLog(ProvidedSteps::ShowSetupScreen))
        .To<RunSetupModeCommand>()
        .To<CleanupSetupSceneCommand>()
        .InSequence()
        .Once();
}

// The same screen step is bound twice, at the end of the scene build and on the hand signal, so it
// can run two times in one session.
void ConfigureClientModeCommand::BindDemo() {
    BindStart<StartGameModeCommand>(*_commandBinder, false);
    BindTableScene<InitGameSceneCommand>(*_commandBinder)
        .To(ProvidedSteps::FindOrLog(ProvidedSteps::ShowGameScreen))
        .To<RunGameModeCommand>()
        .To<CleanupGameSceneCommand>()
        .InSequence()
        .Once();
    // The demo's game screen gets its hand once the player first needs one.
    _commandBinder->Bind<PlayerNeedHandSignal>().To(ProvidedSteps::FindOrLog(ProvidedSteps::ShowGameScreen)).Once();
}

// Unlike the demo, the scene chain ends with the run command, and the screen has a chain of its
// own. Once matters there: RestartScene loads the elements again, and a further SceneLoadedSignal
// must not run the screen step a second time.
void ConfigureClientModeCommand::BindGame() {
    BindStart<StartGameModeCommand>(*_commandBinder, false);
    BindTableScene<InitGameSceneCommand>(*_commandBinder).To<RunGameModeCommand>().InSequence().Once();
    // The game screen waits for the scene's elements.
    _commandBinder->Bind<SceneLoadedSignal>()
        .To(ProvidedSteps::FindOrLog(ProvidedSteps::ShowGameScreen))
        .To<CleanupGameSceneCommand>()
        .InSequence()
        .Once();
}

}  // namespace cv
