#pragma once
// Local settings by key over the device's preference store. Only texts are stored; asking
// for any other type raises NotImplementedException naming the type.
#include <string>
#include <type_traits>

#include "base/Errors.h"
#include "base/TypeNames.h"

namespace cv {

class ILocalSettingsProvider {
public:
    virtual ~ILocalSettingsProvider() = default;

    // The stored text of the key, or the empty text when the key is absent.
    virtual std::string GetString(const std::string& key) const = 0;
    // Stores the text; a failing store is not reported.
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    template <class T>
    T Get(const std::string& key) const {
        if constexpr (std::is_same_v<T, std::string>) return GetString(key);
        else throw NotImplementedException("Get not implemented for " + FullTypeName<T>());
    }
    template <class T>
    void Set(const std::string& key, const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string>) SetString(key, std::string(value));
        else throw NotImplementedException("Set not implemented for " + FullTypeName<T>());
    }
};

}  // namespace cv
