#pragma once
#include <string>
#include <string_view>

namespace cv {

// The platform's own console (standard error), apart from the core's log: the diagnostic
// lines of the platform layers go here.
class PlatformConsole {
public:
    static void Log(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // The text without the rich-text tags (<color=...>, </color>, <b>, <i>, <size=...>) that
    // the on-screen console shows as colour and style; other text in angle brackets stays.
    static std::string WithoutMarkup(std::string_view text);
    // On by default; tests may switch it off.
    static void SetEnabled(bool enabled);
};

}  // namespace cv
