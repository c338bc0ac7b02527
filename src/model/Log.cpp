/*
 * Forwards the model's log messages to the logger held by Config.
 */
#include "model/Log.h"

#include "model/Config.h"

namespace cv {

void Log::Write(LogLevel level, std::string_view message, const std::exception* error) {
    Config::Instance().Log()->Write(level, message, error);
}

}  // namespace cv
