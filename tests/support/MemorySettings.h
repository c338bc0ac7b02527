/*
 * Keeps string settings in a public map, so a test can seed or inspect them directly without
 * changing the write count.
 */
#pragma once
// Local settings in memory, counting the writes.
#include <map>
#include <string>

#include "core/settings/ILocalSettingsProvider.h"

namespace cv::test {

class MemorySettings : public ILocalSettingsProvider {
public:
    std::string GetString(const std::string& key) const override {
        // Uses find, not operator[], because reading a missing key must not add it.
        auto it = Values.find(key);
        return it == Values.end() ? std::string() : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        Values[key] = value;
        ++Writes;
    }
    std::map<std::string, std::string> Values;
    int Writes = 0;
};

}  // namespace cv::test
