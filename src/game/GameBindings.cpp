#include "game/GameBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/signals/ApplicationSignals.h"
#include "game/ConfigureTableCommand.h"
#include "game/SceneSoundSteps.h"
#include "game/TableService.h"
#include "app/events/AudioEventProcessors.h"
#include "scene/IGameScene.h"

namespace cv {

void GameBindings::Provide() {
    // The sound processors that reach the scene; the scene is asked for when each is made.
    BindingTables::Provide("ElementAudioEventProcessor", [](AppContext& c) {
        c.Injections().BindFactory<ElementAudioEventProcessor>(
            [](Injector& injector) {
                auto processor = std::make_shared<ElementAudioEventProcessor>(injector);
                SceneSoundSteps::Connect(*processor, injector.TryGet<IGameScene>());
                return processor;
            },
            true);
    });
    BindingTables::Provide("NetworkAudioEventProcessor", [](AppContext& c) {
        c.Injections().BindFactory<NetworkAudioEventProcessor>(
            [](Injector& injector) {
                auto processor = std::make_shared<NetworkAudioEventProcessor>(injector);
                SceneSoundSteps::Connect(*processor, injector.TryGet<IGameScene>());
                return processor;
            },
            true);
    });
    BindingTables::Provide("MusicEventProcessor", [](AppContext& c) {
        c.Injections().BindFactory<MusicEventProcessor>(
            [](Injector& injector) {
                auto processor = std::make_shared<MusicEventProcessor>(injector);
                if (auto scene = injector.TryGet<IGameScene>()) SceneSoundSteps::Connect(processor, *scene);
                return processor;
            },
            true);
    });
    BindingTables::Provide("TableService", [](AppContext& c) { c.Injections().BindSingleton<TableService>(); });
    BindingTables::Provide("ConfigureTableSignal -> ConfigureTableCommand", [](AppContext& c) {
        c.Commands().Bind<ConfigureTableSignal>().To<ConfigureTableCommand>();
    });
}

}  // namespace cv
