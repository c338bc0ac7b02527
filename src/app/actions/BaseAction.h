#pragma once
// The base of the client's web actions: one web-API request, its reply read by the action
// and its outcome reported through the action's own signals. `Execute(client)` hands the
// request the action's completion and error handlers and starts it; an error is logged
// ("BaseAction. Error: {0}") unless the action handles it itself. The action holds its
// request: an action that goes first gives the request up, so no handler reaches a freed
// action. Main thread only.
#include <memory>

namespace cv {

class IWebClient;

class BaseAction {
public:
    virtual ~BaseAction();
    BaseAction() = default;
    BaseAction(const BaseAction&) = delete;
    BaseAction& operator=(const BaseAction&) = delete;

    virtual void Execute() = 0;

protected:
    virtual void OnComplete(IWebClient& sender) = 0;
    // Starts `client` with this action's handlers; a null client is logged and nothing starts.
    virtual void Execute(std::shared_ptr<IWebClient> client);
    virtual void OnError(IWebClient& sender);

    // The request under way, until it has answered.
    const std::shared_ptr<IWebClient>& Request() const { return _request; }

private:
    std::shared_ptr<IWebClient> _request;
    bool _answered = false;
};

}  // namespace cv
