/*
 * Repeats one round of HTTP pump, queued main-thread work and optional timer step until a
 * condition holds or real time runs out.
 */
#include "support/HttpPump.h"

#include <chrono>

#include "base/DummyTimer.h"
#include "platform/MainThreadQueue.h"
#include "platform/http/HttpClient.h"

namespace cv::test {

bool PumpUntil(const std::function<bool()>& done, int timeoutMs, float frameSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        HttpClient::Instance().Pump();
        MainThreadQueue::RunPending();
        if (frameSeconds > 0) DummyTimer::UpdateAll(frameSeconds);
        // Tested before the deadline, so even a timeout of 0 gets one full round and a last-moment
        // success counts.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        HttpClient::Instance().Wait(5);
    }
}

void PumpFor(int realMs, float frameSeconds) {
    PumpUntil([] { return false; }, realMs, frameSeconds);
}

}  // namespace cv::test
