#pragma once
// The loader of single assets by URL (sounds, textures, texts and templates) and the URL
// rewriting of content addresses; the bundle operations belong to the delivery loader.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/resources/IContentConfig.h"
#include "core/resources/IResourceLoader.h"
#include "engine/content/ImageDecoder.h"

namespace cv {

class IAnalytics;
class Model;
class UrlLoader;
class ContentDownload;
class DummyTimer;

// What the URL rewrite reads besides the URL.
struct HackUriContext {
    // The web API's root URL ("https://host/api/").
    std::string ApiUrl;
    // The bundle URL of the loaded table's setup; empty without one.
    std::string SetupBundleUrl;
    std::string CdnPullUrl;
    ModelMode Mode = ModelMode::Undefined;
};

class BaseResourceLoader : public IResourceLoader, public std::enable_shared_from_this<BaseResourceLoader> {
public:
    BaseResourceLoader(std::shared_ptr<IContentConfig> config, Model* domainModel);
    ~BaseResourceLoader() override;

    std::shared_ptr<AssetMapSignal> LoadBundle(const std::shared_ptr<BundleManifest>& bundleManifest,
                                               const std::shared_ptr<ProgressSignal>& onProgressSignal) override;
    AssetMap LoadBundleFromFile(const std::shared_ptr<BundleManifest>& bundleManifest, HandlerList<>* unloadBundleSignal,
                                const std::shared_ptr<ProgressSignal>& onProgressSignal) override;
    std::shared_ptr<AssetSignal> LoadAsset(const std::string& resourceId, AssetKind kind) override;
    void LoadBundleAt(const std::string& url, std::function<void(std::shared_ptr<ContentBundle>)> done) override;
    using IResourceLoader::LoadAsset;

    // The address to fetch for a content URL (relative names, the setup's own bundle URL,
    // the platform name of editor bundles).
    std::string HackUri(const std::string& url) const;
    static std::string HackUri(const std::string& url, const HackUriContext& context);

    // The largest picture a URL takes: the size its query asks the host to stretch to
    // ("width", "height"), else the most it lets the host send ("maxwidth", "maxheight").
    static ImageLimits AskedSize(const std::string& url);

    // URL loaders and downloads that are still running.
    size_t ActiveCount() const { return _loaders.size() + _downloads.size(); }

protected:
    // Fetches a URL with a URL loader kept until it completes: its first error message is
    // logged, its progress forwarded, and `onComplete` gets the download (failed or not)
    // exactly once.
    void Fetch(const std::string& url, bool useCache, const std::shared_ptr<IAnalytics>& analytics,
               const std::shared_ptr<ProgressSignal>& onProgressSignal,
               std::function<void(const std::shared_ptr<ContentDownload>&)> onComplete);


    std::shared_ptr<IContentConfig> _config;
    Model* _domainModel;

private:
    struct PendingDownload {
        std::shared_ptr<ContentDownload> Download;
        std::shared_ptr<DummyTimer> Timer;
    };
    void LoadTextAsset(const std::string& url, AssetKind kind, const std::shared_ptr<AssetSignal>& signal);
    static void DecodePicture(const std::string& url, const std::shared_ptr<ContentDownload>& download,
                              const std::shared_ptr<AssetSignal>& signal);

    std::set<std::shared_ptr<UrlLoader>> _loaders;
    std::set<std::shared_ptr<PendingDownload>> _downloads;
};

}  // namespace cv
