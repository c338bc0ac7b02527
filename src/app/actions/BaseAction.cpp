/*
 * Runs one request at a time for a derived action: starting another disposes of an unanswered one,
 * and either outcome marks the request answered.
 */
#include "app/actions/BaseAction.h"

#include "base/Log.h"
#include "service/web/IWebClient.h"

namespace cv {

BaseAction::~BaseAction() {
    if (_request && !_answered) _request->Dispose();
}

void BaseAction::Execute(std::shared_ptr<IWebClient> client) {
    if (!client) {
        Log::Error("BaseAction. Error: {0}", std::string("no request to start"));
        return;
    }
    if (_request && !_answered) _request->Dispose();
    _request = std::move(client);
    _answered = false;
    _request->AddOnComplete([this](IWebClient& sender) {
        // Set before the handler runs, so an Execute called from inside it does not dispose of the
        // request that is reporting.
        _answered = true;
        OnComplete(sender);
    });
    _request->AddOnError([this](IWebClient& sender) {
        _answered = true;
        OnError(sender);
    });
    _request->Execute();
}

void BaseAction::OnError(IWebClient& sender) {
    const auto& error = sender.Error();
    Log::Error("BaseAction. Error: {0}", std::string(error ? error->what() : "no reply"));
}

}  // namespace cv
