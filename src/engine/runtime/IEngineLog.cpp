/*
 * Forwards each log line to the platform console through one shared logger, created on the first
 * request and kept for the rest of the program.
 */
#include "engine/runtime/IEngineLog.h"

#include "platform/PlatformConsole.h"

namespace cv {
namespace {
class ConsoleEngineLog final : public IEngineLog {
public:
    void Log(std::string_view text) override { PlatformConsole::Log(text); }
    void Warning(std::string_view text) override { PlatformConsole::Warning(text); }
    void Error(std::string_view text) override { PlatformConsole::Error(text); }
    // Exceptions go out at the error level, their text unchanged.
    void Exception(std::string_view fullText) override { PlatformConsole::Error(fullText); }
};
}  // namespace

std::shared_ptr<IEngineLog> IEngineLog::Default() {
    static const std::shared_ptr<IEngineLog> log = std::make_shared<ConsoleEngineLog>();
    return log;
}

}  // namespace cv
