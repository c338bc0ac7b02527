/*
 * Builds web clients that each carry one GET or JSON POST on a pool thread. Execute gathers the
 * timeout and the written body on the caller's thread and queues Run. Run calls Send unless the
 * body could not be written, then raises either the completion or the error handlers. Status,
 * result and error are stored under the mutex that the getters take, and before a handler is
 * raised, so handlers read final values. Handlers belong on the client before Execute, because Run
 * may raise them at any moment after it.
 */
#include "platform/http/WebClientFactorySimple.h"

#include <chrono>

#include "model/Config.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "platform/ThreadPool.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/RequestBodyText.h"
#include "platform/http/WebStatus.h"
#include "base/RunContained.h"

namespace cv {

namespace {
constexpr const char* kPrefix = "WebClientSimple: ";

// Status 404 with the reason "Not Found" gives "The remote server returned an error: (404) Not
// Found."
std::string StatusText(int32_t status, const std::string& reason) {
    return "The remote server returned an error: (" + std::to_string(status) + ") " + reason + ".";
}
}  // namespace

void WebClientFactorySimple::Install() { SetInstance(std::make_shared<WebClientFactorySimple>()); }

WebClientFactorySimple::WebClientFactorySimple() = default;

std::shared_ptr<IWebClient> WebClientFactorySimple::Get(const std::string& url, std::any tag, bool autoDispose, bool) {
    // An empty address fails at this call, on the caller's thread, and not later through the error
    // handlers.
    if (url.empty()) throw ArgumentNullException("url");
    return std::make_shared<WebClientSimple>(url, WebRequestBody(), false, std::move(tag), autoDispose);
}

std::shared_ptr<IWebClient> WebClientFactorySimple::Post(const std::string& url, WebRequestBody postObject,
                                                         std::any tag, bool autoDispose, bool, bool) {
    if (url.empty()) throw ArgumentNullException("url");
    return std::make_shared<WebClientSimple>(url, std::move(postObject), true, std::move(tag), autoDispose);
}

using Client = WebClientFactorySimple::WebClientSimple;

Client::WebClientSimple(std::string url, WebRequestBody postObject, bool usePost, std::any tag, bool autoDispose)
    : _autoDispose(autoDispose),
      _usePost(usePost),
      _postObject(std::move(postObject)),
      _url(std::move(url)),
      _tag(std::move(tag)) {}

void Client::Execute() {
    // Config is read here, on the caller's (main) thread: the pool thread gets a copy of what
    // it needs and never touches Config.
    Settings settings;
    settings.TimeoutSeconds = Config::Instance().RequestTimeout();
    // A GET leaves the body empty and Failure null; a Failure that is set makes Run skip Send.
    if (_usePost) settings.Failure = RequestBodyText::Write(_postObject, settings.Body, kPrefix, _url);
    // The queued task owns a share of the client, so it outlives a caller that drops its pointer
    // right after Execute. This needs a client already held by a shared_ptr, as Get and Post
    // create it.
    auto self = shared_from_this();
    ThreadPool::Instance().Queue([self, settings = std::move(settings)] { self->Run(settings); });
}

void Client::Run(const Settings& settings) {
    bool completed = false;
    if (settings.Failure) {
        // Nothing is sent: the error handlers get the writer's error as it is.
        std::lock_guard lock(_mutex);
        _error = settings.Failure;
    } else {
        completed = Send(settings);
    }

    if (completed) {
        RunContained(std::string(kPrefix) + "a completion handler failed: " + _url, [&] { _onComplete.Raise(*this); });
    } else {
        RunContained(std::string(kPrefix) + "an error handler failed: " + _url, [&] { _onError.Raise(*this); });
    }
    // Comes after the handlers have been raised, since Dispose clears both lists. Result, status
    // and error stay readable.
    if (_autoDispose) Dispose();
}

bool Client::Send(const Settings& settings) {
    try {
        auto request = HttpRequest::Create(_url, _usePost ? HttpMethod::Post : HttpMethod::Get);
        request->SetHeader("User-Agent", "cv-client");
        // With zero or a negative value no timeout is set here and the request keeps its own.
        if (settings.TimeoutSeconds > 0) request->SetTimeout(std::chrono::seconds(settings.TimeoutSeconds));
        if (_usePost) {
            request->SetHeader("Content-Type", "application/json");
            request->SetHeader("Accept", "*/*");
            request->SetRawData(std::vector<uint8_t>(settings.Body.begin(), settings.Body.end()));
        }
        request->SendBlocking();
        const auto& response = request->Response();
        if (!response) {
            // Both throws land in the catch below, so a request without an answer ends as a stored
            // error with the status still 0.
            if (request->Exception()) throw ApplicationException(request->Exception()->what());
            throw ApplicationException("The request ended without an answer.");
        }
        // The status is the answer's own, read as every transport reads it.
        WebError statusError = WebStatus::ErrorOf(response->StatusCode, StatusText(response->StatusCode, response->ReasonPhrase));
        std::lock_guard lock(_mutex);
        // The status is kept for failed answers too: after a 404, StatusCode gives 404, Error is
        // set and the result stays null.
        _statusCode = response->StatusCode;
        if (statusError) {
            _error = statusError;
            return false;
        }
        // The bytes are copied into a shared constant vector, which a caller of ResponseBytes can
        // keep without the lock and beyond the client's life.
        _result = std::make_shared<const std::vector<uint8_t>>(response->Data);
        return true;
    } catch (const std::exception& failure) {
        // The lock taken inside the try block has been released by the time this runs, so locking
        // again cannot deadlock.
        std::lock_guard lock(_mutex);
        _error = std::make_shared<ApplicationException>(failure.what());
        return false;
    }
}

std::optional<std::string> Client::ResponseText() const {
    std::lock_guard lock(_mutex);
    // No value means that no successful answer is stored; an answer with an empty body gives an
    // empty string.
    if (!_result) return std::nullopt;
    return std::string(_result->begin(), _result->end());
}

std::shared_ptr<const std::vector<uint8_t>> Client::ResponseBytes() const {
    std::lock_guard lock(_mutex);
    return _result;
}

int Client::AddOnProgress(ProgressHandler) {
    throw NotImplementedException("WebClientSimple reports no download progress.");
}

void Client::RemoveOnProgress(int) { throw NotImplementedException("WebClientSimple reports no download progress."); }

int32_t Client::StatusCode() const {
    std::lock_guard lock(_mutex);
    return _statusCode;
}

WebError Client::Error() const {
    std::lock_guard lock(_mutex);
    return _error;
}

void Client::Dispose() {
    _onError.Clear();
    _onComplete.Clear();
}

}  // namespace cv
