#pragma once
// Drives the main-thread HTTP client in tests, as the frame loop does.
#include <functional>

namespace cv::test {

// Pumps the HTTP client (and, with `frameSeconds` > 0, the frame timers by that much per
// pump) until `done` holds or `timeoutMs` of real time have passed; false on time-out.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000, float frameSeconds = 0.001f);

// Pumps for a while without a condition: for tests that check that nothing more happens.
void PumpFor(int realMs, float frameSeconds = 0.001f);

}  // namespace cv::test
