/*
 * Creates a fresh default provider on every call, ignoring the model and configuration passed in,
 * and looks up the JSON converter in the global configuration each time.
 */
#include "model/loading/GameStateProvider.h"

#include "model/Config.h"
#include "model/loading/GameStateProviderFactory.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(LocalSaveState, Elements, TurnbasedCurrentPlayer, CameraSerttings)

std::shared_ptr<IJsonConverter> GameStateProvider::Converter() const { return Config::Instance().JsonConverter(); }

std::shared_ptr<GameStateProvider> GameStateProviderFactory::Create(const Model&, const Config&) {
    return std::make_shared<DefaultGameStateProvider>();
}

}  // namespace cv
