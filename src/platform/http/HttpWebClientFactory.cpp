/*
 * Runs a web request from creation through sending, repeats and result to disposal. Get and Post
 * make a client; its Execute builds an HttpRequest, adds the service headers and session cookie
 * where the address calls for them, announces it and sends it. The answer returns through
 * OnRequestCompleted, which either starts a timer leading to Retry and another Send, or raises
 * OnComplete or OnError, announces the end and disposes the client if asked. The request's
 * callbacks hold the client weakly, while the owner argument of Send keeps it alive. _disposed is
 * tested wherever control comes back from the request or a timer.
 */
#include "platform/http/HttpWebClientFactory.h"

#include <chrono>

#include "base/Clock.h"
#include "model/Config.h"
#include "base/DummyTimer.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "platform/PlatformConsole.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/RequestBodyText.h"
#include "platform/http/ServiceUrl.h"
#include "platform/http/WebStatus.h"
#include "service/web/WebTransportReports.h"
#include "base/RunContained.h"

namespace cv {

const std::string HttpWebClientFactory::SessionTokenKey = "cv-jwt";
std::string HttpWebClientFactory::SessionToken;
std::string HttpWebClientFactory::TimeZoneMinutestOffset;

namespace {
constexpr const char* kPrefix = "HttpWebClient: ";

// Lines the transport writes to the platform's console rather than to the log: standard
// error, never standard output, which belongs to the program that runs the client.
void Console(const std::string& line) { PlatformConsole::Log(line); }

// Statuses taken as final. For another one, such as 503, IsAbleRetry allows a further send when
// autoRetry is on. A repeated request that ends on one of these is reported as a retry success,
// even if it is 401 or 404.
bool IsNotRetried(int32_t status) {
    return status == 200 || status == 304 || status == 401 || status == 404 || status == 550;
}
}  // namespace

void HttpWebClientFactory::Install() {
    try {
        int64_t ticksPerMinute = Clock::TicksPerMillisecond * 60'000;
        // Integer division drops part minutes; an offset of five and a half hours gives "330".
        auto minutes = static_cast<int32_t>(Clock::Instance()->LocalOffsetTicks() / ticksPerMinute);
        TimeZoneMinutestOffset = std::to_string(minutes);
        Log::Debug("Time zone offset detected: {0}", TimeZoneMinutestOffset);
    } catch (const std::exception& error) {
        // Empty text makes Execute leave out the TZ header, so a failed detection does not stop
        // the installation below.
        TimeZoneMinutestOffset.clear();
        Log::Error("Failed to get time zone offset. Error: '{0}')", error.what());
    }
    SetInstance(std::make_shared<HttpWebClientFactory>());
    // libcurl keeps no response cache and, without a cookie file, stores no cookie: both
    // the cache-off and the private mode of the transport hold by construction.
}

HttpWebClientFactory::HttpWebClientFactory() = default;

std::shared_ptr<IWebClient> HttpWebClientFactory::Get(const std::string& url, std::any tag, bool autoDispose,
                                                      bool autoRetry) {
    if (url.empty()) throw ArgumentNullException("url");
    return std::make_shared<HttpWebClient>(this, url, std::move(tag), autoDispose, autoRetry);
}

std::shared_ptr<IWebClient> HttpWebClientFactory::Post(const std::string& url, WebRequestBody postObject, std::any tag,
                                                       bool autoDispose, bool autoRetry, bool ignoreAuth) {
    if (url.empty()) throw ArgumentNullException("url");
    return std::make_shared<HttpWebClient>(this, url, std::move(postObject), std::move(tag), autoDispose, autoRetry,
                                           ignoreAuth);
}

using Client = HttpWebClientFactory::HttpWebClient;

// _factory is the pointer used for announcements, and _factoryKeep keeps that same factory alive
// until Dispose. weak_from_this().lock() yields null instead of throwing when no shared_ptr owns
// the factory; its lifetime is then up to the caller.
Client::HttpWebClient(HttpWebClientFactory* factory, std::string url, WebRequestBody postObject, std::any tag,
                      bool autoDispose, bool autoRetry, bool ignoreAuth)
    : WebClientBase(std::move(url), std::move(tag)),
      _autoDispose(autoDispose),
      _postObject(std::move(postObject)),
      _usePost(true),
      _autoRetry(autoRetry),
      _ignoreAuth(ignoreAuth),
      _factory(factory),
      _factoryKeep(factory ? factory->weak_from_this().lock() : nullptr) {}

Client::HttpWebClient(HttpWebClientFactory* factory, std::string url, std::any tag, bool autoDispose, bool autoRetry)
    : WebClientBase(std::move(url), std::move(tag)),
      _autoDispose(autoDispose),
      _usePost(false),
      _autoRetry(autoRetry),
      _ignoreAuth(false),
      _factory(factory),
      _factoryKeep(factory ? factory->weak_from_this().lock() : nullptr) {}

Client::~HttpWebClient() {
    if (_delayTimer) _delayTimer->Dispose();
    if (_failureTimer) _failureTimer->Dispose();
}

bool Client::IsAbleRetry(int32_t statusCode) const { return _autoRetry && !IsNotRetried(statusCode); }

void Client::Execute() {
    if (_disposed || _executed) {
        Log::Warn(std::string(kPrefix) + "a client is executed once, and never after Dispose: " + _url);
        return;
    }
    // The client stores the request, and the request owns these callbacks, so a strong pointer in
    // them would form a cycle that never frees either one.
    std::weak_ptr<HttpWebClient> weak = weak_from_this();
    auto request = HttpRequest::Create(_url, _usePost ? HttpMethod::Post : HttpMethod::Get,
                                       [weak](HttpRequest& r, const std::shared_ptr<HttpResponse>& response) {
                                           if (auto self = weak.lock()) self->OnRequestCompleted(r, response);
                                       });
    request->SetTag(_tag);
    request->SetOnProgress([weak](HttpRequest& r, int32_t loaded, int32_t total) {
        if (auto self = weak.lock()) self->OnRequestProgress(r, loaded, total);
    });
    // Zero or less leaves the request at its initial timeout of zero, which means no limit.
    int32_t timeout = Config::Instance().RequestTimeout();
    if (timeout > 0) request->SetTimeout(std::chrono::seconds(timeout));

    if (ServiceUrl::IsServiceRequest(_url)) {
        Log::Debug(std::string(kPrefix) + "Request cache disabled");
        request->SetHeader("Accept", "application/json");
        request->SetHeader("Content-Type", "application/json");
        request->SetHeader("Charset", "utf-8");
        if (!TimeZoneMinutestOffset.empty()) request->SetHeader("TZ", TimeZoneMinutestOffset);
        if (!_ignoreAuth && !SessionToken.empty() && !request->HasCookie(SessionTokenKey)) {
            request->AddCookie(SessionTokenKey, SessionToken);
            Log::Debug(std::string(kPrefix) + "Session cookie '" + SessionTokenKey + "' attached");
        }
    }

    if (_usePost) {
        if (_postObject) {
            std::string text;
            // Written before _request is set and before the announcement, so a body that fails
            // leaves no request to abort and no announcement to match.
            if (auto failure = RequestBodyText::Write(_postObject, text, kPrefix, _url)) {
                FailUnsent(failure);
                return;
            }
            request->SetRawData(std::vector<uint8_t>(text.begin(), text.end()));
        } else {
            request->SetHeader("Content-Length", "0");
        }
    }

    // Both are set before the announcement runs its handlers: one that calls Execute again gets
    // the warning above instead of a second send.
    _request = request;
    _executed = true;
    auto self = shared_from_this();
    if (_factory) _factory->RaiseOnBeforeRequest(self);
    Log::Debug(std::string(kPrefix) + "{0}'ing: {1}", _usePost ? "POST" : "GET", request->Uri());
    request->Send(self);
}

void Client::OnRequestProgress(HttpRequest&, int32_t loaded, int32_t total) {
    if (_disposed || _onProgress.Empty()) return;
    ProgressEventArgs args;
    args.Loaded = loaded;
    args.Total = total;
    _onProgress.Raise(*this, args);
}

void Client::OnRequestCompleted(HttpRequest& request, const std::shared_ptr<HttpResponse>& response) {
    // A disposed client delivers nothing: no handler, no announcement.
    if (_disposed) return;
    auto self = shared_from_this();
    // A handler may dispose the client; the announcement still goes out, so the 401 and 550
    // hooks see every finished request.
    HttpWebClientFactory* factory = _factory;
    // Dispose clears both members, so copies are taken. The shared one keeps the raw pointer valid
    // for the announcement at the end, even if a handler disposes the client and the factory has
    // no other owner.
    auto factoryKeep = _factoryKeep;
    _request = request.shared_from_this();
    _response = response;
    WebError error = request.Exception();

    // Retry raises the count, so it reads 0, 1 and 2 at the first three answers and 3 at the
    // fourth: a request is sent four times at most, and the fourth answer goes to the handlers
    // whatever its status. A send that ends without an answer, such as a lost connection, is not
    // repeated. While repeats go on, neither the handlers nor RaiseOnAfterRequest run.
    if (response && IsAbleRetry(response->StatusCode) && _retryCount <= 2) {
        DelayedRetry();
        WebTransportReports::SendRetryFailure(ServiceUrl::AbsolutePath(request.Uri()));
        return;
    }
    if (response && _retryCount >= 1 && IsNotRetried(response->StatusCode))
        WebTransportReports::SendRetrySuccess(ServiceUrl::AbsolutePath(request.Uri()));

    Console(std::string("RequestLog response is null ") + (response ? "False" : "True"));
    if (response) {
        _statusCode = response->StatusCode;
        Console("Response status: " + std::to_string(_statusCode));
        // A status error replaces the transport error. When the status maps to none, a transport
        // error stays, and the request ends in OnError although there is an answer.
        if (auto statusError = WebStatus::ErrorOf(_statusCode, response->ReasonPhrase)) error = statusError;
    }
    Console(std::string("RequestLog exception is null ") + (error ? "False" : "True"));

    if (error) {
        _error = error;
        Log::Error(std::string(kPrefix) + "sending failed: {0}. Error: '{1}'", _url, error->what());
        RaiseOnError();
        WebTransportReports::OnApiRequestProblem();
    } else if (response) {
        Log::Debug(std::string(kPrefix) + "completed ({1}). Uri: '{0}", request.Uri(), _statusCode);
        // A false result leads on to OnError, so one request can reach both kinds of handler.
        if (!RunContained(std::string(kPrefix) + "raising OnComplete failed: " + _url, [&] { _onComplete.Raise(*this); }))
            RaiseOnError();
    } else {
        Log::Error(std::string(kPrefix) + "response is empty.");
        RaiseOnError();
    }

    if (factory) factory->RaiseOnAfterRequest(self);
    // Comes last because Dispose drops the response, which the handlers and the announcement may
    // still read.
    if (_autoDispose) Dispose();
}

void Client::FailUnsent(WebError failure) {
    _executed = true;
    _error = std::move(failure);
    // Delivered from the next frame, as an answer would be: a caller may still be setting up
    // around its Execute call. Neither announcement goes out, as nothing was sent.
    auto self = shared_from_this();
    // The lambda holds the client and the client holds the timer. This keeps the client alive
    // until the failure is delivered, even if the caller drops it; resetting the member on firing
    // breaks the cycle.
    _failureTimer = DummyTimer::CreateAndStart(
        [self] {
            self->_failureTimer.reset();
            if (self->_disposed) return;
            self->RaiseOnError();
            if (self->_autoDispose) self->Dispose();
        },
        0, true);
}

// Contains a throwing handler, so that the steps after it, such as the closing announcement and
// the automatic Dispose, still run.
void Client::RaiseOnError() {
    RunContained(std::string(kPrefix) + "raising OnError failed: " + _url, [&] { _onError.Raise(*this); });
}

void Client::DelayedRetry() {
    auto self = shared_from_this();
    _delayTimer = DummyTimer::CreateAndStart(
        [self] {
            // Cleared first, so IsRetryPending is false by the time the request goes out again.
            self->_delayTimer.reset();
            self->Retry();
        },
        _retryTime, true);
}

void Client::Retry() {
    if (_disposed || !_request) return;
    ++_retryCount;
    Console(std::string(kPrefix) + "Retry");
    // Doubled once the current delay has run out, so it applies to the next one: starting from
    // 0.5, the three delays are 0.5, 1 and 2.
    _retryTime *= 2;
    // The same request object goes out with the headers, cookies and body Execute gave it; a
    // SessionToken changed since then is not picked up.
    _request->Send(shared_from_this());
}

std::optional<std::string> Client::ResponseText() const {
    if (!_response) return std::nullopt;
    return _response->DataAsText();
}

std::shared_ptr<const std::vector<uint8_t>> Client::ResponseBytes() const {
    if (!_response) return nullptr;
    // Shares ownership of the whole response while pointing at its Data: the bytes are not copied,
    // and they stay valid for the holder after Dispose.
    return std::shared_ptr<const std::vector<uint8_t>>(_response, &_response->Data);
}

// May be called again: the timers and pointers are null after the first call, so a later one skips
// them.
void Client::Dispose() {
    // A pending retry goes with the client: it never fires on a disposed one.
    for (auto* timer : {&_delayTimer, &_failureTimer}) {
        if (!*timer) continue;
        (*timer)->Dispose();
        timer->reset();
    }
    _disposed = true;
    _factory = nullptr;
    _factoryKeep.reset();
    // The transfer in flight stops too: nothing more is downloaded for a disposed client.
    if (_request) _request->Abort();
    _request.reset();
    _response.reset();
    _onError.Clear();
    _onComplete.Clear();
}

}  // namespace cv
