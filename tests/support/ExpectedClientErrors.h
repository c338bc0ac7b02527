#pragma once
// The lines the whole client logs at error level that are no errors of a test, each with why:
// the diagnostic lines the client writes at error level on its way to a table. A whole-client
// test that loads a table finds every other error line unexpected.
#include <string>
#include <string_view>
#include <vector>

namespace cv::test {

struct ExpectedError {
    const char* Start;
    const char* Why;
};

inline constexpr ExpectedError kExpectedClientErrors[] = {
    {"No Jokes found", "the built-in resources hold no loading-screen jokes"},
    {"Config.ContentPreviewUrl is null or empty", "the demo service configures no content preview"},
    {"TABLE ID '", "a diagnostic line of the table start"},
    {"SET VERSION: ", "a diagnostic line of the table start"},
    {"Random map count: ", "a diagnostic line of the new game's deal"},
    {"Random map queue length: ", "a diagnostic line of the new game's deal"},
    {"Create collider mesh for elememnt name ", "a diagnostic line of a board's or hidden area's collider"},
    {">>> ", "the seat cameras' diagnostic lines (\">>> Seat cameras count\", ...)"},
    {"GET SAVE PATH, VERSION: ", "a diagnostic line of the local save"},
    {">>>>>>>>>>>>>>>> Save to: ", "a diagnostic line of the local save"},
    {">>>>>>> About to close Connection...", "a diagnostic line of leaving the table"},
    {">>>>>>> Photon connection. ", "the room connection's diagnostic lines (start, dispose, close)"},
    {"PhotonConnection.", "the room connection's diagnostic lines (start, players refreshed)"},
    {">>>>>>> Single connection. Close.", "a diagnostic line of leaving the table"},
    {"HAND HAND OnSeatsRefresh", "a diagnostic line of the hand"},
    {"YOOOO ElementsMovedToHand", "a diagnostic line of the hand (a dealt card)"},
    {"HandleElementPopped", "a diagnostic line of the deck (a dealt card)"},
    {"Bag set hover: ", "the bag's hover, written at error level"},
    {"COUNTER VALUE DELTA: ", "a counter's change, written at error level"},
};

// Whether an error-level message is one of the lines above.
inline bool IsExpectedClientError(std::string_view message) {
    for (const auto& e : kExpectedClientErrors)
        if (message.rfind(e.Start, 0) == 0) return true;
    return false;
}

}  // namespace cv::test
