/*
 * Measures the round-trip time to each region's host and stores the fastest host together with the
 * time of the choice. Init either dispatches the stored host or starts a run, and Update then
 * drives the run through the state machine in Advance. A run takes the regions one by one, with
 * echo pings or with web requests, a mode fixed when the run starts. The echo path saves a host as
 * soon as it takes the lead; the web path fills in the Latency values and saves the winner at the
 * end. Both finish by dispatching the signal.
 */
#include "service/connection/PingCloudRegions.h"

#include <algorithm>
#include <exception>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/RandomProvider.h"
#include "model/Config.h"

namespace cv {

namespace {
// The same limit in two units: seconds to compare with the frame time, milliseconds (next line)
// for the penalty of an unanswered region.
constexpr double PingTimeoutSeconds = 0.7;
constexpr int32_t PingTimeoutMs = 700;
// Counted per region, not per attempt: six failed pings are repeated, and the seventh ends the
// region.
constexpr int32_t MaxSkipped = 6;
constexpr int64_t TicksPerDay = 864'000'000'000LL;
constexpr uint64_t KindMask = 0xC000'0000'0000'0000ULL;
constexpr uint64_t KindUtc = 0x4000'0000'0000'0000ULL;
constexpr uint64_t KindLocal = 0x8000'0000'0000'0000ULL;
}  // namespace

std::optional<std::string> PingCloudRegions::ClosestRegion;
std::string PingCloudRegions::WebProbeScheme = "https";
PingCloudRegions* PingCloudRegions::Instance = nullptr;

std::vector<PingCloudRegions::NetworkRegion>& PingCloudRegions::Regions() {
    // Built on first use and then shared by all instances, so Latency values written by a web run
    // stay until the next web run resets them.
    static std::vector<NetworkRegion> regions = [] {
        std::vector<NetworkRegion> list;
        for (const char* code : {"eu", "us", "usw", "cae", "sa", "au", "asia", "jp", "kr", "in", "asia", "ussc", "uae", "tr"})
            list.push_back({std::string("app-") + code + "." + RegionDomain, -1});
        return list;
    }();
    return regions;
}

PingCloudRegions::PingCloudRegions(std::shared_ptr<IRegionPinger> pinger, std::shared_ptr<IHostResolver> resolver,
                                   std::shared_ptr<IPreferenceStore> preferences, std::shared_ptr<IWebProber> webProber)
    : _pinger(std::move(pinger)),
      _resolver(std::move(resolver)),
      _preferences(std::move(preferences)),
      _webProber(std::move(webProber)) {}

bool PingCloudRegions::UsesWebProbe() const {
    return _webProber && Config::Instance().Platform() == ClientPlatformType::WebGl;
}

PingCloudRegions::~PingCloudRegions() {
    // A component initialised later may have taken over Instance; destroying the older one must
    // leave that in place.
    if (Instance == this) Instance = nullptr;
}

std::string PingCloudRegions::TimeToPreference(int64_t utcTicks) {
    // Bit 62 is set and bit 63 stays clear for real dates, so the text is a positive number: 0
    // ticks gives 4611686018427387904.
    return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | KindUtc));
}

std::optional<int64_t> PingCloudRegions::TimeFromPreference(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    int64_t binary = 0;
    try {
        binary = std::stoll(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The whole text has to be a number: "12x" stops after two characters and gives none, which
    // IsMeasurementDue treats as a reason to measure.
    if (used != text.size()) return std::nullopt;
    const uint64_t raw = static_cast<uint64_t>(binary);
    const int64_t ticks = static_cast<int64_t>(raw & ~KindMask);
    // A local time is turned into UTC by subtracting the local offset; the other kinds are taken
    // as UTC already.
    if ((raw & KindMask) == KindLocal) return ticks - Clock::Instance()->LocalOffsetTicks();
    return ticks;
}

void PingCloudRegions::Init(std::shared_ptr<cv::PingCompleteSignal> signal) {
    PingCompleteSignal = std::move(signal);
    Instance = this;
    std::string saved = _preferences ? _preferences->GetString(PlayerPrefsKey) : std::string();
    ClosestRegion = saved;
    if (!saved.empty() && !IsMeasurementDue()) {
        // Runs inside Init, so a listener has to be on the signal before Init is called to hear of
        // a saved region.
        if (PingCompleteSignal) PingCompleteSignal->Dispatch(saved);
        return;
    }
    RefreshCloudServerRating();
}

bool PingCloudRegions::IsMeasurementDue() const {
    if (!_preferences) return true;
    auto last = TimeFromPreference(_preferences->GetString(LastPingTimePlayerPrefsKey));
    if (!last) return true;
    const int64_t elapsed = Clock::Instance()->UtcNowTicks() - *last;
    // Fractions of a day count, and exactly 7.0 days is not yet due.
    return static_cast<double>(elapsed) / static_cast<double>(TicksPerDay) > 7.0;
}

void PingCloudRegions::RefreshCloudServerRating() {
    if (!Instance) return;
    // A second run would reset the position and sums of the one in progress, so the call is
    // dropped; the running measurement still dispatches its signal.
    if (Instance->_isPinging) {
        Log::Debug("RefreshCloudServerRating already in process. Skipping this call.");
        return;
    }
    Instance->StartRun();
}

void PingCloudRegions::StartRun() {
    _isPinging = true;
    _lowestRegionAverage = -1;
    _webRun = UsesWebProbe();
    // Latencies of an earlier run must not stand for this one.
    if (_webRun)
        for (auto& region : Regions()) region.Latency = -1;
    _region = 0;
    _step = Step::NextRegion;
    // The first step is taken at once rather than on the next Update. If nothing has to be waited
    // for, for example when no host resolves, the whole run ends and dispatches within this call.
    Advance();
}

void PingCloudRegions::Update() {
    if (_step != Step::Idle) Advance();
}

void PingCloudRegions::BeginRegion() {
    _host = Regions()[_region].Uri;
    _ping.reset();
    if (_host.empty()) {
        _step = Step::RegionDone;
        return;
    }
    if (_webRun) {
        // The HTTP probe asks for the host by name; nothing is resolved here.
        _webRequests = 0;
        _webSuccesses = 0;
        _webSum = 0;
        _webProbe.reset();
        _step = Step::WebProbing;
        return;
    }
    _ip = _resolver ? ResolveHost(*_resolver, _host) : std::string();
    // An unresolved host is passed over without a score, so it cannot become the closest region,
    // unlike a host that resolves but never answers.
    if (_ip.empty()) {
        Log::Warn("Could not resolve host: " + _host);
        _step = Step::RegionDone;
        return;
    }
    _sum = 0;
    _tries = 3;
    _skipped = 0;
    _attempt = 0;
    _step = Step::Pinging;
}

void PingCloudRegions::FinishRegion() {
    // Whole milliseconds: times of 50, 61 and 70 add up to 181 and give 60.
    const int32_t average = _sum / _tries;
    // A negative lowest average means no region has been scored yet, so the first one always
    // leads. On a tie the earlier region stays.
    if (_lowestRegionAverage < 0 || average < _lowestRegionAverage) {
        _lowestRegionAverage = average;
        SaveHost(_host);
    }
    _step = Step::RegionDone;
}

// Runs the measurement as far as it can go in this frame.
void PingCloudRegions::Advance() {
    // Each pass handles one step. A break goes straight on to the next step in the same frame; a
    // return leaves the position in the members for the next Update.
    while (true) {
        switch (_step) {
            case Step::Idle: return;
            case Step::NextRegion:
                if (_region >= Regions().size()) {
                    // The run is closed before the signal goes out, so a listener may call
                    // RefreshCloudServerRating and start a new run from inside the dispatch.
                    _step = Step::Idle;
                    _isPinging = false;
                    if (_webRun) {
                        const NetworkRegion best = GetBestLatencyRegion();
                        // With no measured region GetBestLatencyRegion falls back to the first
                        // entry, whose Latency is then not positive; this test keeps the earlier
                        // saved host instead.
                        if (best.Latency > 0) SaveHost(best.Uri);
                    }
                    const std::string closest = ClosestRegion.value_or(std::string());
                    if (PingCompleteSignal) PingCompleteSignal->Dispatch(closest);
                    return;
                }
                BeginRegion();
                break;
            case Step::WebProbing:
                if (!PingRegionWebGl()) return;
                break;
            case Step::RegionDone:
                ++_region;
                _step = Step::NextRegion;
                break;
            case Step::Pinging: {
                if (_attempt >= _tries) {
                    FinishRegion();
                    break;
                }
                const double now = Clock::Instance()->FrameTime();
                if (!_ping) {
                    _ping = _pinger ? _pinger->Ping(_ip) : nullptr;
                    _pingStarted = now;
                    // An echo that is already done is evaluated in this same frame. A null ping
                    // also goes on, with time still -1, and counts as a failure.
                    if (_ping && !_ping->IsDone()) return;  // wait for a later frame
                }
                int32_t time = -1;
                if (_ping && _ping->IsDone())
                    time = _ping->Time();
                else if (_ping && now - _pingStarted < PingTimeoutSeconds)
                    return;  // still waiting
                // Reached with an answer, a failure or a timeout; dropping the ping makes the next
                // pass start a new one.
                _ping.reset();
                if (time != -1) {
                    _sum += time;
                    ++_attempt;
                } else if (_skipped >= MaxSkipped) {
                    // The penalty is 3 * 700 = 2100 on top of the times already summed. With one
                    // answer of 50 ms the average is 2150 / 3 = 716, and with none it is 700, so
                    // such a region ranks behind those that answered quickly.
                    _sum += _tries * PingTimeoutMs;
                    FinishRegion();
                } else {
                    ++_skipped;  // the same attempt again
                }
                break;
            }
        }
    }
}

bool PingCloudRegions::PingRegionWebGl() {
    NetworkRegion& region = Regions()[_region];
    // With no request under way this call either ends the region or sends the next request;
    // otherwise it checks the one that is running.
    if (!_webProbe) {
        // The third request is left out for a region that answered neither of the first two.
        if (_webRequests >= Attempts || (_webRequests >= 2 && region.Latency < 0)) {
            _step = Step::RegionDone;
            return true;
        }
        const std::string url = WebProbeScheme + "://" + region.Uri + "/photon/m/?ping&r=" +
                                std::to_string(RandomProvider::GetThreadRandom()->Next(0, 10000));
        Log::Debug("StartPing: " + url);
        try {
            _webProbe = _webProber->Get(url);
        } catch (const std::exception& failure) {
            Log::Warn(std::string("PingWebGl: catched: ") + failure.what());
            // A request that cannot be started ends the region without a retry; a Latency from its
            // earlier requests remains valid.
            _step = Step::RegionDone;
            return true;
        }
        _webStarted = Clock::Instance()->TickCount();
        if (!_webProbe) {
            _step = Step::RegionDone;
            return true;
        }
        return false;  // the answer comes on a later frame
    }
    // Tick differences wrap around.
    const uint32_t elapsed = Clock::Instance()->TickCount() - _webStarted;
    // 600 ms still counts, 601 does not. An answer first noticed after the limit is discarded too,
    // because the time runs until the frame that sees it.
    const bool overtime = elapsed > static_cast<uint32_t>(MaxMilliseconsPerPing);
    if (!_webProbe->IsDone() && !overtime) return false;
    const bool success = !overtime && _webProbe->Succeeded();
    _webProbe.reset();  // an unfinished request is abandoned
    ++_webRequests;
    if (success) {
        _webSum += elapsed;
        ++_webSuccesses;
        // The mean covers successful requests only: 100 and 151 ms give 125, and a failed third
        // request leaves that unchanged.
        region.Latency = static_cast<int32_t>(_webSum / _webSuccesses);
    }
    Log::Debug("region " + region.Uri + " latency " + std::to_string(region.Latency) +
               " success: " + (success ? "True" : "False") + " overtime: " + (overtime ? "True" : "False"));
    // The next request goes out one step later.
    return false;
}

void PingCloudRegions::SaveHost(const std::string& host) {
    ClosestRegion = host;
    if (_preferences) {
        _preferences->SetString(PlayerPrefsKey, host);
        // Host and time are written together, since Init judges the age of the saved host by this
        // time.
        _preferences->SetString(LastPingTimePlayerPrefsKey, TimeToPreference(Clock::Instance()->UtcNowTicks()));
    }
    Log::Debug("The best latency region is " + host);
}

void PingCloudRegions::DeleteRegionPref() {
    if (Instance && Instance->_isPinging) {
        Log::Debug("DeleteRegionPref can't delete region while pining is going on.");
        return;
    }
    ClosestRegion.reset();
    // The time key stays behind, which does no harm: Init measures whenever the saved host is
    // empty.
    if (Instance && Instance->_preferences) Instance->_preferences->DeleteKey(PlayerPrefsKey);
}

PingCloudRegions::NetworkRegion PingCloudRegions::GetBestLatencyRegion() {
    const auto& regions = Regions();
    const NetworkRegion* best = nullptr;
    for (const auto& r : regions)
        if (r.Latency > 0 && (!best || r.Latency < best->Latency)) best = &r;
    if (best) return *best;
    return regions.front();
}

std::string PingCloudRegions::ResolveHost(IHostResolver& resolver, const std::string& hostName) {
    try {
        const auto addresses = resolver.ResolveAll(hostName);
        if (addresses.size() == 1) return addresses.front();
        // A dot is taken as the mark of an IPv4 address. Several addresses without one give an
        // empty text, and BeginRegion then passes over the region.
        for (const auto& a : addresses)
            if (a.find('.') != std::string::npos) return a;
        return {};
    } catch (const std::exception& e) {
        Log::Debug(std::string("Exception caught! ResolveHost Message: ") + e.what());
        return {};
    }
}

}  // namespace cv
