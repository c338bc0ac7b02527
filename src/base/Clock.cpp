/*
 * Supplies the process-wide clock, guarded by a mutex, and the system implementation behind it.
 * Intervals come from the steady clock, which changes to the system time do not move; calendar
 * time comes from the system clock.
 */
#include "base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace cv {
namespace {

std::mutex g_clockLock;
std::shared_ptr<IClock> g_clock;

int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::shared_ptr<const IClock> Clock::Instance() {
    // Made on the first call, which is also the moment its FrameTime starts counting from.
    static const std::shared_ptr<IClock> system = std::make_shared<SystemClock>();
    std::lock_guard lock(g_clockLock);
    // A shared handle: a clock replaced on another thread lives on while a caller reads it.
    return g_clock ? g_clock : system;
}

void Clock::Install(std::shared_ptr<IClock> clock) {
    std::lock_guard lock(g_clockLock);
    g_clock = std::move(clock);
}

SystemClock::SystemClock() : _start(SteadyMilliseconds()) {}

// The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
uint32_t SystemClock::TickCount() const { return static_cast<uint32_t>(SteadyMilliseconds()); }

int64_t SystemClock::UtcNowTicks() const {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is ten 100-ns ticks.
    return Clock::UnixEpochTicks + sinceEpoch * 10;
}

int64_t SystemClock::LocalOffsetTicks() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset in force now, daylight saving included; an hour east of UTC gives 3600 *
    // 10,000,000 ticks.
    return static_cast<int64_t>(local.tm_gmtoff) * Clock::TicksPerSecond;
}

double SystemClock::FrameTime() const { return static_cast<double>(SteadyMilliseconds() - _start) / 1000.0; }

}  // namespace cv
