/*
 * Loads the assets that a manifest entry lists, from a downloaded bundle or from one in the
 * streaming assets folder. Both ways end in LoadListed, which fills the map while the bundle is
 * open; the bundle is unloaded afterwards. Downloads get their address from BundleUrl and run
 * through the base class's Fetch, while built-in bundles are opened directly and returned within
 * the call.
 */
#include "core/resources/ResourceLoader.h"

#include "base/Log.h"
#include "core/resources/ResourcesManifest.h"
#include "core/resources/VersionProcessor.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentDownload.h"
#include "engine/content/ContentFolders.h"

namespace cv::CDN {
namespace {

// The cropped name serves both as the name looked up in the bundle and as the key in the map. A
// listed file that the bundle lacks is skipped without a log line, so the map may be shorter than
// the list.
void LoadListed(ContentBundle& bundle, const BundleManifest& manifest, AssetMap& map) {
    for (const auto& file : manifest.Content()) {
        auto id = ResourcesManifest::CropExtansion(file);
        if (auto asset = bundle.LoadAsset(id)) map.Add(id, asset);
    }
}

}  // namespace

ResourceLoader::ResourceLoader(std::shared_ptr<IContentConfig> config, Model* domainModel,
                               std::shared_ptr<VersionProcessor> versions, std::shared_ptr<IAnalytics> analytics)
    : BaseResourceLoader(std::move(config), domainModel), _versions(std::move(versions)), _analytics(std::move(analytics)) {}

std::string ResourceLoader::BundleUrl(const BundleManifest& bundleManifest) const {
    std::string path = bundleManifest.BundlePath();
    for (auto& c : path)
        if (c == '\\') c = '/';
    std::string plain = (_config ? _config->CurrentCDN() : std::string()) + path + ".unity3d";
    return HackUri(_versions ? _versions->Get(plain) : plain);
}

std::shared_ptr<AssetMapSignal> ResourceLoader::LoadBundle(const std::shared_ptr<BundleManifest>& bundleManifest,
                                                           const std::shared_ptr<ProgressSignal>& onProgressSignal) {
    if (!bundleManifest) {
        Log::Error("LoadBundle error: BundleManifest is null");
        return nullptr;
    }
    auto signal = std::make_shared<AssetMapSignal>();
    auto url = BundleUrl(*bundleManifest);
    Fetch(url, false, _analytics, onProgressSignal, [signal, bundleManifest, url](const std::shared_ptr<ContentDownload>& download) {
        // Created before the bundle is checked, so a failed download answers with an empty map,
        // not a null one.
        auto map = std::make_shared<AssetMap>();
        if (auto bundle = download->AssetBundle()) {
            LoadListed(*bundle, *bundleManifest, *map);
            bundle->Unload(false);
        } else {
            Log::Error("LoadBundle error: no bundle \"{0}\" from {1}", bundleManifest->BundlePath(), url);
        }
        FireOnce(signal, map);
    });
    return signal;
}

// The first name in the list that occurs anywhere in the path wins, whatever its place there:
// "dialog/fonts" gives "fonts". Case counts, and a path with none of the names gives an empty
// string.
std::string ResourceLoader::BuiltInBundleName(const std::string& bundlePath) {
    for (const char* name : {"sounds", "locale", "fonts", "dialog"})
        if (bundlePath.find(name) != std::string::npos) return name;
    return {};
}

AssetMap ResourceLoader::LoadBundleFromFile(const std::shared_ptr<BundleManifest>& bundleManifest,
                                            HandlerList<>* unloadBundleSignal, const std::shared_ptr<ProgressSignal>&) {
    AssetMap map;
    if (!bundleManifest) {
        Log::Error("LoadBundle error: BundleManifest is null");
        return map;
    }
    auto name = BuiltInBundleName(bundleManifest->BundlePath());
    if (name.empty()) {
        Log::Error("LoadBundle error: no built-in bundle for \"{0}\"", bundleManifest->BundlePath());
        return map;
    }
    auto path = ContentFolders::StreamingAssetsPath() + "/bundles/" + name + ".unity3d";
    std::string error;
    auto bundle = ContentBundle::OpenFromFile(path, &error);
    if (!bundle) {
        Log::Error("LoadBundle error: {0}", error);
        return map;
    }
    LoadListed(*bundle, *bundleManifest, map);
    if (!unloadBundleSignal) {
        bundle->Unload(false);
        return map;
    }
    // The handler holds the bundle open and lets it go with its first firing.
    auto handle = std::make_shared<int>(0);
    *handle = unloadBundleSignal->Add([bundle, handle, unloadBundleSignal] {
        bundle->Unload(false);
        unloadBundleSignal->Remove(*handle);
    });
    return map;
}

}  // namespace cv::CDN
