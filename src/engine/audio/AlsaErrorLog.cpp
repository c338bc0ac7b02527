/*
 * Turns ALSA's error callbacks into single lines of the debug log; Install hands ToLog to the
 * library as its handler.
 */
#include "engine/audio/AlsaErrorLog.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/Log.h"

namespace cv {

namespace {

// The line ALSA would have printed, in its own layout.
void ToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
    // A longer message is cut to 511 characters and the terminator.
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format ? format : "", args);
    va_end(args);
    std::string text = std::string("ALSA lib ") + (file ? file : "") + ":" + std::to_string(line) + ":(" +
                       (function ? function : "") + ") " + message;
    // Code 0 means that no error number came with the message, so nothing is appended.
    if (error != 0) text += std::string(": ") + snd_strerror(error);
    Log::Debug(text);
}

}  // namespace

void AlsaErrorLog::Install() { snd_lib_error_set_handler(ToLog); }

}  // namespace cv
