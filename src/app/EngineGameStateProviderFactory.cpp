/*
 * Picks the state provider for a table from the model's mode, the config's play mode and the
 * content id.
 */
#include "app/EngineGameStateProviderFactory.h"

#include "app/LocalGameStateProvider.h"
#include "model/Config.h"
#include "model/Model.h"

namespace cv {

std::shared_ptr<GameStateProvider> EngineGameStateProviderFactory::Create(const Model& model, const Config& config) {
    const ModelMode mode = model.Mode();
    const bool playMode = mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame;
    const bool oneDevice = config.PlayMode() == PlayMode::HotSeat || config.PlayMode() == PlayMode::Solo;
    // A HotSeat table in Preview, or one in Game without a content id, falls through to the
    // default provider. The id is dereferenced below, so its test must come first.
    if (playMode && oneDevice && model.ContentId())
        return std::make_shared<LocalGameStateProvider>(*model.ContentId(), &model, _dataFolder, _preferences);
    return std::make_shared<DefaultGameStateProvider>();
}

}  // namespace cv
