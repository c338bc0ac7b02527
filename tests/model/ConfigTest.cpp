/*
 * Pins down the process-wide services the model leans on: the single Config with its fallbacks,
 * the millisecond counter, the random source, the clock and the scoped read-write locks. Config
 * keeps what a test sets, so the test of its initial values needs an instance nobody has changed
 * and comes ahead of the setters. Tests that install a clock or random source install null
 * afterwards, so the replacement does not reach later tests. Where threads are involved, joins fix
 * the order in which results are written and read.
 */
#include <gtest/gtest.h>

#include <thread>

#include "model/Config.h"
#include "base/EmptyLogger.h"
#include "base/Random.h"
#include "base/RandomProvider.h"
#include "model/ReadWriteLockExtension.h"
#include "model/Utils.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/json/NotImplementedJsonConverter.h"
#include "support/CapturingLogger.h"
#include "support/ManualClock.h"

namespace cv {
namespace {

TEST(ConfigTest, SecondConstructionFails) {
    // Makes sure the one instance exists, so the local object below is the second even when this
    // test runs alone.
    Config::Instance();
    try {
        Config second;
        FAIL();
    } catch (const ApplicationException& e) {
        EXPECT_STREQ("Config already initialized", e.what());
    }
}

TEST(ConfigTest, InitialValues) {
    auto& config = Config::Instance();
    EXPECT_EQ(15, config.RequestTimeout());
    EXPECT_EQ(ClientPlatformType::Undefined, config.Platform());
    EXPECT_EQ(PlayMode::Online, config.PlayMode());
    EXPECT_FALSE(config.IsEditor());
    EXPECT_TRUE(config.ApiUrl().empty());
    EXPECT_EQ(nullptr, config.ConnectionFactory());
}

// Callers never get a null logger: unset or set to null, Log() answers with the shared empty one.
TEST(ConfigTest, LoggerFallsBackToEmptyLogger) {
    auto& config = Config::Instance();
    EXPECT_EQ(EmptyLogger::Instance(), config.Log());
    auto log = std::make_shared<test::CapturingLogger>();
    config.SetLog(log);
    EXPECT_EQ(log, config.Log());
    config.SetLog(nullptr);
    EXPECT_EQ(EmptyLogger::Instance(), config.Log());
}

TEST(ConfigTest, ConverterFallsBackToNotImplemented) {
    auto& config = Config::Instance();
    auto converter = config.JsonConverter();
    ASSERT_NE(nullptr, converter);
    EXPECT_THROW(converter->From(int32_t{1}), NotImplementedException);
    config.SetJsonConverter(std::make_shared<JsonConverterService>());
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<JsonConverterService>(config.JsonConverter()));
}

TEST(ConfigTest, EmptyPhotonAddressKeepsTheKnownOne) {
    auto& config = Config::Instance();
    auto log = std::make_shared<test::CapturingLogger>();
    config.SetLog(log);
    config.SetPhotonAddress("eu.example.test:5055");
    EXPECT_TRUE(log->Contains(LogLevel::Debug,
                              "<color=yellow>OnPhotonAddressChanged </color> <color=magenta>eu.example.test:5055</color>"));
    // With the log emptied here, no lines afterwards prove that an empty address is neither stored
    // nor reported as a change.
    log->Clear();
    config.SetPhotonAddress("");
    EXPECT_EQ("eu.example.test:5055", config.PhotonAddress());
    EXPECT_TRUE(log->Lines().empty());
}

TEST(ConfigTest, IsWebGlOnlyForWebGl) {
    auto& config = Config::Instance();
    for (int p = 0; p <= 5; ++p) {
        config.SetPlatform(static_cast<ClientPlatformType>(p));
        EXPECT_EQ(p == 2, config.IsWebGl()) << p;
    }
}

TEST(UtilsTest, CurrentMillisecondsIsNeverNegativeAndWraps) {
    auto clock = std::make_shared<test::ManualClock>();
    Clock::Install(clock);
    // Dropping the sign bit turns 0xFFFFFFF0 into 0x7FFFFFF0. Advancing by 0x20 wraps the tick
    // count to 0x10, and the elapsed time must still be 0x20, though `after` is smaller than
    // `before`.
    clock->SetTickCount(0xFFFFFFF0u);  // negative as a signed 32-bit tick count
    int32_t before = Utils::CurrentMilliseconds();
    EXPECT_GE(before, 0);
    EXPECT_EQ(0x7FFFFFF0, before);
    clock->Advance(0x20);
    int32_t after = Utils::CurrentMilliseconds();
    EXPECT_EQ(0x10, after);
    EXPECT_EQ(0x20, Utils::ElapsedMilliseconds(before, after));
    Clock::Install(nullptr);
}

TEST(RandomProviderTest, ThreadsGetConsecutiveSeedsAndKeepTheirGenerator) {
    int32_t seeds[2] = {0, 0};
    IRandom* first = nullptr;
    std::thread a([&] {
        auto r = RandomProvider::GetThreadRandom();
        first = r.get();
        seeds[0] = static_cast<Random&>(*r).Seed();
        EXPECT_EQ(r, RandomProvider::GetThreadRandom());
    });
    // The first thread is finished before the second starts, which fixes who takes the earlier
    // seed and keeps the writes to `seeds` apart.
    a.join();
    std::thread b([&] { seeds[1] = static_cast<Random&>(*RandomProvider::GetThreadRandom()).Seed(); });
    b.join();
    EXPECT_EQ(seeds[0] + 1, seeds[1]);
}

// A source that always answers the same.
class FixedRandom : public IRandom {
public:
    int32_t Next() override { return 7; }
    // Answers with the lower bound, so Next(3, 9) gives 3 whatever the upper one is.
    int32_t Next(int32_t minValue, int32_t) override { return minValue; }
    double NextDouble() override { return 0.25; }
};

TEST(RandomProviderTest, InstalledSourceServesEveryThread) {
    RandomProvider::Install(std::make_shared<FixedRandom>());
    EXPECT_EQ(3, RandomProvider::GetThreadRandom()->Next(3, 9));
    // Asked from a second thread, which must get the installed source and not a generator of its
    // own.
    std::thread t([] { EXPECT_EQ(0.25, RandomProvider::GetThreadRandom()->NextDouble()); });
    t.join();
    RandomProvider::Install(nullptr);
}

// A source or clock handed out stays usable when another thread replaces the installed one
// (the sanitizer build reports the use after free that a plain reference gave).
TEST(SharedHandlesTest, SourceAndClockOutliveTheirReplacement) {
    RandomProvider::Install(std::make_shared<FixedRandom>());
    auto random = RandomProvider::GetThreadRandom();
    RandomProvider::Install(nullptr);
    EXPECT_EQ(0.25, random->NextDouble());

    auto manual = std::make_shared<test::ManualClock>();
    manual->SetTickCount(42);
    Clock::Install(manual);
    auto clock = Clock::Instance();
    Clock::Install(nullptr);
    // With the test's own pointer gone too, the handle from Clock::Instance() has to keep the
    // clock alive by itself.
    manual.reset();
    EXPECT_EQ(42u, clock->TickCount());
}

TEST(ReadWriteLockExtensionTest, NullLockAndRelease) {
    try {
        auto scope = ReadWriteLockExtension::Read(nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ("rwLock", e.ParamName());
    }
    ReaderWriterLock lock;
    try {
        auto scope = ReadWriteLockExtension::Write(&lock);
        // Leaves the block by an exception, so only the scope's destructor can release the write
        // lock.
        throw std::runtime_error("inside");
    } catch (const std::runtime_error&) {
    }
    // Released on the error path: both modes can be entered again.
    { auto up = ReadWriteLockExtension::UpgradeableRead(&lock); auto w = ReadWriteLockExtension::Write(&lock); }
    { auto r1 = ReadWriteLockExtension::Read(&lock); auto r2 = ReadWriteLockExtension::Read(&lock); }
}

TEST(ReadWriteLockExtensionTest, UpgradeableReaderWaitsForReadersBeforeWriting) {
    ReaderWriterLock lock;
    std::atomic<bool> wrote{false};
    // Held through a pointer so that the test can release the read lock at a chosen moment, by
    // reset.
    auto reader = std::make_unique<DisposableAction>(ReadWriteLockExtension::Read(&lock));
    std::thread upgrader([&] {
        auto up = ReadWriteLockExtension::UpgradeableRead(&lock);
        // Write is entered while the upgradeable lock is held. The scopes end in reverse order,
        // write first.
        auto w = ReadWriteLockExtension::Write(&lock);
        wrote = true;
    });
    // Give the upgrader time to get as far as it can: it may not write beside a reader.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A slow machine cannot make this fail: an upgrader that has not got this far has not written
    // either.
    EXPECT_FALSE(wrote.load());
    // The reader must go before the join; the other way round, the join would wait for a thread
    // that waits for this reader.
    reader.reset();
    upgrader.join();
    EXPECT_TRUE(wrote.load());
}

}  // namespace
}  // namespace cv
