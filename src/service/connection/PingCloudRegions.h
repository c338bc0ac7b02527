#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/web/IPreferenceStore.h"
#include "service/connection/IRegionPinger.h"
#include "service/connection/PingCompleteSignal.h"

namespace cv {

// Finds the region of the real-time room service with the lowest round-trip time from this
// device and keeps it in the preference store; it measures again only when no region is
// saved or the saved one is more than seven days old. When done it dispatches the
// completion signal with the chosen host name.
//
// The measurement runs frame by frame: the owner calls Update() once per frame; pings are
// timed against the clock's frame time. On the web platform, where no ICMP is open to the
// client, each region is measured with the HTTP probe instead (PingRegionWebGl): a few
// timed web requests to the region's master server, whose mean time is the region's
// Latency; the run then keeps the region of the lowest Latency.
class PingCloudRegions {
public:
    struct NetworkRegion {
        std::string Uri;
        int32_t Latency = -1;
    };

    static constexpr const char* PlayerPrefsKey = "PUNCloudBestRegion";
    static constexpr const char* LastPingTimePlayerPrefsKey = "PUNCloudBestRegionLastTime";
    static constexpr int32_t MaxMilliseconsPerPing = 600;
    // The domain of the regions' host names.
    static constexpr const char* RegionDomain = "rooms.corvana.net";
    // The scheme of the HTTP probe's requests ("https"; tests probe local "http" servers).
    static std::string WebProbeScheme;
    // The regions measured, in this order ("asia" is measured twice).
    static std::vector<NetworkRegion>& Regions();
    // Host of the best region known.
    static std::optional<std::string> ClosestRegion;
    // The component last initialised (null once it is destroyed).
    static PingCloudRegions* Instance;

    PingCloudRegions(std::shared_ptr<IRegionPinger> pinger, std::shared_ptr<IHostResolver> resolver,
                     std::shared_ptr<IPreferenceStore> preferences, std::shared_ptr<IWebProber> webProber = nullptr);
    ~PingCloudRegions();
    PingCloudRegions(const PingCloudRegions&) = delete;
    PingCloudRegions& operator=(const PingCloudRegions&) = delete;

    std::shared_ptr<cv::PingCompleteSignal> PingCompleteSignal;
    int32_t Attempts = 3;

    // Keeps the signal, becomes Instance, then dispatches the saved region at once or starts
    // a measurement.
    void Init(std::shared_ptr<cv::PingCompleteSignal> signal);
    // One frame of the measurement run.
    void Update();
    bool IsPinging() const { return _isPinging; }
    // Whether runs measure with the HTTP probe: on the web platform, when a prober is given.
    bool UsesWebProbe() const;

    static void RefreshCloudServerRating();
    static bool ClosestRegionAvailable() { return ClosestRegion && !ClosestRegion->empty(); }
    static void DeleteRegionPref();
    static NetworkRegion GetBestLatencyRegion();
    // One address of the host as text: the only one, or the first IPv4 one of several;
    // empty when there is none or the resolution fails.
    static std::string ResolveHost(IHostResolver& resolver, const std::string& hostName);

    // The preference text of a UTC time (100-ns ticks since year 1): the decimal text of its
    // 64-bit binary form, whose top two bits hold the kind (1 for UTC).
    static std::string TimeToPreference(int64_t utcTicks);
    // The UTC ticks of such a text; none when it is unreadable.
    static std::optional<int64_t> TimeFromPreference(const std::string& text);

private:
    enum class Step { Idle, NextRegion, Pinging, WebProbing, RegionDone };

    void StartRun();
    bool IsMeasurementDue() const;
    void BeginRegion();
    void FinishRegion();
    void SaveHost(const std::string& host);
    void Advance();
    // One step of the HTTP probe of the current region; false when it waits for a later frame.
    bool PingRegionWebGl();

    std::shared_ptr<IRegionPinger> _pinger;
    std::shared_ptr<IHostResolver> _resolver;
    std::shared_ptr<IPreferenceStore> _preferences;
    std::shared_ptr<IWebProber> _webProber;
    bool _isPinging = false;
    bool _webRun = false;
    int32_t _lowestRegionAverage = -1;

    // The run's position.
    Step _step = Step::Idle;
    size_t _region = 0;
    std::string _host;
    std::string _ip;
    int32_t _sum = 0;
    int32_t _tries = 3;
    int32_t _attempt = 0;
    int32_t _skipped = 0;
    double _pingStarted = 0;
    std::unique_ptr<IRegionPing> _ping;

    // The HTTP probe's position in the current region.
    int32_t _webRequests = 0;
    int32_t _webSuccesses = 0;
    int64_t _webSum = 0;
    uint32_t _webStarted = 0;
    std::unique_ptr<IWebProbe> _webProbe;
};

}  // namespace cv
