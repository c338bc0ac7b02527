#pragma once
// The one store of loaded assets for the run, by resource id; each entry is persistent (kept
// for the whole run) or game-scoped (released when the model unloads its resources).
#include <map>
#include <memory>
#include <string>

#include "engine/content/Asset.h"

namespace cv {

struct ResourcePackage {
    std::shared_ptr<Asset> Resource;
    bool IsPersistent = false;
};

class ResourceStorage {
public:
    // Stores or replaces the entry of the key; a null asset is not stored.
    void Add(const std::string& key, std::shared_ptr<Asset> asset, bool isPersistent);
    bool Contains(const std::string& key) const { return _storage.contains(key); }
    void Remove(const std::string& key) { _storage.erase(key); }
    std::shared_ptr<Asset> Get(const std::string& key) const;
    // The stored asset as T; null when it is absent or of another kind.
    template <class T>
    std::shared_ptr<T> Get(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(Get(key));
    }
    bool IsPersistent(const std::string& key) const;
    size_t Count() const { return _storage.size(); }

    // Releases the game-scoped entries (every entry with `forceAll`): an audio clip's data is
    // unloaded, any other asset destroyed, and the key removed.
    void Unload(bool forceAll);

private:
    std::map<std::string, ResourcePackage> _storage;
};

}  // namespace cv
