#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cv {

class HttpRequest;
struct HttpResponse;

// The engine's web download: one GET (or, with a body, POST) on the main-thread HTTP client,
// polled by its owner. It is done once the answer or a failure has arrived; an HTTP status
// of 400 or more counts as a failure with the status line as its error text.
class WebDownload : public std::enable_shared_from_this<WebDownload> {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Starts the download. A body, even an empty one, makes it a POST. An address that is
    // not an absolute http or https URI ends the download at once with an error text.
    static std::shared_ptr<WebDownload> Start(const std::string& url, std::optional<std::vector<uint8_t>> body = {},
                                              const Headers& headers = {},
                                              std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
    ~WebDownload();

    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done; }
    // The failure text; empty while there is none.
    const std::string& Error() const { return _error; }
    // The HTTP status of the answer; 0 without one.
    int32_t StatusCode() const { return _statusCode; }
    // The reason phrase of the answer's status line; empty without an answer.
    const std::string& ReasonPhrase() const;
    // Bytes received so far and expected in total (0 while unknown); Progress is their
    // ratio, 1 once done.
    int64_t BytesDownloaded() const { return _loaded; }
    int64_t BytesTotal() const { return _total; }
    float Progress() const;

    // The body of the answer.
    const std::vector<uint8_t>& Bytes() const;
    std::string Text() const;
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    // Stops a download that is still running and releases the answer.
    void Dispose();
    // Gives the download up: it is done, failed with `reason`, and holds no answer.
    void Abandon(const std::string& reason);

private:
    WebDownload() = default;
    void OnFinished(const std::shared_ptr<HttpResponse>& response);

    std::string _url;
    std::shared_ptr<HttpRequest> _request;
    std::shared_ptr<HttpResponse> _response;
    bool _done = false;
    std::string _error;
    int32_t _statusCode = 0;
    int64_t _loaded = 0;
    int64_t _total = 0;
};

}  // namespace cv
