/*
 * Both loops pump HTTP before advancing the engine, so a frame can see replies handled just before
 * it.
 */
#include "support/FramePump.h"

#include <chrono>

#include "engine/runtime/Runtime.h"
#include "platform/http/HttpClient.h"

namespace cv::test {

bool RunFramesUntil(const std::function<bool()>& done, int timeoutMs, float frameSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        HttpClient::Instance().Pump();
        Runtime::Instance().Advance(frameSeconds);
        // Checked before the deadline, so even a zero timeout runs one frame and can succeed.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        HttpClient::Instance().Wait(5);
    }
}

void RunFrames(int count, float frameSeconds) {
    // No wait between frames: ten default ones advance 0.2 engine seconds at once.
    for (int i = 0; i < count; ++i) {
        HttpClient::Instance().Pump();
        Runtime::Instance().Advance(frameSeconds);
    }
}

}  // namespace cv::test
