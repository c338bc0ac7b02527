/*
 * Builds loaders whose tries each run as a web request, never cached.
 */
#include "core/resources/UrlLoader2.h"

namespace cv {

std::shared_ptr<UrlLoader2> UrlLoader2::Create(std::optional<std::string> url, bool) {
    std::shared_ptr<UrlLoader2> loader(new UrlLoader2());
    loader->SetUrl(url);
    return loader;
}

}  // namespace cv
