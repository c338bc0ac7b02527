#include "core/resources/UrlLoader.h"

#include <cmath>

#include "base/DummyTimer.h"
#include "base/Log.h"
#include "core/resources/ContentText.h"
#include "core/IAnalytics.h"
#include "engine/content/ContentDownload.h"

namespace cv {
namespace {

UrlLoaderSettings& CurrentSettings() {
    static UrlLoaderSettings settings;
    return settings;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::shared_ptr<UrlLoader> UrlLoader::Create(std::optional<std::string> url, bool useCache) {
    std::shared_ptr<UrlLoader> loader(new UrlLoader());
    if (url) {
        loader->_hasUrl = true;
        loader->_originUrl = ContentText::Trim(*url);
        loader->_useLoadFromCache = useCache && ContentText::IndexOfIgnoreCase(loader->_originUrl, ".unity3d") > 0;
    }
    return loader;
}

UrlLoader::~UrlLoader() {
    if (_timer) _timer->Dispose();
}

const UrlLoaderSettings& UrlLoader::Settings() { return CurrentSettings(); }
void UrlLoader::SetSettings(UrlLoaderSettings settings) { CurrentSettings() = std::move(settings); }

bool UrlLoader::IsDeliveryHostUrl(const std::string& url) {
    const auto& settings = Settings();
    if (!settings.DeliveryHost.empty() && ContentText::IndexOfIgnoreCase(url, settings.DeliveryHost) >= 0) return true;
    return !settings.SecondDeliveryDomainSuffix.empty() &&
           ContentText::IndexOfIgnoreCase(url, settings.SecondDeliveryDomainSuffix) > 0;
}

std::string UrlLoader::ToStaticHost(const std::string& url) {
    const auto& settings = Settings();
    std::string out = url;
    ReplaceAll(out, settings.DeliveryHost, settings.StaticHost);
    ReplaceAll(out, settings.SecondDeliveryHost, settings.StaticHost);
    ReplaceAll(out, settings.SecondDeliveryShortHost, settings.StaticHost);
    return out;
}

void UrlLoader::Start() {
    if (_disposed) return;
    if (!_hasUrl) {
        Log::Error("[UrlLoader] Start without a URL: nothing to load.");
        return;
    }
    if (_timer) {
        _timer->RemoveOnComplete(_pollHandle);
        _timer->Dispose();
    }
    _timer = DummyTimer::Create();
    std::weak_ptr<UrlLoader> weak = weak_from_this();
    _pollHandle = _timer->AddOnComplete([weak] {
        if (auto self = weak.lock()) self->Poll();
    });
    _downloadProgress = 0;
    _loadUrl = _originUrl;
    if (_useLoadFromCache) {
        Log::Debug("[UrlLoader] Loading from cache: {0}", _loadUrl);
        _loader = ContentDownload::StartCached(_loadUrl, 1);
    } else {
        Log::Debug("[UrlLoader] Loading: : {0}", _loadUrl);
        _loader = ContentDownload::Start(_loadUrl);
    }
    _timer->StartTimer(static_cast<float>(Delay));
}

void UrlLoader::StopPolling() {
    if (!_timer) return;
    _timer->RemoveOnComplete(_pollHandle);
    _timer->Dispose();
    _timer.reset();
    Log::Debug("Cleanup URLLoader");
}

void UrlLoader::Stop() { StopPolling(); }

void UrlLoader::Dispose() {
    if (_disposed) return;
    _disposed = true;
    StopPolling();
    _onError.Clear();
    _onComplete.Clear();
    _onProgress.Clear();
    if (_loader) _loader->Dispose();
}

bool UrlLoader::ReportFailure(const std::string& message) {
    if (_tries >= 1) return false;
    _onError.Raise(message);
    Log::Debug(message);
    StopPolling();
    return _disposed;
}

void UrlLoader::Retry() {
    if (_loader) _loader->Dispose();
    StopPolling();
    --_tries;
    Log::Debug("[UrlLoader] Retry loading: {0}", _originUrl);
    Start();
}

void UrlLoader::FallBack(const std::string& errorText) {
    auto oldUrl = _originUrl;
    _originUrl = ToStaticHost(_originUrl);
    Log::Debug("UrlLoader: Failed loading bundle from CDN. Url: " + oldUrl);
    if (_analytics) _analytics->SendError("UrlLoader", "Failed loading bundle from CDN. Url: " + oldUrl + " | Error: " + errorText);
    _tries = 3;
    StopPolling();
    if (_loader) _loader->Dispose();
    Start();
}

void UrlLoader::FailForGood(const std::string& errorText) {
    Log::Debug("UrlLoader: Failed loading bundle from CV sever. url: " + _originUrl);
    if (_analytics)
        _analytics->SendError("UrlLoader", "Failed loading bundle from CV sever. Url: " + _originUrl + " | Error: " + errorText);
}

void UrlLoader::Poll() {
    if (_disposed || !_loader || !_timer) return;
    // Signals may drop the owner's last reference; the loader lives until the poll ends.
    auto self = shared_from_this();
    float progress = _loader->Progress();
    if (std::fabs(progress - _downloadProgress) > 1e-6f) {
        _downloadProgress = progress;
        _timer->StartTimer(static_cast<float>(Delay));
    }
    if (_timer->TimeLeft() > Settings().TTL) {
        // A final time-out counts as a final error: the static host takes over, or the
        // owner gets its one completion with the abandoned download, so nothing stalls.
        auto message = Format("[UrlLoader] Request timeout: {0}", _loadUrl);
        if (ReportFailure(message)) return;
        if (_tries >= 1) {
            Retry();
            return;
        }
        const std::string errorText = "Request timeout";
        _loader->Abandon(errorText);
        if (IsDeliveryHostUrl(_originUrl)) {
            FallBack(errorText);
            return;
        }
        FailForGood(errorText);
        auto download = _loader;
        Log::Debug("[UrlLoader] Loading completed: {0}", _loadUrl);
        _onComplete.Raise(download);
        StopPolling();
        return;
    }
    bool finalFailure = false;
    if (_loader->IsDone() && _loader->Failed()) {
        auto errorText = _loader->Error();
        if (ReportFailure(Format("[UrlLoader] '{0}' -> {1} ", _loadUrl, errorText))) return;
        if (_tries >= 1) Retry();
        else if (IsDeliveryHostUrl(_originUrl)) FallBack(errorText);
        else {
            FailForGood(errorText);
            finalFailure = true;
        }
    }
    _onProgress.Raise(_loader->Progress());
    if (_disposed) return;
    // A try started again above may fail at once; it is polled on its own timer.
    if (_loader->IsDone() && (!_loader->Failed() || finalFailure)) {
        Log::Debug("[UrlLoader] Loading completed: {0}", _loadUrl);
        auto download = _loader;
        StopPolling();
        _onComplete.Raise(download);
    }
}

}  // namespace cv
