#pragma once
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/web/ProgressEventArgs.h"

namespace cv {

// The error of a failed web request: one of the typed errors of "base/Errors.h", or a
// transport error; null while the request has not failed.
using WebError = std::shared_ptr<const std::exception>;

// One HTTP request, made but not yet sent. The caller adds its completion and error
// handlers, calls Execute and reads the reply with Result<T> inside its completion handler.
// By default the client disposes itself once its outcome has been delivered and announced,
// so the reply is gone after the handlers have returned.
class IWebClient {
public:
    using Handler = std::function<void(IWebClient& sender)>;
    using ProgressHandler = std::function<void(IWebClient& sender, const ProgressEventArgs& args)>;

    virtual ~IWebClient() = default;

    // Builds and sends the request; returns at once.
    virtual void Execute() = 0;

    // The reply converted to T: the raw bytes for std::vector<uint8_t>, the UTF-8 text for
    // std::string, otherwise the body read as a JSON record (null for an empty body or
    // "null"). Null while there is no reply. Malformed JSON or a value of the wrong type
    // throws JsonParseError. Defined in "service/web/WebClientResult.h".
    template <class T>
    std::shared_ptr<T> Result();

    // The reply body as text; nullopt while there is no reply.
    virtual std::optional<std::string> ResponseText() const = 0;
    // The reply body; null while there is no reply.
    virtual std::shared_ptr<const std::vector<uint8_t>> ResponseBytes() const = 0;

    // Download progress. Each Add returns a handle for the matching Remove.
    virtual int AddOnProgress(ProgressHandler handler) = 0;
    virtual void RemoveOnProgress(int handle) = 0;
    // Raised once when the request ended without an error.
    virtual int AddOnComplete(Handler handler) = 0;
    virtual void RemoveOnComplete(int handle) = 0;
    // Raised once when the request failed, or when a completion handler failed.
    virtual int AddOnError(Handler handler) = 0;
    virtual void RemoveOnError(int handle) = 0;

    // The HTTP status of the reply; 0 until a reply arrives.
    virtual int32_t StatusCode() const = 0;
    // The URL the client was made for.
    virtual const std::string& Url() const = 0;
    // The caller's tag, handed back unchanged.
    virtual const std::any& Tag() const = 0;
    // The error of a failed request; null otherwise.
    virtual WebError Error() const = 0;

    // Releases the reply and detaches the completion and error handlers.
    virtual void Dispose() = 0;

protected:
    // Whether Result<T> reads records through the JSON converter installed in Config rather
    // than with the record reader directly (they differ only while none is installed).
    virtual bool ReadsResultThroughConfig() const { return false; }
};

}  // namespace cv
