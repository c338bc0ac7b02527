#pragma once
// Text resources by name (the resource manager gives them from the start-up content).
#include <optional>
#include <string>

namespace cv {

class ITextSource {
public:
    virtual ~ITextSource() = default;
    // None when no text resource of that name is loaded.
    virtual std::optional<std::string> FindText(const std::string& name) const = 0;
};

}  // namespace cv
