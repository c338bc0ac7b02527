/*
 * Keeps assets in a map by id, where a later Add replaces both the asset and its persistence flag.
 * Unload releases the assets themselves as well as their entries, so code still holding one is
 * affected.
 */
#include "core/resources/ResourceStorage.h"

#include <vector>

#include "base/Log.h"

namespace cv {

void ResourceStorage::Add(const std::string& key, std::shared_ptr<Asset> asset, bool isPersistent) {
    if (!asset) return;
    _storage[key] = ResourcePackage{std::move(asset), isPersistent};
}

std::shared_ptr<Asset> ResourceStorage::Get(const std::string& key) const {
    auto it = _storage.find(key);
    return it == _storage.end() ? nullptr : it->second.Resource;
}

bool ResourceStorage::IsPersistent(const std::string& key) const {
    auto it = _storage.find(key);
    return it != _storage.end() && it->second.IsPersistent;
}

void ResourceStorage::Unload(bool forceAll) {
    // Collected first, because erasing from the map inside a range loop over it would invalidate
    // the iterator in use.
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> released;
    for (const auto& [key, package] : _storage)
        if (forceAll || !package.IsPersistent) released.emplace_back(key, package.Resource);
    for (const auto& [key, asset] : released) {
        Log::Debug("<color=green>Unload from storage: {0} :: {1}</color>", key, std::string(asset->TypeName()));
        if (auto clip = std::dynamic_pointer_cast<AudioClip>(asset)) clip->UnloadAudioData();
        else asset->Destroy();
        _storage.erase(key);
    }
}

}  // namespace cv
