#pragma once
#include <map>
#include <string>

#include "service/web/IPreferenceStore.h"

namespace cv {

// Preferences kept in one JSON file of text entries. Every change is written at once
// (to a temporary file that then replaces the old one). A missing or unreadable file
// counts as empty; the unreadable one is logged and replaced by the next change.
class FilePreferenceStore : public IPreferenceStore {
public:
    explicit FilePreferenceStore(std::string path);

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

private:
    void Save() const;

    std::string _path;
    std::map<std::string, std::string> _entries;
};

}  // namespace cv
