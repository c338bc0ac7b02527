#pragma once
// Drives whole frames with the HTTP pump, as the client's loop does, for tests that wait on
// downloads and answers.
#include <functional>

namespace cv::test {

// Runs frames (HTTP pump, then one engine frame of `frameSeconds`) until `done` holds or
// `timeoutMs` of real time have passed; false on time-out.
bool RunFramesUntil(const std::function<bool()>& done, int timeoutMs = 10000, float frameSeconds = 0.02f);
void RunFrames(int count, float frameSeconds = 0.02f);

}  // namespace cv::test
