/*
 * Runs the platform pieces behind region selection against the real system: a preference file
 * under /tmp, the system's name lookup and an ICMP echo to loopback. The preference keys come from
 * PingCloudRegions, whose static ResolveHost is checked on top of the resolver it is given. A
 * machine that refuses ICMP sockets skips just the timing part.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "model/Config.h"
#include "platform/net/IcmpRegionPinger.h"
#include "platform/net/SystemHostResolver.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "service/connection/PingCloudRegions.h"
#include "support/CapturingLogger.h"
#include "support/RoomdProcess.h"

using namespace cv;

namespace {
std::string TempPath() {
    char pattern[] = "/tmp/cv-prefs-XXXXXX";
    int fd = mkstemp(pattern);
    close(fd);
    // The store has to start from a missing file, so only the unique name that mkstemp wrote into
    // pattern is kept.
    std::remove(pattern);
    return pattern;
}

bool IcmpAllowed() {
    // Datagram and raw ICMP sockets can need different rights, so either one opening is enough.
    for (int type : {SOCK_DGRAM, SOCK_RAW}) {
        int s = socket(AF_INET, type, IPPROTO_ICMP);
        if (s >= 0) {
            close(s);
            return true;
        }
    }
    return false;
}
}  // namespace

TEST(FilePreferenceStoreTest, EntriesSurviveANewStoreAndABadFileStartsEmpty) {
    const std::string path = TempPath();
    {
        FilePreferenceStore prefs(path);
        EXPECT_FALSE(prefs.HasKey(PingCloudRegions::PlayerPrefsKey));
        prefs.SetString(PingCloudRegions::PlayerPrefsKey, "app-eu.example");
        prefs.SetString(PingCloudRegions::LastPingTimePlayerPrefsKey, "5");
        prefs.DeleteKey(PingCloudRegions::LastPingTimePlayerPrefsKey);
    }
    {
        // A second store on the same path sees what the first one left on disk, including the
        // effect of DeleteKey.
        FilePreferenceStore prefs(path);
        EXPECT_EQ(prefs.GetString(PingCloudRegions::PlayerPrefsKey), "app-eu.example");
        EXPECT_FALSE(prefs.HasKey(PingCloudRegions::LastPingTimePlayerPrefsKey));
        EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
    }
    std::ofstream(path, std::ios::trunc) << "{not json";
    auto logger = std::make_shared<cv::test::CapturingLogger>();
    Config::Instance().SetLog(logger);
    FilePreferenceStore broken(path);
    EXPECT_FALSE(broken.HasKey(PingCloudRegions::PlayerPrefsKey));
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "unreadable"));
    // Damaged text does not block later writes: after this one a fresh store reads the file again.
    broken.SetString("k", "v");
    EXPECT_EQ(FilePreferenceStore(path).GetString("k"), "v");
    Config::Instance().SetLog(nullptr);
    std::remove(path.c_str());
}

TEST(SystemHostResolverTest, ResolvesNumericAndLocalNamesAndFailsOnNonsense) {
    SystemHostResolver resolver;
    EXPECT_EQ(resolver.ResolveAll("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(PingCloudRegions::ResolveHost(resolver, "::1"), "::1");
    EXPECT_THROW(resolver.ResolveAll("no-such-host.invalid"), std::runtime_error);
    // ResolveHost turns the resolver's exception into an empty string.
    EXPECT_EQ(PingCloudRegions::ResolveHost(resolver, "no-such-host.invalid"), "");
}

TEST(IcmpRegionPingerTest, EchoOfLoopbackGivesATimeAndABadAddressNone) {
    IcmpRegionPinger pinger;
    auto bad = pinger.Ping("not-an-address");
    EXPECT_TRUE(bad->IsDone());
    EXPECT_EQ(bad->Time(), -1);
    // The bad-address checks stand before this skip because they hold without ICMP rights.
    if (!IcmpAllowed()) GTEST_SKIP() << "this system allows no ICMP socket";
    auto ping = pinger.Ping("127.0.0.1");
    ASSERT_TRUE(cv::test::PollUntil([&] { return ping->IsDone(); }, nullptr, 3000));
    EXPECT_GE(ping->Time(), 0);
}
