#pragma once
// The logger the core writes to. The level methods and their format variants all end in
// Write; an implementation overrides Write (and, where it has one, the per-frame Update).
#include <exception>
#include <string>
#include <string_view>

#include "base/Format.h"

namespace cv {
enum class LogLevel : int32_t { Debug = 0, Info = 1, Warn = 2, Error = 3 };
}  // namespace cv
CV_ENUM_NAMES(cv::LogLevel, Debug, Info, Warn, Error);

namespace cv {

class ILogger {
public:
    virtual ~ILogger() = default;

    // One line at one level; `error` is the exception that goes with it, if any.
    virtual void Write(LogLevel level, std::string_view message, const std::exception* error) = 0;
    // A line that stays on this device: written like any other, but never handed to the log's
    // listeners, whose lines may leave it (usage analytics reports error lines to a third
    // party). For lines with personal data, and for diagnostic lines at error level that only
    // a developer should read.
    virtual void WriteLocal(LogLevel level, std::string_view message) { Write(level, message, nullptr); }
    // Writes the message together with where it was called from.
    virtual void WhoCalls(std::string_view message) { Write(LogLevel::Debug, message, nullptr); }
    // Per-frame work, such as writing lines queued from other threads.
    virtual void Update() {}
    // Whether a line at this level would be written: the format variants ask first, so that a
    // line nobody reads is never formatted.
    virtual bool IsEnabled(LogLevel) const { return true; }

    void Debug(std::string_view message) { Write(LogLevel::Debug, message, nullptr); }
    void Debug(std::string_view message, const std::exception& error) { Write(LogLevel::Debug, message, &error); }
    void Info(std::string_view message) { Write(LogLevel::Info, message, nullptr); }
    void Info(std::string_view message, const std::exception& error) { Write(LogLevel::Info, message, &error); }
    void Warn(std::string_view message) { Write(LogLevel::Warn, message, nullptr); }
    void Warn(std::string_view message, const std::exception& error) { Write(LogLevel::Warn, message, &error); }
    void Error(std::string_view message) { Write(LogLevel::Error, message, nullptr); }
    void Error(std::string_view message, const std::exception& error) { Write(LogLevel::Error, message, &error); }

    template <class... Args>
    void DebugFormat(std::string_view format, const Args&... args) {
        if (IsEnabled(LogLevel::Debug)) Debug(Format(format, args...));
    }
    template <class... Args>
    void InfoFormat(std::string_view format, const Args&... args) {
        if (IsEnabled(LogLevel::Info)) Info(Format(format, args...));
    }
    template <class... Args>
    void WarnFormat(std::string_view format, const Args&... args) {
        if (IsEnabled(LogLevel::Warn)) Warn(Format(format, args...));
    }
    template <class... Args>
    void ErrorFormat(std::string_view format, const Args&... args) {
        if (IsEnabled(LogLevel::Error)) Error(Format(format, args...));
    }
};

}  // namespace cv
