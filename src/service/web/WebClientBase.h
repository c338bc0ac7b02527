/*
 * Holds the state that web clients share and leaves the sending, the reply and the raising of
 * handlers to the derived class. Callers register handlers through the public methods; the derived
 * class fills in the status and the error, which nothing here sets after construction.
 */
#pragma once
#include <any>
#include <string>

#include "service/web/HandlerList.h"
#include "service/web/IWebClient.h"

namespace cv {

// What every asynchronous web client keeps alike: its address, tag, handler lists, status
// and error.
class WebClientBase : public IWebClient {
public:
    int AddOnProgress(ProgressHandler handler) override { return _onProgress.Add(std::move(handler)); }
    void RemoveOnProgress(int handle) override { _onProgress.Remove(handle); }
    int AddOnComplete(Handler handler) override { return _onComplete.Add(std::move(handler)); }
    void RemoveOnComplete(int handle) override { _onComplete.Remove(handle); }
    int AddOnError(Handler handler) override { return _onError.Add(std::move(handler)); }
    void RemoveOnError(int handle) override { _onError.Remove(handle); }

    // The HTTP status once there is one; 0 before.
    int32_t StatusCode() const override { return _statusCode; }
    const std::string& Url() const override { return _url; }
    const std::any& Tag() const override { return _tag; }
    WebError Error() const override { return _error; }

protected:
    WebClientBase(std::string url, std::any tag) : _url(std::move(url)), _tag(std::move(tag)) {}

    // Each list counts its own handles from 1, so the first progress handler and the first error
    // handler both get handle 1. A handle must go back to the Remove of the list it came from.
    HandlerList<IWebClient&, const ProgressEventArgs&> _onProgress;
    HandlerList<IWebClient&> _onComplete;
    HandlerList<IWebClient&> _onError;
    std::string _url;
    std::any _tag;
    // Status and error are plain fields, while the handler lists do their own locking.
    int32_t _statusCode = 0;
    WebError _error;
};

}  // namespace cv
