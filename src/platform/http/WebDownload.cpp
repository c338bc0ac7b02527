/*
 * Wraps one HTTP request as an object that its owner polls. Start connects the callbacks, sends
 * the request and returns a download even when that fails, in which case it is already done and
 * carries the error text. OnFinished takes over the answer, from which the body, reason and
 * headers are read until Dispose releases it. The fields have no lock, so polling and callbacks
 * must happen on the same thread.
 */
#include "platform/http/WebDownload.h"

#include "base/Errors.h"
#include "platform/http/HttpRequest.h"

namespace cv {

std::shared_ptr<WebDownload> WebDownload::Start(const std::string& url, std::optional<std::vector<uint8_t>> body,
                                                const Headers& headers, std::chrono::milliseconds timeout) {
    std::shared_ptr<WebDownload> download(new WebDownload());
    download->_url = url;
    try {
        auto request = HttpRequest::Create(url, body ? HttpMethod::Post : HttpMethod::Get);
        for (const auto& [name, value] : headers) request->SetHeader(name, value);
        if (body) request->SetRawData(std::move(*body));
        request->SetTimeout(timeout);
        // The download owns the request and the request holds these callbacks. A shared pointer
        // here would close a cycle, and the destructor that aborts the request would not run.
        std::weak_ptr<WebDownload> weak = download;
        request->SetOnFinished([weak](HttpRequest&, const std::shared_ptr<HttpResponse>& response) {
            if (auto self = weak.lock()) self->OnFinished(response);
        });
        request->SetOnProgress([weak](HttpRequest&, int32_t loaded, int32_t total) {
            if (auto self = weak.lock()) {
                self->_loaded = loaded;
                self->_total = total;
            }
        });
        // Stored before Send, so that OnFinished finds the request and its exception even if it is
        // called during Send.
        download->_request = request;
        request->Send();
    } catch (const std::exception& error) {
        download->_done = true;
        download->_error = error.what();
    }
    return download;
}

WebDownload::~WebDownload() {
    if (_request) _request->Abort();
}

void WebDownload::OnFinished(const std::shared_ptr<HttpResponse>& response) {
    _done = true;
    _response = response;
    if (!response) {
        const auto& error = _request ? _request->Exception() : nullptr;
        _error = error ? error->what() : "The download ended without an answer.";
        return;
    }
    _statusCode = response->StatusCode;
    _loaded = static_cast<int64_t>(response->Data.size());
    // Covers a total that was unknown or too small: 500 bytes received with a total of 0 make the
    // total 500, while a total of 800 stays.
    if (_total < _loaded) _total = _loaded;
    if (_statusCode >= 400) _error = std::to_string(_statusCode) + " " + response->ReasonPhrase;
}

float WebDownload::Progress() const {
    if (_done) return 1.0f;
    if (_total <= 0) return 0.0f;
    // The division is done in floating point: 250 of 1000 bytes give 0.25, where integers would
    // give 0.
    return static_cast<float>(static_cast<double>(_loaded) / static_cast<double>(_total));
}

const std::vector<uint8_t>& WebDownload::Bytes() const {
    // Static, so the returned reference stays valid when there is no answer to refer to.
    static const std::vector<uint8_t> none;
    return _response ? _response->Data : none;
}

const std::string& WebDownload::ReasonPhrase() const {
    static const std::string none;
    return _response ? _response->ReasonPhrase : none;
}

std::string WebDownload::Text() const { return _response ? _response->DataAsText() : std::string(); }

std::optional<std::string> WebDownload::ResponseHeader(std::string_view name) const {
    return _response ? _response->Header(name) : std::nullopt;
}

void WebDownload::Dispose() {
    if (_request) {
        _request->Abort();
        _request.reset();
    }
    // Released after the abort, so an answer handed over during it is dropped as well.
    _response.reset();
}

void WebDownload::Abandon(const std::string& reason) {
    Dispose();
    // Set after Dispose, so the given reason replaces whatever error text was there before.
    _done = true;
    _error = reason.empty() ? "abandoned" : reason;
}

}  // namespace cv
