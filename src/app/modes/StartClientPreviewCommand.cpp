/*
 * Runs the start steps in a fixed order: pumps and the model-loaded listener first, processor
 * subscriptions second, the content request last, so that events raised by the load find their
 * subscribers in place. The levels are chained by overrides of SubscribeModelEvents that call
 * their parent first. Execute returns before the command is finished; it ends when the listener
 * set up by InitiateStart releases it.
 */
#include "app/modes/StartClientPreviewCommand.h"

#include "app/IConfig.h"
#include "app/events/EventManagerUpdateProvider.h"
#include "app/events/ModelUpdateProvider.h"
#include "app/modes/ModeSubscriptions.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"
#include "platform/realtime/RoomConnectionFactory.h"

namespace cv {

// The raw pointers taken with get() own nothing, so the container has to keep the event manager,
// the model and its configuration alive for as long as this command.
StartClientPreviewCommand::StartClientPreviewCommand(Injector& injector)
    : _injector(injector),
      ModelInitComplete(SignalOf<ModelInitCompleteSignal>(injector)),
      ModelEvents(injector.Get<EventManager>().get()),
      ModelConfig(injector.Get<Config>().get()),
      EventUpdater(injector.Get<EventManagerUpdateProvider>()),
      ModelUpdater(injector.Get<ModelUpdateProvider>()),
      OnModelInitialized(SignalOf<ModelInitializedSignal>(injector)),
      DomainModel(injector.Get<Model>().get()),
      AppConfig(injector.Get<IConfig>()) {}

void StartClientPreviewCommand::InitiateStart() {
    // Paired with the Release in the listener below. If the model never reports that it is
    // initialized, the command stays retained.
    Retain();
    EventUpdater->Start();
    ModelUpdater->Start();
    // The sequence holds the retained command until the model has loaded; the listener goes
    // before the dispatch, so a reload does not come back here.
    std::weak_ptr<StartClientPreviewCommand> weak = std::static_pointer_cast<StartClientPreviewCommand>(shared_from_this());
    // The listener holds the command weakly because the command itself holds the signal; a strong
    // capture would make a cycle and keep both alive.
    _initializedListener = OnModelInitialized->AddListener([weak] {
        auto self = weak.lock();
        if (!self) return;
        Log::Info(">>> Model initialized.");
        self->OnModelInitialized->RemoveListener(self->_initializedListener);
        self->ModelInitComplete->Dispatch();
        self->Release();
    });
}

void StartClientPreviewCommand::SubscribeModelEvents() { Subscribe(ModeSubscriptions::Base()); }

// Getters run here, row by row, so a processor is resolved from the injector at the moment it is
// subscribed. Duplicate rows are not filtered out.
void StartClientPreviewCommand::Subscribe(const std::vector<SubscriptionRow>& rows) {
    for (const auto& row : rows)
        if (row.Get) ModelEvents->Subscribe(row.Get(_injector), row.Event);
}

void StartClientPreviewCommand::EnsureConnectionFactory() {
    // Config is the model's own configuration, not the IConfig in AppConfig. A factory that is
    // already installed is kept.
    if (!Config::Instance().ConnectionFactory())
        Config::Instance().SetConnectionFactory(std::make_shared<RoomConnectionFactory>());
}

void StartPreviewModeCommand::Execute() {
    InitiateStart();
    SubscribeModelEvents();
    EnsureConnectionFactory();
    DomainModel->LoadPreview(AppConfig->ContentId());
}

// The parent's rows go first, so a game mode ends up with Base, SetupAndGame and Game in that
// order. A new level must keep that call or it loses the levels below it.
void StartClientSetupGameCommand::SubscribeModelEvents() {
    StartClientPreviewCommand::SubscribeModelEvents();
    Subscribe(ModeSubscriptions::SetupAndGame());
}

void StartSetupModeCommand::Execute() {
    InitiateStart();
    SubscribeModelEvents();
    EnsureConnectionFactory();
    DomainModel->LoadSetup(AppConfig->ContentId());
}

void StartSetupModeCommand::SubscribeModelEvents() {
    StartClientSetupGameCommand::SubscribeModelEvents();
    Subscribe(ModeSubscriptions::Setup());
}

// Unlike the other two modes, this one does not install a connection factory. On mobile it returns
// still retained, and the first table loaded later completes it through the listener.
void StartGameModeCommand::Execute() {
    InitiateStart();
    SubscribeModelEvents();
    // On the phone the shell loads each table when the player opens it.
    if (Config::Instance().IsMobile()) return;
    const int64_t contentId = AppConfig->ContentId();
    switch (AppConfig->Mode()) {
        case ClientMode::DemoGame: DomainModel->LoadDemoTable(contentId); break;
        case ClientMode::Demo: DomainModel->LoadDemo(contentId, false); break;
        case ClientMode::Game: DomainModel->LoadTable(contentId); break;
        default: break;
    }
}

void StartGameModeCommand::SubscribeModelEvents() {
    StartClientSetupGameCommand::SubscribeModelEvents();
    Subscribe(ModeSubscriptions::Game());
}

}  // namespace cv
