#pragma once
#include <any>
#include <memory>
#include <mutex>
#include <string>

#include "service/web/HandlerList.h"
#include "service/web/IWebClient.h"
#include "service/web/WebClientFactory.h"

namespace cv {

// The fallback web transport: each request runs on a pool thread with a plain blocking HTTP
// client. It reads text and JSON replies only, sends no session data and makes no
// announcements; it does not retry. Its OnComplete and OnError handlers run on the pool
// thread: a handler that touches the model or the engine hands its work to the main loop
// with MainThreadQueue::Post.
class WebClientFactorySimple : public WebClientFactory {
public:
    static void Install();

    WebClientFactorySimple();

    std::shared_ptr<IWebClient> Get(const std::string& url, std::any tag = {}, bool autoDispose = true,
                                    bool autoRetry = false) override;
    std::shared_ptr<IWebClient> Post(const std::string& url, WebRequestBody postObject = {}, std::any tag = {},
                                     bool autoDispose = true, bool autoRetry = false, bool ignoreAuth = false) override;

    class WebClientSimple;
};

class WebClientFactorySimple::WebClientSimple final : public IWebClient,
                                                      public std::enable_shared_from_this<WebClientSimple> {
public:
    WebClientSimple(std::string url, WebRequestBody postObject, bool usePost, std::any tag, bool autoDispose);

    // Queues the request on the thread pool and returns.
    void Execute() override;
    // The reply as text (also after a reply; Result<std::string> gives the same).
    std::optional<std::string> ResponseText() const override;
    std::shared_ptr<const std::vector<uint8_t>> ResponseBytes() const override;

    // Progress is not reported by this transport: both fail with a not-implemented error.
    int AddOnProgress(ProgressHandler handler) override;
    void RemoveOnProgress(int handle) override;
    int AddOnComplete(Handler handler) override { return _onComplete.Add(std::move(handler)); }
    void RemoveOnComplete(int handle) override { _onComplete.Remove(handle); }
    int AddOnError(Handler handler) override { return _onError.Add(std::move(handler)); }
    void RemoveOnError(int handle) override { _onError.Remove(handle); }

    int32_t StatusCode() const override;
    const std::string& Url() const override { return _url; }
    const std::any& Tag() const override { return _tag; }
    WebError Error() const override;

    void Dispose() override;

protected:
    bool ReadsResultThroughConfig() const override { return true; }

private:
    // What the pool thread needs of Config, copied on the thread that calls Execute.
    struct Settings {
        int32_t TimeoutSeconds = 0;
        std::string Body;
        // Set when the body could not be written: the request is then never sent.
        WebError Failure;
    };
    void Run(const Settings& settings);
    // Performs the request; whether it completed (otherwise its error is set).
    bool Send(const Settings& settings);

    bool _autoDispose;
    bool _usePost;
    WebRequestBody _postObject;
    mutable std::mutex _mutex;
    std::shared_ptr<const std::vector<uint8_t>> _result;
    int32_t _statusCode = 0;
    WebError _error;
    HandlerList<IWebClient&> _onComplete;
    HandlerList<IWebClient&> _onError;
    std::string _url;
    std::any _tag;
};

}  // namespace cv
