/*
 * Write and WriteLocal check the level, turn the call into a self-contained Line and hand it to
 * Queue. On the main thread Queue writes the line at once; from other threads it stores the line
 * until Update drains the store. WriteLine then sends the line to the console and the engine log,
 * and Report raises it for listeners. An exception is reduced to text before queuing, because the
 * caller's object may be gone by the time the line is written.
 */
#include "core/logging/DefaultLogger.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ios>

#include "base/Errors.h"
#include "base/Format.h"
#include "core/logging/ScreenConsole.h"
#include "engine/runtime/EngineLogMessages.h"
#include "base/TypeNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {

// Shared by all loggers and read from any thread, hence atomic and outside the class.
std::atomic<bool> g_showDebug{false};

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return DefaultLogger::DebugPrefix;
        case LogLevel::Info: return DefaultLogger::InfoPrefix;
        case LogLevel::Warn: return DefaultLogger::WarnPrefix;
        default: return DefaultLogger::ErrorPrefix;
    }
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Decides by type, except for ApplicationException, which counts only when its message names one
// of three known cases in any letter case.
bool IsNoisyKind(const std::exception& error) {
    if (dynamic_cast<const UnauthorizedAccessException*>(&error)) return true;
    if (dynamic_cast<const IOException*>(&error) || dynamic_cast<const std::ios_base::failure*>(&error) ||
        dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return true;
    if (dynamic_cast<const SocketException*>(&error) || dynamic_cast<const TlsException*>(&error) ||
        dynamic_cast<const TimeoutException*>(&error))
        return true;
    if (dynamic_cast<const ApplicationException*>(&error)) {
        std::string lower = error.what();
        // The unsigned char parameter matters: tolower is undefined for negative char values.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return Contains(lower, "forbidden") || Contains(lower, "jointableseat") || Contains(lower, "leavetableseat");
    }
    return false;
}

}  // namespace

DefaultLogger::DefaultLogger(bool showConsole, bool showStack, bool showDebug, bool showWarn, bool showInfo,
                             std::shared_ptr<IEngineLog> engineLog)
    : _showStack(showStack),
      _showWarn(showWarn),
      _showInfo(showInfo),
      _mainThread(std::this_thread::get_id()),
      _engineLog(engineLog ? std::move(engineLog) : IEngineLog::Default()) {
    // Constructing another logger resets the switch for the existing ones as well.
    g_showDebug = showDebug;
    if (showConsole && !_console) _console = ScreenConsole::Create();
}

DefaultLogger::~DefaultLogger() = default;

bool DefaultLogger::ShowDebug() { return g_showDebug; }

void DefaultLogger::TriggerDebug() { g_showDebug = !g_showDebug; }

bool DefaultLogger::IsEnabled(LogLevel level) const {
    switch (level) {
        case LogLevel::Debug: return g_showDebug;
        case LogLevel::Info: return _showInfo;
        case LogLevel::Warn: return _showWarn;
        // Errors have no switch and pass every time.
        default: return true;
    }
}

// Follows nested exceptions recursively and joins them outermost first, as in "A: x ---> B: y". A
// nested object that is not a std::exception ends the chain without adding text.
DefaultLogger::ExceptionRecord DefaultLogger::Describe(const std::exception& error) {
    ExceptionRecord record;
    record.Message = error.what();
    record.FullText = FullTypeName(typeid(error)) + ": " + record.Message;
    record.Noisy = IsNoisyKind(error);
    try {
        // Does nothing when the exception carries no nested one.
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        auto innerRecord = Describe(inner);
        record.FullText += " ---> " + innerRecord.FullText;
    } catch (...) {
    }
    // The search covers the joined text, so a timeout wrapped in another exception marks the outer
    // one as noisy too.
    record.Noisy = record.Noisy || Contains(record.FullText, "SocketException: ") ||
                   Contains(record.FullText, "TlsException: ") || Contains(record.FullText, "TimeoutException: ");
    return record;
}

void DefaultLogger::Write(LogLevel level, std::string_view message, const std::exception* error) {
    if (!IsEnabled(level)) return;
    // An empty debug format writes nothing; info and warn write an empty line.
    if (level == LogLevel::Debug && message.empty() && !error) return;
    Queue(Line{level, std::string(message), error ? std::optional(Describe(*error)) : std::nullopt});
}

void DefaultLogger::WriteLocal(LogLevel level, std::string_view message) {
    if (!IsEnabled(level)) return;
    if (level == LogLevel::Debug && message.empty()) return;
    // The last field marks the line as local, which makes WriteLine stop before the level channels
    // and Report.
    Queue(Line{level, std::string(message), std::nullopt, true});
}

// Worker lines keep their order among themselves, but a main thread line can be written ahead of
// worker lines that were queued earlier.
void DefaultLogger::Queue(Line line) {
    if (std::this_thread::get_id() != _mainThread) {
        std::lock_guard lock(_protectedLock);
        _agregatedLog.push_back(std::move(line));
        return;
    }
    WriteLine(line);
}

void DefaultLogger::WriteLine(const Line& line) {
    std::string text = line.Text;
    // The stack is taken only when something shows or reports it.
    const bool reportsStack =
        !line.Local && (line.Level == LogLevel::Error || line.Error) && EngineLogMessages::HasListeners();
    const std::string stack = _showStack || reportsStack ? StackSuffix(CallStack::Capture()) : std::string();
    if (_showStack) text += stack;
    // The shared pointer keeps the component alive after its scene object is destroyed, so a null
    // test alone is not enough.
    if (_console && !_console->IsDestroyed()) {
        std::string consoleLine = Prefix(line.Level) + text;
        // The console shows the exception's message even when the filter keeps it out of the
        // exception log.
        if (line.Error) consoleLine += ExceptionPrefix + line.Error->Message;
        _console->Log(consoleLine);
    }
    // A local line keeps its level on the console; the engine's error channel never sees it.
    if (line.Local) {
        _engineLog->Log(text);
        return;
    }
    switch (line.Level) {
        case LogLevel::Debug:
        case LogLevel::Info: _engineLog->Log(text); break;
        case LogLevel::Warn: _engineLog->Warning(text); break;
        default: _engineLog->Error(text); break;
    }
    // The filter drops only the exception entry. A warning with a noisy timeout, debug off, still
    // reaches Warning with its text, but Exception is not called.
    const bool exceptionWritten = line.Error && (g_showDebug || !line.Error->Noisy);
    if (exceptionWritten) _engineLog->Exception(line.Error->FullText);
    if (EngineLogMessages::HasListeners()) Report(line, exceptionWritten, stack);
}

void DefaultLogger::Report(const Line& line, bool exceptionWritten, const std::string& stack) const {
    LogType type = LogType::Log;
    if (line.Level == LogLevel::Warn) type = LogType::Warning;
    else if (line.Level == LogLevel::Error) type = LogType::Error;
    // The listeners see the line without its stack; the stack comes apart.
    const std::string trace = stack.empty() ? stack : stack.substr(1);
    // Only errors carry the trace on the line itself; an attached exception is raised as a second
    // message with its own trace.
    EngineLogMessages::Raise(line.Text, type == LogType::Error ? trace : std::string(), type);
    if (exceptionWritten) EngineLogMessages::Raise(line.Error->FullText, trace, LogType::Exception);
}

std::string DefaultLogger::StackSuffix(const std::vector<StackFrame>& frames) {
    // The innermost frames are the logger's own.
    std::string suffix;
    // Five frames give three lines; two or fewer give an empty suffix.
    if (frames.size() <= 2) return suffix;
    for (size_t i = 2; i < frames.size(); ++i) {
        suffix.push_back('\n');
        suffix.append(Format("[ '{1}.{0}' ]  ", frames[i].Method, frames[i].Type));
    }
    return suffix;
}

// A known caller gives " Called by: 'Model.Update'" followed directly by the message; an unknown
// one leaves just the message. The frame positions are fixed, so an extra wrapper around this call
// would shift the answer.
void DefaultLogger::WhoCalls(std::string_view message) {
    if (!g_showDebug) return;
    auto frames = CallStack::Capture();
    // 0 is WhoCalls, 1 the facade, 2 the function that asked, 3 the one that called it.
    std::string text;
    if (frames.size() > 3 && frames[3].Known())
        text = Format(" Called by: '{0}.{1}'", frames[3].Type, frames[3].Method);
    text += message;
    if (_showStack) text += StackSuffix(frames);
    // The caller is already in the text, so it stays right when a worker's line is written later
    // by Update.
    Write(LogLevel::Debug, text, nullptr);
}

void DefaultLogger::Update() {
    // Swapped out under the lock and written outside it, each line on its own: a line that
    // fails is dropped, not replayed on every following frame, and a worker that writes
    // meanwhile does not wait for the console.
    std::vector<Line> lines;
    {
        std::lock_guard lock(_protectedLock);
        lines.swap(_agregatedLog);
    }
    // A worker line that arrives during this loop goes into the emptied store and waits for the
    // next Update.
    for (const auto& line : lines) {
        try {
            WriteLine(line);
        } catch (...) {
        }
    }
}

// The console object is only deactivated; later lines are still appended to its text.
void DefaultLogger::HideConsole() {
    if (_console && _console->GetGameObject()) _console->GetGameObject()->SetActive(false);
}

// The pointer is kept, so later lines rely on the IsDestroyed check in WriteLine.
void DefaultLogger::Dispose() {
    if (_console && _console->GetGameObject()) Scene::Current().Destroy(_console->GetGameObject());
}

}  // namespace cv
