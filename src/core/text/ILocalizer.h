#pragma once
// Texts in the chosen language, by key.
#include <optional>
#include <string>

namespace cv {

class ILocalizer {
public:
    virtual ~ILocalizer() = default;
    // Empty before the first successful switch.
    virtual const std::string& Locale() const = 0;
    virtual void SetLocale(const std::string& name) = 0;
    virtual void LoadLocaleMap() = 0;
    // The key's text in the current language; the key itself when it has none.
    virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace cv
