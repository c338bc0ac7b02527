/*
 * Registers named rows in the binding tables, each with a function that adds bindings to an
 * application context handed to it later. Nothing is built while Provide runs: the lambdas bind
 * services, commands and sound processors, and the injector makes the objects when asked. The
 * sound processors are wired to the scene in their factory, so whoever receives one gets it
 * already connected.
 */
#include "game/GameBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/signals/ApplicationSignals.h"
#include "platform/compose/Injector.h"
#include "game/ConfigureTableCommand.h"
#include "game/SceneSoundSteps.h"
#include "game/ShowGameRulesCommand.h"
#include "game/TableService.h"
#include "game/modes/ConfigureClientModeCommand.h"
#include "app/session/SessionSignals.h"
#include "app/startup/ProvidedSteps.h"
#include "app/startup/StartupProgress.h"
#include "app/events/AudioEventProcessors.h"
#include "scene/IGameScene.h"
#include "game/services/MenuService.h"
#include "scene/IMenuService.h"

namespace cv {

namespace {

// These overloads let the factory template below make the same call for each processor type; the
// type picks the right way to connect.
void ConnectToScene(const std::shared_ptr<ElementAudioEventProcessor>& p, const std::shared_ptr<IGameScene>& scene) {
    SceneSoundSteps::Connect(*p, scene);
}
void ConnectToScene(const std::shared_ptr<NetworkAudioEventProcessor>& p, const std::shared_ptr<IGameScene>& scene) {
    SceneSoundSteps::Connect(*p, scene);
}
// Takes the shared pointer itself, since the scene's listener keeps a weak one. Without a scene
// there is nothing to listen to and the processor stays unconnected.
void ConnectToScene(const std::shared_ptr<MusicEventProcessor>& p, const std::shared_ptr<IGameScene>& scene) {
    if (scene) SceneSoundSteps::Connect(p, *scene);
}

// The row's name must match the processor's type by hand; nothing here ties the two together.
template <class P>
void ProvideSceneSoundProcessor(const char* row) {
    BindingTables::Provide(row, [](AppContext& c) {
        c.Injections().BindFactory<P>(
            [](Injector& injector) {
                auto processor = std::make_shared<P>(injector);
                // TryGet allows for a context without a scene. The element and network processors
                // then get an empty weak pointer, which their callbacks check on every call.
                ConnectToScene(processor, injector.TryGet<IGameScene>());
                return processor;
            },
            true);
    });
}

}  // namespace

void GameBindings::Provide() {
    // The sound processors that reach the scene; the scene is asked for when each is made.
    ProvideSceneSoundProcessor<ElementAudioEventProcessor>("ElementAudioEventProcessor");
    ProvideSceneSoundProcessor<NetworkAudioEventProcessor>("NetworkAudioEventProcessor");
    ProvideSceneSoundProcessor<MusicEventProcessor>("MusicEventProcessor");
    // The scene's controllers reach the one service through its narrow interface.
    BindingTables::Provide("MenuService", [](AppContext& c) {
        c.Injections().BindSingleton<MenuService>();
        // Forwards to the MenuService binding instead of making an object, so the interface and
        // the class lead to the same singleton.
        c.Injections().BindFactory<IMenuService>([](Injector& injector) { return injector.Get<MenuService>(); }, true);
    });
    BindingTables::Provide("TableService", [](AppContext& c) { c.Injections().BindSingleton<TableService>(); });
    BindingTables::Provide("ConfigureTableSignal -> ConfigureTableCommand", [](AppContext& c) {
        c.Commands().Bind<ConfigureTableSignal>().To<ConfigureTableCommand>();
    });
    // The client mode: the last step of the start-up chain, and again after the demo game's
    // automatic log-in.
    ProvidedSteps::Provide(ProvidedSteps::ConfigureClientMode,
                           CommandBinder::StepOf<StartupStep<ConfigureClientModeCommand>>());
    // Binds the command that the start-up step above wraps to a signal as well, so it can run
    // outside the chain.
    BindingTables::Provide("ConfigureClientModeSignal -> ConfigureClientModeCommand", [](AppContext& c) {
        c.Commands().Bind<ConfigureClientModeSignal>().To<ConfigureClientModeCommand>();
    });
    BindingTables::Provide("ShowGameRulesSignal -> ShowGameRulesCommand",
                           [](AppContext& c) { c.Commands().Bind<ShowGameRulesSignal>().To<ShowGameRulesCommand>(); });
}

}  // namespace cv
