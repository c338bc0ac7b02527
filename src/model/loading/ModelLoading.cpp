// The common load procedure of the model: every entry point builds its content action and
// hands it to LoadModel, which runs it once the game connection is joined.
#include "model/loading/ModelLoading.h"

#include <typeinfo>

#include "commands/table/LoadDemoTableAction.h"
#include "commands/table/LoadTableAction.h"
#include "model/Config.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/loading/GameStateProviderFactory.h"
#include "model/loading/LoadElementAction.h"
#include "model/loading/LoadSetupAction.h"
#include "base/Log.h"
#include "base/TypeNames.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "service/web/AuthHandler.h"
#include "service/connection/ConnectionService.h"
#include "service/connection/GameConnection.h"
#include "service/connection/GameConnectionFactory.h"
#include "service/json/JsonRecord.h"
#include "service/web/ApiExtension.h"
#include "service/web/SessionLimitsHandler.h"
#include "service/web/WebClientResult.h"

namespace cv {

CV_JSON_RECORD(Model::GetNearestServerAddressAction::ApiRequest, SuggestedServerUrl)
CV_JSON_RECORD(Model::GetNearestServerAddressAction::ApiResponse, gameServerUrl)

struct Model::LoadingState {
    // The processors of the load in progress; the next load unsubscribes them, so that a load
    // that never reached Joined cannot run its action for the next table.
    std::shared_ptr<EventProcessor> PendingConnectionChanged;
    // Filled only after Joined has been seen, when the connection is to be started at
    // Model.Loaded; the processor empties the slot itself when it runs.
    std::shared_ptr<EventProcessor> PendingStartConnection;
};

namespace {
// Each name serves both to subscribe and to unsubscribe, and the two calls have to name the same
// event.
constexpr const char* StateChangedName = "GameConnection.State.Changed";
constexpr const char* ModelLoadedName = "Model.Loaded";

// typeid on the dereferenced pointer gives the type of the actual action, not of the interface. A
// null action is not dereferenced and gives an empty text.
std::string ActionName(const std::shared_ptr<IAction>& action) {
    return action ? ShortTypeName(typeid(*action)) : std::string();
}

// Empties the slot only while it still holds this processor. If a newer load had put its own one
// there, a plain reset would leave that one subscribed with no way for LoadModel or Unload to find
// it.
void Forget(std::shared_ptr<EventProcessor>& slot, const EventProcessor* processor) {
    if (slot.get() == processor) slot.reset();
}
}  // namespace

Model::LoadingState& Model::Loading() {
    // Created at first use. Unload tests _loading itself instead of calling this, so unloading a
    // model that has not loaded anything creates nothing.
    if (!_loading) _loading = std::make_shared<LoadingState>();
    return *_loading;
}

// ---- Entry points ------------------------------------------------------------------------------

int32_t Model::LoadPreview(int64_t elementId) {
    // Keeps the low 32 bits of the id: 7 stays 7, while 4294967297 becomes 1. A value that comes
    // out negative does not ask for a new id here, as LoadElementAction looks at the sign only in
    // setup mode.
    const auto temporaryId = static_cast<int32_t>(static_cast<uint32_t>(elementId));
    // No placement is given, so the element's state stays as it comes. The notification is off and
    // the loaded event is on, because here the end of the element's load is the end of the model's
    // load.
    auto action = std::make_shared<LoadElementAction>(this, elementId, temporaryId, std::nullopt, std::nullopt,
                                                      std::nullopt, false, true);
    LoadModel(ModelMode::Preview, elementId, action);
    return temporaryId;
}

void Model::LoadSetup(int64_t setupId) {
    LoadModel(ModelMode::Setup, setupId, std::make_shared<LoadSetupAction>(this, setupId));
}

void Model::LoadTable(int64_t tableId) {
    LoadModel(ModelMode::Game, tableId, std::make_shared<LoadTableAction>(this, tableId));
}

void Model::LoadDemo(int64_t tableId, bool reload) {
    // The reload flag reaches only the action; LoadModel does the same with or without it.
    LoadModel(ModelMode::Demo, tableId, std::make_shared<LoadDemoTableAction>(this, tableId, reload));
}

void Model::LoadDemoTable(int64_t tableId) {
    // Runs the same action type as LoadDemo under another mode, with reload fixed at false.
    LoadModel(ModelMode::DemoGame, tableId, std::make_shared<LoadDemoTableAction>(this, tableId, false));
}

// Hands over to the entry point that fits the mode. The reload flag matters only for Demo; the
// other modes ignore it.
void Model::LoadAnotherTable(ModelMode mode, int64_t contentId, int32_t playersNum, bool reload) {
    _playersNum = playersNum;
    _mode = mode;
    switch (mode) {
        case ModelMode::Preview: LoadPreview(contentId); break;
        case ModelMode::Setup: LoadSetup(contentId); break;
        case ModelMode::Game: LoadTable(contentId); break;
        case ModelMode::Demo: LoadDemo(contentId, reload); break;
        case ModelMode::DemoGame: LoadDemoTable(contentId); break;
        // Another mode loads nothing, though _mode and _playersNum have been changed by then.
        default: break;
    }
    Log::Debug("Model->Reload: {0}:{1}", _mode, _contentId);
}

void Model::LoadSteamOsxTable(ModelMode mode, int64_t contentId) {
    // The mode has to be set first: the lookup reads it from the model, throws when it is
    // Undefined, and passes it on to LoadAnotherTable at its end.
    _mode = mode;
    GetNearestServerAddress(contentId, true);
}

void Model::GetNearestServerAddress(int64_t contentId, bool anotherTable) {
    // This shared pointer lives only to the end of the statement; after that the request handlers,
    // which capture the action, keep it alive.
    std::make_shared<GetNearestServerAddressAction>(this, contentId, anotherTable)->Execute();
}

// ---- The common procedure ----------------------------------------------------------------------

void Model::LoadModel(ModelMode mode, int64_t contentId, std::shared_ptr<IAction> action) {
    // The action comes in by value, so when Reload passes _lastLoadAction it survives whatever
    // Clear and the assignment below do to that member.
    LoadingState& loading = Loading();
    // A load that is still waiting for its connection is dropped.
    if (loading.PendingConnectionChanged) EventManager::Instance().Unsubscribe(loading.PendingConnectionChanged);
    if (loading.PendingStartConnection) EventManager::Instance().Unsubscribe(loading.PendingStartConnection);
    loading.PendingConnectionChanged.reset();
    loading.PendingStartConnection.reset();

    // Mode, action and content id are written after Clear, so nothing it resets can undo them. The
    // content id also lets a late reply be told from a current one, as LoadSetupAction::OnComplete
    // does.
    Clear();
    _mode = mode;
    _lastLoadAction = action;
    _contentId = contentId;
    // Both handlers are installed before the load starts, so they are in place for its first
    // request.
    _authHandler->Install(this);
    _sessionLimitsHandler->Install(this);
    // The LoadModelAction is a temporary that ends here; the processor it subscribes carries the
    // model and the action on until the connection is joined.
    LoadModelAction(this, std::move(action)).Execute();
}

// Prepares the load but leaves the content action to the processor, which waits for Joined. It
// subscribes before it creates or stops a connection, so a state change during either step is not
// missed.
void Model::LoadModelAction::Execute() {
    // Read before a connection is created below; afterwards the test could no longer tell a kept
    // connection from a new one.
    const bool hadConnection = static_cast<bool>(_model->Connection());
    auto processor = std::make_shared<GameConnectionChangedProcessor>(_model, _action, hadConnection);
    _model->Loading().PendingConnectionChanged = processor;
    EventManager::Instance().Subscribe(processor, StateChangedName);

    const Config& config = Config::Instance();
    if (!_model->Connection()) {
        // A missing factory counts as the base one: the loop-back connection.
        auto factory = config.ConnectionFactory();
        if (!factory) factory = std::make_shared<GameConnectionFactory>();
        _model->SetConnection(factory->Create(_model));
    }
    auto providers = config.StateProviderFactory();
    if (!providers) providers = std::make_shared<GameStateProviderFactory>();
    // The state provider is made anew for each load, even when the connection is kept. LoadModel
    // has stored the new mode by now, so Create receives a model that already shows it.
    _model->SetStateProvider(providers->Create(*_model, config));

    // Comes last, when processor, connection and state provider are in place, because a state
    // change that follows may lead straight into the content action.
    if (auto connection = _model->Connection()) connection->Stop();
}

// Returns false and stays subscribed for events that do not concern this load. The first Joined of
// the current connection uses the processor up and moves the load on.
bool Model::LoadModelAction::GameConnectionChangedProcessor::ProcessTyped(
    const std::shared_ptr<EventOf<std::shared_ptr<GameConnection>>>& e) {
    if (!e) return false;
    const auto& connection = e->Args();
    // Only the model's current connection moves its load on.
    if (!connection || connection != _model->Connection()) return false;
    if (connection->State() != ConnectionState::Joined) return false;

    // Unsubscribing and emptying the slot may drop the last other owners, so self keeps the
    // processor and its _action alive until the method returns.
    auto self = shared_from_this();
    // Done before the action runs, so that a second Joined cannot load the content twice.
    EventManager::Instance().Unsubscribe(self, StateChangedName);
    LoadingState& loading = _model->Loading();
    Forget(loading.PendingConnectionChanged, this);

    // Subscribed before the action runs; otherwise a Model.Loaded raised early by the action would
    // be missed, and this processor would not start the connection.
    if (_startConnectionOnLoaded) {
        auto start = std::make_shared<StartConnectionProcessor>(_model);
        loading.PendingStartConnection = start;
        EventManager::Instance().Subscribe(start, ModelLoadedName);
    }
    Log::Debug("GameConnectionChangedProcessor->Process: executing model action: '{0}'", ActionName(_action));
    if (!_action) return true;
    try {
        _action->Execute();
    } catch (const std::exception& error) {
        // A load that cannot even ask for its table (an address that is no URL, say) is an
        // aborted load: whoever waits for the table is told, instead of waiting for good.
        Log::Error(Format("The model action '{0}' failed to start", ActionName(_action)), error);
        EventManager::Instance().Queue(std::make_shared<Events::ModelLoadAbortedEvent>(_model, _model->CurrentPlayer()));
    }
    return true;
}

// Acts once, on the first Model.Loaded after it was subscribed, without looking at the event's
// content.
bool Model::LoadModelAction::StartConnectionProcessor::ProcessTyped(const std::shared_ptr<EventOf<Model*>>&) {
    auto self = shared_from_this();
    EventManager::Instance().Unsubscribe(self, ModelLoadedName);
    Forget(_model->Loading().PendingStartConnection, this);
    if (auto connection = _model->Connection()) connection->Start();
    return true;
}

// ---- Reload and unload -------------------------------------------------------------------------

void Model::Reload() {
    Log::Debug("Model->Reload: last action '{0}', content is '{1}'", ActionName(_lastLoadAction), _contentId);
    // Both are needed: the id is dereferenced below, and without an action there is nothing to
    // repeat.
    if (!_contentId || !_lastLoadAction) return;
    Log::Debug("Model->Reload: {0}:{1}", _mode, _contentId);
    LoadModel(_mode, *_contentId, _lastLoadAction);
}

void Model::ReloadCurrentTable() {
    // Both events are raised while the old content is still in the model, because Reload clears
    // it.
    EventManager::Instance().Raise(std::make_shared<Events::ModelEmptyEvent>(this, _currentPlayer));
    EventManager::Instance().Raise(std::make_shared<Events::ModelUnloadRresourcesEvent>(this, _currentPlayer));
    Reload();
}

// Stops short of loading: the model ends up unloaded, and the next load has to be started
// separately. In online play only the unload event is raised.
void Model::PrepareTableForReload() {
    if (Config::Instance().PlayMode() != PlayMode::Online)
        EventManager::Instance().Raise(std::make_shared<Events::ModelEmptyEvent>(this, _currentPlayer));
    EventManager::Instance().Raise(std::make_shared<Events::ModelUnloadRresourcesEvent>(this, _currentPlayer));
    Unload();
    Log::Debug("Model->Reload: last action '{0}', content is '{1}'", ActionName(_lastLoadAction), _contentId);
}

void Model::Unload() {
    // Closes the web session of a played table, then disposes the connection.
    if (_connectionService) _connectionService->Terminate();
    // A load still waiting for the closed connection is dropped with it.
    if (_loading) {
        // Either wait may be the pending one, so both slots are handled. Unsubscribing comes
        // before the reset, which would lose the pointer that the call needs.
        if (_loading->PendingConnectionChanged) EventManager::Instance().Unsubscribe(_loading->PendingConnectionChanged);
        if (_loading->PendingStartConnection) EventManager::Instance().Unsubscribe(_loading->PendingStartConnection);
        _loading->PendingConnectionChanged.reset();
        _loading->PendingStartConnection.reset();
    }
    _patchedManifests.clear();
    Clear();
}

// ---- Nearest server ----------------------------------------------------------------------------

void Model::GetNearestServerAddressAction::Execute() {
    // Thrown straight to the caller, before a request is made or an event raised, since the
    // request is addressed by mode and content id.
    if (_model->Mode() == ModelMode::Undefined)
        throw ArgumentException("Missed 'Mode' in model argument. Maybe the database is corrupted. Unable to continue.");
    const std::string address = Config::Instance().PhotonAddress();
    Log::Debug("<color=yellow>GetNearestServerAddressAction GetServerUrl for " + std::to_string(_contentId) +
               "</color> <color=magenta>" + address + "</color>");
    auto client = ApiExtension::GetServerUrl(_model->Mode(), _contentId, WebRequestBody::Of(ApiRequest{address}));
    // With no request possible, the flow goes on with the address already configured.
    if (!client) {
        Finish();
        return;
    }
    auto self = shared_from_this();
    client->AddOnComplete([self](IWebClient& c) {
        std::shared_ptr<ApiResponse> reply;
        try {
            reply = c.Result<ApiResponse>();
        } catch (const std::exception& e) {
            Log::Error("GetNearestServerAddressAction: unreadable answer; the server address is kept.", e);
        }
        // An unreadable reply, a missing one and one without an address all come out as an empty
        // text, and then the configured address stays.
        const std::string received = reply ? reply->gameServerUrl : std::string();
        // Stored before Finish, which raises the event and may start a load that already needs the
        // new address.
        if (!received.empty()) Config::Instance().SetPhotonAddress(received);
        Log::Debug("<color=yellow>GetNearestServerAddressAction  GetServerUrl_OnComplete </color>{0}", received);
        self->Finish();
    });
    client->AddOnError([self](IWebClient& c) {
        // A failed lookup goes on as an empty answer does: the address stays as it was.
        Log::Error("GetNearestServerAddressAction: the request failed; the server address is kept.", c.Error());
        self->Finish();
    });
    client->Execute();
}

// Each way through the lookup ends here, be it no client, an answer or an error, so a failed
// lookup does not hold up the load. The event is raised first, ahead of the load.
void Model::GetNearestServerAddressAction::Finish() {
    EventManager::Instance().Raise(std::make_shared<Events::SuggestedServerAquiredEvent>(_model, _model->CurrentPlayer()));
    // The mode is read from the model at this moment, while the content id is the one the lookup
    // was made for.
    if (_anotherTable) _model->LoadAnotherTable(_model->Mode(), _contentId, -1, false);
}

}  // namespace cv
