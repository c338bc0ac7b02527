/*
 * Checks how a client settles on its closest region: reading a region code from an address,
 * reusing a stored choice, timing hosts by ping or by HTTP, and storing and announcing the winner.
 * The fixture supplies a manual clock and fakes for preferences, name resolution and pings, which
 * the tests script by host or address. Most tests then call Init and run frames until the
 * completion signal puts a host into dispatched. The region list and the closest region are static
 * and shared by all tests, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <stdexcept>

#include "base/Clock.h"
#include "model/Config.h"
#include "platform/http/HttpClient.h"
#include "platform/net/WebRegionProber.h"
#include "service/connection/PingCloudRegions.h"
#include "service/connection/ServerRegion.h"
#include "support/CapturingLogger.h"
#include "support/ManualClock.h"
#include "support/TestHttpServer.h"

using namespace cv;

namespace {

// One day in 100 ns ticks: 86,400 seconds times 10,000,000.
constexpr int64_t Day = 864'000'000'000LL;
const std::string Domain = PingCloudRegions::RegionDomain;
// Builds the host name in the form the region list uses, so "jp" becomes "app-jp." followed by the
// domain.
std::string Host(const std::string& code) { return "app-" + code + "." + Domain; }

// Keeps preferences in memory; Entries is public so that a test can plant stale or unreadable
// values and look at what was written.
class MapPreferences : public IPreferenceStore {
public:
    std::map<std::string, std::string> Entries;
    bool HasKey(const std::string& key) const override { return Entries.count(key) > 0; }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = Entries.find(key);
        return it == Entries.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { Entries[key] = value; }
    void DeleteKey(const std::string& key) override { Entries.erase(key); }
};

// Resolves "app-<code>.<domain>" to "ip-<code>" unless told otherwise.
class FakeResolver : public IHostResolver {
public:
    // Keyed by full host name. An empty list means that the host has no address, and a first
    // element of "throw" makes the lookup raise an exception.
    std::map<std::string, std::vector<std::string>> Overrides;
    std::vector<std::string> Asked;
    std::vector<std::string> ResolveAll(const std::string& host) override {
        // Noted before the overrides are looked at, so failed lookups count too, and a host asked
        // for twice appears twice.
        Asked.push_back(host);
        if (auto it = Overrides.find(host); it != Overrides.end()) {
            if (!it->second.empty() && it->second.front() == "throw") throw std::runtime_error("resolver down");
            return it->second;
        }
        // Skips the four characters of "app-" and stops at the first dot: in "app-kr.x" the dot is
        // at 6, so two characters are taken and the result is "ip-kr". The host must start with
        // that prefix.
        return {"ip-" + host.substr(4, host.find('.') - 4)};
    }
};

// Answers each ping of an address with the next scripted time (-1: failed; -2: never
// finishes); an address without a script answers 100 ms.
class FakePinger : public IRegionPinger {
public:
    struct Ping : IRegionPing {
        int32_t Result;
        explicit Ping(int32_t r) : Result(r) {}
        bool IsDone() override { return Result != -2; }
        // A ping that never finishes reads as failed, so its marker -2 cannot be mistaken for a
        // time.
        int32_t Time() const override { return Result == -2 ? -1 : Result; }
    };
    std::map<std::string, std::deque<int32_t>> Scripts;
    std::vector<std::string> Pinged;
    std::unique_ptr<IRegionPing> Ping(const std::string& ip) override {
        Pinged.push_back(ip);
        auto& script = Scripts[ip];
        int32_t r = 100;
        if (!script.empty()) {
            r = script.front();
            // The last entry is never removed, so it repeats for good: {30} answers 30 to every
            // ping, and {40, -1} answers 40 once and then keeps failing.
            if (script.size() > 1) script.pop_front();
        }
        // The word struct is needed because the method Ping hides the type of the same name in
        // this scope.
        return std::make_unique<struct Ping>(r);
    }
};

// The HTTP probe's requests: each host answers its requests in turn with the scripted
// outcome (a time in ms after which it succeeds; -1: fails at once; -2: never answers;
// -3: cannot be started); a host without a script answers after 200 ms.
class FakeWebProber : public IWebProber {
public:
    // Completion is worked out from the manual clock at each query, so a probe moves on only when
    // the test advances time. It holds the clock by reference, and the clock must outlive it.
    struct Probe : IWebProbe {
        const cv::test::ManualClock& Clock;
        uint32_t Started;
        int32_t Outcome;
        Probe(const cv::test::ManualClock& clock, int32_t outcome)
            : Clock(clock), Started(clock.TickCount()), Outcome(outcome) {}
        bool IsDone() const override {
            // The sign is checked before the cast. A -2 would otherwise turn into a huge unsigned
            // number of milliseconds, while here it just stays unfinished.
            return Outcome == -1 || (Outcome >= 0 && Clock.TickCount() - Started >= static_cast<uint32_t>(Outcome));
        }
        bool Succeeded() const override { return Outcome >= 0 && IsDone(); }
    };
    explicit FakeWebProber(const cv::test::ManualClock& clock) : _clock(clock) {}
    std::map<std::string, std::deque<int32_t>> Scripts;
    std::vector<std::string> Urls;
    std::unique_ptr<IWebProbe> Get(const std::string& url) override {
        // Noted before the scripted exception, so a request that could not be started still counts
        // as one attempt.
        Urls.push_back(url);
        const std::string host = url.substr(url.find("://") + 3, url.find('/', url.find("://") + 3) - url.find("://") - 3);
        auto& script = Scripts[host];
        int32_t outcome = 200;
        if (!script.empty()) {
            outcome = script.front();
            if (script.size() > 1) script.pop_front();
        }
        if (outcome == -3) throw std::runtime_error("no web download");
        return std::make_unique<Probe>(_clock, outcome);
    }
    // The marker in front and the slash behind make the match cover the whole host, not just a
    // part of a longer one.
    size_t Count(const std::string& host) const {
        return std::count_if(Urls.begin(), Urls.end(), [&](const std::string& u) { return u.find("://" + host + "/") != std::string::npos; });
    }

private:
    const cv::test::ManualClock& _clock;
};

class RegionChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<cv::test::ManualClock>();
        Clock::Install(clock);
        logger = std::make_shared<cv::test::CapturingLogger>();
        Config::Instance().SetLog(logger);
        signal->AddListener([this](const std::string& host) { dispatched.push_back(host); });
        // A closest region left by an earlier test would otherwise still be set when this one
        // begins.
        PingCloudRegions::ClosestRegion.reset();
    }
    void TearDown() override {
        Clock::Install(nullptr);
        Config::Instance().SetLog(nullptr);
        // -1 marks an entry as not measured; the list is static, so measured times would carry
        // over into the next test.
        for (auto& r : PingCloudRegions::Regions()) r.Latency = -1;
    }
    // Stores a host together with a time that lies ageTicks before the clock's present, which lets
    // a test choose how old the saved choice is.
    void SaveRegion(const std::string& host, int64_t ageTicks) {
        prefs->Entries[PingCloudRegions::PlayerPrefsKey] = host;
        prefs->Entries[PingCloudRegions::LastPingTimePlayerPrefsKey] =
            PingCloudRegions::TimeToPreference(clock->UtcNowTicks() - ageTicks);
    }
    // Runs frames until the signal was dispatched (bounded).
    void RunToEnd(PingCloudRegions& regions) {
        // Covers at most 160 seconds of manual time in 16 ms frames. It returns at once if
        // dispatched already holds something, so a test has to clear that before a second run.
        // Reaching the limit is not reported here; the caller's check of dispatched then fails.
        for (int frame = 0; frame < 10000 && dispatched.empty(); ++frame) {
            clock->Advance(16);
            regions.Update();
        }
    }

    std::shared_ptr<cv::test::ManualClock> clock;
    std::shared_ptr<cv::test::CapturingLogger> logger;
    std::shared_ptr<MapPreferences> prefs = std::make_shared<MapPreferences>();
    std::shared_ptr<FakeResolver> resolver = std::make_shared<FakeResolver>();
    std::shared_ptr<FakePinger> pinger = std::make_shared<FakePinger>();
    std::shared_ptr<PingCompleteSignal> signal = std::make_shared<PingCompleteSignal>();
    std::vector<std::string> dispatched;
};

}  // namespace

// The code may sit in any label of the host, not only the first. It is lowercased, so "app-CAE"
// gives "cae", but the prefix is matched exactly, so "APP-usw" and a leading space do not count.
// Unknown or absent codes fall back to "eu".
TEST(ServerRegionTest, RegionFromTheAddressLabel) {
    struct Case {
        std::string Url;
        std::string Region;
    };
    const std::vector<Case> cases = {
        {"app-usw.rooms.example.net", "usw"},
        {"app-jp.rooms.example.net:5055", "jp"},
        {"rooms.app-kr.example.net", "kr"},
        {"app-CAE.rooms.example.net", "cae"},
        {"APP-usw.rooms.example.net", "eu"},
        {" app-jp.rooms.example.net", "eu"},
        {"rooms.example.net", "eu"},
        {"app-mars.rooms.example.net", "eu"},
        {"app-.rooms.example.net", "eu"},
        {"", "eu"},
        {"127.0.0.1:5055", "eu"},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerRegion::FromAddress(c.Url), c.Region) << c.Url;
}

// Six days is inside the limit, so Init announces the stored host by itself, with no Update and no
// ping.
TEST_F(RegionChoiceTest, ASavedRegionIsKeptForSevenDays) {
    SaveRegion(Host("jp"), 6 * Day);
    PingCloudRegions regions(pinger, resolver, prefs);
    regions.Init(signal);
    EXPECT_EQ(dispatched, std::vector<std::string>{Host("jp")});
    EXPECT_TRUE(pinger->Pinged.empty());
    EXPECT_FALSE(regions.IsPinging());
    EXPECT_EQ(PingCloudRegions::Instance, &regions);
    EXPECT_TRUE(PingCloudRegions::ClosestRegionAvailable());
}

// The preferences live on through the three passes. Each pass ends by storing a fresh time, and
// overwriting that time with an old or unreadable one is what forces the next measurement.
TEST_F(RegionChoiceTest, AnOldOrUnreadableRegionIsMeasuredAgainAcrossAllEntries) {
    for (const std::string& stamp : {std::string("8 days"), std::string("garbage"), std::string()}) {
        dispatched.clear();
        pinger->Pinged.clear();
        resolver->Asked.clear();
        if (stamp == "8 days")
            SaveRegion(Host("jp"), 8 * Day);
        else
            prefs->Entries[PingCloudRegions::LastPingTimePlayerPrefsKey] = stamp;
        // Unscripted addresses answer 100 ms, so 30 makes this region the clear winner.
        pinger->Scripts["ip-kr"] = {30};
        PingCloudRegions regions(pinger, resolver, prefs);
        regions.Init(signal);
        RunToEnd(regions);
        EXPECT_EQ(dispatched, std::vector<std::string>{Host("kr")}) << stamp;
        // 14 entries, asia twice, three pings each.
        EXPECT_EQ(resolver->Asked.size(), 14u);
        EXPECT_EQ(std::count(resolver->Asked.begin(), resolver->Asked.end(), Host("asia")), 2);
        EXPECT_EQ(pinger->Pinged.size(), 42u);
        EXPECT_EQ(prefs->Entries[PingCloudRegions::PlayerPrefsKey], Host("kr"));
        // The frame loop stops in the frame that dispatches, so the clock has not moved since the
        // time was stored and the two must be exactly equal.
        EXPECT_EQ(PingCloudRegions::TimeFromPreference(prefs->Entries[PingCloudRegions::LastPingTimePlayerPrefsKey]),
                  clock->UtcNowTicks());
        EXPECT_TRUE(logger->ContainsAny("The best latency region is " + Host("kr")));
    }
}

TEST_F(RegionChoiceTest, TheStoredTimeIsTheBinaryFormOfAUtcTime) {
    const int64_t ticks = clock->UtcNowTicks();
    const std::string text = PingCloudRegions::TimeToPreference(ticks);
    // In the binary form of a .NET DateTime, bit 62 marks UTC and the ticks fill the bits below
    // it. The text is that whole number in decimal.
    EXPECT_EQ(std::stoll(text), static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{1} << 62)));
    EXPECT_EQ(PingCloudRegions::TimeFromPreference(text), ticks);
    // Trailing characters make the whole text unreadable; it must not be taken as 12.
    EXPECT_FALSE(PingCloudRegions::TimeFromPreference("12x").has_value());
}

TEST_F(RegionChoiceTest, TiesKeepTheEarlierRegionAndFailuresScoreAPenalty) {
    // eu answers 40 once and then fails seven times: (40 + 3 * 700) / 3 = 713.
    pinger->Scripts["ip-eu"] = {40, -1, -1, -1, -1, -1, -1, -1};
    // Puts every other region at 800, since the default of 100 would beat both contenders. The us
    // entry is then replaced to tie with eu, whose 2140 / 3 is cut to 713.
    for (const char* code : {"us", "usw", "cae", "sa", "au", "asia", "jp", "kr", "in", "ussc", "uae", "tr"})
        pinger->Scripts[std::string("ip-") + code] = {800};
    pinger->Scripts["ip-us"] = {713};
    PingCloudRegions regions(pinger, resolver, prefs);
    regions.Init(signal);
    RunToEnd(regions);
    EXPECT_EQ(dispatched, std::vector<std::string>{Host("eu")});
    EXPECT_EQ(std::count(pinger->Pinged.begin(), pinger->Pinged.end(), "ip-eu"), 8);

    dispatched.clear();
    // The first run used this script up to its last -1, so it has to be filled again for eu to
    // score 713 once more. With us at 712, one millisecond is enough to change the winner.
    pinger->Scripts["ip-eu"] = {40, -1, -1, -1, -1, -1, -1, -1};
    pinger->Scripts["ip-us"] = {712};
    PingCloudRegions::RefreshCloudServerRating();
    RunToEnd(regions);
    EXPECT_EQ(dispatched, std::vector<std::string>{Host("us")});
}

TEST_F(RegionChoiceTest, APingThatNeverAnswersTimesOutOnFrameTime) {
    for (const auto& r : PingCloudRegions::Regions()) pinger->Scripts["ip-" + r.Uri.substr(4, r.Uri.find('.') - 4)] = {-2};
    pinger->Scripts["ip-tr"] = {50};
    PingCloudRegions regions(pinger, resolver, prefs);
    regions.Init(signal);
    EXPECT_TRUE(regions.IsPinging());
    // Init has already sent the first ping. At 650 ms it is still awaited and at 710 ms it has
    // been given up, so the limit lies between the two, and it is noticed only when a frame runs.
    clock->Advance(650);
    regions.Update();
    EXPECT_EQ(pinger->Pinged.size(), 1u);  // still waiting for the first echo
    clock->Advance(60);
    regions.Update();
    EXPECT_EQ(pinger->Pinged.size(), 2u);  // timed out, the same attempt again
    RunToEnd(regions);
    EXPECT_EQ(dispatched, std::vector<std::string>{Host("tr")});
}

// A single IPv6 address is usable, several with no IPv4 among them are not, and an IPv4 address is
// preferred when there is one. An exception from the resolver is logged and gives the same empty
// result as an unusable host.
TEST_F(RegionChoiceTest, HostsResolveToOneUsableAddress) {
    resolver->Overrides[Host("eu")] = {"2001:db8::1"};
    resolver->Overrides[Host("us")] = {"2001:db8::2", "2001:db8::3"};
    resolver->Overrides[Host("usw")] = {"2001:db8::4", "10.0.0.4"};
    resolver->Overrides[Host("cae")] = {"throw"};
    resolver->Overrides[Host("sa")] = {};
    EXPECT_EQ(PingCloudRegions::ResolveHost(*resolver, Host("eu")), "2001:db8::1");
    EXPECT_EQ(PingCloudRegions::ResolveHost(*resolver, Host("us")), "");
    EXPECT_EQ(PingCloudRegions::ResolveHost(*resolver, Host("usw")), "10.0.0.4");
    EXPECT_EQ(PingCloudRegions::ResolveHost(*resolver, Host("cae")), "");
    EXPECT_TRUE(logger->ContainsAny("Exception caught!"));

    PingCloudRegions regions(pinger, resolver, prefs);
    regions.Init(signal);
    RunToEnd(regions);
    EXPECT_EQ(std::count(pinger->Pinged.begin(), pinger->Pinged.end(), "2001:db8::1"), 3);
    // An unresolved host costs a warning and is passed over; the run still reaches its end.
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "Could not resolve host: " + Host("us")));
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "Could not resolve host: " + Host("sa")));
}

// With no host resolving there is no time to compare, so the host read from the preferences at
// Init is announced, even though it had no valid time stamp.
TEST_F(RegionChoiceTest, NothingMeasurableDispatchesTheValueReadAtInit) {
    for (const auto& r : PingCloudRegions::Regions()) resolver->Overrides[r.Uri] = {};
    prefs->Entries[PingCloudRegions::PlayerPrefsKey] = Host("au");  // no time: measure again
    PingCloudRegions regions(pinger, resolver, prefs);
    regions.Init(signal);
    RunToEnd(regions);
    EXPECT_EQ(dispatched, std::vector<std::string>{Host("au")});

    dispatched.clear();
    prefs->Entries.clear();
    // The fallback is read at Init, so a second component is set up after the entries are cleared.
    // The signal must fire even when nothing was stored.
    PingCloudRegions fresh(pinger, resolver, prefs);
    fresh.Init(signal);
    RunToEnd(fresh);
    EXPECT_EQ(dispatched, std::vector<std::string>{""});
}

TEST_F(RegionChoiceTest, ARunInProgressRefusesASecondRunAndTheDeletion) {
    // An echo that never comes keeps the run busy on its first ping while the refused calls are
    // made.
    pinger->Scripts["ip-eu"] = {-2};
    PingCloudRegions regions(pinger, resolver, prefs);
    SaveRegion(Host("jp"), 30 * Day);
    regions.Init(signal);
    ASSERT_TRUE(regions.IsPinging());
    PingCloudRegions::RefreshCloudServerRating();
    EXPECT_TRUE(logger->ContainsAny("RefreshCloudServerRating already in process. Skipping this call."));
    // Still the one ping from Init: the refused call neither restarted the run nor added to it.
    EXPECT_EQ(pinger->Pinged.size(), 1u);
    PingCloudRegions::DeleteRegionPref();
    EXPECT_TRUE(logger->ContainsAny("DeleteRegionPref can't delete region while pining is going on."));
    EXPECT_TRUE(prefs->HasKey(PingCloudRegions::PlayerPrefsKey));

    RunToEnd(regions);
    ASSERT_EQ(dispatched.size(), 1u);
    PingCloudRegions::DeleteRegionPref();
    EXPECT_FALSE(prefs->HasKey(PingCloudRegions::PlayerPrefsKey));
    // Deletion removes just the host and leaves the time behind; a missing host is enough for no
    // region to count as available.
    EXPECT_TRUE(prefs->HasKey(PingCloudRegions::LastPingTimePlayerPrefsKey));
    EXPECT_FALSE(PingCloudRegions::ClosestRegionAvailable());
}

// With all entries at -1 the first one is returned, and once some are measured the -1 entries must
// not win as the lowest number. Entries 5 and 6 tie at 40, and the earlier one is kept.
TEST_F(RegionChoiceTest, BestLatencyRegionIgnoresUnmeasuredEntries) {
    auto& list = PingCloudRegions::Regions();
    EXPECT_EQ(PingCloudRegions::GetBestLatencyRegion().Uri, list.front().Uri);
    list[3].Latency = 90;
    list[5].Latency = 40;
    list[6].Latency = 40;
    EXPECT_EQ(PingCloudRegions::GetBestLatencyRegion().Uri, list[5].Uri);
    for (auto& r : list) r.Latency = -1;
}

TEST_F(RegionChoiceTest, OnTheWebPlatformEachRegionIsTimedWithTheHttpProbe) {
    Config::Instance().SetPlatform(ClientPlatformType::WebGl);
    auto web = std::make_shared<FakeWebProber>(*clock);
    web->Scripts[Host("eu")] = {50, 70, 90};    // Latency (50 + 70 + 90) / 3 = 70
    web->Scripts[Host("us")] = {-1, -1};        // no answer after two: the third is left out
    web->Scripts[Host("usw")] = {-2};           // over time at 600 ms, abandoned
    web->Scripts[Host("cae")] = {-2, 40, 60};   // one over time, then (40 + 60) / 2 = 50
    web->Scripts[Host("sa")] = {-3};            // the request cannot be started
    PingCloudRegions regions(pinger, resolver, prefs, web);
    EXPECT_TRUE(regions.UsesWebProbe());
    regions.Init(signal);
    // Steps of 10 ms divide the scripted times evenly, so latencies come out exact. With the 16 ms
    // frames of RunToEnd, an answer due at 50 would be seen only at 64.
    for (int frame = 0; frame < 10000 && dispatched.empty(); ++frame) {
        clock->Advance(10);
        regions.Update();
    }
    EXPECT_EQ(dispatched, std::vector<std::string>{Host("cae")});
    EXPECT_EQ(prefs->Entries[PingCloudRegions::PlayerPrefsKey], Host("cae"));
    EXPECT_TRUE(pinger->Pinged.empty());
    EXPECT_TRUE(resolver->Asked.empty());
    const auto& list = PingCloudRegions::Regions();
    EXPECT_EQ(list[0].Latency, 70);
    EXPECT_EQ(list[1].Latency, -1);
    EXPECT_EQ(list[2].Latency, -1);
    EXPECT_EQ(list[3].Latency, 50);
    EXPECT_EQ(list[13].Latency, 200);
    EXPECT_EQ(web->Count(Host("eu")), 3u);
    EXPECT_EQ(web->Count(Host("us")), 2u);
    EXPECT_EQ(web->Count(Host("usw")), 2u);
    EXPECT_EQ(web->Count(Host("cae")), 3u);
    // A request that cannot be started ends the measuring of that region at once, while a failed
    // or late one is followed by a second try.
    EXPECT_EQ(web->Count(Host("sa")), 1u);
    // The asia host is listed twice, and each entry makes its own three requests.
    EXPECT_EQ(web->Count(Host("asia")), 6u);
    EXPECT_TRUE(logger->ContainsAny("PingWebGl: catched: no web download"));
    EXPECT_TRUE(logger->ContainsAny("region " + Host("usw") + " latency -1 success: False overtime: True"));
    for (const auto& url : web->Urls) {
        SCOPED_TRACE(url);
        const std::string prefix = "https://";
        ASSERT_EQ(url.rfind(prefix, 0), 0u);
        const size_t query = url.find("/photon/m/?ping&r=");
        ASSERT_NE(query, std::string::npos);
        // The searched text is 18 characters long, so the number starts right behind it; it has to
        // stay within 0 to 9999.
        const int r = std::stoi(url.substr(query + 18));
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 9999);
    }

    // Elsewhere the same component measures with ICMP.
    Config::Instance().SetPlatform(ClientPlatformType::Android);
    // The same object changes its method as soon as the platform changes, so the choice is not
    // fixed at construction.
    EXPECT_FALSE(regions.UsesWebProbe());
    dispatched.clear();
    web->Urls.clear();
    PingCloudRegions::RefreshCloudServerRating();
    RunToEnd(regions);
    EXPECT_EQ(pinger->Pinged.size(), 42u);
    EXPECT_TRUE(web->Urls.empty());
}

TEST_F(RegionChoiceTest, TheHttpProbeTimesRealRequestsToLocalServers) {
    Config::Instance().SetPlatform(ClientPlatformType::WebGl);
    cv::test::TestHttpServer silent;
    cv::test::TestHttpServer answering;
    cv::test::ScriptedReply held = cv::test::ScriptedReply::Ok();
    held.Hold = true;
    silent.SetDefault(held);
    auto& list = PingCloudRegions::Regions();
    // The list is a reference to the static one, so it is copied before its hosts are replaced and
    // put back at the end, along with the scheme.
    const auto saved = list;
    for (auto& r : list) r.Uri.clear();
    list[0].Uri = "127.0.0.1:" + std::to_string(silent.Port());
    list[1].Uri = "127.0.0.1:" + std::to_string(answering.Port());
    PingCloudRegions::WebProbeScheme = "http";
    PingCloudRegions regions(pinger, resolver, prefs, std::make_shared<WebRegionProber>());
    regions.Init(signal);
    for (int frame = 0; frame < 2000 && dispatched.empty(); ++frame) {
        // Two times run side by side: the manual clock moves 20 ms a frame for the measuring,
        // while the wait below gives the sockets real time. Pumping before Update lets a finished
        // reply be seen in the same frame. The measured latency depends on both, so it is only
        // checked to be above zero.
        clock->Advance(20);
        HttpClient::Instance().Pump();
        regions.Update();
        HttpClient::Instance().Wait(20);
    }
    EXPECT_EQ(dispatched, std::vector<std::string>{list[1].Uri});
    EXPECT_EQ(list[0].Latency, -1);
    EXPECT_GT(list[1].Latency, 0);
    // The silent server's requests were abandoned; the third was left out.
    EXPECT_EQ(silent.RequestCount(), 2u);
    // Giving up on a probe must also withdraw its request from the shared HTTP client, even though
    // the silent server is still holding its replies.
    EXPECT_EQ(HttpClient::Instance().PendingCount(), 0u);
    ASSERT_EQ(answering.RequestCount(), 3u);
    const auto request = answering.LastRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Path, "/photon/m/");
    EXPECT_EQ(request.Query.rfind("ping&r=", 0), 0u);
    silent.ReleaseHeld();
    list = saved;
    PingCloudRegions::WebProbeScheme = "https";
}
