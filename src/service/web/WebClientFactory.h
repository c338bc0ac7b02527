#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "service/web/HandlerList.h"
#include "service/web/IWebClient.h"
#include "service/web/WebRequestBody.h"

namespace cv {

// The process-wide maker of web requests. A transport installs its factory once at start-up;
// every request of the client is then one of its IWebClient objects. The factory announces
// every request before it is sent (OnBeforeRequest) and after its outcome has been delivered
// (OnAfterRequest).
class WebClientFactory : public std::enable_shared_from_this<WebClientFactory> {
public:
    struct WebClientEventArgs {
        explicit WebClientEventArgs(std::shared_ptr<IWebClient> client) : Client(std::move(client)) {}
        std::shared_ptr<IWebClient> Client;
    };
    using RequestHandler = std::function<void(WebClientFactory& sender, const WebClientEventArgs& args)>;

    virtual ~WebClientFactory() = default;
    WebClientFactory(const WebClientFactory&) = delete;
    WebClientFactory& operator=(const WebClientFactory&) = delete;

    // The installed factory, or null before a transport installed one.
    static std::shared_ptr<WebClientFactory> Instance();

    // An unstarted GET request.
    virtual std::shared_ptr<IWebClient> Get(const std::string& url, std::any tag = {}, bool autoDispose = true,
                                            bool autoRetry = false) = 0;
    // An unstarted POST request whose body is `postObject` written as JSON (an empty body
    // without one).
    virtual std::shared_ptr<IWebClient> Post(const std::string& url, WebRequestBody postObject = {}, std::any tag = {},
                                             bool autoDispose = true, bool autoRetry = false,
                                             bool ignoreAuth = false) = 0;

    int AddOnBeforeRequest(RequestHandler handler) { return _onBeforeRequest.Add(std::move(handler)); }
    void RemoveOnBeforeRequest(int handle) { _onBeforeRequest.Remove(handle); }
    int AddOnAfterRequest(RequestHandler handler) { return _onAfterRequest.Add(std::move(handler)); }
    void RemoveOnAfterRequest(int handle) { _onAfterRequest.Remove(handle); }

    // Forgets the installed factory, for tests that need a fresh one in one process.
    static void ResetForTests();

protected:
    // Fails with "WebClientFactory already initialized" while a factory is installed.
    WebClientFactory();

    // Installs the factory once: a second installation fails with "Web client factory
    // already installed." and the first one stays.
    static void SetInstance(std::shared_ptr<WebClientFactory> factory);

    // For the transports: announce a request just before it is handed to the HTTP layer, and
    // once after its outcome has been delivered. A failing handler is logged as a warning and
    // does not stop the others.
    void RaiseOnBeforeRequest(const std::shared_ptr<IWebClient>& client);
    void RaiseOnAfterRequest(const std::shared_ptr<IWebClient>& client);

private:
    void Announce(const HandlerList<WebClientFactory&, const WebClientEventArgs&>& handlers,
                  const std::shared_ptr<IWebClient>& client, const char* eventName);

    HandlerList<WebClientFactory&, const WebClientEventArgs&> _onBeforeRequest;
    HandlerList<WebClientFactory&, const WebClientEventArgs&> _onAfterRequest;
};

}  // namespace cv
