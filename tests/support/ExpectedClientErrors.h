#pragma once
// The lines the whole client logs at error level that are no errors of a test, each with why.
// Diagnostics are debug lines (in the local log with --debug) and error level is left to what
// failed, so this list holds only what is still to be mended. A whole-client test that loads a
// table finds every other error line unexpected.
#include <string>
#include <string_view>
#include <vector>

namespace cv::test {

struct ExpectedError {
    const char* Start;
    const char* Why;
};

inline constexpr ExpectedError kExpectedClientErrors[] = {
    {"Scene element not found for ",
     "a player back at its seat: the hand row is refreshed with the seats before the scene is built, and fills at "
     "the scene's load"},
};

// Whether an error-level message is one of the lines above.
inline bool IsExpectedClientError(std::string_view message) {
    for (const auto& e : kExpectedClientErrors)
        if (message.rfind(e.Start, 0) == 0) return true;
    return false;
}

}  // namespace cv::test
