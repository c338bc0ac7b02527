/*
 * Requests a group's path from the web API and hands the parsed, trimmed list to the caller's
 * handler. Execute builds the client and leaves the sending to BaseAction, whose OnComplete and
 * OnError hooks bring the answer back here.
 */
#include "app/actions/RequestGroupPathAction.h"

#include "base/Log.h"
#include "model/Config.h"
#include "service/json/JsonRecord.h"
#include "service/web/IWebClient.h"

namespace cv {

RequestGroupPathAction::RequestGroupPathAction(std::optional<int32_t> groupId, CompleteHandler onComplete,
                                               std::function<void()> onError)
    : _leafId(groupId), _onComplete(std::move(onComplete)), _onError(std::move(onError)) {}

void RequestGroupPathAction::Execute() {
    if (!_leafId) return;
    std::shared_ptr<IWebClient> client;
    try {
        // When building the client throws, no request exists that could report back, so the error
        // handler is called right here.
        client = ApiExtension::CatalogGroup(*_leafId);
    } catch (const std::exception& error) {
        Log::Error("BaseAction. Error: {0}", std::string(error.what()));
        if (_onError) _onError();
        return;
    }
    BaseAction::Execute(std::move(client));
}

std::vector<CatalogGroup> RequestGroupPathAction::Path(const CatalogPathResponce* reply) {
    if (!reply || !reply->Groups) return {};
    auto groups = *reply->Groups;
    // Works on a copy of the reply's list: root, A, B becomes A, B, while a lone root stays, so
    // the path is not emptied.
    if (reply->GroupType == ElementGroupType::My && groups.size() > 1) groups.erase(groups.begin());
    return groups;
}

void RequestGroupPathAction::OnComplete(IWebClient& sender) {
    std::shared_ptr<CatalogPathResponce> reply;
    try {
        if (auto json = Config::Instance().JsonConverter())
            reply = json->To<CatalogPathResponce>(sender.ResponseText().value_or(""));
    } catch (const std::exception& error) {
        Log::Error("BaseAction. Error: {0}", std::string(error.what()));
    }
    // A reply that can't be parsed still completes, with an empty path and the Unknown type; the
    // error handler is not called for it.
    if (_onComplete) _onComplete(Path(reply.get()), reply ? reply->GroupType : ElementGroupType::Unknown);
}

void RequestGroupPathAction::OnError(IWebClient& sender) {
    if (_onError) _onError();
    BaseAction::OnError(sender);
}

}  // namespace cv
