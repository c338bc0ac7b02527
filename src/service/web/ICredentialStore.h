#pragma once
#include <optional>
#include <string>

namespace cv {

// The device's protected store of secrets (the session token, the guest login): readable by
// the user only, apart from the ordinary preferences. Values never reach a log.
class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;
    // The stored secret of the key; nothing when there is none or the store cannot be read.
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // Stores the secret; false (logged without the value) when it could not be written.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
};

}  // namespace cv
