/*
 * Holds the process-wide host settings, tests and rewrites URLs against them, and starts each
 * download through the cache or directly. Once a host's tries are spent, the base's poll asks
 * IsDeliveryHostUrl, moves the URL with ToStaticHost and starts again, which comes back here
 * through StartDownload. The cache choice is made once in Create, so it also holds for the retries
 * and the static host.
 */
#include "core/resources/UrlLoader.h"

#include "base/Log.h"
#include "core/resources/ContentText.h"

namespace cv {
namespace {

UrlLoaderSettings& CurrentSettings() {
    static UrlLoaderSettings settings;
    return settings;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // name is not matched again and the loop ends.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

const UrlLoaderSettings& UrlLoaderHosts::Settings() { return CurrentSettings(); }
void UrlLoaderHosts::SetSettings(UrlLoaderSettings settings) { CurrentSettings() = std::move(settings); }

bool UrlLoaderHosts::IsDeliveryHostUrl(const std::string& url) {
    const auto& settings = Settings();
    if (!settings.DeliveryHost.empty() && ContentText::IndexOfIgnoreCase(url, settings.DeliveryHost) >= 0) return true;
    return !settings.SecondDeliveryDomainSuffix.empty() &&
           ContentText::IndexOfIgnoreCase(url, settings.SecondDeliveryDomainSuffix) > 0;
}

std::string UrlLoaderHosts::ToStaticHost(const std::string& url) {
    const auto& settings = Settings();
    std::string out = url;
    ReplaceAll(out, settings.DeliveryHost, settings.StaticHost);
    // The longer name goes first: replacing a short "b.net" inside "a.b.net" first would leave
    // "a." in front of the static host.
    ReplaceAll(out, settings.SecondDeliveryHost, settings.StaticHost);
    ReplaceAll(out, settings.SecondDeliveryShortHost, settings.StaticHost);
    return out;
}

std::shared_ptr<UrlLoader> UrlLoader::Create(std::optional<std::string> url, bool useCache) {
    std::shared_ptr<UrlLoader> loader(new UrlLoader());
    loader->SetUrl(url);
    loader->_useLoadFromCache = url && useCache && ContentText::IndexOfIgnoreCase(loader->Url(), ".unity3d") > 0;
    return loader;
}

std::shared_ptr<ContentDownload> UrlLoader::StartDownload(const std::string& url) {
    if (_useLoadFromCache) {
        Log::Debug("[UrlLoader] Loading from cache: {0}", url);
        return ContentDownload::StartCached(url, 1);
    }
    Log::Debug("[UrlLoader] Loading: : {0}", url);
    return ContentDownload::Start(url);
}

}  // namespace cv
