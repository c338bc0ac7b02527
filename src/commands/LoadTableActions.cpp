// The two table loaders' requests and announcements.
#include "commands/LoadDemoTableAction.h"
#include "commands/LoadTableAction.h"

#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "service/IWebClient.h"
#include "service/ApiExtension.h"

namespace cv {

namespace {
// The current player is read when the event is queued, not when the request was sent.
void QueueLoaded(Model* model) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(model, model->CurrentPlayer()));
}
void QueueAborted(Model* model) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadAbortedEvent>(model, model->CurrentPlayer()));
}
// A null client means that no request could be made, so the line is logged without an error.
void LogFailed(int64_t tableId, const IWebClient* client) {
    const std::string line = Format("Failed to load model by table. Id: '{0}'", tableId);
    Log::Error(line, client ? client->Error() : nullptr);
}
// Asks the web API for the table; a request that cannot be made is a failed load.
void RequestTable(Model* model, int64_t tableId, IWebClient::Handler onComplete, IWebClient::Handler onError) {
    // No handler runs on this path, so the abort is queued here; otherwise the load would end
    // without any announcement.
    auto client = ApiExtension::TableById(tableId);
    if (!client) {
        LogFailed(tableId, nullptr);
        QueueAborted(model);
        return;
    }
    // Both handlers are attached before the request starts, so that an early reply still finds
    // them.
    client->AddOnComplete(std::move(onComplete));
    client->AddOnError(std::move(onError));
    client->Execute();
}
// Tells a usable reply from an empty one: missing text, whitespace such as " \n" and the bare word
// null count as empty, while "{}" counts as a reply.
bool HasReply(IWebClient& client) {
    auto text = client.ResponseText();
    return text && text->find_first_not_of(" \t\r\n") != std::string::npos && *text != "null";
}
}  // namespace

// The model is kept as a plain pointer and must outlive the request, since the reply handlers use
// it.
LoadTableAction::LoadTableAction(Model* model, int64_t tableId) : _model(model), _tableId(tableId) {
    if (!model) throw ArgumentNullException("model");
}

void LoadTableAction::Execute() {
    Log::Debug("Loading model by table: '{0}'", _tableId);
    // Throws std::bad_weak_ptr if no shared_ptr owns the action.
    auto self = shared_from_this();  // the handlers hold the action until the reply
    RequestTable(
        _model, _tableId, [self](IWebClient& c) { self->Table_OnComplete(c); },
        [self](IWebClient& c) { self->Table_OnError(c); });
}

// A request that succeeds can still be a failed load: an empty reply queues the abort event, and
// only a reply with content queues the loaded event.
void LoadTableAction::Table_OnComplete(IWebClient& client) {
    if (!HasReply(client)) {
        Log::Warn("Model loaded by table: response is empty");
        QueueAborted(_model);
        return;
    }
    Log::Debug("Model loaded by table: '{0}'", _tableId);
    QueueLoaded(_model);
}

// Here a client exists, so its error goes into the log line.
void LoadTableAction::Table_OnError(IWebClient& client) {
    LogFailed(_tableId, &client);
    QueueAborted(_model);
}

// The reload flag is only stored for IsReload(); the request is the same either way.
LoadDemoTableAction::LoadDemoTableAction(Model* model, int64_t tableId, bool reload)
    : _model(model), _tableId(tableId), _reload(reload) {
    if (!model) throw ArgumentNullException("model");
}

void LoadDemoTableAction::Execute() {
    // Both lambdas copy this pointer, so the action lives on even if the caller drops its own.
    auto self = shared_from_this();  // the handlers hold the action until the reply
    RequestTable(
        _model, _tableId, [self](IWebClient& c) { self->Table_OnComplete(c); },
        [self](IWebClient& c) { self->Table_OnError(c); });
}

// Follows the same rule as the online loader, except that the line about loading is logged on the
// reply and an empty reply gets no warning.
void LoadDemoTableAction::Table_OnComplete(IWebClient& client) {
    Log::Debug("Loading model by table: '{0}'", _tableId);
    if (!HasReply(client)) {
        QueueAborted(_model);
        return;
    }
    Log::Debug("Model loaded by table: '{0}'", _tableId);
    QueueLoaded(_model);
}

// Ends the load as the online loader does: the failure is logged, then the abort queued.
void LoadDemoTableAction::Table_OnError(IWebClient& client) {
    LogFailed(_tableId, &client);
    QueueAborted(_model);
}

}  // namespace cv
