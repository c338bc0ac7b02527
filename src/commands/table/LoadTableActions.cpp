// The two table loaders: the request, the reading of the description, the build and the
// announcement.
#include "commands/table/LoadDemoTableAction.h"
#include "commands/table/LoadTableAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "service/web/ApiExtension.h"
#include "service/web/IWebClient.h"
#include "service/web/WebClientResult.h"

namespace cv {

namespace {
void QueueLoaded(Model* model) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(model, model->CurrentPlayer()));
}
void QueueAborted(Model* model) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadAbortedEvent>(model, model->CurrentPlayer()));
}
void LogFailed(int64_t tableId, const std::exception* error) {
    Log::Write(LogLevel::Error, Format("Failed to load model by table. Id: '{0}'", tableId), error);
}
// Asks the web API for the table; a request that cannot be made is a failed load.
void RequestTable(Model* model, int64_t tableId, IWebClient::Handler onComplete, IWebClient::Handler onError) {
    auto client = ApiExtension::TableById(tableId);
    if (!client) {
        LogFailed(tableId, nullptr);
        QueueAborted(model);
        return;
    }
    client->AddOnComplete(std::move(onComplete));
    client->AddOnError(std::move(onError));
    client->Execute();
}
// The description of the reply. An unreadable or empty reply is logged and announced as an
// aborted load, and gives null.
std::shared_ptr<BaseTableAction::ApiResponse> ReadReply(IWebClient& client, Model* model, int64_t tableId) {
    std::shared_ptr<BaseTableAction::ApiResponse> reply;
    try {
        reply = client.Result<BaseTableAction::ApiResponse>();
        if (!reply) Log::Warn("Model loaded by table: response is empty");
    } catch (const std::exception& e) {
        LogFailed(tableId, &e);
    }
    if (!reply) QueueAborted(model);
    return reply;
}
}  // namespace

LoadTableAction::LoadTableAction(Model* model, int64_t tableId) : BaseTableAction(model, false), _tableId(tableId) {
    if (!model) throw ArgumentNullException("model");
}

void LoadTableAction::Execute() {
    Log::Debug("Loading model by table: '{0}'", _tableId);
    auto self = shared_from_this();  // the handlers hold the action until the reply
    RequestTable(
        _model, _tableId, [self](IWebClient& c) { self->Table_OnComplete(c); },
        [self](IWebClient& c) { self->Table_OnError(c); });
}

void LoadTableAction::Table_OnComplete(IWebClient& client) {
    auto reply = ReadReply(client, _model, _tableId);
    if (!reply) return;
    if (Config::Instance().IsMobile()) reply->GameTableId = static_cast<int32_t>(_tableId);
    if (static_cast<int64_t>(reply->GameTableId) != _tableId) {
        Log::Warn("Model loaded by table: GameTableId is different than expected. Received: '{0}' Expected: '{1}'",
                  reply->GameTableId, _tableId);
        // Nothing was built: the table is not loaded.
        QueueAborted(_model);
        return;
    }
    if (!ProcessContained(reply, _tableId)) {
        QueueAborted(_model);
        return;
    }
    Log::Debug("Model loaded by table: '{0}'", reply->GameTableId);
    QueueLoaded(_model);
}

void LoadTableAction::Table_OnError(IWebClient& client) {
    LogFailed(_tableId, client.Error().get());
    QueueAborted(_model);
}

LoadDemoTableAction::LoadDemoTableAction(Model* model, int64_t tableId, bool reload)
    : BaseTableAction(model, reload), _tableId(tableId) {
    if (!model) throw ArgumentNullException("model");
}

void LoadDemoTableAction::Execute() {
    auto self = shared_from_this();  // the handlers hold the action until the reply
    RequestTable(
        _model, _tableId, [self](IWebClient& c) { self->Table_OnComplete(c); },
        [self](IWebClient& c) { self->Table_OnError(c); });
}

void LoadDemoTableAction::Table_OnComplete(IWebClient& client) {
    Log::Debug("Loading model by table: '{0}'", _tableId);
    auto reply = ReadReply(client, _model, _tableId);
    if (!reply) return;
    if (static_cast<int64_t>(reply->GameTableId) != _tableId && !Config::Instance().IsMobile()) {
        Log::Warn("Model loaded by table: GameTableId is different than expected. Received: '{0}' Expected: '{1}'",
                  reply->GameTableId, _tableId);
        QueueAborted(_model);
        return;
    }
    // The game first, so that the build sees the new setup and unloads no resources.
    InitializeGame(*reply);
    if (!ProcessContained(reply, _tableId)) {
        QueueAborted(_model);
        return;
    }
    Log::Debug("Model loaded by table: '{0}'", _tableId);
    QueueLoaded(_model);
}

void LoadDemoTableAction::Table_OnError(IWebClient& client) {
    LogFailed(_tableId, client.Error().get());
    QueueAborted(_model);
}

}  // namespace cv
