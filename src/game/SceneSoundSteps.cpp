/*
 * Installs callbacks that link sound processors with the scene. Each callback holds its target
 * weakly and locks it when it runs, so neither side keeps the other alive and a call after one has
 * gone does nothing or answers no.
 */
#include "game/SceneSoundSteps.h"

#include <string>
#include <vector>

#include "app/events/AudioEventProcessors.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"
#include "scene/elements/SceneElement.h"

namespace cv {

void SceneSoundSteps::Connect(ElementAudioEventProcessor& processor, std::weak_ptr<IGameScene> scene) {
    // A scene that is gone counts as not loaded.
    processor.IsSceneLoaded = [scene] {
        auto live = scene.lock();
        return live && live->IsLoaded();
    };
}

void SceneSoundSteps::Connect(NetworkAudioEventProcessor& processor, std::weak_ptr<IGameScene> scene) {
    processor.OnHelperEvent = [scene](const std::string& alias, const std::vector<int32_t>& ids) {
        auto live = scene.lock();
        IGameElements* elements = live ? live->Elements() : nullptr;
        if (!elements) return;
        // Every alias other than this one is handled as an alignment.
        const bool drop = alias == "ElementStartDragHelperEvent";
        for (int32_t id : ids) {
            SceneElement* element = elements->GetById(id);
            // Ids without an object in the scene are skipped, and the rest of the list is still
            // handled.
            if (!element) continue;
            if (drop) {
                element->SetPlaySoundOnDrop(true);
                element->SetPlaySoundNetworkEvent(true);
            } else {
                element->SetPlaySoundWasAlligned(true);
            }
        }
    };
}

void SceneSoundSteps::Connect(const std::shared_ptr<MusicEventProcessor>& processor, IGameScene& scene) {
    std::weak_ptr<MusicEventProcessor> weak = processor;
    // The listener stays with the scene after the processor has gone and then does nothing, so it
    // needs no removal.
    scene.OnElementAdded().AddListener([weak](const std::shared_ptr<SceneElement>& element) {
        auto music = weak.lock();
        if (music && element) music->Handle(element->DomainElement(), Model::Events::ElementAdded);
    });
}

}  // namespace cv
