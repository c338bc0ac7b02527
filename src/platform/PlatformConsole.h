#pragma once
#include <string_view>

namespace cv {

// The platform's own console (standard error), apart from the core's log: the diagnostic
// lines of the platform layers go here.
class PlatformConsole {
public:
    static void Log(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // On by default; tests may switch it off.
    static void SetEnabled(bool enabled);
};

}  // namespace cv
