#pragma once
// The client's logger. Level gates (debug is one switch for the whole process and also turns
// the exception filter off), the on-screen console with level prefixes, an optional call
// stack after each line, and a filter that keeps noisy network and I/O exceptions out of the
// exception log. Each written line is raised as an engine log message for its listeners,
// unless it was written for the local log only (WriteLocal). Any thread may write: a line
// from another thread waits under the lock and is written by the next Update on the main
// thread, which the frame loop calls at the end of each frame.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/ILogger.h"
#include "core/logging/CallStack.h"
#include "engine/runtime/IEngineLog.h"

namespace cv {

class ScreenConsole;

class DefaultLogger final : public ILogger {
public:
    static constexpr const char* ExceptionPrefix = " Exception: ";
    static constexpr const char* DebugPrefix = "[DEBUG] ";
    static constexpr const char* ErrorPrefix = "[ERROR] ";
    static constexpr const char* InfoPrefix = "[INFO] ";
    static constexpr const char* WarnPrefix = "[WARN] ";

    // The thread that constructs the logger is its main thread.
    DefaultLogger(bool showConsole, bool showStack, bool showDebug, bool showWarn, bool showInfo,
                  std::shared_ptr<IEngineLog> engineLog = nullptr);
    ~DefaultLogger() override;

    void Write(LogLevel level, std::string_view message, const std::exception* error) override;
    // On the console with its level's prefix; in the engine's log as a plain line; never
    // raised as an engine log message.
    void WriteLocal(LogLevel level, std::string_view message) override;
    void WhoCalls(std::string_view message) override;
    void Update() override;
    bool IsEnabled(LogLevel level) const;

    static void TriggerDebug();
    static bool ShowDebug();
    void HideConsole();
    void Dispose();
    const std::shared_ptr<ScreenConsole>& Console() const { return _console; }

    // What the filter needs of an exception, taken on the thread that logged it.
    struct ExceptionRecord {
        std::string Message;
        std::string FullText;
        // Of a kind the filter drops while debug lines are off.
        bool Noisy = false;
    };
    static ExceptionRecord Describe(const std::exception& error);

private:
    struct Line {
        LogLevel Level;
        std::string Text;
        std::optional<ExceptionRecord> Error;
        // Written for the local log only: never raised as an engine log message.
        bool Local = false;
    };
    void Queue(Line line);
    void WriteLine(const Line& line);
    void Report(const Line& line, bool exceptionWritten, const std::string& stack) const;
    static std::string StackSuffix(const std::vector<StackFrame>& frames);

    std::shared_ptr<ScreenConsole> _console;
    bool _showStack;
    std::atomic<bool> _showWarn;
    std::atomic<bool> _showInfo;
    std::vector<Line> _agregatedLog;
    std::mutex _protectedLock;
    std::thread::id _mainThread;
    std::shared_ptr<IEngineLog> _engineLog;
};

}  // namespace cv
