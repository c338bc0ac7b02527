/*
 * Holds the ordered list of what the application binds into its container and carries it out one
 * table at a time. A row has a table, a name and a bind step; where the step is null, another
 * layer may supply one under the row's name through Provide. Map walks the list in order and runs
 * the row's own step or else the supplied one. AppContext maps DomainModel, App, Scene and
 * InstantiateServices in that order, so the last can request objects the earlier ones described.
 * Supplied steps have to arrive before their table is mapped, and Unbound names the rows that
 * still have none.
 */
#include "app/BindingTables.h"

#include <algorithm>
#include <map>
#include <memory>

#include "app/AppContext.h"
#include "app/AppElement.h"
#include "app/analytics/GoogleAnalytics.h"
#include "app/events/AppEventProcessor.h"
#include "app/AudioService.h"
#include "app/events/AudioEventProcessors.h"
#include "app/events/ChatEventProcessor.h"
#include "app/events/ConnectionStateEventProcessor.h"
#include "app/events/ElementErrorEventProcessor.h"
#include "app/events/ElementsTransferProcessor.h"
#include "app/events/GameStatusChangedEventProcessor.h"
#include "app/events/EventManagerUpdateProvider.h"
#include "app/events/ModelEventProcessor.h"
#include "app/events/ModelUpdateProvider.h"
#include "app/modes/GameTimer.h"
#include "app/modes/StartGameTimerCommand.h"
#include "app/events/PlayerEventProcessor.h"
#include "app/events/PlayerFriendsEventProcessor.h"
#include "app/events/SeatEventProcessor.h"
#include "app/events/SessionEventProcessors.h"
#include "app/events/SystemNotificationEventProcessor.h"
#include "app/LoadingDialogStartProgressSignal.h"
#include "app/StartSignal.h"
#include "app/friends/AddFriendCommand.h"
#include "app/friends/GetFriendsByTableCommand.h"
#include "app/friends/RemoveFriendCommand.h"
#include "app/signals/SignalOf.h"
#include "app/tutorial/TutorialController.h"
#include "platform/analytics/MeasurementProtocolClient.h"
#include "app/content/AppContentConfig.h"
#include "app/dialogs/CloseBadConnectionCommand.h"
#include "app/dialogs/ShowBadConnectionCommand.h"
#include "app/dialogs/ShowServicesUnavailableCommand.h"
#include "app/dialogs/ShowSettingsDialogCommand.h"
#include "app/services/ConnectionService.h"
#include "app/session/SessionService.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SceneCameraSignals.h"
#include "app/signals/SignalOf.h"
#include "app/signals/StartupSignals.h"
#include "app/startup/ShowLoadingDialogCommand.h"
#include "app/startup/StartupCommand.h"
#include "app/startup/StartupProgress.h"
#include "app/startup/UrlVariablesCommand.h"
#include "core/IAnalytics.h"
#include "core/input/InputManager.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ResourcesManifest.h"
#include "core/resources/ResourceStorage.h"
#include "core/resources/UrlLoader.h"
#include "core/resources/VersionProcessor.h"
#include "app/IConfig.h"
#include "app/SaveSetupSettingsCommand.h"
#include "app/host/AbandonGamePartyCommand.h"
#include "app/host/ApplicationReceiverService.h"
#include "app/host/ApplicationServiceMobile.h"
#include "app/host/LearnMoreCommand.h"
#include "app/host/LoggedHostApplication.h"
#include "app/host/PoweredByCommand.h"
#include "app/host/StartApplicationReceiverCommand.h"
#include "app/session/AutoLoginCommand.h"
#include "app/session/LoginCommand.h"
#include "app/session/SessionLimitsAchievedCommand.h"
#include "app/session/SessionLostCommand.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/session/UpdateCurrentUserCommand.h"
#include "app/signals/ApplicationSignals.h"
#include "app/mvcs/Config.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "core/audio/AudioManager.h"
#include "core/text/ChatColorFormatter.h"
#include "core/color/FakedColorAdapter.h"
#include "core/resources/IResourceManager.h"
#include "core/text/LocalizationChangedSignal.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "core/settings/PreferencesSettingsProvider.h"
#include "core/audio/ResourceAudioClipSource.h"
#include "core/resources/ResourceTextSource.h"
#include "core/color/SeatColorAdapter.h"
#include "core/color/SeatColorSelecetorAdapter.h"
#include "core/settings/Settings.h"
#include "core/text/SimpleStringChatMessanger.h"
#include "core/RoutineRunner.h"
#include "core/resources/TaskQueue.h"
#include "core/input/ILocalCursor.h"
#include "core/screen/ScreenManager.h"
#include "core/text/UiLocalizer.h"
#include "core/text/UpdateLocalizationCommand.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "platform/prefs/FileCredentialStore.h"
#include "platform/realtime/RoomStateService.h"
#include "service/connection/PingCompleteSignal.h"
#include "service/json/IJsonConverter.h"

namespace cv {

namespace {
// The process-wide singletons are bound as values the container does not own.
template <class T>
std::shared_ptr<T> Unowned(T& object) {
    // The deleter does nothing, so the last pointer to go leaves the object alone; the default
    // deleter would call delete on an object that was never handed over. The pointer does not keep
    // the object alive either, so this suits only objects that outlast the container.
    return std::shared_ptr<T>(&object, [](T*) {});
}

// The device's sound output, else SDL2_mixer's; none only when even SDL's dummy driver fails.
std::shared_ptr<IAudioBackend> SoundOutput(AppContext& context) {
    // An output given by the environment wins, and no device is opened then. The pointer is
    // shared, so the giver and the audio manager work with the same output.
    if (context.Environment().Audio) return context.Environment().Audio;
    // Receives the reason from Open, so that the log line below can say why there is no sound.
    std::string error;
    auto opened = SdlMixerAudioBackend::Open(&error);
    // A failed opening is logged and null is returned, not thrown: the audio manager is still
    // made, with a null Backend, and the start goes on.
    if (!opened) Log::Error("No sound output: {0}", error);
    return opened;
}

// Bind step of the IAudioManager row. It only registers the recipe; no sound output is opened
// while the tables are mapped. Even the AudioService made in the last table does not trigger it,
// since that service asks for the manager on its first use.
void BindAudioManager(AppContext& c) {
    // The recipe keeps a reference to the context, because SoundOutput reads the environment when
    // the manager is made. The context therefore has to be alive at the first request. The closing
    // `true` keeps the one result for later requests, so the output is opened once.
    c.Injections().BindFactory<IAudioManager>(
        [&c](Injector& injector) {
            auto audio = std::make_shared<AudioManager>();
            // Has to stand before the clip source below, which is given this same pointer. In the
            // other order the clips would be built without the output that plays them.
            audio->Backend = SoundOutput(c);
            // TryGet hands over null when no resource manager is bound, so the clip source is made
            // in either case. The resource manager is bound per injection, so this one belongs to
            // the clip source alone.
            audio->Clips = std::make_shared<ResourceAudioClipSource>(injector.TryGet<IResourceManager>(), audio->Backend);
            // The Settings recipe calls Initialize before it returns, so the settings arrive
            // already set up.
            audio->LocalSettings = injector.Get<Settings>();
            // A bare pointer taken from a temporary shared one. That works because the container's
            // Model is the process-wide instance bound through Unowned, so dropping the shared
            // pointer destroys nothing. With a model owned by its shared pointers it could be left
            // dangling.
            audio->DomainModel = injector.Get<Model>().get();
            // The same signal object that MakeResourceManager passes to the resource managers, as
            // it is bound once. One firing reaches the listeners on both sides.
            audio->UnloadResourcesSignal = injector.Get<ModelUnloadResourcesSignal>();
            // Comes last because the manager receives its parts through plain fields and not
            // through a constructor. A part assigned after this call would not be there while it
            // runs, so new fields belong above it.
            audio->Initialize();
            return audio;
        },
        true);
}

// Bind step of the ILocalizer row. The localizer is made on the first request and then shared, so
// a holder such as the chat messenger works with the same object as the others.
void BindLocalizer(AppContext& c) {
    c.Injections().BindFactory<ILocalizer>(
        [](Injector& injector) {
            auto localizer = std::make_shared<UiLocalizer>();
            // Texts come through a resource manager of the localizer's own, apart from the one
            // behind the audio clips. Both managers are built over the same loader, storage and
            // manifest, which are bound once.
            localizer->ResManager = std::make_shared<ResourceTextSource>(injector.TryGet<IResourceManager>());
            // The single settings provider, the same object that Settings and the analytics
            // service receive, so all of them work over one preference store.
            localizer->SettingsProvider = injector.Get<ILocalSettingsProvider>();
            localizer->JsonConverter = injector.Get<IJsonConverter>();
            // A function and not a stored flag: the control scheme is read each time the localizer
            // asks. A value taken here would freeze the scheme that happened to be active when the
            // localizer was made.
            localizer->IsTouchControl = [] { return Input::Instance().Scheme() == ControlScheme::Touch; };
            return localizer;
        },
        true);
}

// The service is its own singleton; IAnalytics names the same object.
void BindAnalytics(AppContext& c) {
    // Registered under its concrete class first, so that there is one place that makes the
    // service. The recipe runs on the first request, which is the "instantiate IAnalytics" row of
    // the last table at the latest, or earlier if the resource loader is made before that.
    c.Injections().BindFactory<GoogleAnalytics>(
        [&c](Injector& injector) {
            // The environment's client is looked at when the service is made. Only when it is null
            // does the next line make the HTTP one, so a host that brings its own client never has
            // the other constructed.
            std::shared_ptr<IAnalyticsClient> client = c.Environment().AnalyticsClient;
            if (!client) client = std::make_shared<MeasurementProtocolClient>();
            // Takes IConfig, the model, a signal and the settings provider, and none of these
            // leads back to the resource loader. That has to stay so: the loader itself asks for
            // IAnalytics, and a request in the other direction would close a circle.
            return std::make_shared<GoogleAnalytics>(injector.Get<IConfig>(), injector.Get<Model>().get(),
                                                     SignalOf<VoiceReleasedSignal>(injector),
                                                     injector.TryGet<ILocalSettingsProvider>(), client);
        },
        true);
    // Forwards to the binding above and does not build a service, so a request for the interface
    // and one for the class end at the same object. A recipe that made its own here would leave
    // two services running, each with its own state.
    c.Injections().BindFactory<IAnalytics>(
        [](Injector& injector) { return std::static_pointer_cast<IAnalytics>(injector.Get<GoogleAnalytics>()); }, true);
}

// Recipe shared by two rows: IResourceManager calls it for every injection, while ResourceManager
// keeps the one it gets. The two names therefore never give the same object. The managers are
// separate, but the loader, routine runner, storage, manifest and unload signal they receive are
// the same single objects.
std::shared_ptr<ResourceManager> MakeResourceManager(Injector& injector) {
    // The first call also makes whatever of these nobody has requested yet, such as the loader
    // with its version processor, and the routine runner, which needs the root view to be alive.
    // The model goes in as a bare pointer, which the process-wide instance allows.
    return std::make_shared<ResourceManager>(injector.Get<IResourceLoader>(), injector.Get<Model>().get(),
                                             injector.Get<IRoutineRunner>(), injector.Get<ResourceStorage>(),
                                             injector.Get<ResourcesManifest>(), injector.Get<ModelUnloadResourcesSignal>());
}
}  // namespace

// The rows are the same for every context, since a step receives the context as its argument. Map,
// Provide and Unbound all read this one list, so a name accepted by Provide is one that Map will
// look up.
const std::vector<BindingRow>& BindingTables::Rows() {
    // Built on the first call and kept until the program ends. Row order is the order of execution
    // within a table. It hardly matters for recipes, which run on request and may name types bound
    // further down, but it does for steps that act at once, such as those that create the input
    // object or read the scene's camera. A null step marks a row that another layer supplies, and
    // the name is the exact key for that.
    static const std::vector<BindingRow> rows = {
        {BindingTable::DomainModel, "Config", [](AppContext& c) { c.Injections().BindValue(Unowned(Config::Instance())); }},
        {BindingTable::DomainModel, "Model", [](AppContext& c) { c.Injections().BindValue(Unowned(Model::Instance())); }},
        {BindingTable::DomainModel, "ModelInitializedSignal", [](AppContext& c) { c.Injections().BindSingleton<ModelInitializedSignal>(); }},
        {BindingTable::DomainModel, "SuggestedServerAquiredSignal", [](AppContext& c) { c.Injections().BindSingleton<SuggestedServerAquiredSignal>(); }},
        {BindingTable::DomainModel, "ModelEmptySignal", [](AppContext& c) { c.Injections().BindSingleton<ModelEmptySignal>(); }},
        {BindingTable::DomainModel, "ModelUnloadResourcesSignal", [](AppContext& c) { c.Injections().BindSingleton<ModelUnloadResourcesSignal>(); }},
        {BindingTable::DomainModel, "TableSettingsSetSignal", [](AppContext& c) { c.Injections().BindSingleton<TableSettingsSetSignal>(); }},
        {BindingTable::DomainModel, "ModelInitCompleteSignal", [](AppContext& c) { c.Injections().BindSingleton<ModelInitCompleteSignal>(); }},
        {BindingTable::DomainModel, "PlayerJoinedSignal", [](AppContext& c) { c.Injections().BindSingleton<PlayerJoinedSignal>(); }},
        {BindingTable::DomainModel, "PlayerLeftSignal", [](AppContext& c) { c.Injections().BindSingleton<PlayerLeftSignal>(); }},
        {BindingTable::DomainModel, "SeatUpdatedSignal", [](AppContext& c) { c.Injections().BindSingleton<SeatUpdatedSignal>(); }},
        {BindingTable::DomainModel, "SeatHandUpdatedSignal", [](AppContext& c) { c.Injections().BindSingleton<SeatHandUpdatedSignal>(); }},
        {BindingTable::DomainModel, "SeatsRefreshedSignal", [](AppContext& c) { c.Injections().BindSingleton<SeatsRefreshedSignal>(); }},
        {BindingTable::DomainModel, "ClientSessionLostSignal", [](AppContext& c) { c.Injections().BindSingleton<ClientSessionLostSignal>(); }},
        {BindingTable::DomainModel, "ClientSessionLimitsAchievedSignal", [](AppContext& c) { c.Injections().BindSingleton<ClientSessionLimitsAchievedSignal>(); }},
        {BindingTable::DomainModel, "GameStatusChangedSignal", [](AppContext& c) { c.Injections().BindSingleton<GameStatusChangedSignal>(); }},
        {BindingTable::DomainModel, "BugreportSentSignal", [](AppContext& c) { c.Injections().BindSingleton<BugreportSentSignal>(); }},
        {BindingTable::DomainModel, "DomainElementAddedSignal", nullptr},
        {BindingTable::DomainModel, "DomainElementRemovedSignal", nullptr},
        {BindingTable::DomainModel, "TextStatusSetSignal", [](AppContext& c) { c.Injections().BindSingleton<TextStatusSetSignal>(); }},
        {BindingTable::DomainModel, "AfkStatusSetSignal", [](AppContext& c) { c.Injections().BindSingleton<AfkStatusSetSignal>(); }},
        {BindingTable::DomainModel, "AfkResetSignal", [](AppContext& c) { c.Injections().BindSingleton<AfkResetSignal>(); }},
        {BindingTable::DomainModel, "TurnbasedUpdateSignal", [](AppContext& c) { c.Injections().BindSingleton<TurnbasedUpdateSignal>(); }},
        {BindingTable::DomainModel, "VoicePressedSignal", [](AppContext& c) { c.Injections().BindSingleton<VoicePressedSignal>(); }},
        {BindingTable::DomainModel, "VoiceReleasedSignal", [](AppContext& c) { c.Injections().BindSingleton<VoiceReleasedSignal>(); }},
        {BindingTable::DomainModel, "ApplicationQuitSignal", [](AppContext& c) { c.Injections().BindSingleton<ApplicationQuitSignal>(); }},
        {BindingTable::DomainModel, "LoadElementErrorSignal", [](AppContext& c) { c.Injections().BindSingleton<LoadElementErrorSignal>(); }},
        {BindingTable::DomainModel, "CreateSetupElementErrorSignal", [](AppContext& c) { c.Injections().BindSingleton<CreateSetupElementErrorSignal>(); }},
        {BindingTable::DomainModel, "ExceededRandomElementsNumberSignal", [](AppContext& c) { c.Injections().BindSingleton<ExceededRandomElementsNumberSignal>(); }},
        {BindingTable::DomainModel, "EventManager", [](AppContext& c) { c.Injections().BindValue(Unowned(EventManager::Instance())); }},
        {BindingTable::DomainModel, "EventManagerUpdateProvider", [](AppContext& c) { c.Injections().BindSingleton<EventManagerUpdateProvider>(); }},
        {BindingTable::DomainModel, "ModelUpdateProvider", [](AppContext& c) { c.Injections().BindSingleton<ModelUpdateProvider>(); }},
        {BindingTable::DomainModel, "ModelEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<ModelEventProcessor>(); }},
        {BindingTable::DomainModel, "ElementErrorEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<ElementErrorEventProcessor>(); }},
        {BindingTable::DomainModel, "SessionLostEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<SessionLostEventProcessor>(); }},
        {BindingTable::DomainModel, "SessionLimitsEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<SessionLimitsEventProcessor>(); }},
        {BindingTable::DomainModel, "PlayerEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<PlayerEventProcessor>(); }},
        {BindingTable::DomainModel, "SeatEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<SeatEventProcessor>(); }},
        {BindingTable::DomainModel, "ElementAudioEventProcessor", nullptr},  // the game layer, which reaches the scene
        {BindingTable::DomainModel, "DeckAudioEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<DeckAudioEventProcessor>(); }},
        {BindingTable::DomainModel, "BagAudioEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<BagAudioEventProcessor>(); }},
        {BindingTable::DomainModel, "MusicEventProcessor", nullptr},  // the game layer, which reaches the scene
        {BindingTable::DomainModel, "GameStatusChangedEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<GameStatusChangedEventProcessor>(); }},
        {BindingTable::DomainModel, "ElementsTransferProcessor", [](AppContext& c) { c.Injections().BindSingleton<ElementsTransferProcessor>(); }},
        {BindingTable::DomainModel, "ModelAudioEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<ModelAudioEventProcessor>(); }},
        {BindingTable::DomainModel, "GameAudioEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<GameAudioEventProcessor>(); }},
        {BindingTable::DomainModel, "NetworkAudioEventProcessor", nullptr},  // the game layer, which reaches the scene
        {BindingTable::DomainModel, "ChatEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<ChatEventProcessor>(); }},
        {BindingTable::DomainModel, "AppEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<AppEventProcessor>(); }},
        {BindingTable::DomainModel, "SystemNotificationEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<SystemNotificationEventProcessor>(); }},
        {BindingTable::DomainModel, "ConnectionStateEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<ConnectionStateEventProcessor>(); }},
        {BindingTable::DomainModel, "PlayerFriendsEventProcessor", [](AppContext& c) { c.Injections().BindSingleton<PlayerFriendsEventProcessor>(); }},
        {BindingTable::DomainModel, "IJsonConverter", [](AppContext& c) { c.Injections().BindValue(Config::Instance().JsonConverter()); }},
        {BindingTable::App, "StartInitSignal", [](AppContext& c) { c.Injections().BindSingleton<StartInitSignal>(); }},
        {BindingTable::App, "PingCompleteSignal", [](AppContext& c) { c.Injections().BindSingleton<PingCompleteSignal>(); }},
        {BindingTable::App, "ClientReadyToStartSignal", [](AppContext& c) { c.Injections().BindSingleton<ClientReadyToStartSignal>(); }},
        {BindingTable::App, "ClientStartSignal", [](AppContext& c) { c.Injections().BindSingleton<ClientStartSignal>(); }},
        {BindingTable::App, "ClientStartLoginSignal", [](AppContext& c) { c.Injections().BindSingleton<ClientStartLoginSignal>(); }},
        {BindingTable::App, "InitializeSessionSignal", [](AppContext& c) { c.Injections().BindSingleton<InitializeSessionSignal>(); }},
        {BindingTable::App, "InitCompleteSignal", [](AppContext& c) { c.Injections().BindSingleton<InitCompleteSignal>(); }},
        {BindingTable::App, "LocalizationChangedSignal", [](AppContext& c) { c.Injections().BindSingleton<LocalizationChangedSignal>(); }},
        {BindingTable::App, "GameSceneLoadedSignal", [](AppContext& c) { c.Injections().BindSingleton<GameSceneLoadedSignal>(); }},
        {BindingTable::App, "StartGameTimerSignal", [](AppContext& c) { c.Injections().BindSingleton<StartGameTimerSignal>(); }},
        {BindingTable::App, "StartApplicationReceiverSignal", [](AppContext& c) { c.Injections().BindSingleton<StartApplicationReceiverSignal>(); }},
        {BindingTable::App, "ReinitializeGameSignal", [](AppContext& c) { c.Injections().BindSingleton<ReinitializeGameSignal>(); }},
        {BindingTable::App, "ReinitializeTableSignal", [](AppContext& c) { c.Injections().BindSingleton<ReinitializeTableSignal>(); }},
        {BindingTable::App, "NeedToUrlVarsSignal", [](AppContext& c) { c.Injections().BindSingleton<NeedToUrlVarsSignal>(); }},
        {BindingTable::App, "ShowLoadingDialogSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowLoadingDialogSignal>(); }},
        {BindingTable::App, "UnlockKeyboardSignal", [](AppContext& c) { c.Injections().BindSingleton<UnlockKeyboardSignal>(); }},
        {BindingTable::App, "DialogLoadingSetTextSignal", [](AppContext& c) { c.Injections().BindSingleton<DialogLoadingSetTextSignal>(); }},
        {BindingTable::App, "GuiCloseSignal", [](AppContext& c) { c.Injections().BindSingleton<GuiCloseSignal>(); }},
        {BindingTable::App, "CloseContextMenuSignal", [](AppContext& c) { c.Injections().BindSingleton<CloseContextMenuSignal>(); }},
        {BindingTable::App, "CloseStartupBackgroundSignal", [](AppContext& c) { c.Injections().BindSingleton<CloseStartupBackgroundSignal>(); }},
        {BindingTable::App, "LoadingDialogStartProgressSignal", [](AppContext& c) { c.Injections().BindSingleton<LoadingDialogStartProgressSignal>(); }},
        {BindingTable::App, "LoadingDialogCloseSignal", [](AppContext& c) { c.Injections().BindSingleton<LoadingDialogCloseSignal>(); }},
        {BindingTable::App, "SceneElementEnterUISignal", nullptr},
        {BindingTable::App, "SceneElementDragOverUISignal", nullptr},
        {BindingTable::App, "SceneElementDragOutUISignal", nullptr},
        {BindingTable::App, "DropElementsSignal", [](AppContext& c) { c.Injections().BindSingleton<DropElementsSignal>(); }},
        {BindingTable::App, "TriggerHandVisibilitySignal", nullptr},
        {BindingTable::App, "SetHandVisibileSignal", [](AppContext& c) { c.Injections().BindSingleton<SetHandVisibileSignal>(); }},
        {BindingTable::App, "HandSelectAllSignal", [](AppContext& c) { c.Injections().BindSingleton<HandSelectAllSignal>(); }},
        {BindingTable::App, "ShowHandHighlightSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowHandHighlightSignal>(); }},
        {BindingTable::App, "ShowHandHighlightTutorialSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowHandHighlightTutorialSignal>(); }},
        {BindingTable::App, "AbortSignal", nullptr},
        {BindingTable::App, "ZoomCameraToCursorSignal", nullptr},
        {BindingTable::App, "AfkCameraActionSignal", nullptr},
        {BindingTable::App, "AfkQuitSignal", nullptr},
        {BindingTable::App, "UnzoomCameraToDefaultSignal", nullptr},
        {BindingTable::App, "ShowNotificationSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowNotificationSignal>(); }},
        {BindingTable::App, "ShowSettingsDialogSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowSettingsDialogSignal>(); }},
        {BindingTable::App, "ShowElementsGlobalHelpSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowElementsGlobalHelpSignal>(); }},
        {BindingTable::App, "CloseSceneHelpSignal", [](AppContext& c) { c.Injections().BindSingleton<CloseSceneHelpSignal>(); }},
        {BindingTable::App, "CloseTutorialSignal", [](AppContext& c) { c.Injections().BindSingleton<CloseTutorialSignal>(); }},
        {BindingTable::App, "SwitchTutorialSignal", [](AppContext& c) { c.Injections().BindSingleton<SwitchTutorialSignal>(); }},
        {BindingTable::App, "SwitchTutorialCheckboxSignal", [](AppContext& c) { c.Injections().BindSingleton<SwitchTutorialCheckboxSignal>(); }},
        {BindingTable::App, "CloseCurrentTutorialSignal", [](AppContext& c) { c.Injections().BindSingleton<CloseCurrentTutorialSignal>(); }},
        {BindingTable::App, "TutorialTriggerSignal", [](AppContext& c) { c.Injections().BindSingleton<TutorialTriggerSignal>(); }},
        {BindingTable::App, "TutorialHideSignal", [](AppContext& c) { c.Injections().BindSingleton<TutorialHideSignal>(); }},
        {BindingTable::App, "PlayerNeedHandSignal", [](AppContext& c) { c.Injections().BindSingleton<PlayerNeedHandSignal>(); }},
        {BindingTable::App, "LearnMoreSignal", [](AppContext& c) { c.Injections().BindSingleton<LearnMoreSignal>(); }},
        {BindingTable::App, "PoweredBySignal", [](AppContext& c) { c.Injections().BindSingleton<PoweredBySignal>(); }},
        {BindingTable::App, "ShowDelegateButtonsSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowDelegateButtonsSignal>(); }},
        {BindingTable::App, "DelegateButtonPressedSignal", [](AppContext& c) { c.Injections().BindSingleton<DelegateButtonPressedSignal>(); }},
        {BindingTable::App, "SceneLoadedSignal", [](AppContext& c) { c.Injections().BindSingleton<SceneLoadedSignal>(); }},
        {BindingTable::App, "ShowMainMenuSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowMainMenuSignal>(); }},
        {BindingTable::App, "RestartTutorialSignal", [](AppContext& c) { c.Injections().BindSingleton<RestartTutorialSignal>(); }},
        {BindingTable::App, "LoadChatLogSignal", [](AppContext& c) { c.Injections().BindSingleton<LoadChatLogSignal>(); }},
        {BindingTable::App, "ResetCameraSignal", [](AppContext& c) { c.Injections().BindSingleton<ResetCameraSignal>(); }},
        {BindingTable::App, "NotifyAbandonGamePartySignal", [](AppContext& c) { c.Injections().BindSingleton<NotifyAbandonGamePartySignal>(); }},
        {BindingTable::App, "ShakeSlotsSignal", [](AppContext& c) { c.Injections().BindSingleton<ShakeSlotsSignal>(); }},
        {BindingTable::App, "DealCardsSignal", [](AppContext& c) { c.Injections().BindSingleton<DealCardsSignal>(); }},
        {BindingTable::App, "TakeCardSignal", [](AppContext& c) { c.Injections().BindSingleton<TakeCardSignal>(); }},
        {BindingTable::App, "PushCardSignal", [](AppContext& c) { c.Injections().BindSingleton<PushCardSignal>(); }},
        {BindingTable::App, "SceneMouseDownSignal", nullptr},
        {BindingTable::App, "ShowHandSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowHandSignal>(); }},
        {BindingTable::App, "HideHandSignal", [](AppContext& c) { c.Injections().BindSingleton<HideHandSignal>(); }},
        {BindingTable::App, "SetFriendsByTableSignal", [](AppContext& c) { c.Injections().BindSingleton<SetFriendsByTableSignal>(); }},
        {BindingTable::App, "ScoresChangedSignal", [](AppContext& c) { c.Injections().BindSingleton<ScoresChangedSignal>(); }},
        {BindingTable::App, "ShowElementActionsSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowElementActionsSignal>(); }},
        {BindingTable::App, "ShowHandElementActionsSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowHandElementActionsSignal>(); }},
        {BindingTable::App, "HideElementActionsSignal", [](AppContext& c) { c.Injections().BindSingleton<HideElementActionsSignal>(); }},
        {BindingTable::App, "ShowMobileMenuSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowMobileMenuSignal>(); }},
        {BindingTable::App, "ShowEndTurnButtonSignal", [](AppContext& c) { c.Injections().BindSingleton<ShowEndTurnButtonSignal>(); }},
        {BindingTable::App, "UpdateEndTurnButtonSignal", [](AppContext& c) { c.Injections().BindSingleton<UpdateEndTurnButtonSignal>(); }},
        {BindingTable::App, "SelectElementSignal", [](AppContext& c) { c.Injections().BindSingleton<SelectElementSignal>(); }},
        {BindingTable::App, "DeselectElementSignal", [](AppContext& c) { c.Injections().BindSingleton<DeselectElementSignal>(); }},
        {BindingTable::App, "StartSignal -> StartupCommand",
         [](AppContext& c) {
             // This row binds two things though its name tells only of the command: the progress
             // object is a singleton, so whoever reports on the start during its course shares one
             // state.
             c.Injections().BindSingleton<StartupProgress>();
             // Binding the command does not run it. The context fires StartSignal only after all
             // four tables are mapped, so the command may use objects bound in any row below this
             // one.
             c.Commands().Bind<StartSignal>().To<StartupCommand>();
         }},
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
        {BindingTable::App, "ShowLoadingDialogSignal -> ShowLoadingDialogCommand",
         [](AppContext& c) { c.Commands().Bind<ShowLoadingDialogSignal>().To<ShowLoadingDialogCommand>(); }},
        {BindingTable::App, "ShowAlertDialogSignal -> ShowAlertDialogCommand", nullptr},
        {BindingTable::App, "ShowHelpDialogSignal -> ShowHelpDialogCommand", nullptr},
        {BindingTable::App, "LearnMoreSignal -> LearnMoreCommand",
         [](AppContext& c) { c.Commands().Bind<LearnMoreSignal>().To<LearnMoreCommand>(); }},
        {BindingTable::App, "PoweredBySignal -> PoweredByCommand",
         [](AppContext& c) { c.Commands().Bind<PoweredBySignal>().To<PoweredByCommand>(); }},
        {BindingTable::App, "StartGameTimerSignal -> StartGameTimerCommand",
         [](AppContext& c) { c.Commands().Bind<StartGameTimerSignal>().To<StartGameTimerCommand>(); }},
        {BindingTable::App, "StartApplicationReceiverSignal -> StartApplicationReceiverCommand",
         [](AppContext& c) { c.Commands().Bind<StartApplicationReceiverSignal>().To<StartApplicationReceiverCommand>(); }},
        {BindingTable::App, "ShowGameRulesSignal -> ShowGameRulesCommand", nullptr},
        {BindingTable::App, "ShowBadConnectionSignal -> ShowBadConnectionCommand",
         [](AppContext& c) { c.Commands().Bind<ShowBadConnectionSignal>().To<ShowBadConnectionCommand>(); }},
        {BindingTable::App, "CloseBadConnectionSignal -> CloseBadConnectionCommand",
         [](AppContext& c) { c.Commands().Bind<CloseBadConnectionSignal>().To<CloseBadConnectionCommand>(); }},
        {BindingTable::App, "ShowFinishScreenPanelSignal -> ShowFinishScreenPanelCommand", nullptr},
        {BindingTable::App, "MinimizeScoringScreenSignal -> MinimizeScoringScreenCommand", nullptr},
        {BindingTable::App, "MinimizeFinishScreenSignal -> MinimizeScoringScreenCommand", nullptr},
        {BindingTable::App, "ScoringConfirmedSignal -> ConfirmScoringCommand", nullptr},
        {BindingTable::App, "AddFriendSignal -> AddFriendCommand",
         [](AppContext& c) { c.Commands().Bind<AddFriendSignal>().To<AddFriendCommand>(); }},
        {BindingTable::App, "RemoveFriendSignal -> RemoveFriendCommand",
         [](AppContext& c) { c.Commands().Bind<RemoveFriendSignal>().To<RemoveFriendCommand>(); }},
        {BindingTable::App, "GetFriendsByTableSignal -> GetFriendsByTableCommand",
         [](AppContext& c) { c.Commands().Bind<GetFriendsByTableSignal>().To<GetFriendsByTableCommand>(); }},
        {BindingTable::App, "ShowMainMenuSignal -> ShowMainMenuCommand", nullptr},
        {BindingTable::App, "AbandonGamePartySignal -> AbandonGamePartyCommand",
         [](AppContext& c) { c.Commands().Bind<AbandonGamePartySignal>().To<AbandonGamePartyCommand>(); }},
        {BindingTable::App, "ShowElementHelpSignal -> ShowSceneHelpCommand", nullptr},
        {BindingTable::App, "ShowColorSelectorSignal -> ShowColorSelectorCommand", nullptr},
        {BindingTable::App, "ConfigureTableSignal -> ConfigureTableCommand", nullptr},
        {BindingTable::App, "AutoLoginSignal -> AutoLoginCommand",
         [](AppContext& c) { c.Commands().Bind<AutoLoginSignal>().To<AutoLoginCommand>(); }},
        {BindingTable::App, "ShowSettingsDialogSignal -> ShowSettingsDialogCommand",
         [](AppContext& c) { c.Commands().Bind<ShowSettingsDialogSignal>().To<ShowSettingsDialogCommand>(); }},
        {BindingTable::App, "SaveSetupSettingsSignal -> SaveSetupSettingsCommand",
         [](AppContext& c) { c.Commands().Bind<SaveSetupSettingsSignal>().To<SaveSetupSettingsCommand>(); }},
        {BindingTable::App, "ShowServicesUnavailableSignal -> ShowServicesUnavailableCommand",
         [](AppContext& c) { c.Commands().Bind<ShowServicesUnavailableSignal>().To<ShowServicesUnavailableCommand>(); }},
        {BindingTable::App, "NeedToUrlVarsSignal -> UrlVariablesCommand",
         [](AppContext& c) { c.Commands().Bind<NeedToUrlVarsSignal>().To<UrlVariablesCommand>(); }},
        {BindingTable::App, "ClientStartLoginSignal -> LoginCommand, UpdateCurrentUserCommand (in sequence)",
         [](AppContext& c) { c.Commands().Bind<ClientStartLoginSignal>().To<LoginCommand>().To<UpdateCurrentUserCommand>().InSequence(); }},
        {BindingTable::App, "IConfig", [](AppContext& c) { c.Injections().BindValue<IConfig>(c.AppConfig()); }},
        {BindingTable::App, "TaskQueue APP_INIT_QUEUE", [](AppContext& c) { c.Injections().BindValue(std::make_shared<TaskQueue>(), AppElement::APP_INIT_QUEUE); }},
        {BindingTable::App, "TaskQueue SCENE_INIT_QUEUE", [](AppContext& c) { c.Injections().BindValue(std::make_shared<TaskQueue>(), AppElement::SCENE_INIT_QUEUE); }},
        {BindingTable::App, "ILocalSettingsProvider -> PreferencesSettingsProvider",
         [](AppContext& c) {
             // The store is copied out of the environment now, so this recipe needs no reference
             // to the context. It is not null: the context's constructor puts a file store in the
             // data folder when the host gave none.
             c.Injections().BindFactory<ILocalSettingsProvider>(
                 [store = c.Environment().Preferences](Injector&) { return std::make_shared<PreferencesSettingsProvider>(store); }, true);
         }},
        {BindingTable::App, "Settings",
         [](AppContext& c) {
             // One Settings object for the whole application. With a recipe per injection, a value
             // changed by one holder would not show in another holder's copy.
             c.Injections().BindFactory<Settings>(
                 [](Injector& injector) {
                     auto settings = std::make_shared<Settings>();
                     settings->SettingsProvider = injector.Get<ILocalSettingsProvider>();
                     settings->JsonConverter = injector.Get<IJsonConverter>();
                     // Runs after both fields are assigned and before anyone receives the object,
                     // so the provider and the converter are in place when it starts and no caller
                     // sees settings that are not set up yet.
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
             // Keeps a reference to the context and not to the view. The root view's object owns
             // the context through the entry object, so a strong pointer held in the container's
             // recipe would make a ring that keeps all of them alive.
             c.Injections().BindFactory<IRoutineRunner>(
                 [&c](Injector&) {
                     // Looked up on the first request. RootView turns the context's weak pointer
                     // into a strong one, or gives null once the object is gone.
                     auto view = c.RootView();
                     // Without the scene object there is nothing for the runner to work on, so the
                     // request fails with a reason here and no runner is made over a null view.
                     if (!view) throw InjectionException("The context's object is gone");
                     return std::make_shared<RoutineRunner>(view);
                 },
                 true);
         }},
        {BindingTable::App, "IResourceLoader -> CDN.ResourceLoader",
         [](AppContext& c) {
             // Takes effect during mapping, unlike the recipe below. The settings are static,
             // shared by the whole process, and have to be in place before the first loader
             // exists. They are derived from the deployment in the application configuration,
             // which the context's constructor has read by then.
             UrlLoader::SetSettings(AppContentConfig::UrlLoaderSettingsOf(c.AppConfig()->Deployment()));
             // Binds a copy of the environment's built-in texts made at this moment, so the bound
             // object lives as long as its holders do, independently of the environment.
             c.Injections().BindValue(std::make_shared<BuiltInTexts>(c.Environment().Resources));
             // The configuration is captured as a shared pointer, so the recipe keeps it alive and
             // needs no reference to the context.
             c.Injections().BindFactory<IResourceLoader>(
                 [config = c.AppConfig()](Injector& injector) {
                     // VersionProcessor is bound further down the table, which is fine because
                     // this runs on request. Analytics is asked for with TryGet, so the loader can
                     // be made without it; where it is bound, making the loader makes the
                     // analytics service too.
                     return std::make_shared<CDN::ResourceLoader>(std::make_shared<AppContentConfig>(config),
                                                                  injector.Get<Model>().get(),
                                                                  injector.Get<VersionProcessor>(), injector.TryGet<IAnalytics>());
                 },
                 true);
         }},
        {BindingTable::App, "ColorAdapter Default -> SeatColorAdapter",
         [](AppContext& c) { c.Injections().BindSingleton<ColorAdapter, SeatColorAdapter>(ColorAdapters::Default); }},
        {BindingTable::App, "ColorAdapter BlackInverted -> FakedColorAdapter",
         [](AppContext& c) { c.Injections().BindSingleton<ColorAdapter, FakedColorAdapter>(ColorAdapters::BlackInverted); }},
        {BindingTable::App, "ColorAdapter DarkerBlack -> SeatColorSelecetorAdapter",
         [](AppContext& c) { c.Injections().BindSingleton<ColorAdapter, SeatColorSelecetorAdapter>(ColorAdapters::DarkerBlack); }},
        {BindingTable::App, "ScreenManager",
         [](AppContext& c) {
             // The recipe captures nothing and takes what it needs from the container. The manager
             // is made on the first request and kept, so its Initialize below runs once per
             // container.
             c.Injections().BindFactory<ScreenManager>(
                 [](Injector& injector) {
                     // The cursor's row has no step of its own here and depends on another layer
                     // to supply one. TryGet passes null when nobody did, where a plain Get would
                     // demand the binding.
                     auto screens = std::make_shared<ScreenManager>(SignalOf<ScreenResolutionChangedSignal>(injector),
                                                                    injector.TryGet<ILocalCursor>());
                     // Done before the manager is returned, so no holder can get one that has not
                     // been initialised.
                     screens->Initialize();
                     return screens;
                 },
                 true);
         }},
        {BindingTable::App, "IResourceManager -> ResourceManager (per injection)",
         [](AppContext& c) {
             // The `false` makes a new manager for each injection, in contrast to the
             // ResourceManager row below. Two holders of this interface thus never share a manager
             // object, only the storage and loader underneath. Turning it to `true` would merge
             // what the holders now keep apart.
             c.Injections().BindFactory<IResourceManager>(
                 [](Injector& injector) { return std::static_pointer_cast<IResourceManager>(MakeResourceManager(injector)); },
                 false);
         }},
        {BindingTable::App, "ResourceManager",
         [](AppContext& c) { c.Injections().BindFactory<ResourceManager>(MakeResourceManager, true); }},
        {BindingTable::App, "ILocalizer -> UiLocalizer", BindLocalizer},
        {BindingTable::App, "IWindowsManager -> DialogBehaviour", nullptr},
        {BindingTable::App, "IAudioManager -> AudioManager", BindAudioManager},
        {BindingTable::App, "IChatMessageFormatter -> ChatColorFormatter",
         [](AppContext& c) {
             // One formatter for all; the chat messenger below receives this same object.
             c.Injections().BindFactory<IChatMessageFormatter>(
                 [](Injector& injector) {
                     // Three colour adapters are bound to the same interface and told apart only
                     // by name. Default selects SeatColorAdapter; another name here would change
                     // the colours of the chat without any error.
                     return std::make_shared<ChatColorFormatter>(injector.Get<ColorAdapter>(ColorAdapters::Default));
                 },
                 true);
         }},
        {BindingTable::App, "IChatMessanger -> SimpleStringChatMessanger",
         [](AppContext& c) {
             // Made on the first request, by which time the formatter above and the localizer can
             // be resolved whatever the order of their rows.
             c.Injections().BindFactory<IChatMessanger>(
                 [](Injector& injector) {
                     auto messenger = std::make_shared<SimpleStringChatMessanger>();
                     // A bare pointer once more, valid because the bound model is the process-wide
                     // one and is not owned by the temporary.
                     messenger->DomainModel = injector.Get<Model>().get();
                     // The formatter brings the Default colour adapter with it, so the messenger
                     // needs no adapter of its own.
                     messenger->Formatter = injector.Get<IChatMessageFormatter>();
                     // Requested with TryGet, so the field is left null when no localizer is bound
                     // and the messenger is still made.
                     messenger->Localizer = injector.TryGet<ILocalizer>();
                     return messenger;
                 },
                 true);
         }},
        {BindingTable::App, "IAnalytics -> GoogleAnalytics", BindAnalytics},
        {BindingTable::App, "IConnectionService -> Service.ConnectionService",
         [](AppContext& c) { c.Injections().BindSingleton<IConnectionService, Service::ConnectionService>(); }},
        {BindingTable::App, "VersionProcessor",
         [](AppContext& c) {
             // Kept as one object, so the state of the versions it works on is shared by
             // everything that asks for it, the resource loader among others. Its converter is the
             // one the context's constructor installed in the domain Config, bound as a value in
             // the first table.
             c.Injections().BindFactory<VersionProcessor>(
                 [](Injector& injector) { return std::make_shared<VersionProcessor>(injector.Get<IJsonConverter>()); }, true);
         }},
        {BindingTable::App, "ResourceStorage", [](AppContext& c) { c.Injections().BindSingleton<ResourceStorage>(); }},
        {BindingTable::App, "ResourcesManifest", [](AppContext& c) { c.Injections().BindSingleton<ResourcesManifest>(); }},
        {BindingTable::App, "ILocalCursor -> LocalCursor", nullptr},
        {BindingTable::App, "SessionService", [](AppContext& c) { c.Injections().BindSingleton<SessionService>(); }},
        {BindingTable::App, "RoomStateService",
         [](AppContext& c) {
             // Each room connection makes its own for itself; the container's one shares the
             // process-wide stamp and, holding no connection, writes and reads no room.
             c.Injections().BindFactory<RoomStateService>(
                 [](Injector& injector) { return std::make_shared<RoomStateService>(injector.Get<Model>().get(), nullptr); },
                 true);
         }},
        {BindingTable::App, "AudioService", [](AppContext& c) { c.Injections().BindSingleton<AudioService>(); }},
        {BindingTable::App, "ConfirmationWrapper", nullptr},
        {BindingTable::App, "MenuService", nullptr},
        {BindingTable::App, "TableService", nullptr},
        {BindingTable::App, "TutorialController", [](AppContext& c) { c.Injections().BindSingleton<TutorialController>(); }},
        {BindingTable::App, "ITutorialAnchors -> TutorialAnchors", nullptr},  // the interface, which finds the controls
        {BindingTable::App, "MagneticManager", nullptr},
        {BindingTable::App, "RulesManager", nullptr},
        {BindingTable::App, "MobileAppManager", nullptr},
        {BindingTable::App, "IMenuController -> MenuController", nullptr},
        {BindingTable::App, "TurnbasedManager", nullptr},
        {BindingTable::App, "IGameTimer -> GameTimer", [](AppContext& c) { c.Injections().BindSingleton<IGameTimer, GameTimer>(); }},
        {BindingTable::App, "IApplicationReceiverService -> ApplicationReceiverService",
         [](AppContext& c) { c.Injections().BindSingleton<IApplicationReceiverService, ApplicationReceiverService>(); }},
        {BindingTable::App, "IApplicationService -> ApplicationServiceMobile",
         [](AppContext& c) { c.Injections().BindSingleton<IApplicationService, ApplicationServiceMobile>(); }},
        {BindingTable::App, "IHostApplication -> LoggedHostApplication",
         [](AppContext& c) { c.Injections().BindSingleton<IHostApplication, LoggedHostApplication>(); }},
        {BindingTable::App, "ICredentialStore -> FileCredentialStore",
         [](AppContext& c) {
             // The data folder is read through the context on the first request, so the context
             // has to be alive then. It is the same folder in which the context puts its default
             // preference file.
             c.Injections().BindFactory<ICredentialStore>(
                 [&c](Injector&) { return std::make_shared<FileCredentialStore>(c.Environment().DataFolder); }, true);
         }},
        {BindingTable::App, "Camera APP_STARTUP_CAMERA",
         [](AppContext& c) {
             // The start scene's camera, which the table camera replaces once it is made.
             auto view = c.RootView();
             // Searched now, during mapping, and not on request: the camera has to be in the scene
             // under the root view before this table is mapped. A root view that is gone is
             // treated like a scene without a camera.
             auto camera = view ? view->GetComponentInChildren<Camera>(true) : nullptr;
             // Unlike the input service below, which throws, this is logged and passed over. The
             // name APP_STARTUP_CAMERA then stays unbound while the remaining rows are still
             // mapped.
             if (!camera) {
                 Log::Error("Couldn't find startup camera!");
                 return;
             }
             Log::Debug("Startup camera reference: " + camera->GetGameObject()->Name() + " (Camera)");
             // Bound under a name, so it cannot be taken for another camera, such as the table's,
             // when one is bound to the same class.
             c.Injections().BindValue(camera, AppElement::APP_STARTUP_CAMERA);
         }},
        {BindingTable::App, "IInputManager",
         [](AppContext& c) {
             // The input service lives on an object of the application's own that survives the
             // scenes; the wheel factor comes from the configuration, 1 until the start
             // variables set it (a divisor of 0 would make every offset infinite).
             auto view = c.RootView();
             // The exception leaves Map, which does not catch it, so mapping ends here and the
             // rows after this one stay unbound. The start cannot go on without input, hence no
             // quiet return as for the camera.
             if (!view) throw InjectionException("The context's object is gone");
             // The object is made during mapping and not on the first request, so input is at work
             // even if nobody has asked for the service yet. The view is passed as a bare pointer
             // and is held by the local variable for the length of the call.
             auto input = GameObject::Create("InputManager", view.get())->AddComponent<InputManager>();
             // The source is asked anew whenever the factor is needed, so a value set by the start
             // variables takes effect later without another call. The configuration is held
             // weakly, because the input object may outlast the context: once it is gone the
             // factor is 1. Zero and negative factors also give 1, while 2.5 stays 2.5.
             input->SetMouseScrollFactorSource([config = std::weak_ptr<mvcs::Config>(c.AppConfig())] {
                 auto held = config.lock();
                 return held && held->MouseScrollFactor() > 0 ? held->MouseScrollFactor() : 1.0f;
             });
             // Bound under its interface as a finished value, so every request gets the component
             // made above and no second input object appears.
             c.Injections().BindValue<IInputManager>(input);
         }},
        {BindingTable::Scene, "SceneCameraCreatedSignal", nullptr},
        {BindingTable::Scene, "TweenSceneCameraSettingsSignal", [](AppContext& c) { c.Injections().BindSingleton<TweenSceneCameraSettingsSignal>(); }},
        {BindingTable::Scene, "SetSceneCameraSettingSignal", nullptr},
        {BindingTable::Scene, "SceneViewCreatedSignal", nullptr},
        {BindingTable::Scene, "AddCatalogElementSignal", [](AppContext& c) { c.Injections().BindSingleton<AddCatalogElementSignal>(); }},
        {BindingTable::Scene, "TransferElementToTableSignal", nullptr},
        {BindingTable::Scene, "StartTransferElementToTableSignal", nullptr},
        {BindingTable::Scene, "CurrnetMovingElementsSignal", nullptr},
        {BindingTable::Scene, "RotateElementSignal", [](AppContext& c) { c.Injections().BindSingleton<RotateElementSignal>(); }},
        {BindingTable::Scene, "CounterValueChangedSignal", nullptr},
        {BindingTable::Scene, "PlayerFriendAddedSignal", [](AppContext& c) { c.Injections().BindSingleton<PlayerFriendAddedSignal>(); }},
        {BindingTable::Scene, "PlayerFriendNotAddedSignal", [](AppContext& c) { c.Injections().BindSingleton<PlayerFriendNotAddedSignal>(); }},
        {BindingTable::Scene, "PlayerFriendRemovedSignal", [](AppContext& c) { c.Injections().BindSingleton<PlayerFriendRemovedSignal>(); }},
        {BindingTable::Scene, "PlayerFriendNotRemovedSignal", [](AppContext& c) { c.Injections().BindSingleton<PlayerFriendNotRemovedSignal>(); }},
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
        {BindingTable::InstantiateServices, "instantiate IAnalytics", [](AppContext& c) { c.Injections().Get<IAnalytics>(); }},
        {BindingTable::InstantiateServices, "instantiate AudioService", [](AppContext& c) { c.Injections().Get<AudioService>(); }},
    };
    // The list is never destroyed before the program ends and never altered, so callers may keep
    // this reference and the row names in it.
    return rows;
}

namespace {
// Bind steps of rows whose classes live in the layers above, supplied by those layers.
std::map<std::string, std::function<void(AppContext&)>>& ProvidedRows() {
    // Made on first use, so a layer can supply steps at any moment, even before the row list
    // exists. It belongs to the process and not to a context: a step supplied once serves every
    // context mapped afterwards. There is no lock, so Provide and Map are not to run on different
    // threads at once.
    static std::map<std::string, std::function<void(AppContext&)>> rows;
    return rows;
}
}  // namespace

// Runs one table against one context. Nothing records what was mapped before, so a second call for
// the same context runs every step again, including those that create scene objects. Exceptions
// from a step pass straight to the caller and leave the earlier rows bound.
void BindingTables::Map(BindingTable table, AppContext& context) {
    for (const auto& row : Rows()) {
        // The rows of all tables stand in one list, so those of the others are skipped. Their
        // order within the wanted table is kept.
        if (row.Table != table) continue;
        // A row's own step takes precedence, and a supplied one is looked up only where the row
        // has none. It runs at the row's place in the list, whatever the order in which the layers
        // supplied their steps. A row with neither is passed over without a message; Unbound is
        // the way to notice it.
        if (row.Bind) row.Bind(context);
        else if (auto provided = ProvidedRows().find(row.Name); provided != ProvidedRows().end()) provided->second(context);
    }
}

// Has to be called before the table that holds the row is mapped, because Map looks the step up at
// that moment and a context already mapped is not revisited. The step should not be empty: an
// empty function counts as supplied, and calling it in Map throws std::bad_function_call.
void BindingTables::Provide(const std::string& rowName, std::function<void(AppContext&)> bind) {
    // A misspelt name would leave its row silently unbound: it fails here instead.
    const auto& rows = Rows();
    // The whole name has to match, arrow and target included. "ILocalCursor" alone matches no row
    // and throws, while "ILocalCursor -> LocalCursor" is found. The check comes before the store,
    // so a refused name leaves nothing behind.
    if (std::none_of(rows.begin(), rows.end(), [&](const BindingRow& row) { return rowName == row.Name; }))
        throw ArgumentException("The binding tables have no row named '" + rowName + "'", "rowName");
    // Supplying a step for the same name again replaces the former one, so the last layer to call
    // decides. The new step is moved in, which leaves the caller's argument spent.
    ProvidedRows()[rowName] = std::move(bind);
}

// Meant to be asked once the layers have supplied their steps, since the answer describes only the
// present moment. It covers all four tables and needs no context.
std::vector<std::string> BindingTables::Unbound() {
    std::vector<std::string> names;
    // The test mirrors the choice made in Map: a row counts as bound if it has a step of its own
    // or a supplied one. Whoever changes one of the two has to change the other, or this list no
    // longer tells which rows Map passes over.
    for (const auto& row : Rows())
        if (!row.Bind && !ProvidedRows().contains(row.Name)) names.emplace_back(row.Name);
    // The names come in row order as copies, and an empty list means that every row has a step.
    return names;
}

}  // namespace cv
