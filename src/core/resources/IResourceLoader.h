#pragma once
// Turns a bundle of the resources manifest, or an asset URL, into loaded assets. Every
// operation answers exactly once: with what it found, or with an empty answer and an error
// line. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "core/resources/AssetMap.h"
#include "core/resources/BundleManifest.h"
#include "core/resources/ITask.h"
#include "engine/content/Asset.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"

namespace cv {

// What a single asset URL is fetched as.
enum class AssetKind { Sound, Texture, Text, Template };

template <class T>
constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, AudioClip>) return AssetKind::Sound;
    else if constexpr (std::is_same_v<T, Texture2D>) return AssetKind::Texture;
    else if constexpr (std::is_same_v<T, TemplateAsset>) return AssetKind::Template;
    else return AssetKind::Text;
}

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;

    // Downloads the bundle of a manifest entry and loads all its listed assets. A null
    // entry logs an error and gives no signal.
    virtual std::shared_ptr<AssetMapSignal> LoadBundle(const std::shared_ptr<BundleManifest>& bundleManifest,
                                                       const std::shared_ptr<ProgressSignal>& onProgressSignal) = 0;
    // Opens a bundle that ships with the application and loads its listed assets at once;
    // it stays open until `unloadBundleSignal` fires (at once without one).
    virtual AssetMap LoadBundleFromFile(const std::shared_ptr<BundleManifest>& bundleManifest,
                                        HandlerList<>* unloadBundleSignal,
                                        const std::shared_ptr<ProgressSignal>& onProgressSignal) = 0;
    // Fetches one asset by URL; answers null when the fetch or the decoding failed.
    virtual std::shared_ptr<AssetSignal> LoadAsset(const std::string& resourceId, AssetKind kind) = 0;
    // Downloads a content bundle by URL and gives it opened, or none when the fetch or the
    // bundle failed. A loader that cannot download gives none at once.
    virtual void LoadBundleAt(const std::string&, std::function<void(std::shared_ptr<ContentBundle>)> done) { done(nullptr); }

    template <class T>
    std::shared_ptr<TypedAssetSignal<T>> LoadAsset(const std::string& resourceId) {
        auto typed = std::make_shared<TypedAssetSignal<T>>();
        auto untyped = LoadAsset(resourceId, AssetKindOf<T>());
        if (untyped)
            untyped->Add([typed](std::shared_ptr<Asset> asset) { FireOnce(typed, std::dynamic_pointer_cast<T>(asset)); });
        return typed;
    }
};

}  // namespace cv
