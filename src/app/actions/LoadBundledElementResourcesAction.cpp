/*
 * Decides the address a resource is loaded from: a bundled resource takes the shared bundle
 * address, and size limits are added to a query that has none.
 */
#include "app/actions/LoadBundledElementResourcesAction.h"

#include <cmath>

#include "base/Format.h"
#include "base/Log.h"

namespace cv {

LoadBundledElementResourcesAction::LoadBundledElementResourcesAction(std::shared_ptr<IResourceManager> resourceManager,
                                                                     std::string bundleUrl,
                                                                     std::vector<std::shared_ptr<Element>> elements,
                                                                     std::shared_ptr<TaskQueue> queue)
    : LoadElementResourcesAction(std::move(resourceManager), std::move(elements), std::move(queue)),
      _bundleUrl(std::move(bundleUrl)) {}

// Rounds the exponent, not the size, to the nearest whole number: 100 gives 6.64, so 7 and 128,
// while 90 gives 6.49, so 6 and 64.
int32_t LoadBundledElementResourcesAction::GetPowerOfTwo(float size) {
    // ln of 0 or a negative size has no power; the cap keeps 2^p inside 32 bits.
    if (!(size >= 1)) return 0;
    double p = std::nearbyint(std::log(static_cast<double>(size)) / 0.6931472);
    if (p > 30) p = 30;
    return static_cast<int32_t>(std::floor(std::pow(2.0, p)));
}

std::string LoadBundledElementResourcesAction::ExtendUrl(const std::string& url, const Entry& entry) const {
    // An address that already carries a limit is returned as it is, so extending one twice adds
    // nothing.
    if (url.find("maxwidth") != std::string::npos || url.find("maxheight") != std::string::npos) return url;
    std::string extended = url + (url.find('?') != std::string::npos ? "&" : "?");
    int32_t w = -1;
    int32_t h = -1;
    const auto& resource = *entry.Resource;
    if (resource.Content == ContentType::Texture && resource.Type == ResourceType::Separated && entry.FromAtlas) {
        w = GetPowerOfTwo(std::floor(static_cast<float>(entry.AtlasWidth)));
        h = GetPowerOfTwo(std::floor(static_cast<float>(entry.AtlasHeight)));
    }
    // Both sides stay -1 unless the resource is a separated texture from an atlas, and a side
    // below 1 gives 0; either way the stretch part is left out. An atlas of 300 by 100 asks for
    // width 256 and height 128.
    if (w >= 1 && h >= 1)
        return Format("{0}maxwidth={1}&maxheight={2}&width={3}&height={4}&mode=stretch&scale=both", extended, MaxWidth,
                      MaxHeight, w, h);
    return Format("{0}maxwidth={1}&maxheight={2}", extended, MaxWidth, MaxHeight);
}

std::string LoadBundledElementResourcesAction::PatchUrl(const Entry& entry, const std::string& url) const {
    // The entry must have its resource set, since it is read without a null check.
    if (entry.Resource->Type != ResourceType::Bundled) return url;
    Log::Debug("About to patch resource from '{0}' to '{1}'.", url, _bundleUrl);
    return _bundleUrl;
}

}  // namespace cv
