#pragma once
// Texts in the chosen language, by key.
#include <string>

namespace cv {

class ILocalizer {
public:
    virtual ~ILocalizer() = default;
    virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace cv
