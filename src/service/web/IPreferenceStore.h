#pragma once
#include <string>

namespace cv {

// The device's key-value preference store: text entries that survive restarts.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // The entry's text, or `fallback` when there is none.
    virtual std::string GetString(const std::string& key, const std::string& fallback = {}) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace cv
