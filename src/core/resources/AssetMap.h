#pragma once
// Loaded assets by resource id, in the order they were added; adding an id again replaces
// its asset in place.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "service/web/HandlerList.h"

namespace cv {

class AssetMap {
public:
    void Add(const std::string& id, std::shared_ptr<Asset> asset) {
        for (auto& entry : _entries)
            if (entry.first == id) {
                entry.second = std::move(asset);
                return;
            }
        _entries.emplace_back(id, std::move(asset));
    }
    std::shared_ptr<Asset> Find(const std::string& id) const {
        for (const auto& entry : _entries)
            if (entry.first == id) return entry.second;
        return nullptr;
    }
    bool Contains(const std::string& id) const { return Find(id) != nullptr; }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> _entries;
};

// The answers of content operations: each is made by the operation, fired once and then
// cleared.
using AssetMapSignal = HandlerList<std::shared_ptr<AssetMap>>;
using AssetSignal = HandlerList<std::shared_ptr<Asset>>;
template <class T>
using TypedAssetSignal = HandlerList<std::shared_ptr<T>>;

// Fires a one-shot answer and lets its listeners go.
template <class... Args>
void FireOnce(const std::shared_ptr<HandlerList<Args...>>& signal, Args... args) {
    if (!signal) return;
    auto handlers = signal->Handlers();
    signal->Clear();
    for (auto& handler : handlers)
        if (handler) handler(args...);
}

}  // namespace cv
