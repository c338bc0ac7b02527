#pragma once
// A point in time as the service's records carry it: 100-ns ticks since 0001-01-01, with
// a kind that says whether the ticks are UTC. In JSON it is ISO 8601 text.
#include <cstdint>
#include <string>
#include <string_view>

#include "service/json/Json.h"

namespace cv {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) : Ticks(ticks), Kind(kind) {}

    // The installed clock's current UTC time.
    static DateTime UtcNow();
    static DateTime FromUtc(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                            int32_t second = 0);
    // The same instant in the device's local time (the installed clock's offset).
    DateTime ToLocalTime() const;

    bool IsZero() const { return Ticks == 0; }
    // "2024-05-01T12:30:00Z"; fractions of a second only when present.
    std::string ToIsoString() const;
    // Reads "yyyy-MM-dd[THH:mm[:ss[.f+]]][Z|±hh:mm]"; an offset is converted to UTC. Throws
    // JsonParseError on anything else.
    static DateTime Parse(std::string_view text);
    std::string ToString() const { return ToIsoString(); }

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.Ticks <=> b.Ticks; }

};

// The JSON forms of a date, found by the record mechanism through argument-dependent lookup:
// written as ISO text, read from ISO text (a wrong type or bad text raises JsonParseError),
// and left out of records when zero, like any other default value.
void Write(JsonWriter& out, const DateTime& value);
void Read(const JsonValue& json, DateTime& value);
inline bool IsDefault(const DateTime& value) { return value.IsZero(); }

}  // namespace cv
