#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace cv {

// The round-trip date-time text: ISO 8601 with seven fractional digits and the zone, for a
// UTC time as in 2024-05-01T10:20:30.1234567Z. Times are 100-ns ticks since 0001-01-01.
class RoundTripTime {
public:
    static std::string FormatUtc(int64_t utcTicks);
    // The UTC ticks of a text in that pattern ("Z", "+hh:mm" or no zone); none when the
    // text is not in the pattern.
    static std::optional<int64_t> Parse(const std::string& text);
};

}  // namespace cv
