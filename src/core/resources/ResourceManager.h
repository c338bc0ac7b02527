#pragma once
// The resource manager: answers from the shared store when it can, otherwise from the
// manifest bundle that holds the id, otherwise by fetching the id as a URL; loads lists of
// resources out of one downloaded bundle spread over frames; releases the game's resources
// when the model unloads them. Several managers may share one store, manifest and loader;
// each listens to the unload signal until it is destroyed. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/resources/IResourceLoader.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "engine/runtime/Routine.h"

namespace cv {

class ContentBundle;
class IRoutineRunner;
class Model;
class ResourcesManifest;

class ResourceManager : public IResourceManager {
public:
    ResourceManager(std::shared_ptr<IResourceLoader> loader, Model* domainModel, std::shared_ptr<IRoutineRunner> routineRunner,
                    std::shared_ptr<ResourceStorage> storage, std::shared_ptr<ResourcesManifest> manifest,
                    std::shared_ptr<ModelUnloadResourcesSignal> unloadResourcesSignal);
    ~ResourceManager() override;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    ResourceStorage& Storage() override { return *_storage; }
    std::shared_ptr<AssetSignal> GetAsync(const std::string& resourceId, AssetKind kind, bool storeAsset,
                                          const std::shared_ptr<ProgressSignal>& onProgressSignal, bool doNotCache) override;
    std::shared_ptr<Asset> GetAsyncFile(const std::string& resourceId) override;
    std::shared_ptr<AssetSignal> GetAsync(const std::string& resourceUrl, const std::string& resourceId, AssetKind kind,
                                          bool storeAsset, bool isPersistent) override;
    std::shared_ptr<Asset> Get(const std::string& resourceId, std::string_view typeName) override;
    std::shared_ptr<AssetMapSignal> GetAsync(const std::string& bundleUrl,
                                             const std::vector<std::shared_ptr<ResourceItem>>& resources, bool storeAsset,
                                             const std::shared_ptr<ProgressSignal>& onProgressSignal,
                                             bool isPersistent) override;
    void UnloadGameResources() override;
    using IResourceManager::Get;
    using IResourceManager::GetAsync;
    using IResourceManager::GetAsyncFile;

    // Loads the listed assets out of the bundle, one a frame, and answers with them.
    static Routine ProcessRoutined(std::shared_ptr<ContentBundle> bundle, std::vector<std::shared_ptr<ResourceItem>> resources,
                                   std::shared_ptr<AssetMapSignal> outSignal, bool storeAsset, bool isPersistent,
                                   std::shared_ptr<ResourceStorage> storage, Model* domainModel);

private:
    template <class Signal, class Value>
    static void AnswerNextFrame(const std::shared_ptr<Signal>& signal, Value value);

    std::shared_ptr<IResourceLoader> _loader;
    Model* _domainModel;
    std::shared_ptr<IRoutineRunner> _routineRunner;
    std::shared_ptr<ResourceStorage> _storage;
    std::shared_ptr<ResourcesManifest> _manifest;
    std::shared_ptr<ModelUnloadResourcesSignal> _unloadResourcesSignal;
    ListenerId _unloadListener = 0;
};

}  // namespace cv
