/*
 * Loads the string preferences into a map once, at construction, and answers every read from that
 * map. Each change alters the map first and then writes the whole map out again, so when a write
 * fails the error is logged and the new value still holds in memory.
 */
#include "platform/prefs/FilePreferenceStore.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/Log.h"
#include "service/json/JsonRecord.h"

namespace cv {

FilePreferenceStore::FilePreferenceStore(std::string path) : _path(std::move(path)) {
    std::ifstream in(_path, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        JsonValue root;
        json::ParseText(text.str(), root, "Preferences: ");
        if (!root.is_object()) throw std::runtime_error("not an object");
        // Entries that are not strings are skipped here, so the next save drops them from the
        // file.
        for (const auto& [key, value] : root.items())
            if (value.is_string()) _entries[key] = value.get<std::string>();
    } catch (const std::exception& e) {
        Log::Error("Preferences in '" + _path + "' are unreadable and start empty", e);
        _entries.clear();
    }
}

bool FilePreferenceStore::HasKey(const std::string& key) const { return _entries.count(key) > 0; }

std::string FilePreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? fallback : it->second;
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    _entries[key] = value;
    Save();
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves the file untouched.
    if (_entries.erase(key) > 0) Save();
}

void FilePreferenceStore::Save() const {
    // An explicit object makes an empty map save as {}; a default value would save as null, which
    // the constructor rejects.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _entries) json[key] = value;
    const std::string temp = _path + ".tmp";
    {
        // The inner block closes the stream, flushing its buffer, before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json.dump();
        if (!out) {
            Log::Error("Preferences could not be written to '" + temp + "'");
            return;
        }
    }
    if (std::rename(temp.c_str(), _path.c_str()) != 0) Log::Error("Preferences could not replace '" + _path + "'");
}

}  // namespace cv
