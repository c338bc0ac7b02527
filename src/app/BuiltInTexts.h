#pragma once
// The text resources that ship with the application ("config" and the like), found by name
// in its resources folder as "<name>.json" or "<name>.txt". Names are ours, never a
// peer's: still, a name that could leave the folder is refused.
#include <map>
#include <optional>
#include <string>

namespace cv {

class BuiltInTexts {
public:
    BuiltInTexts() = default;
    explicit BuiltInTexts(std::string folder) : _folder(std::move(folder)) {}

    // The text of the resource, or none when there is no such resource.
    std::optional<std::string> Load(const std::string& name) const;

    // Puts a text in place of (or beside) the folder's files: for builds and tests that
    // carry their texts in memory.
    void Set(const std::string& name, std::string text) { _texts[name] = std::move(text); }

    const std::string& Folder() const { return _folder; }

private:
    std::string _folder;
    std::map<std::string, std::string> _texts;
};

}  // namespace cv
