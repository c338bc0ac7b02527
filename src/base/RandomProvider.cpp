/*
 * Hands out the installed source if there is one, else a generator made on the thread's first
 * request. The lock guards only the installed source; the seed is atomic.
 */
#include "base/RandomProvider.h"

#include <atomic>
#include <mutex>

#include "base/Clock.h"
#include "base/Random.h"

namespace cv {
namespace {

std::atomic<int32_t>& SharedSeed() {
    static std::atomic<int32_t> seed(static_cast<int32_t>(Clock::Instance()->TickCount()));
    return seed;
}

std::mutex g_installedLock;
std::shared_ptr<IRandom> g_installed;

}  // namespace

std::shared_ptr<IRandom> RandomProvider::GetThreadRandom() {
    {
        std::lock_guard lock(g_installedLock);
        if (g_installed) return g_installed;
    }
    thread_local std::shared_ptr<Random> random;
    // fetch_add returns the old value: from a seed of 100, the first thread gets 101.
    if (!random) random = std::make_shared<Random>(SharedSeed().fetch_add(1) + 1);
    return random;
}

void RandomProvider::Install(std::shared_ptr<IRandom> source) {
    std::lock_guard lock(g_installedLock);
    g_installed = std::move(source);
}

int32_t RandomProvider::CurrentSeed() { return SharedSeed().load(); }

}  // namespace cv
