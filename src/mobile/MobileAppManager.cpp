#include "mobile/MobileAppManager.h"

#include <memory>

#include "app/IConfig.h"
#include "app/NotificationData.h"
#include "app/signals/ApplicationSignals.h"
#include "core/IAnalytics.h"
#include "core/resources/UrlLoader2.h"
#include "mobile/GameCatalogModel.h"
#include "mobile/Main.h"
#include "mobile/MenuController.h"
#include "model/ModelInfo.h"
#include "model/players/Game.h"
#include "scene/IGameScene.h"
#include "scene/camera/SceneCamera.h"
#include "service/records/TableRecords.h"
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
    // The dialog follows the preload and the scene build of the table.
    if (_links.ShowLoadingDialog) _links.ShowLoadingDialog->Dispatch();
    const PlayMode mode = multiplayer ? PlayMode::Online : PlayMode::HotSeat;
    if (_appConfig) _appConfig->SetPlayMode(mode);
    Config::Instance().SetPlayMode(mode);
    _model->UpdateCurrentPlayerId(multiplayer ? _signedInUserId : 1);
    _model->LoadAnotherTable(multiplayer ? ModelMode::Game : ModelMode::Demo, contentId, playersNum, forceNewGame);
    _localTable.reset();
    if (multiplayer) return;
    // The load made the table's provider: a local one takes the version into the save's name.
    _localTable = LocalTable{contentId, setupVersion};
    if (auto local = std::dynamic_pointer_cast<LocalGameStateProvider>(_model->StateProvider()))
        local->SetVersion(setupVersion);
}

MobileAppManager::~MobileAppManager() {
    if (_gamePreload) _gamePreload->Dispose();
    if (_modelInitialized) _modelInitialized->RemoveListener(_initializedListener);
    if (_modelEmpty) _modelEmpty->RemoveListener(_emptyListener);
    if (_applicationQuit) _applicationQuit->RemoveListener(_quitListener);
    if (_sceneLoaded) _sceneLoaded->RemoveListener(_sceneLoadedListener);
    if (_cameraSaved) {
        _cameraSaved->Owner = nullptr;
        EventManager::Instance().Unsubscribe(_cameraSaved);
    }
}

void MobileAppManager::SetSignals(std::shared_ptr<ModelInitializedSignal> modelInitialized,
                                  std::shared_ptr<ModelEmptySignal> modelEmpty,
                                  std::shared_ptr<ApplicationQuitSignal> applicationQuit,
                                  std::shared_ptr<SceneLoadedSignal> sceneLoaded) {
    _modelInitialized = std::move(modelInitialized);
    _modelEmpty = std::move(modelEmpty);
    _applicationQuit = std::move(applicationQuit);
    _sceneLoaded = std::move(sceneLoaded);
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
            EndParty();
        });
    if (_sceneLoaded) _sceneLoadedListener = _sceneLoaded->AddListener([this] { OnSceneLoaded(); });
    if (!_cameraSaved) {
        _cameraSaved = std::make_shared<CameraSavedProcessor>(this);
        EventManager::Instance().Subscribe(_cameraSaved, Model::Events::SystemNotificationRaised);
    }
}

void MobileAppManager::OnModelInitialized() {
    _tableLoaded = true;
    _localProvider = std::dynamic_pointer_cast<LocalGameStateProvider>(_model->StateProvider());
    if (!_localProvider) return;
    // A reload of the table (the main menu's reset) makes its provider without the shell: the
    // new game is saved under the table's own name, which the next load of the table reads.
    if (_localTable && !_localProvider->HasVersion() && _model->ContentId() == _localTable->ContentId)
        _localProvider->SetVersion(_localTable->Version);
    _localProvider->InitSession();
}

void MobileAppManager::OnSceneLoaded() {
    if (!_links.Analytics) return;
    _links.Analytics->SendPlayMode(std::string(EnumName(Config::Instance().PlayMode())));
    _links.Analytics->GetTimer(true, "Party", "");
    _partyTimed = true;
}

void MobileAppManager::EndParty() {
    // The one shared timer was started for another place when no table scene has loaded since.
    if (!_partyTimed || !_links.Analytics) return;
    _partyTimed = false;
    _links.Analytics->GetTimer(false, "Party", _model->Info() ? _model->Info()->Title : std::string());
}

void MobileAppManager::LeaveTable() {
    PingLocalGame();
    EndParty();
    // The first load has no table to take down.
    if (_tableLoaded) _model->PrepareTableForReload();
}

void MobileAppManager::ShowMainMenu() {
    LeaveTable();
    Log::Info("Back to the main menu.");
    if (_gamePreload) _gamePreload->Dispose();
    _gamePreload.reset();
    if (_links.MenuController) _links.MenuController->ShowMainMenu();
}

void MobileAppManager::ShowGamePage() {
    // The page shows the game's picture: it is fetched before the page opens.
    const std::string picture = _model->Info() ? _model->Info()->TitleImageUrl : std::string();
    LeaveTable();
    Log::Info("Back to the game page.");
    if (_gamePreload) _gamePreload->Dispose();
    _gamePreload.reset();
    auto show = [menu = _links.MenuController] {
        if (menu) menu->ShowGamePage();
    };
    if (picture.empty()) return show();
    _gamePreload = UrlLoader2::Create(picture);
    _gamePreload->OnComplete().Add([this, show](const auto&) {
        _gamePreload.reset();
        show();
    });
    _gamePreload->Start();
}

void MobileAppManager::ShowRules() {
    if (_links.ShowLoadingDialog) _links.ShowLoadingDialog->Dispatch();
    std::vector<std::string> pages;
    const auto& game = _model->CurrentGame();
    const auto& rules = game ? game->Rules() : nullptr;
    if (rules && rules->Rules)
        for (const auto& book : *rules->Rules)
            for (const auto& page : book.Pages) {
                auto local = GameCatalogModel::GetLocalPath(page.Url);
                if (local) pages.push_back(Main::LocalPrefixUrl() + *local);
                else Log::Error("The rule page has no place on the device and is left out: " + page.Url);
            }
    auto close = [signal = _links.CloseLoadingDialog] {
        if (signal) signal->Dispatch();
    };
    if (!_links.MenuController) return close();
    _links.MenuController->ShowRules(std::move(pages), close);
}

void MobileAppManager::NotifyCameraLocked() {
    if (!_links.Notification) return;
    auto* camera = _links.Scene ? dynamic_cast<SceneCamera*>(_links.Scene->Camera()) : nullptr;
    const bool locked = camera && camera->LockInput();
    _links.Notification->Dispatch(std::make_shared<NotificationData>(
        locked ? "mobile_notification_cameralocked" : "mobile_notification_cameraunlocked",
        locked ? Model::SystemNotificationCode::CameraLocked : Model::SystemNotificationCode::CameraUnlocked,
        NotificationType::Default, std::vector<std::any>{}));
}

void MobileAppManager::PingLocalGame() {
    if (_localProvider) _localProvider->Ping();
}

}  // namespace cv
