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
class HttpRequest;
struct HttpResponse;

// The web transport of the client: every request is an HttpWebClient on the main-thread
// HTTP client (HttpClient, pumped by the frame loop). Requests to the service get its
// headers and the session cookie, POST bodies are written as JSON, failed answers are
// retried when the caller asked for it, statuses are mapped to errors, and every request is
// announced through the factory's two events.
class HttpWebClientFactory : public WebClientFactory {
public:
    // The name of the session cookie.
    static const std::string SessionTokenKey;
    // The session token of the signed-in user; empty until the application sets it. A
    // secret: it goes only to the service, in the session cookie, and never to a log.
    static std::string SessionToken;
    // The local time zone's offset from UTC in whole minutes, as decimal text; empty until
    // Install sets it.
    static std::string TimeZoneMinutestOffset;

    // Detects the time-zone offset and installs a new factory as WebClientFactory::Instance.
    static void Install();

    // Fails with "WebClientFactory already initialized" while a factory is installed.
    HttpWebClientFactory();

    std::shared_ptr<IWebClient> Get(const std::string& url, std::any tag = {}, bool autoDispose = true,
                                    bool autoRetry = false) override;
    std::shared_ptr<IWebClient> Post(const std::string& url, WebRequestBody postObject = {}, std::any tag = {},
                                     bool autoDispose = true, bool autoRetry = false, bool ignoreAuth = false) override;

    class HttpWebClient;
};

// One request of the HTTP transport. Made, started, completed and disposed on the main
// thread.
class HttpWebClientFactory::HttpWebClient final : public WebClientBase,
                                                  public std::enable_shared_from_this<HttpWebClient> {
public:
    // A POST request.
    HttpWebClient(HttpWebClientFactory* factory, std::string url, WebRequestBody postObject, std::any tag,
                  bool autoDispose, bool autoRetry = false, bool ignoreAuth = false);
    // A GET request.
    HttpWebClient(HttpWebClientFactory* factory, std::string url, std::any tag, bool autoDispose,
                  bool autoRetry = false);
    ~HttpWebClient() override;

    void Execute() override;
    std::optional<std::string> ResponseText() const override;
    std::shared_ptr<const std::vector<uint8_t>> ResponseBytes() const override;



    void Dispose() override;

    // Whether an answer of this status is sent again: only with autoRetry, and never for
    // 200, 304, 401, 404 and 550.
    bool IsAbleRetry(int32_t statusCode) const;

    // Retries made so far, and the delay of the next one in milliseconds.
    int32_t RetryCount() const { return _retryCount; }
    float RetryTime() const { return _retryTime; }
    bool IsRetryPending() const { return static_cast<bool>(_delayTimer); }
    bool IsDisposed() const { return _disposed; }

private:
    void DelayedRetry();
    void Retry();
    void OnRequestProgress(HttpRequest& request, int32_t loaded, int32_t total);
    void OnRequestCompleted(HttpRequest& request, const std::shared_ptr<HttpResponse>& response);
    void RaiseOnError();
    // Fails a request that could not be sent (its body could not be written).
    void FailUnsent(WebError failure);

    bool _autoDispose;
    WebRequestBody _postObject;
    bool _usePost;
    bool _autoRetry;
    bool _ignoreAuth;
    HttpWebClientFactory* _factory;
    std::shared_ptr<WebClientFactory> _factoryKeep;
    std::shared_ptr<HttpRequest> _request;
    std::shared_ptr<HttpResponse> _response;
    float _retryTime = 0.5f;
    int32_t _retryCount = 0;
    std::shared_ptr<DummyTimer> _delayTimer;
    std::shared_ptr<DummyTimer> _failureTimer;
    bool _executed = false;
    bool _disposed = false;
};

}  // namespace cv
