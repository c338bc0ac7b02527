#pragma once
// The credentials of one log-in attempt ("Username", "Password").
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Errors.h"

namespace cv {

struct LoginData {
    std::optional<std::map<std::string, std::any>> Parameters;

    // The credentials of a log-in by user name and password.
    static std::shared_ptr<LoginData> Of(const std::string& user, const std::string& password) {
        auto data = std::make_shared<LoginData>();
        data->Parameters.emplace();
        (*data->Parameters)["Username"] = user;
        (*data->Parameters)["Password"] = password;
        return data;
    }

    // The value of the key, or nothing when there are no parameters, no such key or an empty
    // value; a value of another type is an invalid cast.
    template <class T>
    std::optional<T> Get(const std::string& key) const {
        if (!Parameters) return std::nullopt;
        auto it = Parameters->find(key);
        if (it == Parameters->end() || !it->second.has_value()) return std::nullopt;
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        throw InvalidCastException("The login parameter '" + key + "' is not of the asked type");
    }
};

}  // namespace cv
