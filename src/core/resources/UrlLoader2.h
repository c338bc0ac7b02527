#pragma once
// Fetches one URL on the engine's web request (http and https only, certificates checked):
// the loader of the mobile shell's game preload. It has no cache mode and says nothing when
// a try starts; its polling, retries, host fall-back and signals are those of UrlLoaderBase.
#include <memory>
#include <optional>
#include <string>

#include "core/resources/UrlLoaderBase.h"
#include "platform/http/WebDownload.h"

namespace cv {

class UrlLoader2 : public UrlLoaderBase<WebDownload> {
public:
    // A null URL leaves the loader without one; Start then only logs an error. The cache
    // flag is taken and ignored, as the engine's web request has no bundle cache.
    static std::shared_ptr<UrlLoader2> Create(std::optional<std::string> url, bool useCache = false);

protected:
    std::shared_ptr<WebDownload> StartDownload(const std::string& url) override { return WebDownload::Start(url); }

private:
    UrlLoader2() = default;
};

}  // namespace cv
