/*
 * Each request makes a signal, hands it back at once and fires it later, so the caller has time to
 * attach. Callbacks of the single-asset requests hold the store weakly and write to it before they
 * fire. List requests run as a coroutine that shares the store and gathers its answer in a map.
 * Failures are mostly answered too, with a null asset or an empty map, so a caller is not left
 * waiting.
 */
#include "core/resources/ResourceManager.h"

#include <filesystem>
#include <set>

#include "base/DummyTimer.h"
#include "base/Log.h"
#include "core/IRoutineRunner.h"
#include "core/resources/ResourcesManifest.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentFolders.h"
#include "engine/content/PictureBudget.h"
#include "model/Model.h"

namespace cv {
namespace {

// Answers a bundle request once even when its routine fails or is dropped unfinished.
struct AnswerOnce {
    std::shared_ptr<AssetMapSignal> Signal;
    // Filled while the routine runs, so a routine dropped halfway still answers with the assets it
    // had loaded by then.
    std::shared_ptr<AssetMap> Map;
    // A destructor is noexcept by default, so an exception from a listener would end the program
    // if it were not caught here.
    ~AnswerOnce() {
        try {
            FireOnce(Signal, Map);
        } catch (const std::exception& error) {
            Log::Error("A bundle request's listener failed", error);
        } catch (...) {
            Log::Error("A bundle request's listener failed");
        }
    }
};

}  // namespace

// A null store or manifest is replaced by an empty one, so both can be used below without a check.
// The loader and the routine runner may stay null and are checked where they are needed.
ResourceManager::ResourceManager(std::shared_ptr<IResourceLoader> loader, Model* domainModel,
                                 std::shared_ptr<IRoutineRunner> routineRunner, std::shared_ptr<ResourceStorage> storage,
                                 std::shared_ptr<ResourcesManifest> manifest,
                                 std::shared_ptr<ModelUnloadResourcesSignal> unloadResourcesSignal)
    : _loader(std::move(loader)),
      _domainModel(domainModel),
      _routineRunner(std::move(routineRunner)),
      _storage(storage ? std::move(storage) : std::make_shared<ResourceStorage>()),
      _manifest(manifest ? std::move(manifest) : std::make_shared<ResourcesManifest>()),
      _unloadResourcesSignal(std::move(unloadResourcesSignal)) {
    if (_unloadResourcesSignal) {
        // The store outlives this manager; the listener does not.
        std::weak_ptr<ResourceStorage> store = _storage;
        // The lambda captures the store and not this. With several managers on one signal the
        // later listeners simply find the game-scoped entries already gone.
        _unloadListener = _unloadResourcesSignal->AddListener([store] {
            if (auto held = store.lock()) held->Unload(false);
            // The next table's pictures start with the whole budget.
            PictureBudget::Instance().Reset();
        });
    }
}

ResourceManager::~ResourceManager() {
    // The signal is shared and can live on, so the listener is taken off by the id it was given.
    if (_unloadResourcesSignal) _unloadResourcesSignal->RemoveListener(_unloadListener);
}

template <class Signal, class Value>
void ResourceManager::AnswerNextFrame(const std::shared_ptr<Signal>& signal, Value value) {
    // Firing inside the request would come before the caller has the signal and could add a
    // listener. The lambda's copy keeps the signal alive until the timer runs.
    DummyTimer::CreateAndStart([signal, value] { FireOnce(signal, value); }, 1);
}

void ResourceManager::UnloadGameResources() {
    _storage->Unload(false);
    PictureBudget::Instance().Reset();
}

// Looks in the store only and never starts a load. The type name serves the warning; the asset's
// kind is not checked here.
std::shared_ptr<Asset> ResourceManager::Get(const std::string& resourceId, std::string_view typeName) {
    if (!_storage->Contains(resourceId)) {
        Log::Warn("Undefined resource: {0}, type {1}", resourceId, std::string(typeName));
        return nullptr;
    }
    return _storage->Get(resourceId);
}

// A stored asset is returned whatever kind was asked for. The kind, storeAsset and doNotCache
// matter only when the id is fetched as a URL; the bundle branch does not consult them.
std::shared_ptr<AssetSignal> ResourceManager::GetAsync(const std::string& resourceId, AssetKind kind, bool storeAsset,
                                                       const std::shared_ptr<ProgressSignal>& onProgressSignal,
                                                       bool doNotCache) {
    auto out = std::make_shared<AssetSignal>();
    if (_storage->Contains(resourceId)) {
        AnswerNextFrame(out, _storage->Get(resourceId));
        return out;
    }
    std::shared_ptr<BundleManifest> bundle;
    if (_manifest->GetBundle(resourceId, bundle)) {
        auto answer = _loader ? _loader->LoadBundle(bundle, onProgressSignal) : nullptr;
        if (!answer) {
            Log::Error("Resource {0}: bundle \"{1}\" not loaded", resourceId, bundle->BundlePath());
            AnswerNextFrame(out, std::shared_ptr<Asset>());
            return out;
        }
        std::weak_ptr<ResourceStorage> store = _storage;
        // The whole bundle goes into the store as persistent, so a later request for a sibling id
        // is answered without the loader. If the store is gone, the asset is still delivered.
        answer->Add([store, out, resourceId, bundle](std::shared_ptr<AssetMap> map) {
            auto held = store.lock();
            if (map && held)
                for (const auto& [id, asset] : *map) held->Add(id, asset, true);
            auto asset = map ? map->Find(resourceId) : nullptr;
            if (!asset) Log::Error("Resource {0} not found in bundle \"{1}\"", resourceId, bundle->BundlePath());
            FireOnce(out, asset);
        });
        return out;
    }
    if (!_loader) {
        Log::Error("Resource {0}: no loader", resourceId);
        AnswerNextFrame(out, std::shared_ptr<Asset>());
        return out;
    }
    auto fetched = _loader->LoadAsset(resourceId, kind);
    // Without caching, the loader's own signal is returned and the store stays untouched.
    if (doNotCache || !storeAsset) return fetched;
    std::weak_ptr<ResourceStorage> store = _storage;
    fetched->Add([store, out, resourceId](std::shared_ptr<Asset> asset) {
        // Stored before the answer, so a listener can already find it by id. A null asset is not
        // stored, which lets the next request for the id try again.
        if (auto held = store.lock()) held->Add(resourceId, asset, true);
        FireOnce(out, asset);
    });
    return out;
}

// Works synchronously and does not look in the store first: each call reads the built-in bundle
// and replaces the stored entries of its ids with persistent ones.
std::shared_ptr<Asset> ResourceManager::GetAsyncFile(const std::string& resourceId) {
    std::shared_ptr<BundleManifest> bundle;
    if (!_manifest->GetBundle(resourceId, bundle) || !_loader) return nullptr;
    auto map = _loader->LoadBundleFromFile(bundle, nullptr, nullptr);
    for (const auto& [id, asset] : map) _storage->Add(id, asset, true);
    auto asset = map.Find(resourceId);
    if (!asset) Log::Error("Resource {0} not found in built-in bundle \"{1}\"", resourceId, bundle->BundlePath());
    return asset;
}

// The store is keyed by the id and not the URL, so once an id is stored, a different URL under the
// same id gets the stored asset. The manifest is not consulted.
std::shared_ptr<AssetSignal> ResourceManager::GetAsync(const std::string& resourceUrl, const std::string& resourceId,
                                                       AssetKind kind, bool storeAsset, bool isPersistent) {
    auto out = std::make_shared<AssetSignal>();
    if (_storage->Contains(resourceId)) {
        AnswerNextFrame(out, _storage->Get(resourceId));
        return out;
    }
    if (!_loader) {
        AnswerNextFrame(out, std::shared_ptr<Asset>());
        return out;
    }
    std::weak_ptr<ResourceStorage> store = _storage;
    _loader->LoadAsset(resourceUrl, kind)->Add([store, out, resourceId, storeAsset, isPersistent](std::shared_ptr<Asset> asset) {
        if (storeAsset)
            if (auto held = store.lock()) held->Add(resourceId, asset, isPersistent);
        FireOnce(out, asset);
    });
    return out;
}

// The answer holds only resources that were not stored when the call was made; the caller reads
// the others from the store. For ids a, a, b with b already stored, only a is loaded and answered.
// An empty map can therefore mean that nothing was missing as well as that the load failed.
std::shared_ptr<AssetMapSignal> ResourceManager::GetAsync(const std::string& bundleUrl,
                                                          const std::vector<std::shared_ptr<ResourceItem>>& resources,
                                                          bool storeAsset, const std::shared_ptr<ProgressSignal>&,
                                                          bool isPersistent) {
    Log::Debug("GetAsync " + bundleUrl);
    auto out = std::make_shared<AssetMapSignal>();
    std::vector<std::shared_ptr<ResourceItem>> missing;
    std::set<std::string> seen;
    for (const auto& item : resources)
        if (item && !_storage->Contains(item->Id) && seen.insert(item->Id).second) missing.push_back(item);
    if (missing.empty()) {
        AnswerNextFrame(out, std::make_shared<AssetMap>());
        return out;
    }
    // A URL relative to the host has no local copy; a full one whose path would leave the
    // persistent folder is refused.
    const bool relative = bundleUrl.find("://") == std::string::npos;
    auto path = relative ? std::nullopt : ContentFolders::LocalPathOfUrl(bundleUrl);
    if (!relative && !path) {
        Log::Error("GetAsync: no local bundle path for {0}", bundleUrl);
        AnswerNextFrame(out, std::make_shared<AssetMap>());
        return out;
    }
    std::error_code missingFile;
    // The error_code overload does not throw; a path that cannot be examined counts as not
    // downloaded.
    if (!path || !std::filesystem::is_regular_file(*path, missingFile)) {
        // Not downloaded before: the loader fetches it now and opens it from memory.
        if (!_loader || !_routineRunner) {
            Log::Error("GetAsync: no bundle for {0}", bundleUrl);
            AnswerNextFrame(out, std::make_shared<AssetMap>());
            return out;
        }
        std::weak_ptr<IRoutineRunner> runner = _routineRunner;
        // The callback holds copies and not this, and ProcessRoutined is static, so the download
        // may end after the manager is gone. The model is a raw pointer and has to outlive the
        // request.
        _loader->LoadBundleAt(bundleUrl, [=, storage = _storage, model = _domainModel](std::shared_ptr<ContentBundle> bundle) {
            auto routines = runner.lock();
            if (!bundle || !routines) {
                FireOnce(out, std::make_shared<AssetMap>());
                return;
            }
            routines->StartCoroutine(ProcessRoutined(bundle, missing, out, storeAsset, isPersistent, storage, model));
        });
        return out;
    }
    std::string error;
    auto bundle = ContentBundle::OpenFromFile(*path, &error);
    if (!bundle || !_routineRunner) {
        Log::Error("GetAsync: bundle {0} not opened: {1}", bundleUrl, bundle ? std::string("no routine runner") : error);
        AnswerNextFrame(out, std::make_shared<AssetMap>());
        return out;
    }
    _routineRunner->StartCoroutine(ProcessRoutined(bundle, std::move(missing), out, storeAsset, isPersistent, _storage, _domainModel));
    return out;
}

// The parameters are taken by value because the coroutine frame outlives the call; references to
// the caller's objects could dangle after the first wait.
Routine ResourceManager::ProcessRoutined(std::shared_ptr<ContentBundle> bundle, std::vector<std::shared_ptr<ResourceItem>> resources,
                                         std::shared_ptr<AssetMapSignal> outSignal, bool storeAsset, bool isPersistent,
                                         std::shared_ptr<ResourceStorage> storage, Model* domainModel) {
    // No line below fires the signal: this object does when the frame is destroyed. On a normal
    // finish that is after the patch manifest is parsed and the bundle unloaded.
    AnswerOnce answer{outSignal, std::make_shared<AssetMap>()};
    auto& map = *answer.Map;
    co_yield Wait::EndOfFrame();
    for (const auto& item : resources) {
        if (!item || item->Id.empty()) continue;
        Log::Debug("<color=blue>Resource</color> {0}, id {1}. store = {2} . isPersistent = {3}", item->Name, item->Id,
                   storeAsset, isPersistent);
        // Frames pass between items, so another request may have stored the id meanwhile. Its
        // asset is reused and its persistence flag stays as it was.
        if (storage->Contains(item->Id)) {
            map.Add(item->Id, storage->Get(item->Id));
            continue;
        }
        auto asset = bundle->LoadAsset(item->Id);
        // The name is only a second way to find the asset in the bundle; it is stored and answered
        // under the id.
        if (!asset && !item->Name.empty()) asset = bundle->LoadAsset(item->Name);
        if (!asset) {
            if (!item->Name.empty()) Log::Error("Resource {0}, id {1} not found. Silent skip.", item->Name, item->Id);
            else Log::Error("Resource with id {0} not found. Silent skip.", item->Id);
            continue;
        }
        if (storeAsset) storage->Add(item->Id, asset, isPersistent);
        map.Add(item->Id, asset);
        // Only a loaded asset costs a wait. Five items with two already stored take three waits
        // here plus the one at the start.
        co_yield Wait::EndOfFrame();
    }
    // Read after the loop, so the mode at the end of loading decides. A null model gives
    // Undefined, which also keeps the pointer from being used below.
    auto mode = domainModel ? domainModel->Mode() : ModelMode::Undefined;
    if (mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame) {
        if (auto patch = bundle->LoadAsset<TextAsset>("manifest-bundled")) {
            try {
                domainModel->ParsePatchManifest(patch->Text());
            } catch (const std::exception& error) {
                // A refused patch is only logged, so the bundle is still unloaded and the loaded
                // assets are still answered.
                Log::Error("The bundled manifest was refused", error);
            }
        }
    }
    bundle->Unload(false);
}

}  // namespace cv
