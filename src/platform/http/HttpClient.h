#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace cv {

class HttpRequest;
struct HttpTransfer;

// The HTTP client of the transports: libcurl's multi interface, driven from the frame loop.
// Every pending request advances inside Pump, and its progress and completion callbacks run
// there, on the thread that calls Pump (the main thread). Nothing here starts a thread.
class HttpClient {
public:
    static HttpClient& Instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Advances every pending request and delivers progress and completions. Called once per
    // frame; a call from inside a callback does nothing.
    void Pump();
    // Blocks until a pending request has network activity or `timeoutMs` has passed; for
    // loops that have nothing else to do between pumps.
    void Wait(int timeoutMs);
    size_t PendingCount() const { return _transfers.size(); }

    // The reason phrase of a standard status, for answers whose status line has none.
    static std::string StandardReasonPhrase(int32_t statusCode);

private:
    friend class HttpRequest;
    HttpClient();

    void Start(const std::shared_ptr<HttpRequest>& request, std::shared_ptr<void> owner);
    void Abort(HttpRequest* request);
    static void PerformBlocking(HttpRequest& request);

    void* _multi = nullptr;
    bool _pumping = false;
    std::unordered_map<void*, std::unique_ptr<HttpTransfer>> _transfers;
};

}  // namespace cv
