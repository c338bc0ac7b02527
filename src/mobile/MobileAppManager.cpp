#include "mobile/MobileAppManager.h"

#include <filesystem>
#include <memory>

#include "app/GUIElements.h"
#include "app/IConfig.h"
#include "app/IWindowsManager.h"
#include "app/WindowSignals.h"
#include "app/NotificationData.h"
#include "app/signals/ApplicationSignals.h"
#include "app/startup/ProvidedSteps.h"
#include "core/IAnalytics.h"
#include "core/resources/UrlLoader2.h"
#include "mobile/GameCatalogModel.h"
#include "mobile/Main.h"
#include "mobile/MenuController.h"
#include "model/ModelInfo.h"
#include "model/players/Game.h"
#include "engine/runtime/Runtime.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/elements/SceneElement.h"
#include "scene/camera/SceneCamera.h"
#include "service/records/TableRecords.h"
#include "app/LocalGameStateProvider.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "base/Errors.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "platform/compose/CommandBinder.h"
#include "ui/dialogs/StartupBackgroundView.h"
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
    if (_appConfig) {
        _appConfig->SetPlayMode(mode);
        _appConfig->SetContentId(static_cast<int32_t>(contentId));
    }
    Config::Instance().SetPlayMode(mode);
    _lastSetup = Setup{setupVersion, contentId, playersNum, multiplayer};
    // The shell activates the game it opens.
    if (_links.Analytics) _links.Analytics->SendActivateGame(std::to_string(contentId));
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
    if (_showHand) _showHand->RemoveListener(_showHandListener);
    if (_links.CloseLoadingDialog) _links.CloseLoadingDialog->RemoveListener(_loadingClosedListener);
    if (_cameraSaved) {
        _cameraSaved->Owner = nullptr;
        EventManager::Instance().Unsubscribe(_cameraSaved);
    }
    if (_tickHook) Runtime::Instance().Remove(_tickHook);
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

void MobileAppManager::SetHandSignals(std::shared_ptr<ShowHandSignal> showHand,
                                      std::shared_ptr<SetHandVisibileSignal> setHandVisible) {
    _showHand = std::move(showHand);
    _setHandVisible = std::move(setHandVisible);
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
    if (_showHand)
        _showHandListener = _showHand->AddListener([this] {
            if (_setHandVisible) _setHandVisible->Dispatch(true);
        });
    if (_links.CloseLoadingDialog)
        _loadingClosedListener = _links.CloseLoadingDialog->AddListener([this] {
            if (_links.MenuController) _links.MenuController->HidePreloader();
        });
    if (!_cameraSaved) {
        _cameraSaved = std::make_shared<CameraSavedProcessor>(this);
        EventManager::Instance().Subscribe(_cameraSaved, Model::Events::SystemNotificationRaised);
    }
    if (!_tickHook) _tickHook = Runtime::Instance().Add(FrameSlot::Present, [this](float dt) { Tick(dt); });
}

bool MobileAppManager::TableSettling() const {
    if (!_tableLoaded || !_localProvider || !_localProvider->IsActive() || !_links.Scene) return false;
    const auto* elements = _links.Scene->Elements();
    if (!elements) return false;
    for (const SceneElement* element : elements->All())
        if (element && (element->IsFalling() || element->IsRotating())) return true;
    return false;
}

void MobileAppManager::Tick(float dt) {
    if (_afterRest) {
        _restWait += dt;
        if (TableSettling() && _restWait < SettleSeconds) return;
        auto then = std::move(_afterRest);
        _afterRest = nullptr;
        then();
        return;
    }
    if (!_tableLoaded || !_localProvider || !_localProvider->IsActive()) {
        _sinceAutosave = 0;
        return;
    }
    _sinceAutosave += dt;
    // A falling card's pose is not the one it comes to rest at: the save waits for it.
    if (_sinceAutosave < AutosaveSeconds || TableSettling()) return;
    _sinceAutosave = 0;
    _localProvider->PingIfChanged();
}

void MobileAppManager::AfterTableRests(std::function<void()> then) {
    if (_afterRest) return;  // a leave is already waiting
    if (!TableSettling()) return then();
    Log::Debug("Leaving the table once its elements rest");
    _restWait = 0;
    _afterRest = std::move(then);
}

void MobileAppManager::TellSetAside() {
    const std::string aside = _localProvider ? _localProvider->TakeSetAside() : std::string();
    if (aside.empty() || !_links.Notification) return;
    const std::string name = std::filesystem::path(aside).filename().string();
    _links.Notification->Dispatch(std::make_shared<NotificationData>(
        "mobile_notification_save_unreadable", Model::SystemNotificationCode::LocalSaveSetAside, NotificationType::Bad,
        std::vector<std::any>{std::any(name)}));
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
    _sinceAutosave = 0;
    TellSetAside();
}

void MobileAppManager::OnSceneLoaded() {
    _hudReturnBound = false;
    // The background that stood for the shell's screens goes with the next table's load.
    if (_links.CloseBackground && _links.Windows && _links.Windows->IsOpened(GUIElements::StartupBackground))
        _links.CloseBackground->Dispatch();
    // Every table opens with the hand folded, whatever the last one left.
    if (_setHandVisible) _setHandVisible->Dispatch(false);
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
    CloseTableWindows();
}

void MobileAppManager::CloseTableWindows() {
    if (!_links.Windows) return;
    bool closed = false;
    for (int32_t id = 0; id <= static_cast<int32_t>(GUIElements::StartupBackground); ++id) {
        const auto gui = static_cast<GUIElements>(id);
        if (gui == GUIElements::StartupBackground || gui == GUIElements::DialogLoading || gui == GUIElements::ModalBlocker ||
            gui == GUIElements::ModalSprite)
            continue;
        for (const auto& window : _links.Windows->GetOpened(gui)) {
            if (!window || window->IsDestroyed()) continue;
            // As a window's own mediator closes it: the manager drops it, then it goes.
            if (_links.CloseWindow) _links.CloseWindow->Dispatch(window);
            Scene::Current().Destroy(window.get());
            closed = true;
        }
    }
    // The client modes show the game screen with the first table only: the next table, opened
    // by the shell or its way back, gets it again with its scene.
    auto commands = _links.Commands.lock();
    if (!closed || _hudReturnBound || !commands) return;
    _hudReturnBound = true;
    commands->Bind<SceneLoadedSignal>().To(ProvidedSteps::FindOrLog(ProvidedSteps::ShowGameScreen)).Once();
}

void MobileAppManager::ShowShellBackground() {
    if (!_links.Windows) return;
    std::shared_ptr<StartupBackgroundView> view;
    for (const auto& window : _links.Windows->GetOpened(GUIElements::StartupBackground))
        if ((view = window->GetComponent<StartupBackgroundView>())) break;
    if (!view)
        view = _links.Windows->Show<StartupBackgroundView>(GUIElements::StartupBackground, ShowMethod::ModalNoVisualization,
                                                           RenderCamera::Relative, true);
    if (!view) {
        Log::Error("The start-up background could not be shown: the shell shows nothing over the closed table.");
        return;
    }
    view->BackToTableSignal.RemoveAllListeners();
    view->QuitSignal.RemoveAllListeners();
    std::weak_ptr<bool> alive = _alive;
    std::weak_ptr<StartupBackgroundView> weakView = view;
    view->BackToTableSignal.AddListener([this, alive, weakView] {
        if (auto shown = weakView.lock()) shown->ShowWaysOn(false);
        if (alive.lock()) BackToTable();
    });
    view->QuitSignal.AddListener([] {
        Log::Info("Quit from the shell.");
        Runtime::Instance().Quit();
    });
    view->ShowWaysOn(true);
}

void MobileAppManager::BackToTable() {
    if (!_lastSetup) {
        Log::Error("No table to go back to: the shell has opened none.");
        return;
    }
    const Setup setup = *_lastSetup;
    Log::Info("Back to the table {0}", setup.ContentId);
    LoadSetup(setup.Version, setup.ContentId, setup.Players, setup.Multiplayer, false);
}

void MobileAppManager::ShowMainMenu() {
    AfterTableRests([this] { LeaveForMainMenu(); });
}

void MobileAppManager::LeaveForMainMenu() {
    LeaveTable();
    Log::Info("Back to the main menu.");
    if (_gamePreload) _gamePreload->Dispose();
    _gamePreload.reset();
    if (_links.MenuController) _links.MenuController->ShowMainMenu();
    ShowShellBackground();
}

void MobileAppManager::ShowGamePage() {
    AfterTableRests([this] { LeaveForGamePage(); });
}

void MobileAppManager::LeaveForGamePage() {
    // The page shows the game's picture: it is fetched before the page opens.
    const std::string picture = _model->Info() ? _model->Info()->TitleImageUrl : std::string();
    LeaveTable();
    Log::Info("Back to the game page.");
    if (_gamePreload) _gamePreload->Dispose();
    _gamePreload.reset();
    std::weak_ptr<bool> alive = _alive;
    auto show = [this, alive, menu = _links.MenuController] {
        if (menu) menu->ShowGamePage();
        if (alive.lock()) ShowShellBackground();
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

void MobileAppManager::SwitchCameraLock() {
    auto* camera = _links.Scene ? dynamic_cast<SceneCamera*>(_links.Scene->Camera()) : nullptr;
    if (!camera) {
        Log::Warn("No table camera to lock.");
        return;
    }
    camera->SetLockInput(!camera->LockInput());
    NotifyCameraLocked();
}

void MobileAppManager::PingLocalGame() {
    if (_localProvider) _localProvider->Ping();
}

}  // namespace cv
