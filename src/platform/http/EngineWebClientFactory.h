#pragma once
#include <any>
#include <memory>
#include <string>

#include "service/web/HandlerList.h"
#include "service/web/IWebClient.h"
#include "service/web/WebClientBase.h"
#include "service/web/WebClientFactory.h"

namespace cv {

class DummyTimer;
class WebDownload;

// A web transport on the engine's web download, polled from a frame timer. It runs on the
// main thread, honours Config::RequestTimeout in frame time, announces every request, and
// reads replies as bytes, text or JSON records. It does not retry and sends no session
// cookie; autoRetry and ignoreAuth are accepted and ignored.
class EngineWebClientFactory : public WebClientFactory {
public:
    // Header names of the session ids sent with service requests.
    static constexpr const char* SessionCookieKey = "cv-ss-id";
    static constexpr const char* SessionPermanentCookieKey = "cv-ss-pid";
    // The session ids; sent only while set, and only to the service. Secrets: never logged.
    static std::string SessionCookie;
    static std::string SessionPermanentCookie;

    // Makes a factory and installs it as WebClientFactory::Instance (once per process).
    static void Install();

    EngineWebClientFactory();

    std::shared_ptr<IWebClient> Get(const std::string& url, std::any tag = {}, bool autoDispose = true,
                                    bool autoRetry = false) override;
    std::shared_ptr<IWebClient> Post(const std::string& url, WebRequestBody postObject = {}, std::any tag = {},
                                     bool autoDispose = true, bool autoRetry = false, bool ignoreAuth = false) override;

    class EngineWebClient;
};

// Download progress is not reported by this transport: progress handlers are kept, never raised.
class EngineWebClientFactory::EngineWebClient final : public WebClientBase,
                                                      public std::enable_shared_from_this<EngineWebClient> {
public:
    EngineWebClient(EngineWebClientFactory* factory, std::string url, WebRequestBody postObject, bool usePost,
                    std::any tag, bool autoDispose);
    ~EngineWebClient() override;

    void Execute() override;
    std::optional<std::string> ResponseText() const override;
    std::shared_ptr<const std::vector<uint8_t>> ResponseBytes() const override;



    void Dispose() override;

    // The download in flight, for the engine side that reads its own kinds of result.
    const std::shared_ptr<WebDownload>& Download() const { return _www; }

private:
    void CheckResult();

    bool _autoDispose;
    EngineWebClientFactory* _factory;
    std::shared_ptr<WebClientFactory> _factoryKeep;
    WebRequestBody _postObject;
    bool _usePost;
    std::shared_ptr<DummyTimer> _timer;
    int _timerHandle = 0;
    std::shared_ptr<WebDownload> _www;
    bool _finished = false;
};

}  // namespace cv
