/*
 * Runs HTTP requests through libcurl, many at once on a multi handle or one at a time in
 * PerformBlocking. Start copies a request into a transfer and files it under its easy handle; Wait
 * sleeps until there is activity; Pump moves the data, collects finished transfers, sends
 * redirected ones out again and then runs the callbacks. A started request advances only while
 * Pump is called. Start and Abort raise the request's generation, which silences callbacks of
 * earlier transfers. The transfer table has no lock, so Start, Abort and Pump must not run
 * concurrently.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

#include "base/CaseFolding.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/ServiceUrl.h"
#include "base/RunContained.h"

namespace cv {

namespace {
void EnsureCurlGlobal() {
    // libcurl's global setup must come before its other calls; threads that arrive together wait
    // here for the single run.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

// 300 and 304 are left out, so they reach the caller as ordinary answers.
bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
}  // namespace

// One exchange of a request with libcurl; redirects reuse it.
struct HttpTransfer {
    std::shared_ptr<HttpRequest> Request;
    // Held to keep the owner alive until the transfer is destroyed, which for a finished one is
    // after the callbacks in Pump.
    std::shared_ptr<void> Owner;
    // The request's generation when this transfer started; Pump skips the callbacks when the two
    // differ.
    uint64_t Generation = 0;

    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    // What goes out; redirects change it.
    std::string Url;
    HttpMethod Method = HttpMethod::Get;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::vector<std::pair<std::string, std::string>> Cookies;
    std::string CookieText;
    std::vector<uint8_t> Body;
    int Redirects = 0;
    // The end of the whole request, redirects included; none without a time-out.
    std::optional<std::chrono::steady_clock::time_point> Deadline;
    size_t MaxResponseBytes = 0;
    bool TooLarge = false;

    // What comes back.
    std::shared_ptr<HttpResponse> Response;
    curl_off_t Loaded = 0;
    curl_off_t Total = 0;
    bool ProgressChanged = false;

    ~HttpTransfer() { Release(); }

    // The easy handle goes first because it still refers to the header list, which libcurl does
    // not copy. Nulling both pointers allows repeated calls. In the destructor this runs before
    // Body and ErrorBuffer, which the handle also points to, are destroyed.
    void Release() {
        if (Easy) curl_easy_cleanup(Easy);
        Easy = nullptr;
        if (HeaderList) curl_slist_free_all(HeaderList);
        HeaderList = nullptr;
    }

    // The transfer works on its own copies, so redirects can rewrite the address, method, headers
    // and body without changing what the caller set on the request.
    void CopyFrom(HttpRequest& request) {
        Url = request.OriginalUri();
        Method = request.Method();
        Headers = request.Headers();
        Cookies = request.Cookies();
        Body = request.RawData();
        Redirects = 0;
        MaxResponseBytes = request.MaxResponseBytes();
        Deadline.reset();
        if (request.Timeout().count() > 0) Deadline = std::chrono::steady_clock::now() + request.Timeout();
    }

    // libcurl hands over decoded bytes, so the limit holds against a compressed body that
    // inflates far beyond its size on the wire.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<HttpTransfer*>(self);
        const size_t length = size * count;
        auto& body = transfer.Response->Data;
        // Compares the chunk with the room left: with a limit of 100 and 80 bytes held, 20 more
        // fit and 21 are refused. The min keeps the unsigned subtraction from wrapping below zero.
        // A limit of 0 means no limit.
        if (transfer.MaxResponseBytes > 0 && length > transfer.MaxResponseBytes - std::min(body.size(), transfer.MaxResponseBytes)) {
            transfer.TooLarge = true;
            return 0;  // makes libcurl end the transfer with a write error
        }
        body.insert(body.end(), data, data + length);
        return length;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<HttpTransfer*>(self);
        std::string_view line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line (after a 100 Continue, or the answer itself).
            transfer.Response->Headers.clear();
            transfer.Response->ReasonPhrase.clear();
            // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 enclose the code, and the rest is
            // the phrase. HTTP/2 sends no phrase; it stays empty here and Finish fills in a
            // standard one.
            size_t first = line.find(' ');
            size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
            if (second != std::string_view::npos) transfer.Response->ReasonPhrase = Trim(line.substr(second + 1));
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            transfer.Response->Headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return size * count;
    }

    // Only records the counts, because it runs inside libcurl; Pump reports them later. libcurl
    // also calls it when nothing has moved, hence the comparison. A nonzero return would abort the
    // transfer.
    static int OnProgress(void* self, curl_off_t total, curl_off_t loaded, curl_off_t, curl_off_t) {
        auto& transfer = *static_cast<HttpTransfer*>(self);
        if (loaded != transfer.Loaded || total != transfer.Total) {
            transfer.Loaded = loaded;
            transfer.Total = total;
            transfer.ProgressChanged = true;
        }
        return 0;
    }

    // Makes the easy handle for the current Url, Method, Headers, Cookies and Body. Each
    // exchange gets only what is left of the request's time.
    void Prepare() {
        Release();
        Response = std::make_shared<HttpResponse>();
        ErrorBuffer[0] = 0;
        TooLarge = false;
        std::chrono::milliseconds timeout{0};
        if (Deadline) {
            timeout = std::chrono::duration_cast<std::chrono::milliseconds>(*Deadline - std::chrono::steady_clock::now());
            // With a 10 second time-out and 7 seconds spent before a redirect, the next exchange
            // gets 3. The cast drops fractions, so less than a millisecond left counts as none;
            // passing 0 to libcurl would instead mean no time limit.
            if (timeout.count() <= 0) throw TimeoutException("The request timed out: its time ran out during a redirect.");
        }
        Easy = curl_easy_init();
        if (!Easy) throw ApplicationException("The HTTP client could not make a request.");
        curl_easy_setopt(Easy, CURLOPT_URL, Url.c_str());
        curl_easy_setopt(Easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // libcurl's defaults, stated: an https answer counts only from a host whose
        // certificate verifies and names it.
        curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Finish follows redirects itself, so that it can drop headers and cookies for another
        // origin and count the hops.
        curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(Easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, ErrorBuffer);
        curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
        curl_easy_setopt(Easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(Easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
        curl_easy_setopt(Easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(Easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
        curl_easy_setopt(Easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(Easy, CURLOPT_NOPROGRESS, 0L);
        if (timeout.count() > 0) curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));

        bool hasContentType = false;
        for (const auto& [name, value] : Headers) {
            if (EqualsIgnoreCase(name, "Content-Type")) hasContentType = true;
            // libcurl reads "Name:" as an order to leave the header out; "Name;" is its form for
            // sending a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            HeaderList = curl_slist_append(HeaderList, line.c_str());
        }
        // Suppresses the "Expect: 100-continue" that libcurl may add to larger posts, and with it
        // the wait for an interim answer.
        HeaderList = curl_slist_append(HeaderList, "Expect:");
        if (Method == HttpMethod::Post) {
            // No form encoding is implied: without a header of its own the body has no type.
            if (!hasContentType) HeaderList = curl_slist_append(HeaderList, "Content-Type:");
            curl_easy_setopt(Easy, CURLOPT_POST, 1L);
            curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
            // libcurl keeps this pointer and does not copy the bytes, so Body must stay unchanged
            // until the exchange ends. The explicit size above lets the body contain zero bytes.
            curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Body.empty() ? "" : reinterpret_cast<const char*>(Body.data()));
        } else {
            curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, HeaderList);

        CookieText.clear();
        for (const auto& [name, value] : Cookies) {
            if (!CookieText.empty()) CookieText += "; ";
            CookieText += name + "=" + value;
        }
        if (!CookieText.empty()) curl_easy_setopt(Easy, CURLOPT_COOKIE, CookieText.c_str());
    }

    // After an exchange ended: true when it was redirected and must go out again.
    bool Finish(CURLcode code, int maxRedirects, WebError& error) {
        error.reset();
        if (code != CURLE_OK) {
            std::string detail = ErrorBuffer[0] ? std::string(ErrorBuffer) : std::string(curl_easy_strerror(code));
            // Tested first, because a transfer stopped by OnBody arrives as a plain write error
            // that says nothing about the limit.
            if (TooLarge)
                error = std::make_shared<ApplicationException>("The response is larger than the limit of " +
                                                               std::to_string(MaxResponseBytes) +
                                                               " bytes; the transfer was aborted.");
            else if (code == CURLE_OPERATION_TIMEDOUT)
                error = std::make_shared<TimeoutException>("The request timed out: " + detail);
            else
                error = std::make_shared<ApplicationException>("The request failed: " + detail);
            Response.reset();
            return false;
        }
        long status = 0;
        curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
        Response->StatusCode = static_cast<int32_t>(status);
        if (Response->ReasonPhrase.empty()) Response->ReasonPhrase = HttpClient::StandardReasonPhrase(Response->StatusCode);
        // When the hops are used up, the redirect answer itself becomes the result, not an error:
        // with a maximum of 2, a third redirect is handed to the caller with its 3xx status.
        if (!IsRedirect(status) || Redirects >= maxRedirects) return false;
        char* location = nullptr;
        curl_easy_getinfo(Easy, CURLINFO_REDIRECT_URL, &location);
        if (!location || !ServiceUrl::Parse(location)) return false;
        // Copied because the text belongs to the easy handle, which the next Prepare frees.
        std::string next(location);
        if (!ServiceUrl::SameOrigin(Url, next)) {
            // Headers and cookies may carry credentials meant for the first origin. They are not
            // restored if a later hop leads back.
            Headers.clear();
            Cookies.clear();
        }
        // A 303 turns any method into a GET, while 301 and 302 do so only for a POST. 307 and 308
        // keep the method and the body.
        if (status == 303 || ((status == 301 || status == 302) && Method == HttpMethod::Post)) {
            Method = HttpMethod::Get;
            Body.clear();
        }
        Url = std::move(next);
        ++Redirects;
        return true;
    }
};

HttpClient& HttpClient::Instance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() {
    EnsureCurlGlobal();
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Handles leave the multi handle before they are freed, and the multi handle itself is cleaned
    // up last, as libcurl requires.
    for (auto& [easy, transfer] : _transfers) curl_multi_remove_handle(_multi, easy);
    _transfers.clear();
    if (_multi) curl_multi_cleanup(_multi);
}

std::string HttpClient::StandardReasonPhrase(int32_t statusCode) {
    switch (statusCode) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 409: return "Conflict";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "HTTP " + std::to_string(statusCode);
    }
}

// A failure to prepare or add the transfer is thrown to the caller: the transfer is freed, no
// callback follows and the request is not marked pending. The table takes the transfer by
// unique_ptr, so the address given to libcurl's callbacks stays valid when ownership moves.
void HttpClient::Start(const std::shared_ptr<HttpRequest>& request, std::shared_ptr<void> owner) {
    auto transfer = std::make_unique<HttpTransfer>();
    transfer->Request = request;
    transfer->Owner = std::move(owner);
    transfer->Generation = ++request->_generation;
    transfer->CopyFrom(*request);
    transfer->Prepare();
    request->_uri = request->_originalUri;
    request->_response.reset();
    request->_exception.reset();
    CURL* easy = transfer->Easy;
    if (curl_multi_add_handle(_multi, easy) != CURLM_OK)
        throw ApplicationException("The HTTP client could not start a request.");
    request->_pending = true;
    _transfers.emplace(easy, std::move(transfer));
}

void HttpClient::Abort(HttpRequest* request) {
    // A transfer that finished in the pump now running has already left the table; the new
    // generation still keeps its completion from running.
    request->_pending = false;
    ++request->_generation;
    for (auto it = _transfers.begin(); it != _transfers.end(); ++it) {
        if (it->second->Request.get() != request) continue;
        curl_multi_remove_handle(_multi, it->first);
        // This also drops the transfer's references to the request and its owner, so the request
        // is not touched afterwards.
        _transfers.erase(it);
        return;
    }
}

// Blocks until there is activity or the time has passed, also when no transfer is running. It
// delivers nothing; a Pump must follow.
void HttpClient::Wait(int timeoutMs) {
    if (_multi) curl_multi_poll(_multi, nullptr, 0, timeoutMs, nullptr);
}

void HttpClient::Pump() {
    // A callback that calls Pump again returns here, so the lists being walked below are not
    // worked on twice.
    if (_pumping || !_multi) return;
    _pumping = true;
    struct PumpGuard {
        bool& flag;
        ~PumpGuard() { flag = false; }
    } guard{_pumping};

    int running = 0;
    curl_multi_perform(_multi, &running);

    std::vector<std::unique_ptr<HttpTransfer>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Handle and result are read out first, because removing the handle from the multi handle
        // invalidates the message.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto it = _transfers.find(easy);
        if (it == _transfers.end()) continue;
        curl_multi_remove_handle(_multi, easy);
        auto transfer = std::move(it->second);
        _transfers.erase(it);
        WebError error;
        bool again = false;
        try {
            again = transfer->Finish(code, transfer->Request->MaxRedirects(), error);
            if (again) {
                transfer->Prepare();
                if (curl_multi_add_handle(_multi, transfer->Easy) != CURLM_OK)
                    throw ApplicationException("The HTTP client could not follow a redirect.");
                transfer->Request->_uri = transfer->Url;
                CURL* next = transfer->Easy;
                // The new easy handle is the new key. The redirected transfer stays out of the
                // finished list and goes on in a later Pump.
                _transfers.emplace(next, std::move(transfer));
                continue;
            }
        } catch (const TimeoutException& failure) {
            error = std::make_shared<TimeoutException>(failure.what());
            transfer->Response.reset();
        } catch (const std::exception& failure) {
            error = std::make_shared<ApplicationException>(failure.what());
            transfer->Response.reset();
        }
        auto& request = *transfer->Request;
        request._uri = transfer->Url;
        request._response = transfer->Response;
        request._exception = error;
        finished.push_back(std::move(transfer));
    }

    // Progress first, so a finished download reports its last count before its completion.
    std::vector<std::tuple<std::shared_ptr<HttpRequest>, uint64_t, int32_t, int32_t>> progress;
    // Counts are copied out before any callback runs, since a callback may call Start or Abort and
    // so change the table being walked.
    auto collect = [&progress](HttpTransfer& transfer) {
        if (!transfer.ProgressChanged) return;
        transfer.ProgressChanged = false;
        progress.emplace_back(transfer.Request, transfer.Generation, static_cast<int32_t>(transfer.Loaded),
                              static_cast<int32_t>(transfer.Total));
    };
    for (auto& [easy, transfer] : _transfers) collect(*transfer);
    for (auto& transfer : finished) collect(*transfer);
    for (auto& [request, generation, loaded, total] : progress) {
        // An earlier callback in this loop may have aborted or restarted this request; its old
        // counts are then dropped.
        if (request->_generation != generation || !request->_onProgress) continue;
        // Plain locals for the callback: not every compiler lets a lambda capture a binding.
        auto& target = *request;
        const int32_t done = loaded, size = total;
        RunContained("HttpClient: a progress callback failed", [&] { target._onProgress(target, done, size); });
    }

    for (auto& transfer : finished) {
        auto request = transfer->Request;
        if (request->_generation != transfer->Generation) continue;  // aborted or sent again meanwhile
        // Cleared before the callback, so one that starts the request again leaves it pending.
        request->_pending = false;
        // A copy, so the callback may replace the request's handler while it runs.
        auto callback = request->_onFinished;
        auto response = request->_response;
        if (!callback) continue;
        RunContained("HttpClient: a completion callback failed", [&] { callback(*request, response); });
    }
}

// Works on a transfer of its own, apart from the multi handle and the table, and returns once the
// last exchange ends. With 5 redirects allowed it makes at most 6 exchanges. Failures in the loop
// are stored on the request as its exception, and no callbacks run.
void HttpClient::PerformBlocking(HttpRequest& request) {
    EnsureCurlGlobal();
    HttpTransfer transfer;
    transfer.CopyFrom(request);
    request._response.reset();
    request._exception.reset();
    WebError error;
    try {
        while (true) {
            transfer.Prepare();
            CURLcode code = curl_easy_perform(transfer.Easy);
            if (!transfer.Finish(code, request.MaxRedirects(), error)) break;
        }
    } catch (const TimeoutException& failure) {
        error = std::make_shared<TimeoutException>(failure.what());
        transfer.Response.reset();
    } catch (const std::exception& failure) {
        error = std::make_shared<ApplicationException>(failure.what());
        transfer.Response.reset();
    }
    request._uri = transfer.Url;
    request._response = transfer.Response;
    request._exception = error;
}

}  // namespace cv
