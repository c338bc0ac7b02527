#pragma once
// The content loader of the run: bundles of the resources manifest from the delivery host
// (versioned names, the static-host fall-back of the URL loader), the bundles that ship with
// the application, and single assets by URL. Main thread only.
#include <memory>

#include "core/resources/BaseResourceLoader.h"

namespace cv {

class IAnalytics;
class VersionProcessor;

namespace CDN {

class ResourceLoader : public BaseResourceLoader {
public:
    ResourceLoader(std::shared_ptr<IContentConfig> config, Model* domainModel, std::shared_ptr<VersionProcessor> versions,
                   std::shared_ptr<IAnalytics> analytics);

    std::shared_ptr<AssetMapSignal> LoadBundle(const std::shared_ptr<BundleManifest>& bundleManifest,
                                               const std::shared_ptr<ProgressSignal>& onProgressSignal) override;
    AssetMap LoadBundleFromFile(const std::shared_ptr<BundleManifest>& bundleManifest, HandlerList<>* unloadBundleSignal,
                                const std::shared_ptr<ProgressSignal>& onProgressSignal) override;

    // The download URL of a manifest bundle.
    std::string BundleUrl(const BundleManifest& bundleManifest) const;
    // The built-in bundle file of a bundle path ("sounds", "locale", "fonts", "dialog"), or
    // empty for a path that names none of them.
    static std::string BuiltInBundleName(const std::string& bundlePath);

private:
    std::shared_ptr<VersionProcessor> _versions;
    std::shared_ptr<IAnalytics> _analytics;
};

}  // namespace CDN
}  // namespace cv
