#pragma once
#include <map>
#include <optional>
#include <string>

#include "service/web/ICredentialStore.h"

namespace cv {

// Secrets kept in one JSON file in the application's persistent-data folder, readable and
// writable by the user only (mode 0600; a file found with wider rights is narrowed). Every
// change is written to a temporary file of the same mode that then replaces the old one, so
// a failed write keeps the previous secrets. A missing or unreadable file counts as empty.
// No value is ever logged, only the file and the key.
class FileCredentialStore : public ICredentialStore {
public:
    static constexpr const char* FileName = "credentials.json";

    // `dataFolder`: the persistent-data folder (no trailing "/").
    explicit FileCredentialStore(std::string dataFolder);

    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;

    const std::string& Path() const { return _path; }

private:
    void Load();
    bool Save(const std::map<std::string, std::string>& entries) const;

    std::string _path;
    std::map<std::string, std::string> _entries;
};

}  // namespace cv
