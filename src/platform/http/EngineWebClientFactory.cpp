/*
 * Makes web clients that each carry one GET or POST over a WebDownload. Execute builds headers and
 * body, announces the request, then starts the download and a timer; the timer calls CheckResult,
 * which looks for an outcome, raises the completion or the error handlers, announces the end and
 * disposes the client if asked to. A body that cannot be written takes the same path without a
 * download. The session ids are static, so all clients share them. Execute calls shared_from_this,
 * so a client must be owned by a shared_ptr.
 */
#include "platform/http/EngineWebClientFactory.h"

#include "model/Config.h"
#include "base/DummyTimer.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "platform/http/RequestBodyText.h"
#include "platform/http/ServiceUrl.h"
#include "platform/http/WebDownload.h"
#include "platform/http/WebStatus.h"
#include "base/RunContained.h"

namespace cv {

std::string EngineWebClientFactory::SessionCookie;
std::string EngineWebClientFactory::SessionPermanentCookie;

namespace {
constexpr const char* kPrefix = "EngineWebClient: ";
}

void EngineWebClientFactory::Install() { SetInstance(std::make_shared<EngineWebClientFactory>()); }

EngineWebClientFactory::EngineWebClientFactory() = default;

std::shared_ptr<IWebClient> EngineWebClientFactory::Get(const std::string& url, std::any tag, bool autoDispose, bool) {
    if (url.empty()) throw ArgumentNullException("url");
    return std::make_shared<EngineWebClient>(this, url, WebRequestBody(), false, std::move(tag), autoDispose);
}

std::shared_ptr<IWebClient> EngineWebClientFactory::Post(const std::string& url, WebRequestBody postObject,
                                                         std::any tag, bool autoDispose, bool, bool) {
    if (url.empty()) throw ArgumentNullException("url");
    return std::make_shared<EngineWebClient>(this, url, std::move(postObject), true, std::move(tag), autoDispose);
}

using Client = EngineWebClientFactory::EngineWebClient;

// _factoryKeep keeps a factory owned by a shared_ptr alive for the client's use; for one that is
// not, the lock gives null and only the raw pointer remains.
Client::EngineWebClient(EngineWebClientFactory* factory, std::string url, WebRequestBody postObject, bool usePost,
                        std::any tag, bool autoDispose)
    : WebClientBase(std::move(url), std::move(tag)),
      _autoDispose(autoDispose),
      _factory(factory),
      _factoryKeep(factory ? factory->weak_from_this().lock() : nullptr),
      _postObject(std::move(postObject)),
      _usePost(usePost) {}

Client::~EngineWebClient() {
    if (_timer) _timer->Dispose();
}

void Client::Execute() {
    if (_timer || _finished) {
        Log::Warn(std::string(kPrefix) + "a client is executed once: " + _url);
        return;
    }
    _timer = DummyTimer::Create();
    // The timer holds the client until its outcome is delivered, so a caller may let go of it.
    auto keep = shared_from_this();
    // This closes a cycle from client to timer to handler and back. CheckResult and Dispose break
    // it by removing the handler under this handle.
    _timerHandle = _timer->AddOnComplete([keep] { keep->CheckResult(); });

    WebDownload::Headers headers;
    if (ServiceUrl::IsServiceRequest(_url)) {
        headers.emplace_back("Content-Type", "application/json");
        headers.emplace_back("Accept", "application/json");
        if (!SessionCookie.empty()) headers.emplace_back(SessionCookieKey, SessionCookie);
        if (!SessionPermanentCookie.empty()) headers.emplace_back(SessionPermanentCookieKey, SessionPermanentCookie);
    }
    // Stays without a value for a GET; a POST sets it even when its text is empty.
    std::optional<std::vector<uint8_t>> body;
    if (_usePost) {
        std::string text;
        if (auto failure = RequestBodyText::Write(_postObject, text, kPrefix, _url)) {
            // Delivered by the timer, as an answer would be; nothing was sent, so nothing is
            // announced.
            _error = failure;
            _timer->StartTimer(10);
            return;
        }
        body = std::vector<uint8_t>(text.begin(), text.end());
        headers.emplace_back("charset", "utf-8");
    }

    auto self = shared_from_this();
    // Headers and body are already built, so a handler that changes the session ids affects the
    // next request, not this one.
    if (_factory) _factory->RaiseOnBeforeRequest(self);
    _www = WebDownload::Start(_url, std::move(body), headers);
    Log::Debug(std::string(kPrefix) + "{0} {1}", _usePost ? "POST" : "GET", _url);
    _timer->StartTimer(10);
}

void Client::CheckResult() {
    if (_finished || !_timer) return;
    // Without a download the request failed before it was sent, and its error is set. With
    // one, the time-out is checked first: a download that completes in the tick in which the
    // time-out passes counts as timed out.
    bool sent = static_cast<bool>(_www);
    if (!sent) {
        if (!_error) return;
    } else if (_timer->TimeLeft() > static_cast<float>(Config::Instance().RequestTimeout())) {
        _error = std::make_shared<TimeoutException>("The request timed out: " + _url);
        // Nothing more is downloaded for a request that has failed.
        _www->Dispose();
    } else if (_www->StatusCode() != 0 && (_www->IsDone() || !_www->Error().empty())) {
        // An answer: its status is read as every transport reads it.
        _statusCode = _www->StatusCode();
        // The status wins over the download's own error text: a 404 that also carries such a text
        // is judged as a 404. The branch below takes failures that never got a status.
        _error = WebStatus::ErrorOf(_statusCode, std::to_string(_statusCode) + " " + _www->ReasonPhrase());
    } else if (!_www->Error().empty()) {
        _error = std::make_shared<ApplicationException>(_www->Error());
    } else if (!_www->IsDone()) {
        return;
    }

    // Set before the handlers run, so a nested CheckResult or Execute does nothing.
    _finished = true;
    // Removing the timer's handler below may drop the last other reference to this client.
    auto self = shared_from_this();
    // A handler may dispose the client; the finished request is still announced.
    EngineWebClientFactory* factory = _factory;
    auto factoryKeep = _factoryKeep;
    if (!_error) {
        Log::Debug(std::string(kPrefix) + "raising the completion handlers: " + _url);
        RunContained(std::string(kPrefix) + "raising the completion handlers failed: " + _url, [&] { _onComplete.Raise(*this); });
    } else {
        Log::Debug(std::string(kPrefix) + "loading failed: " + _url);
        RunContained(std::string(kPrefix) + "raising the error handlers failed: " + _url, [&] { _onError.Raise(*this); });
    }
    if (_timer) {
        _timer->RemoveOnComplete(_timerHandle);
        _timer->Dispose();
    }
    if (factory && sent) factory->RaiseOnAfterRequest(self);
    // Last, so both the handlers and the after-request announcement can still read the reply;
    // afterwards ResponseText and ResponseBytes return nothing.
    if (_autoDispose) Dispose();
}

std::optional<std::string> Client::ResponseText() const {
    if (!_www) return std::nullopt;
    return _www->Text();
}

std::shared_ptr<const std::vector<uint8_t>> Client::ResponseBytes() const {
    if (!_www || !_www->IsDone()) return nullptr;
    // Shares ownership of the whole download while pointing at its bytes: nothing is copied, and
    // the buffer's owner outlives the client's Dispose for as long as the caller holds the result.
    return std::shared_ptr<const std::vector<uint8_t>>(_www, &_www->Bytes());
}

// May be called repeatedly. It also marks the client finished, so one disposed before Execute can
// no longer be started.
void Client::Dispose() {
    if (_timer) {
        _timer->RemoveOnComplete(_timerHandle);
        _timer->Dispose();
        _timer.reset();
    }
    if (_www) {
        _www->Dispose();
        _www.reset();
    }
    _finished = true;
    _factory = nullptr;
    _factoryKeep.reset();
    _onError.Clear();
    _onComplete.Clear();
}

}  // namespace cv
