/*
 * Keeps a request as plain state and leaves the exchange to HttpClient: Create checks the address,
 * the setters collect headers and cookies, and Send, Abort and SendBlocking pass the object on.
 * Header lookups on requests and answers share one comparison that ignores case, while cookie
 * names must match exactly.
 */
#include "platform/http/HttpRequest.h"

#include <atomic>

#include "base/CaseFolding.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ServiceUrl.h"

namespace cv {
namespace {
bool SameName(std::string_view a, std::string_view b) { return EqualsIgnoreCase(a, b); }
std::atomic<size_t> g_defaultMaxResponseBytes{HttpRequest::DefaultMaxResponseBytes};
}  // namespace

// Read once as a request is built, by the initializer of _maxResponseBytes, so a change reaches
// later requests and leaves existing ones alone.
void HttpRequest::SetDefaultMaxResponseBytes(size_t bytes) { g_defaultMaxResponseBytes = bytes; }
size_t HttpRequest::DefaultMaxResponseBytesSetting() { return g_defaultMaxResponseBytes; }

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers)
        if (SameName(key, name)) return value;
    return std::nullopt;
}

std::shared_ptr<HttpRequest> HttpRequest::Create(const std::string& uri, HttpMethod method, FinishedCallback onFinished) {
    if (!ServiceUrl::Parse(uri)) throw UriFormatException("Invalid URI: the address is not an absolute http or https URI.");
    // The constructor is private, so make_shared cannot reach it. Ownership by a shared_ptr from
    // the start is what lets Send call shared_from_this.
    std::shared_ptr<HttpRequest> request(new HttpRequest());
    request->_originalUri = uri;
    request->_uri = uri;
    request->_method = method;
    request->_onFinished = std::move(onFinished);
    return request;
}

void HttpRequest::SetHeader(const std::string& name, std::string value) {
    for (auto& [key, existing] : _headers)
        if (SameName(key, name)) {
            // The entry keeps its place and its first spelling: setting "accept" after "Accept"
            // changes the value alone.
            existing = std::move(value);
            return;
        }
    _headers.emplace_back(name, std::move(value));
}

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : _headers)
        if (SameName(key, name)) return value;
    return std::nullopt;
}

// Appends without looking for the name, so a second call adds a second cookie.
void HttpRequest::AddCookie(const std::string& name, std::string value) { _cookies.emplace_back(name, std::move(value)); }

bool HttpRequest::HasCookie(std::string_view name) const {
    for (const auto& cookie : _cookies)
        if (cookie.first == name) return true;
    return false;
}

void HttpRequest::Send(std::shared_ptr<void> owner) {
    if (_pending) {
        Log::Warn("HttpRequest: the request is already pending: " + _originalUri);
        return;
    }
    HttpClient::Instance().Start(shared_from_this(), std::move(owner));
}

void HttpRequest::Abort() {
    if (_pending) HttpClient::Instance().Abort(this);
}

void HttpRequest::SendBlocking() { HttpClient::PerformBlocking(*this); }

}  // namespace cv
