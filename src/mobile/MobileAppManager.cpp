#include "mobile/MobileAppManager.h"

#include <memory>

#include "app/IConfig.h"
#include "app/LocalGameStateProvider.h"
#include "base/Errors.h"
#include "model/Config.h"
#include "model/Model.h"

namespace cv {

MobileAppManager::MobileAppManager(Model* model, IConfig* appConfig) : _model(model), _appConfig(appConfig) {
    if (!model) throw ArgumentNullException("model");
}

void MobileAppManager::LoadSetup(const std::string& setupVersion, int64_t contentId, int32_t playersNum,
                                 bool multiplayer, bool forceNewGame) {
    const PlayMode mode = multiplayer ? PlayMode::Online : PlayMode::HotSeat;
    if (_appConfig) _appConfig->SetPlayMode(mode);
    Config::Instance().SetPlayMode(mode);
    _model->UpdateCurrentPlayerId(multiplayer ? _signedInUserId : 1);
    _model->LoadAnotherTable(multiplayer ? ModelMode::Game : ModelMode::Demo, contentId, playersNum, forceNewGame);
    if (multiplayer) return;
    // The load made the table's provider: a local one takes the version into the save's name.
    if (auto local = std::dynamic_pointer_cast<LocalGameStateProvider>(_model->StateProvider()))
        local->SetVersion(setupVersion);
}

}  // namespace cv
