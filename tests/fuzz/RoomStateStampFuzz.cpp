// Fuzz target of the room-state stamp reader: the input is the text a peer wrote into the
// room's "RoomStateUpdateTimeStamp" property. A stamp read is an instant that, within the
// years the writer can write, writes a stamp that reads back as the same instant; a stamp in
// the writer's own form (UTC, seven fractional digits) is written again as the same text.
#include <string>

#include "FuzzCheck.h"
#include "service/connection/RoundTripTime.h"

using namespace cv;

namespace {
// 10000-01-01T00:00:00Z: the writer's four-digit years end before it.
constexpr int64_t EndOfWritableTicks = 3'155'378'976'000'000'000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Text({data, size}));
    const auto instant = RoundTripTime::Parse(text);
    if (!instant || *instant < 0 || *instant >= EndOfWritableTicks) return 0;
    const std::string written = RoundTripTime::FormatUtc(*instant);
    CV_FUZZ_CHECK(RoundTripTime::Parse(written) == instant, "a written stamp reads back as the same instant");
    if (text.size() == 28 && text.back() == 'Z') CV_FUZZ_CHECK(written == text, "a stamp in the writer's form is written unchanged");
    return 0;
}
