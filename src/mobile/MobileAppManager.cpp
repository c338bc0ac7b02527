#include "mobile/MobileAppManager.h"

#include <memory>

#include "app/IConfig.h"
#include "app/LocalGameStateProvider.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/events/EventProcessor.h"
#include "model/events/ModelEvents.h"
#include "model/Config.h"
#include "model/Model.h"

namespace cv {

// The player's camera presets are part of a local game's save: a saved preset ("Model.System.
// Notification" PlayerCameraSaved) saves the game once more. The bus holds the processor;
// the manager cuts it off when it goes.
class MobileAppManager::CameraSavedProcessor : public TypedEventProcessor<Model::SystemNotificationData> {
public:
    explicit CameraSavedProcessor(MobileAppManager* owner) : Owner(owner) {}
    MobileAppManager* Owner;

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<Model::SystemNotificationData>>& e) override {
        if (Owner && e && e->Args().Code == Model::SystemNotificationCode::PlayerCameraSaved) Owner->PingLocalGame();
        return true;
    }
};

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

MobileAppManager::~MobileAppManager() {
    if (_modelInitialized) _modelInitialized->RemoveListener(_initializedListener);
    if (_modelEmpty) _modelEmpty->RemoveListener(_emptyListener);
    if (_applicationQuit) _applicationQuit->RemoveListener(_quitListener);
    if (_cameraSaved) {
        _cameraSaved->Owner = nullptr;
        EventManager::Instance().Unsubscribe(_cameraSaved);
    }
}

void MobileAppManager::SetSignals(std::shared_ptr<ModelInitializedSignal> modelInitialized,
                                  std::shared_ptr<ModelEmptySignal> modelEmpty,
                                  std::shared_ptr<ApplicationQuitSignal> applicationQuit) {
    _modelInitialized = std::move(modelInitialized);
    _modelEmpty = std::move(modelEmpty);
    _applicationQuit = std::move(applicationQuit);
}

void MobileAppManager::Init() {
    // The manager lives as long as the composition root that holds the signals.
    if (_modelInitialized) _initializedListener = _modelInitialized->AddListener([this] { OnModelInitialized(); });
    if (_modelEmpty)
        _emptyListener = _modelEmpty->AddListener([this] {
            _tableLoaded = false;
            if (_localProvider) _localProvider->StopSaving();
        });
    if (_applicationQuit)
        _quitListener = _applicationQuit->AddListener([this] {
            if (_tableLoaded) PingLocalGame();
        });
    if (!_cameraSaved) {
        _cameraSaved = std::make_shared<CameraSavedProcessor>(this);
        EventManager::Instance().Subscribe(_cameraSaved, Model::Events::SystemNotificationRaised);
    }
}

void MobileAppManager::OnModelInitialized() {
    _tableLoaded = true;
    _localProvider = std::dynamic_pointer_cast<LocalGameStateProvider>(_model->StateProvider());
    if (_localProvider) _localProvider->InitSession();
}

// The shell's menu and game-page screens, and the table's reload behind them, come with the
// shell's screens: leaving the table saves its local game and says where it goes.
void MobileAppManager::ShowMainMenu() {
    PingLocalGame();
    Log::Info("Back to the main menu.");
}

void MobileAppManager::ShowGamePage() {
    PingLocalGame();
    Log::Info("Back to the game page.");
}

void MobileAppManager::PingLocalGame() {
    if (_localProvider) _localProvider->Ping();
}

}  // namespace cv
