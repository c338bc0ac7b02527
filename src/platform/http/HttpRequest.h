#pragma once
#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "service/web/IWebClient.h"

namespace cv {

enum class HttpMethod { Get, Post };

// One answer of an HTTP server.
struct HttpResponse {
    int32_t StatusCode = 0;
    // The reason phrase of the status line ("Not Found"); a standard text when the server
    // sent none.
    std::string ReasonPhrase;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::vector<uint8_t> Data;

    // The body as UTF-8 text; empty text without a body.
    std::string DataAsText() const { return std::string(Data.begin(), Data.end()); }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
};

// A request of the HTTP client: address, method, headers, cookies and raw body, with a
// completion and a download-progress callback. Send hands it to the main-thread client
// (HttpClient), whose Pump runs both callbacks on the main thread; a finished request may be
// sent again unchanged. SendBlocking performs it on the calling thread instead.
//
// Redirects are followed (up to MaxRedirects); a redirect to another scheme, host or port
// drops every header and cookie the request carried, so nothing set for one service reaches
// another host.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using FinishedCallback = std::function<void(HttpRequest& request, const std::shared_ptr<HttpResponse>& response)>;
    using ProgressCallback = std::function<void(HttpRequest& request, int32_t loaded, int32_t total)>;

    // Fails with UriFormatException unless `uri` is an absolute http or https address.
    static std::shared_ptr<HttpRequest> Create(const std::string& uri, HttpMethod method,
                                               FinishedCallback onFinished = {});

    // The address the request was made for.
    const std::string& OriginalUri() const { return _originalUri; }
    // The address of the last answer (differs from OriginalUri after a redirect).
    const std::string& Uri() const { return _uri; }
    HttpMethod Method() const { return _method; }

    // Sets a header, replacing one of the same name (compared without regard to case).
    void SetHeader(const std::string& name, std::string value);
    std::optional<std::string> Header(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return _headers; }

    void AddCookie(const std::string& name, std::string value);
    bool HasCookie(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Cookies() const { return _cookies; }

    void SetRawData(std::vector<uint8_t> data) { _data = std::move(data); }
    const std::vector<uint8_t>& RawData() const { return _data; }

    void SetTag(std::any tag) { _tag = std::move(tag); }
    const std::any& Tag() const { return _tag; }

    void SetOnFinished(FinishedCallback callback) { _onFinished = std::move(callback); }
    void SetOnProgress(ProgressCallback callback) { _onProgress = std::move(callback); }

    // The longest the whole exchange may take; zero for no limit.
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    void SetMaxRedirects(int count) { _maxRedirects = count; }
    int MaxRedirects() const { return _maxRedirects; }
    // The most body bytes an answer may bring, counted after decoding (a compressed body
    // counts as what it inflates to); past it the transfer is aborted with an error. Zero
    // for no limit.
    void SetMaxResponseBytes(size_t bytes) { _maxResponseBytes = bytes; }
    size_t MaxResponseBytes() const { return _maxResponseBytes; }

    // The limit every new request starts with: 64 MiB, far above a full table description
    // or a content bundle, far below what a hostile compressed answer could inflate to.
    static constexpr size_t DefaultMaxResponseBytes = size_t{64} << 20;
    static void SetDefaultMaxResponseBytes(size_t bytes);
    static size_t DefaultMaxResponseBytesSetting();

    // Hands the request to the main-thread client and returns at once; `owner` is kept alive
    // until the completion callback has run. Main thread only.
    void Send(std::shared_ptr<void> owner = nullptr);
    // Stops a pending request; its callbacks never run.
    void Abort();
    bool IsPending() const { return _pending; }

    // Performs the request on the calling thread; returns when it has ended. No callbacks
    // run. Any thread.
    void SendBlocking();

    // The answer of the last send; null before one, or when it ended without an answer.
    const std::shared_ptr<HttpResponse>& Response() const { return _response; }
    // The transport error of the last send (no connection, time-out, cut-off answer).
    const WebError& Exception() const { return _exception; }

private:
    friend class HttpClient;
    HttpRequest() = default;

    std::string _originalUri;
    std::string _uri;
    HttpMethod _method = HttpMethod::Get;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::vector<std::pair<std::string, std::string>> _cookies;
    std::vector<uint8_t> _data;
    std::any _tag;
    FinishedCallback _onFinished;
    ProgressCallback _onProgress;
    std::chrono::milliseconds _timeout{0};
    int _maxRedirects = 10;
    size_t _maxResponseBytes = DefaultMaxResponseBytesSetting();

    bool _pending = false;
    uint64_t _generation = 0;
    std::shared_ptr<HttpResponse> _response;
    WebError _exception;
};

}  // namespace cv
