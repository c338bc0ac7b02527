#pragma once
// The name of the device's language ("English", "Russian", "German", ... or "Unknown"), as
// the system's preferred locales give it (through SDL2). A host or a test may set it.
#include <optional>
#include <string>
#include <string_view>

namespace cv {

class DeviceLanguage {
public:
    static std::string Name();
    // Replaces what the system says; none gives the system's answer again.
    static void SetName(std::optional<std::string> name);
    // The language name of an ISO 639-1 code ("ru" -> "Russian"); "Unknown" for others.
    static std::string NameOfCode(std::string_view code);
};

}  // namespace cv
