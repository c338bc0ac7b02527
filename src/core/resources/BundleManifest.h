#pragma once
// One bundle of the resources manifest: its path, its asset files and its flags.
#include <string>
#include <utility>
#include <vector>

namespace cv {

struct BundleData {
    std::vector<std::string> Content;
    bool LoadOnStart = true;
    bool Persistent = false;
};

// The read-only view of a bundle's flags.
class BundleSettings {
public:
    explicit BundleSettings(const BundleData& data) : _data(&data) {}
    bool LoadOnStart() const { return _data->LoadOnStart; }
    bool Persistent() const { return _data->Persistent; }

private:
    const BundleData* _data;
};

class BundleManifest {
public:
    BundleManifest(std::string bundlePath, BundleData data) : _bundlePath(std::move(bundlePath)), _data(std::move(data)) {}
    BundleManifest(const BundleManifest&) = delete;
    BundleManifest& operator=(const BundleManifest&) = delete;

    // The bundle's location under the content base, without ".unity3d"; may hold "\".
    const std::string& BundlePath() const { return _bundlePath; }
    const BundleData& Data() const { return _data; }
    BundleSettings Settings() const { return BundleSettings(_data); }
    const std::vector<std::string>& Content() const { return _data.Content; }

private:
    std::string _bundlePath;
    BundleData _data;
};

}  // namespace cv
