#pragma once
// Fetches one content URL: polls the engine's content download every 20 ms of frame time,
// reports progress, retries a failed try (four downloads a host), and when a delivery host
// has failed them all, moves the same path to the static host and starts again there. A try
// whose progress has not moved for TTL seconds is abandoned like a failed one. The owner
// hears OnError when the tries of a host are spent, and OnComplete exactly once at the end:
// with the finished download, or with the failed one when every host has failed. Stop and
// Dispose end polling; no signal fires after them. Main thread only; every signal fires from
// the poll, never inside Start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/resources/UrlLoaderSettings.h"
#include "service/web/HandlerList.h"

namespace cv {

class ContentDownload;
class DummyTimer;
class IAnalytics;

class UrlLoader : public std::enable_shared_from_this<UrlLoader> {
public:
    static constexpr int32_t Delay = 20;

    // A null URL leaves the loader without one; Start then only logs an error.
    static std::shared_ptr<UrlLoader> Create(std::optional<std::string> url, bool useCache = false);
    ~UrlLoader();
    UrlLoader(const UrlLoader&) = delete;
    UrlLoader& operator=(const UrlLoader&) = delete;

    static const UrlLoaderSettings& Settings();
    static void SetSettings(UrlLoaderSettings settings);

    const std::string& Url() const { return _originUrl; }
    bool HasUrl() const { return _hasUrl; }
    bool UsesCache() const { return _useLoadFromCache; }
    int32_t TriesLeft() const { return _tries; }

    HandlerList<float>& OnProgress() { return _onProgress; }
    HandlerList<std::shared_ptr<ContentDownload>>& OnComplete() { return _onComplete; }
    HandlerList<std::string>& OnError() { return _onError; }
    void SetAnalytics(std::shared_ptr<IAnalytics> analytics) { _analytics = std::move(analytics); }

    void Start();
    void Stop();
    void Dispose();

    // Whether the URL is on one of the delivery hosts of the settings.
    static bool IsDeliveryHostUrl(const std::string& url);
    // The URL moved to the static host.
    static std::string ToStaticHost(const std::string& url);

private:
    UrlLoader() = default;
    void Poll();
    // True when the poll must end: the loader was stopped while a signal ran.
    bool ReportFailure(const std::string& message);
    void Retry();
    void FallBack(const std::string& errorText);
    void FailForGood(const std::string& errorText);
    void StopPolling();

    std::string _originUrl;
    bool _hasUrl = false;
    std::string _loadUrl;
    std::shared_ptr<ContentDownload> _loader;
    std::shared_ptr<DummyTimer> _timer;
    int _pollHandle = 0;
    float _downloadProgress = 0;
    bool _useLoadFromCache = false;
    HandlerList<float> _onProgress;
    HandlerList<std::shared_ptr<ContentDownload>> _onComplete;
    HandlerList<std::string> _onError;
    std::shared_ptr<IAnalytics> _analytics;
    int32_t _tries = 3;
    bool _disposed = false;
};

}  // namespace cv
