/*
 * Looks a text up in memory first and on disk second, so a text stored with Set hides a file of
 * the same name.
 */
#include "app/BuiltInTexts.h"

#include <fstream>
#include <sstream>

namespace cv {

namespace {
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}
}  // namespace

std::optional<std::string> BuiltInTexts::Load(const std::string& name) const {
    if (auto it = _texts.find(name); it != _texts.end()) return it->second;
    if (_folder.empty() || !IsPlainName(name)) return std::nullopt;
    // The order matters: when both files exist, "config" yields config.json, and config.txt is
    // read only if the .json cannot be opened.
    for (const char* extension : {".json", ".txt"}) {
        std::ifstream file(_folder + "/" + name + extension, std::ios::binary);
        if (!file) continue;
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

}  // namespace cv
