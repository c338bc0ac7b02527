#include "app/BindingTables.h"

#include <map>
#include <memory>

#include "app/AppContext.h"
#include "app/AppElement.h"
#include "app/IConfig.h"
#include "app/SaveSetupSettingsCommand.h"
#include "app/host/AbandonGamePartyCommand.h"
#include "app/host/ApplicationReceiverService.h"
#include "app/host/ApplicationServiceMobile.h"
#include "app/host/LoggedHostApplication.h"
#include "app/host/StartApplicationReceiverCommand.h"
#include "app/session/AutoLoginCommand.h"
#include "app/session/LoginCommand.h"
#include "app/session/SessionLimitsAchievedCommand.h"
#include "app/session/SessionLostCommand.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/signals/ApplicationSignals.h"
#include "app/mvcs/Config.h"
#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/ChatColorFormatter.h"
#include "core/FakedColorAdapter.h"
#include "core/IResourceManager.h"
#include "core/LocalizationChangedSignal.h"
#include "core/ModelUnloadResourcesSignal.h"
#include "core/PreferencesSettingsProvider.h"
#include "core/ResourceAudioClipSource.h"
#include "core/ResourceTextSource.h"
#include "core/SeatColorAdapter.h"
#include "core/SeatColorSelecetorAdapter.h"
#include "core/Settings.h"
#include "core/SimpleStringChatMessanger.h"
#include "core/RoutineRunner.h"
#include "core/TaskQueue.h"
#include "core/UiLocalizer.h"
#include "core/UpdateLocalizationCommand.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "model/EventManager.h"
#include "model/Model.h"
#include "platform/prefs/FileCredentialStore.h"
#include "service/IJsonConverter.h"

namespace cv {

namespace {
// The process-wide singletons are bound as values the container does not own.
template <class T>
std::shared_ptr<T> Unowned(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

// The device's sound output, else SDL2_mixer's; none only when even SDL's dummy driver fails.
std::shared_ptr<IAudioBackend> SoundOutput(AppContext& context) {
    if (context.Environment().Audio) return context.Environment().Audio;
    std::string error;
    auto opened = SdlMixerAudioBackend::Open(&error);
    if (!opened) Log::Error("No sound output: {0}", error);
    return opened;
}

void BindAudioManager(AppContext& c) {
    c.Injections().BindFactory<IAudioManager>(
        [&c](Injector& injector) {
            auto audio = std::make_shared<AudioManager>();
            audio->Backend = SoundOutput(c);
            audio->Clips = std::make_shared<ResourceAudioClipSource>(injector.TryGet<IResourceManager>(), audio->Backend);
            audio->LocalSettings = injector.Get<Settings>();
            audio->DomainModel = injector.Get<Model>().get();
            audio->UnloadResourcesSignal = injector.Get<ModelUnloadResourcesSignal>();
            audio->Initialize();
            return audio;
        },
        true);
}

void BindLocalizer(AppContext& c) {
    c.Injections().BindFactory<ILocalizer>(
        [](Injector& injector) {
            auto localizer = std::make_shared<UiLocalizer>();
            localizer->ResManager = std::make_shared<ResourceTextSource>(injector.TryGet<IResourceManager>());
            localizer->SettingsProvider = injector.Get<ILocalSettingsProvider>();
            localizer->JsonConverter = injector.Get<IJsonConverter>();
            return localizer;
        },
        true);
}
}  // namespace

const std::vector<BindingRow>& BindingTables::Rows() {
    static const std::vector<BindingRow> rows = {
        {BindingTable::DomainModel, "Config", [](AppContext& c) { c.Injections().BindValue(Unowned(Config::Instance())); }},
        {BindingTable::DomainModel, "Model", [](AppContext& c) { c.Injections().BindValue(Unowned(Model::Instance())); }},
        {BindingTable::DomainModel, "ModelInitializedSignal", nullptr},
        {BindingTable::DomainModel, "SuggestedServerAquiredSignal", nullptr},
        {BindingTable::DomainModel, "ModelEmptySignal", nullptr},
        {BindingTable::DomainModel, "ModelUnloadResourcesSignal", [](AppContext& c) { c.Injections().BindSingleton<ModelUnloadResourcesSignal>(); }},
        {BindingTable::DomainModel, "TableSettingsSetSignal", nullptr},
        {BindingTable::DomainModel, "ModelInitCompleteSignal", nullptr},
        {BindingTable::DomainModel, "PlayerJoinedSignal", nullptr},
        {BindingTable::DomainModel, "PlayerLeftSignal", nullptr},
        {BindingTable::DomainModel, "SeatUpdatedSignal", nullptr},
        {BindingTable::DomainModel, "SeatHandUpdatedSignal", nullptr},
        {BindingTable::DomainModel, "SeatsRefreshedSignal", nullptr},
        {BindingTable::DomainModel, "ClientSessionLostSignal", [](AppContext& c) { c.Injections().BindSingleton<ClientSessionLostSignal>(); }},
        {BindingTable::DomainModel, "ClientSessionLimitsAchievedSignal", [](AppContext& c) { c.Injections().BindSingleton<ClientSessionLimitsAchievedSignal>(); }},
        {BindingTable::DomainModel, "GameStatusChangedSignal", nullptr},
        {BindingTable::DomainModel, "BugreportSentSignal", nullptr},
        {BindingTable::DomainModel, "DomainElementAddedSignal", nullptr},
        {BindingTable::DomainModel, "DomainElementRemovedSignal", nullptr},
        {BindingTable::DomainModel, "TextStatusSetSignal", nullptr},
        {BindingTable::DomainModel, "AfkStatusSetSignal", nullptr},
        {BindingTable::DomainModel, "AfkResetSignal", nullptr},
        {BindingTable::DomainModel, "TurnbasedUpdateSignal", nullptr},
        {BindingTable::DomainModel, "VoicePressedSignal", nullptr},
        {BindingTable::DomainModel, "VoiceReleasedSignal", nullptr},
        {BindingTable::DomainModel, "ApplicationQuitSignal", nullptr},
        {BindingTable::DomainModel, "LoadElementErrorSignal", nullptr},
        {BindingTable::DomainModel, "CreateSetupElementErrorSignal", nullptr},
        {BindingTable::DomainModel, "ExceededRandomElementsNumberSignal", nullptr},
        {BindingTable::DomainModel, "EventManager", [](AppContext& c) { c.Injections().BindValue(Unowned(EventManager::Instance())); }},
        {BindingTable::DomainModel, "EventManagerUpdateProvider", nullptr},
        {BindingTable::DomainModel, "ModelUpdateProvider", nullptr},
        {BindingTable::DomainModel, "ModelEventProcessor", nullptr},
        {BindingTable::DomainModel, "ElementErrorEventProcessor", nullptr},
        {BindingTable::DomainModel, "SessionLostEventProcessor", nullptr},
        {BindingTable::DomainModel, "SessionLimitsEventProcessor", nullptr},
        {BindingTable::DomainModel, "PlayerEventProcessor", nullptr},
        {BindingTable::DomainModel, "SeatEventProcessor", nullptr},
        {BindingTable::DomainModel, "ElementAudioEventProcessor", nullptr},
        {BindingTable::DomainModel, "DeckAudioEventProcessor", nullptr},
        {BindingTable::DomainModel, "BagAudioEventProcessor", nullptr},
        {BindingTable::DomainModel, "MusicEventProcessor", nullptr},
        {BindingTable::DomainModel, "GameStatusChangedEventProcessor", nullptr},
        {BindingTable::DomainModel, "ElementsTransferProcessor", nullptr},
        {BindingTable::DomainModel, "ModelAudioEventProcessor", nullptr},
        {BindingTable::DomainModel, "GameAudioEventProcessor", nullptr},
        {BindingTable::DomainModel, "NetworkAudioEventProcessor", nullptr},
        {BindingTable::DomainModel, "ChatEventProcessor", nullptr},
        {BindingTable::DomainModel, "AppEventProcessor", nullptr},
        {BindingTable::DomainModel, "SystemNotificationEventProcessor", nullptr},
        {BindingTable::DomainModel, "ConnectionStateEventProcessor", nullptr},
        {BindingTable::DomainModel, "PlayerFriendsEventProcessor", nullptr},
        {BindingTable::DomainModel, "IJsonConverter", [](AppContext& c) { c.Injections().BindValue(Config::Instance().JsonConverter()); }},
        {BindingTable::App, "StartInitSignal", nullptr},
        {BindingTable::App, "PingCompleteSignal", nullptr},
        {BindingTable::App, "ClientReadyToStartSignal", nullptr},
        {BindingTable::App, "ClientStartSignal", nullptr},
        {BindingTable::App, "ClientStartLoginSignal", [](AppContext& c) { c.Injections().BindSingleton<ClientStartLoginSignal>(); }},
        {BindingTable::App, "InitializeSessionSignal", nullptr},
        {BindingTable::App, "InitCompleteSignal", nullptr},
        {BindingTable::App, "LocalizationChangedSignal", [](AppContext& c) { c.Injections().BindSingleton<LocalizationChangedSignal>(); }},
        {BindingTable::App, "GameSceneLoadedSignal", nullptr},
        {BindingTable::App, "StartGameTimerSignal", nullptr},
        {BindingTable::App, "StartApplicationReceiverSignal", [](AppContext& c) { c.Injections().BindSingleton<StartApplicationReceiverSignal>(); }},
        {BindingTable::App, "ReinitializeGameSignal", nullptr},
        {BindingTable::App, "ReinitializeTableSignal", nullptr},
        {BindingTable::App, "NeedToUrlVarsSignal", nullptr},
        {BindingTable::App, "ShowLoadingDialogSignal", nullptr},
        {BindingTable::App, "UnlockKeyboardSignal", nullptr},
        {BindingTable::App, "DialogLoadingSetTextSignal", nullptr},
        {BindingTable::App, "GuiCloseSignal", nullptr},
        {BindingTable::App, "CloseContextMenuSignal", nullptr},
        {BindingTable::App, "CloseStartupBackgroundSignal", nullptr},
        {BindingTable::App, "LoadingDialogStartProgressSignal", nullptr},
        {BindingTable::App, "LoadingDialogCloseSignal", nullptr},
        {BindingTable::App, "SceneElementEnterUISignal", nullptr},
        {BindingTable::App, "SceneElementDragOverUISignal", nullptr},
        {BindingTable::App, "SceneElementDragOutUISignal", nullptr},
        {BindingTable::App, "DropElementsSignal", nullptr},
        {BindingTable::App, "TriggerHandVisibilitySignal", nullptr},
        {BindingTable::App, "SetHandVisibileSignal", nullptr},
        {BindingTable::App, "HandSelectAllSignal", nullptr},
        {BindingTable::App, "ShowHandHighlightSignal", nullptr},
        {BindingTable::App, "ShowHandHighlightTutorialSignal", nullptr},
        {BindingTable::App, "AbortSignal", nullptr},
        {BindingTable::App, "ZoomCameraToCursorSignal", nullptr},
        {BindingTable::App, "AfkCameraActionSignal", nullptr},
        {BindingTable::App, "AfkQuitSignal", nullptr},
        {BindingTable::App, "UnzoomCameraToDefaultSignal", nullptr},
        {BindingTable::App, "ShowNotificationSignal", nullptr},
        {BindingTable::App, "ShowSettingsDialogSignal", nullptr},
        {BindingTable::App, "ShowElementsGlobalHelpSignal", nullptr},
        {BindingTable::App, "CloseSceneHelpSignal", nullptr},
        {BindingTable::App, "CloseTutorialSignal", nullptr},
        {BindingTable::App, "SwitchTutorialSignal", nullptr},
        {BindingTable::App, "SwitchTutorialCheckboxSignal", nullptr},
        {BindingTable::App, "CloseCurrentTutorialSignal", nullptr},
        {BindingTable::App, "TutorialTriggerSignal", nullptr},
        {BindingTable::App, "TutorialHideSignal", nullptr},
        {BindingTable::App, "PlayerNeedHandSignal", nullptr},
        {BindingTable::App, "LearnMoreSignal", nullptr},
        {BindingTable::App, "PoweredBySignal", nullptr},
        {BindingTable::App, "ShowDelegateButtonsSignal", nullptr},
        {BindingTable::App, "DelegateButtonPressedSignal", nullptr},
        {BindingTable::App, "SceneLoadedSignal", nullptr},
        {BindingTable::App, "ShowMainMenuSignal", nullptr},
        {BindingTable::App, "RestartTutorialSignal", nullptr},
        {BindingTable::App, "LoadChatLogSignal", nullptr},
        {BindingTable::App, "ResetCameraSignal", nullptr},
        {BindingTable::App, "NotifyAbandonGamePartySignal", nullptr},
        {BindingTable::App, "ShakeSlotsSignal", nullptr},
        {BindingTable::App, "DealCardsSignal", nullptr},
        {BindingTable::App, "TakeCardSignal", nullptr},
        {BindingTable::App, "PushCardSignal", nullptr},
        {BindingTable::App, "SceneMouseDownSignal", nullptr},
        {BindingTable::App, "ShowHandSignal", nullptr},
        {BindingTable::App, "HideHandSignal", nullptr},
        {BindingTable::App, "SetFriendsByTableSignal", nullptr},
        {BindingTable::App, "ScoresChangedSignal", nullptr},
        {BindingTable::App, "ShowElementActionsSignal", nullptr},
        {BindingTable::App, "ShowHandElementActionsSignal", nullptr},
        {BindingTable::App, "HideElementActionsSignal", nullptr},
        {BindingTable::App, "ShowMobileMenuSignal", nullptr},
        {BindingTable::App, "ShowEndTurnButtonSignal", nullptr},
        {BindingTable::App, "UpdateEndTurnButtonSignal", nullptr},
        {BindingTable::App, "SelectElementSignal", nullptr},
        {BindingTable::App, "DeselectElementSignal", nullptr},
        {BindingTable::App, "StartSignal -> StartupCommand", nullptr},
        {BindingTable::App, "ConfigureClientModeSignal -> ConfigureClientModeCommand", nullptr},
        {BindingTable::App, "LocalizationChangedSignal -> UpdateLocalizationCommand",
         [](AppContext& c) { c.Commands().Bind<LocalizationChangedSignal>().To<UpdateLocalizationCommand>(); }},
        {BindingTable::App, "ClientSessionLostSignal -> SessionLostCommand",
         [](AppContext& c) { c.Commands().Bind<ClientSessionLostSignal>().To<SessionLostCommand>(); }},
        {BindingTable::App, "ClientSessionLimitsAchievedSignal -> SessionLimitsAchievedCommand",
         [](AppContext& c) { c.Commands().Bind<ClientSessionLimitsAchievedSignal>().To<SessionLimitsAchievedCommand>(); }},
        {BindingTable::App, "ShowContextMenuSignal -> ShowContextMenuCommand", nullptr},
        {BindingTable::App, "ShowElementDetailSignal -> ShowElementDetailCommand", nullptr},
        {BindingTable::App, "ShowCatalogDetailSignal -> ShowCatalogDetailCommand", nullptr},
        {BindingTable::App, "ShowLoadingDialogSignal -> ShowLoadingDialogCommand", nullptr},
        {BindingTable::App, "ShowAlertDialogSignal -> ShowAlertDialogCommand", nullptr},
        {BindingTable::App, "ShowHelpDialogSignal -> ShowHelpDialogCommand", nullptr},
        {BindingTable::App, "LearnMoreSignal -> LearnMoreCommand", nullptr},
        {BindingTable::App, "PoweredBySignal -> PoweredByCommand", nullptr},
        {BindingTable::App, "StartGameTimerSignal -> StartGameTimerCommand", nullptr},
        {BindingTable::App, "StartApplicationReceiverSignal -> StartApplicationReceiverCommand",
         [](AppContext& c) { c.Commands().Bind<StartApplicationReceiverSignal>().To<StartApplicationReceiverCommand>(); }},
        {BindingTable::App, "ShowGameRulesSignal -> ShowGameRulesCommand", nullptr},
        {BindingTable::App, "ShowBadConnectionSignal -> ShowBadConnectionCommand", nullptr},
        {BindingTable::App, "CloseBadConnectionSignal -> CloseBadConnectionCommand", nullptr},
        {BindingTable::App, "ShowFinishScreenPanelSignal -> ShowFinishScreenPanelCommand", nullptr},
        {BindingTable::App, "MinimizeScoringScreenSignal -> MinimizeScoringScreenCommand", nullptr},
        {BindingTable::App, "MinimizeFinishScreenSignal -> MinimizeScoringScreenCommand", nullptr},
        {BindingTable::App, "ScoringConfirmedSignal -> ConfirmScoringCommand", nullptr},
        {BindingTable::App, "AddFriendSignal -> AddFriendCommand", nullptr},
        {BindingTable::App, "RemoveFriendSignal -> RemoveFriendCommand", nullptr},
        {BindingTable::App, "GetFriendsByTableSignal -> GetFriendsByTableCommand", nullptr},
        {BindingTable::App, "ShowMainMenuSignal -> ShowMainMenuCommand", nullptr},
        {BindingTable::App, "AbandonGamePartySignal -> AbandonGamePartyCommand",
         [](AppContext& c) { c.Commands().Bind<AbandonGamePartySignal>().To<AbandonGamePartyCommand>(); }},
        {BindingTable::App, "ShowElementHelpSignal -> ShowSceneHelpCommand", nullptr},
        {BindingTable::App, "ShowColorSelectorSignal -> ShowColorSelectorCommand", nullptr},
        {BindingTable::App, "ConfigureTableSignal -> ConfigureTableCommand", nullptr},
        {BindingTable::App, "AutoLoginSignal -> AutoLoginCommand",
         [](AppContext& c) { c.Commands().Bind<AutoLoginSignal>().To<AutoLoginCommand>(); }},
        {BindingTable::App, "ShowSettingsDialogSignal -> ShowSettingsDialogCommand", nullptr},
        {BindingTable::App, "SaveSetupSettingsSignal -> SaveSetupSettingsCommand",
         [](AppContext& c) { c.Commands().Bind<SaveSetupSettingsSignal>().To<SaveSetupSettingsCommand>(); }},
        {BindingTable::App, "ShowServicesUnavailableSignal -> ShowServicesUnavailableCommand", nullptr},
        {BindingTable::App, "NeedToUrlVarsSignal -> UrlVariablesCommand", nullptr},
        {BindingTable::App, "ClientStartLoginSignal -> LoginCommand, UpdateCurrentUserCommand (in sequence)",
         [](AppContext& c) { c.Commands().Bind<ClientStartLoginSignal>().To<LoginCommand>().InSequence(); }},
        {BindingTable::App, "IConfig", [](AppContext& c) { c.Injections().BindValue<IConfig>(c.AppConfig()); }},
        {BindingTable::App, "TaskQueue APP_INIT_QUEUE", [](AppContext& c) { c.Injections().BindValue(std::make_shared<TaskQueue>(), AppElement::APP_INIT_QUEUE); }},
        {BindingTable::App, "TaskQueue SCENE_INIT_QUEUE", [](AppContext& c) { c.Injections().BindValue(std::make_shared<TaskQueue>(), AppElement::SCENE_INIT_QUEUE); }},
        {BindingTable::App, "ILocalSettingsProvider -> PreferencesSettingsProvider",
         [](AppContext& c) {
             c.Injections().BindFactory<ILocalSettingsProvider>(
                 [store = c.Environment().Preferences](Injector&) { return std::make_shared<PreferencesSettingsProvider>(store); }, true);
         }},
        {BindingTable::App, "Settings",
         [](AppContext& c) {
             c.Injections().BindFactory<Settings>(
                 [](Injector& injector) {
                     auto settings = std::make_shared<Settings>();
                     settings->SettingsProvider = injector.Get<ILocalSettingsProvider>();
                     settings->JsonConverter = injector.Get<IJsonConverter>();
                     settings->Initialize();
                     return settings;
                 },
                 true);
         }},
        {BindingTable::App, "DialogLoadingView -> DialogLoadingMediator", nullptr},
        {BindingTable::App, "LoginDialogView -> LoginDialogMediator", nullptr},
        {BindingTable::App, "DemoGameRetryDialogView -> DemoGameRetryDialogMediator", nullptr},
        {BindingTable::App, "ContextMenuView -> ContextMenuMediator", nullptr},
        {BindingTable::App, "ElementDetailView -> ElementDetailMediator", nullptr},
        {BindingTable::App, "CatalogDetailView -> CatalogDetailMediator", nullptr},
        {BindingTable::App, "CounterPanelView -> CounterPanelMediator", nullptr},
        {BindingTable::App, "PictureCounterPanelView -> PictureCounterPanelMediator", nullptr},
        {BindingTable::App, "StartupBackgroundView -> StartupBackgroundMediator", nullptr},
        {BindingTable::App, "MiscGamePanelView -> MiscGamePanelMediator", nullptr},
        {BindingTable::App, "CatalogPanelView -> CatalogPanelMediator", nullptr},
        {BindingTable::App, "CatalogElementView -> CatalogElementMediator", nullptr},
        {BindingTable::App, "SetupScreenView -> SetupScreenMediator", nullptr},
        {BindingTable::App, "PlayersPanelView -> PlayersPanelMediator", nullptr},
        {BindingTable::App, "PlayerSlotView -> PlayerSlotMediator", nullptr},
        {BindingTable::App, "GameScreenView -> GameScreenMediator", nullptr},
        {BindingTable::App, "StatusPanelView -> StatusPanelMediator", nullptr},
        {BindingTable::App, "HandPanelView -> HandPanelMediator", nullptr},
        {BindingTable::App, "HandOverlayView -> HandOverlayMediator", nullptr},
        {BindingTable::App, "GlobalDragListenerView -> GlobalDragListenerMediator", nullptr},
        {BindingTable::App, "UIDragAreaView -> UIDragAreaMediator", nullptr},
        {BindingTable::App, "AlertDialogView -> AlertDialogMediator", nullptr},
        {BindingTable::App, "HelpDialogView -> HelpDialogMediator", nullptr},
        {BindingTable::App, "SceneHelperView -> SceneHelperMediator", nullptr},
        {BindingTable::App, "NumPadView -> NumPadMediator", nullptr},
        {BindingTable::App, "ColorSelectorView -> ColorSelectorMediator", nullptr},
        {BindingTable::App, "SystemNotificationView -> SystemNotificationMediator", nullptr},
        {BindingTable::App, "NotificationsManagerView -> NotificationsManagerMediator", nullptr},
        {BindingTable::App, "TableResolutionDialogView -> TableResolutionDialogMediator", nullptr},
        {BindingTable::App, "SettingsPanelView -> SettingsPanelMediator", nullptr},
        {BindingTable::App, "RadialMenuView -> RadialMenuMediator", nullptr},
        {BindingTable::App, "StatusMenuView -> StatusMenuMediator", nullptr},
        {BindingTable::App, "CustomStatusPanelView -> CustomStatusPanelMediator", nullptr},
        {BindingTable::App, "TurnbasedPanelView -> TurnbasedPanelMediator", nullptr},
        {BindingTable::App, "EndTurnMenuView -> EndTurnMenuMediator", nullptr},
        {BindingTable::App, "StepsMenuView -> StepsMenuMediator", nullptr},
        {BindingTable::App, "MobileStepsMenuView -> MobileStepsMenuMediator", nullptr},
        {BindingTable::App, "GameRulesView -> GameRulesMediator", nullptr},
        {BindingTable::App, "FinishScreenPanelView -> FinishScreenPanelMediator", nullptr},
        {BindingTable::App, "MobileGameScreenView -> MobileGameScreenMediator", nullptr},
        {BindingTable::App, "MobileHelpView -> MobileHelpMediator", nullptr},
        {BindingTable::App, "CameraPanelView -> CameraPanelMediator", nullptr},
        {BindingTable::App, "ActionPanelView -> ActionPanelMediator", nullptr},
        {BindingTable::App, "JoystickPanelView -> JoystickPanelMediator", nullptr},
        {BindingTable::App, "ZoomPanelView -> ZoomPanelMediator", nullptr},
        {BindingTable::App, "PoweredByView -> PoweredByMediator", nullptr},
        {BindingTable::App, "StepsPanelView -> StepsPanelMediator", nullptr},
        {BindingTable::App, "ChatPanelView -> ChatPanelMediator", nullptr},
        {BindingTable::App, "FoundBugPanelView -> FoundBugPanelMediator", nullptr},
        {BindingTable::App, "BadConnectionView -> BadConnectionMediator", nullptr},
        {BindingTable::App, "IRoutineRunner -> RoutineRunner",
         [](AppContext& c) {
             c.Injections().BindFactory<IRoutineRunner>(
                 [&c](Injector&) {
                     auto view = c.RootView();
                     if (!view) throw InjectionException("The context's object is gone");
                     return std::make_shared<RoutineRunner>(view);
                 },
                 true);
         }},
        {BindingTable::App, "IResourceLoader -> CDN.ResourceLoader", nullptr},
        {BindingTable::App, "ColorAdapter Default -> SeatColorAdapter",
         [](AppContext& c) { c.Injections().BindSingleton<ColorAdapter, SeatColorAdapter>(ColorAdapters::Default); }},
        {BindingTable::App, "ColorAdapter BlackInverted -> FakedColorAdapter",
         [](AppContext& c) { c.Injections().BindSingleton<ColorAdapter, FakedColorAdapter>(ColorAdapters::BlackInverted); }},
        {BindingTable::App, "ColorAdapter DarkerBlack -> SeatColorSelecetorAdapter",
         [](AppContext& c) { c.Injections().BindSingleton<ColorAdapter, SeatColorSelecetorAdapter>(ColorAdapters::DarkerBlack); }},
        {BindingTable::App, "ScreenManager", nullptr},
        {BindingTable::App, "IResourceManager -> ResourceManager (per injection)", nullptr},
        {BindingTable::App, "ResourceManager", nullptr},
        {BindingTable::App, "ILocalizer -> UiLocalizer", BindLocalizer},
        {BindingTable::App, "IWindowsManager -> DialogBehaviour", nullptr},
        {BindingTable::App, "IAudioManager -> AudioManager", BindAudioManager},
        {BindingTable::App, "IChatMessageFormatter -> ChatColorFormatter",
         [](AppContext& c) {
             c.Injections().BindFactory<IChatMessageFormatter>(
                 [](Injector& injector) {
                     return std::make_shared<ChatColorFormatter>(injector.Get<ColorAdapter>(ColorAdapters::Default));
                 },
                 true);
         }},
        {BindingTable::App, "IChatMessanger -> SimpleStringChatMessanger",
         [](AppContext& c) {
             c.Injections().BindFactory<IChatMessanger>(
                 [](Injector& injector) {
                     auto messenger = std::make_shared<SimpleStringChatMessanger>();
                     messenger->DomainModel = injector.Get<Model>().get();
                     messenger->Formatter = injector.Get<IChatMessageFormatter>();
                     messenger->Localizer = injector.TryGet<ILocalizer>();
                     return messenger;
                 },
                 true);
         }},
        {BindingTable::App, "IAnalytics -> GoogleAnalytics", nullptr},
        {BindingTable::App, "IConnectionService -> Service.ConnectionService", nullptr},
        {BindingTable::App, "VersionProcessor", nullptr},
        {BindingTable::App, "ResourceStorage", nullptr},
        {BindingTable::App, "ResourcesManifest", nullptr},
        {BindingTable::App, "ILocalCursor -> LocalCursor", nullptr},
        {BindingTable::App, "SessionService", [](AppContext& c) { c.Injections().BindSingleton<SessionService>(); }},
        {BindingTable::App, "RoomStateService", nullptr},
        {BindingTable::App, "AudioService", nullptr},
        {BindingTable::App, "ConfirmationWrapper", nullptr},
        {BindingTable::App, "MenuService", nullptr},
        {BindingTable::App, "TableService", nullptr},
        {BindingTable::App, "TutorialController", nullptr},
        {BindingTable::App, "MagneticManager", nullptr},
        {BindingTable::App, "RulesManager", nullptr},
        {BindingTable::App, "MobileAppManager", nullptr},
        {BindingTable::App, "TurnbasedManager", nullptr},
        {BindingTable::App, "IGameTimer -> GameTimer", nullptr},
        {BindingTable::App, "IApplicationReceiverService -> ApplicationReceiverService",
         [](AppContext& c) { c.Injections().BindSingleton<IApplicationReceiverService, ApplicationReceiverService>(); }},
        {BindingTable::App, "IApplicationService -> ApplicationServiceMobile",
         [](AppContext& c) { c.Injections().BindSingleton<IApplicationService, ApplicationServiceMobile>(); }},
        {BindingTable::App, "IHostApplication -> LoggedHostApplication",
         [](AppContext& c) { c.Injections().BindSingleton<IHostApplication, LoggedHostApplication>(); }},
        {BindingTable::App, "ICredentialStore -> FileCredentialStore",
         [](AppContext& c) {
             c.Injections().BindFactory<ICredentialStore>(
                 [&c](Injector&) { return std::make_shared<FileCredentialStore>(c.Environment().DataFolder); }, true);
         }},
        {BindingTable::App, "Camera APP_STARTUP_CAMERA", nullptr},
        {BindingTable::App, "IInputManager", nullptr},
        {BindingTable::Scene, "SceneCameraCreatedSignal", nullptr},
        {BindingTable::Scene, "TweenSceneCameraSettingsSignal", nullptr},
        {BindingTable::Scene, "SetSceneCameraSettingSignal", nullptr},
        {BindingTable::Scene, "SceneViewCreatedSignal", nullptr},
        {BindingTable::Scene, "AddCatalogElementSignal", nullptr},
        {BindingTable::Scene, "TransferElementToTableSignal", nullptr},
        {BindingTable::Scene, "StartTransferElementToTableSignal", nullptr},
        {BindingTable::Scene, "CurrnetMovingElementsSignal", nullptr},
        {BindingTable::Scene, "RotateElementSignal", nullptr},
        {BindingTable::Scene, "CounterValueChangedSignal", nullptr},
        {BindingTable::Scene, "PlayerFriendAddedSignal", nullptr},
        {BindingTable::Scene, "PlayerFriendNotAddedSignal", nullptr},
        {BindingTable::Scene, "PlayerFriendRemovedSignal", nullptr},
        {BindingTable::Scene, "PlayerFriendNotRemovedSignal", nullptr},
        {BindingTable::Scene, "IGameScene -> GameScene", nullptr},
        {BindingTable::Scene, "SceneCameraController", nullptr},
        {BindingTable::Scene, "ElementHoverController", nullptr},
        {BindingTable::Scene, "ElementSelectionController", nullptr},
        {BindingTable::Scene, "ElementController", nullptr},
        {BindingTable::Scene, "NetworkCursorController", nullptr},
        {BindingTable::Scene, "NetworkElementController", nullptr},
        {BindingTable::Scene, "DeckController", nullptr},
        {BindingTable::Scene, "BagController", nullptr},
        {BindingTable::Scene, "CounterController", nullptr},
        {BindingTable::Scene, "SceneController", nullptr},
        {BindingTable::Scene, "LocalCursorController", nullptr},
        {BindingTable::Scene, "HiddenAreaController", nullptr},
        {BindingTable::Scene, "HiddenAreaHandController", nullptr},
        {BindingTable::Scene, "AfkDetectorController", nullptr},
        {BindingTable::Scene, "CameraPresetService", nullptr},
        {BindingTable::Scene, "ISceneUtil -> SceneUtil", nullptr},
        {BindingTable::Scene, "ElementMeshFactory", nullptr},
        {BindingTable::Scene, "IElementFactory -> ElementFactory", nullptr},
        {BindingTable::Scene, "UpdateSkyboxSignal -> UpdateSkyboxCommand", nullptr},
        {BindingTable::InstantiateServices, "instantiate RulesManager", nullptr},
        {BindingTable::InstantiateServices, "instantiate TurnbasedManager", nullptr},
        {BindingTable::InstantiateServices, "instantiate MagneticManager", nullptr},
        {BindingTable::InstantiateServices, "instantiate IAnalytics", nullptr},
        {BindingTable::InstantiateServices, "instantiate AudioService", nullptr},
    };
    return rows;
}

namespace {
// Bind steps of rows whose classes live in the layers above, supplied by those layers.
std::map<std::string, std::function<void(AppContext&)>>& ProvidedRows() {
    static std::map<std::string, std::function<void(AppContext&)>> rows;
    return rows;
}
}  // namespace

void BindingTables::Map(BindingTable table, AppContext& context) {
    for (const auto& row : Rows()) {
        if (row.Table != table) continue;
        if (row.Bind) row.Bind(context);
        else if (auto provided = ProvidedRows().find(row.Name); provided != ProvidedRows().end()) provided->second(context);
    }
}

void BindingTables::Provide(const std::string& rowName, std::function<void(AppContext&)> bind) {
    ProvidedRows()[rowName] = std::move(bind);
}

std::vector<std::string> BindingTables::Unbound() {
    std::vector<std::string> names;
    for (const auto& row : Rows())
        if (!row.Bind && !ProvidedRows().contains(row.Name)) names.emplace_back(row.Name);
    return names;
}

}  // namespace cv
