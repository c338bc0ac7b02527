#pragma once
// Assets by resource id: from the store, from the manifest bundle that holds the id, or by
// fetching the id as a URL. Every asynchronous request answers exactly once, through the
// signal it returns, and never within the call. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/resources/AssetMap.h"
#include "core/resources/IResourceLoader.h"
#include "core/resources/ITask.h"
#include "core/resources/ResourceItem.h"
#include "core/resources/ResourceStorage.h"
#include "engine/content/Asset.h"

namespace cv {

class IResourceManager {
public:
    virtual ~IResourceManager() = default;

    virtual ResourceStorage& Storage() = 0;
    virtual std::shared_ptr<AssetSignal> GetAsync(const std::string& resourceId, AssetKind kind, bool storeAsset,
                                                  const std::shared_ptr<ProgressSignal>& onProgressSignal, bool doNotCache) = 0;
    virtual std::shared_ptr<Asset> GetAsyncFile(const std::string& resourceId) = 0;
    virtual std::shared_ptr<AssetSignal> GetAsync(const std::string& resourceUrl, const std::string& resourceId,
                                                  AssetKind kind, bool storeAsset, bool isPersistent) = 0;
    // Logs "Undefined resource" and answers null for an id that is not stored; never loads.
    virtual std::shared_ptr<Asset> Get(const std::string& resourceId, std::string_view typeName) = 0;
    virtual std::shared_ptr<AssetMapSignal> GetAsync(const std::string& bundleUrl,
                                                     const std::vector<std::shared_ptr<ResourceItem>>& resources,
                                                     bool storeAsset, const std::shared_ptr<ProgressSignal>& onProgressSignal,
                                                     bool isPersistent) = 0;
    virtual void UnloadGameResources() = 0;

    // Typed faces of the operations above.
    template <class T>
    std::shared_ptr<T> Get(const std::string& resourceId) {
        return std::dynamic_pointer_cast<T>(Get(resourceId, T::StaticTypeName()));
    }
    template <class T>
    std::shared_ptr<TypedAssetSignal<T>> GetAsync(const std::string& resourceId, bool storeAsset = true,
                                                  const std::shared_ptr<ProgressSignal>& onProgressSignal = nullptr,
                                                  bool doNotCache = false) {
        return Typed<T>(GetAsync(resourceId, AssetKindOf<T>(), storeAsset, onProgressSignal, doNotCache));
    }
    template <class T>
    std::shared_ptr<TypedAssetSignal<T>> GetAsync(const std::string& resourceUrl, const std::string& resourceId,
                                                  bool storeAsset, bool isPersistent) {
        return Typed<T>(GetAsync(resourceUrl, resourceId, AssetKindOf<T>(), storeAsset, isPersistent));
    }
    template <class T>
    std::shared_ptr<T> GetAsyncFile(const std::string& resourceId) {
        return std::dynamic_pointer_cast<T>(GetAsyncFile(resourceId));
    }

private:
    template <class T>
    static std::shared_ptr<TypedAssetSignal<T>> Typed(const std::shared_ptr<AssetSignal>& untyped) {
        auto typed = std::make_shared<TypedAssetSignal<T>>();
        if (untyped)
            untyped->Add([typed](std::shared_ptr<Asset> asset) { FireOnce(typed, std::dynamic_pointer_cast<T>(asset)); });
        return typed;
    }
};

}  // namespace cv
