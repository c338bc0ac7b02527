#pragma once
// Fetches one content URL on the engine's content download (http, https, and "file://"
// inside the application's own folders), optionally through the versioned bundle cache: the
// loader of the content bundles, the start-up files and the rule pages. Its polling, retries,
// host fall-back and signals are those of UrlLoaderBase.
#include <memory>
#include <optional>
#include <string>

#include "core/resources/UrlLoaderBase.h"
#include "engine/content/ContentDownload.h"

namespace cv {

class UrlLoader : public UrlLoaderBase<ContentDownload> {
public:
    // A null URL leaves the loader without one; Start then only logs an error. The cache is
    // used only when asked for and the URL names a bundle (".unity3d" after its first
    // character).
    static std::shared_ptr<UrlLoader> Create(std::optional<std::string> url, bool useCache = false);

    bool UsesCache() const { return _useLoadFromCache; }

protected:
    std::shared_ptr<ContentDownload> StartDownload(const std::string& url) override;

private:
    UrlLoader() = default;

    bool _useLoadFromCache = false;
};

}  // namespace cv
