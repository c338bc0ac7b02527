#pragma once
// The static logging facade: hands each line to the installed logger, and does nothing while
// none is installed. `Config::SetLog` installs here, so every layer logs through one place.
#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>

#include "base/Format.h"
#include "base/ILogger.h"

namespace cv {

class Log {
public:
    // The installed logger, or the empty logger while none is installed; never null.
    static std::shared_ptr<ILogger> Logger();
    // Installs a logger; null goes back to the empty logger.
    static void Install(std::shared_ptr<ILogger> logger);

    static void Write(LogLevel level, std::string_view message, const std::exception* error = nullptr);
    // A line that stays on this device: it reaches the local log at its level and is never
    // reported off the device (for lines with personal data).
    static void Local(LogLevel level, std::string_view message) {
        auto logger = Logger();
        if (logger->IsEnabled(level)) logger->WriteLocal(level, message);
    }
    // A debug line that names the function that called the caller.
    static void DebugWhoCalls(std::string_view message) { Logger()->WhoCalls(message); }

    // When the condition is false, the formatted text as one error line.
    template <class... Args>
    static void Assert(bool condition, std::string_view format, const Args&... args) {
        if (!condition) Error(Format(format, args...));
    }

    // Whether the installed logger writes lines of this level.
    static bool IsEnabled(LogLevel level) { return Logger()->IsEnabled(level); }

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Debug(std::string_view message, const std::exception& error) { Write(LogLevel::Debug, message, &error); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Info(std::string_view message, const std::exception& error) { Write(LogLevel::Info, message, &error); }
    static void Warn(std::string_view message) { Write(LogLevel::Warn, message); }
    static void Warn(std::string_view message, const std::exception& error) { Write(LogLevel::Warn, message, &error); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Error(std::string_view message, const std::exception& error) { Write(LogLevel::Error, message, &error); }
    // With the error where there is one: a failed request need not carry an exception.
    static void Error(std::string_view message, const std::shared_ptr<const std::exception>& error) {
        Write(LogLevel::Error, message, error.get());
    }

    // An error line that stays on this device (Local): for diagnostic lines at error level.
    static void LocalError(std::string_view message) { Local(LogLevel::Error, message); }
    template <class A, class... Args>
    static void LocalError(std::string_view format, const A& a, const Args&... args) {
        if (IsEnabled(LogLevel::Error)) Local(LogLevel::Error, Format(format, a, args...));
    }

    // Composite-format variants: Log::Debug("Loaded {0} in {1:F3} s", count, seconds).
    template <class A, class... Args>
        requires(!std::is_base_of_v<std::exception, A> || sizeof...(Args) > 0)
    static void Debug(std::string_view format, const A& a, const Args&... args) {
        WriteFormatted(LogLevel::Debug, format, a, args...);
    }
    template <class A, class... Args>
        requires(!std::is_base_of_v<std::exception, A> || sizeof...(Args) > 0)
    static void Info(std::string_view format, const A& a, const Args&... args) {
        WriteFormatted(LogLevel::Info, format, a, args...);
    }
    template <class A, class... Args>
        requires(!std::is_base_of_v<std::exception, A> || sizeof...(Args) > 0)
    static void Warn(std::string_view format, const A& a, const Args&... args) {
        WriteFormatted(LogLevel::Warn, format, a, args...);
    }
    template <class A, class... Args>
        requires(!std::is_base_of_v<std::exception, A> || sizeof...(Args) > 0)
    static void Error(std::string_view format, const A& a, const Args&... args) {
        WriteFormatted(LogLevel::Error, format, a, args...);
    }

private:
    // Formats only when the logger will write the line.
    template <class... Args>
    static void WriteFormatted(LogLevel level, std::string_view format, const Args&... args) {
        auto logger = Logger();
        if (logger->IsEnabled(level)) logger->Write(level, Format(format, args...), nullptr);
    }
};

}  // namespace cv
