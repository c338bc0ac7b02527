#pragma once
// The one design of the two URL loaders (UrlLoader on the engine's content download,
// UrlLoader2 on the web request): one fetch of a URL, polled every 20 ms of frame time,
// with progress, four downloads a host, the move from a delivery host to the static host
// once a delivery host has failed them all, and a try abandoned when its progress has not
// moved for TTL seconds. The owner hears OnError when the tries of a host are spent, and
// OnComplete exactly once at the end: with the finished download, or with the failed one
// when every host has failed (a final time-out counts as a final error, so nothing waits for
// ever). Stop and Dispose end polling; no signal fires after them. Main thread only; every
// signal fires from the poll, never inside Start.
//
// A download type gives Progress() (0 to 1), IsDone(), Error() (empty unless it failed),
// Abandon(reason) and Dispose(). A loader kind starts its tries (StartDownload).
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/DummyTimer.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "core/resources/ContentText.h"
#include "core/resources/UrlLoaderSettings.h"
#include "service/web/HandlerList.h"

namespace cv {

// The deployment's hosts as both loaders match and move them.
class UrlLoaderHosts {
public:
    static const UrlLoaderSettings& Settings();
    static void SetSettings(UrlLoaderSettings settings);
    // Whether the URL is on one of the delivery hosts of the settings.
    static bool IsDeliveryHostUrl(const std::string& url);
    // The URL moved to the static host.
    static std::string ToStaticHost(const std::string& url);
};

template <class Download>
class UrlLoaderBase : public UrlLoaderHosts, public std::enable_shared_from_this<UrlLoaderBase<Download>> {
public:
    static constexpr int32_t Delay = 20;

    virtual ~UrlLoaderBase() {
        if (_timer) _timer->Dispose();
    }
    UrlLoaderBase(const UrlLoaderBase&) = delete;
    UrlLoaderBase& operator=(const UrlLoaderBase&) = delete;

    const std::string& Url() const { return _originUrl; }
    bool HasUrl() const { return _hasUrl; }
    int32_t TriesLeft() const { return _tries; }

    HandlerList<float>& OnProgress() { return _onProgress; }
    HandlerList<std::shared_ptr<Download>>& OnComplete() { return _onComplete; }
    HandlerList<std::string>& OnError() { return _onError; }
    void SetAnalytics(std::shared_ptr<IAnalytics> analytics) { _analytics = std::move(analytics); }

    void Start() {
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
        std::weak_ptr<UrlLoaderBase> weak = this->weak_from_this();
        _pollHandle = _timer->AddOnComplete([weak] {
            if (auto self = weak.lock()) self->Poll();
        });
        _downloadProgress = 0;
        _loadUrl = _originUrl;
        _loader = StartDownload(_loadUrl);
        _timer->StartTimer(static_cast<float>(Delay));
    }
    void Stop() { StopPolling(); }
    void Dispose() {
        if (_disposed) return;
        _disposed = true;
        StopPolling();
        _onError.Clear();
        _onComplete.Clear();
        _onProgress.Clear();
        if (_loader) _loader->Dispose();
    }

protected:
    UrlLoaderBase() = default;

    // A null URL leaves the loader without one; otherwise it is trimmed of white space.
    void SetUrl(const std::optional<std::string>& url) {
        _hasUrl = url.has_value();
        _originUrl = url ? ContentText::Trim(*url) : std::string();
    }
    // Starts one try's download of the URL.
    virtual std::shared_ptr<Download> StartDownload(const std::string& url) = 0;

private:
    void Poll() {
        if (_disposed || !_loader || !_timer) return;
        // Signals may drop the owner's last reference; the loader lives until the poll ends.
        auto self = this->shared_from_this();
        float progress = _loader->Progress();
        if (std::fabs(progress - _downloadProgress) > 1e-6f) {
            _downloadProgress = progress;
            _timer->StartTimer(static_cast<float>(Delay));
        }
        if (_timer->TimeLeft() > Settings().TTL) {
            if (ReportFailure(Format("[UrlLoader] Request timeout: {0}", _loadUrl))) return;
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
        if (_loader->IsDone() && !_loader->Error().empty()) {
            const std::string errorText = _loader->Error();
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
        if (_loader->IsDone() && (_loader->Error().empty() || finalFailure)) {
            Log::Debug("[UrlLoader] Loading completed: {0}", _loadUrl);
            auto download = _loader;
            StopPolling();
            _onComplete.Raise(download);
        }
    }
    // True when the poll must end: the loader was disposed while a signal ran.
    bool ReportFailure(const std::string& message) {
        if (_tries >= 1) return false;
        _onError.Raise(message);
        Log::Debug(message);
        StopPolling();
        return _disposed;
    }
    void Retry() {
        if (_loader) _loader->Dispose();
        StopPolling();
        --_tries;
        Log::Debug("[UrlLoader] Retry loading: {0}", _originUrl);
        Start();
    }
    void FallBack(const std::string& errorText) {
        auto oldUrl = _originUrl;
        _originUrl = ToStaticHost(_originUrl);
        Log::Debug("UrlLoader: Failed loading bundle from CDN. Url: " + oldUrl);
        if (_analytics)
            _analytics->SendError("UrlLoader", "Failed loading bundle from CDN. Url: " + oldUrl + " | Error: " + errorText);
        _tries = 3;
        StopPolling();
        if (_loader) _loader->Dispose();
        Start();
    }
    void FailForGood(const std::string& errorText) {
        Log::Debug("UrlLoader: Failed loading bundle from CV sever. url: " + _originUrl);
        if (_analytics)
            _analytics->SendError("UrlLoader",
                                  "Failed loading bundle from CV sever. Url: " + _originUrl + " | Error: " + errorText);
    }
    void StopPolling() {
        if (!_timer) return;
        _timer->RemoveOnComplete(_pollHandle);
        _timer->Dispose();
        _timer.reset();
        Log::Debug("Cleanup URLLoader");
    }

    std::string _originUrl;
    bool _hasUrl = false;
    std::string _loadUrl;
    std::shared_ptr<Download> _loader;
    std::shared_ptr<DummyTimer> _timer;
    int _pollHandle = 0;
    float _downloadProgress = 0;
    HandlerList<float> _onProgress;
    HandlerList<std::shared_ptr<Download>> _onComplete;
    HandlerList<std::string> _onError;
    std::shared_ptr<IAnalytics> _analytics;
    int32_t _tries = 3;
    bool _disposed = false;
};

}  // namespace cv
