#include "base/Log.h"

#include <mutex>

#include "base/EmptyLogger.h"

namespace cv {
namespace {
std::mutex g_loggerLock;
std::shared_ptr<ILogger> g_logger;
}  // namespace

std::shared_ptr<ILogger> Log::Logger() {
    std::lock_guard lock(g_loggerLock);
    if (g_logger) return g_logger;
    return EmptyLogger::Instance();
}

void Log::Install(std::shared_ptr<ILogger> logger) {
    std::lock_guard lock(g_loggerLock);
    g_logger = std::move(logger);
}

void Log::Write(LogLevel level, std::string_view message, const std::exception* error) {
    // The line is written with no lock held: the logger may log again.
    Logger()->Write(level, message, error);
}

}  // namespace cv
