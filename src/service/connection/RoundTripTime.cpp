/*
 * Converts between 100-ns tick counts and fixed-width date-time text using integer arithmetic,
 * with no calendar library or shared state. Formatting splits the ticks into whole days and a
 * remainder, and the two day-number helpers are inverses of each other. Parsing checks layout and
 * ranges first, because the day arithmetic itself rejects nothing.
 */
#include "service/connection/RoundTripTime.h"

#include <cstdio>

namespace cv {

namespace {
constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

// Days from 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count as months of the previous year, so a leap day falls at the end of
    // the shifted year and the month formula needs no leap case.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 0001-01-01, y becomes 0 and doy and doe are 306, so 306 - 719468 + 719162 gives day 0.
    return era * 146097 + doe - 719468 + 719162;  // days since 1970-01-01, moved to 0001-01-01
}

void CivilFromDays(int64_t days, int64_t& y, int64_t& m, int64_t& d) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The divisions take out leap days so that the quotient stays within 0 to 399. On the last day
    // of an era, 146096 - 100 + 4 - 1 = 145999, which gives 399; without the final term it would
    // give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

// On failure, out may hold a partial number, so callers use it only after true.
bool Digits(const std::string& s, size_t at, size_t count, int64_t& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

std::string RoundTripTime::FormatUtc(int64_t utcTicks) {
    if (utcTicks < 0) utcTicks = 0;
    const int64_t days = utcTicks / TicksPerDay;
    int64_t rest = utcTicks % TicksPerDay;
    int64_t y, m, d;
    CivilFromDays(days, y, m, d);
    const int64_t hour = rest / (3600 * TicksPerSecond);
    rest %= 3600 * TicksPerSecond;
    const int64_t minute = rest / (60 * TicksPerSecond);
    rest %= 60 * TicksPerSecond;
    const int64_t second = rest / TicksPerSecond;
    const int64_t fraction = rest % TicksPerSecond;
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lldZ", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(hour),
                  static_cast<long long>(minute), static_cast<long long>(second), static_cast<long long>(fraction));
    return buffer;
}

std::optional<int64_t> RoundTripTime::Parse(const std::string& s) {
    int64_t y, mo, d, h, mi, sec, frac;
    // The length test comes first because the separators are then indexed directly.
    if (s.size() < 27 || !Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, sec) || s[19] != '.' || !Digits(s, 20, 7, frac))
        return std::nullopt;
    // The month must be in range before it indexes MonthDays below. A leap second (60) is refused.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    static constexpr int MonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > MonthDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;
    int64_t offsetTicks = 0;
    const std::string zone = s.substr(27);
    if (zone == "Z" || zone.empty()) {
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int64_t oh, om;
        if (!Digits(zone, 1, 2, oh) || !Digits(zone, 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
        // Local time is ahead of UTC for a positive offset, hence the subtraction at the end:
        // 10:00 at +02:00 becomes 08:00. Early on 0001-01-01 this can go below zero, which
        // FormatUtc would print as tick 0.
        offsetTicks = (oh * 60 + om) * 60 * TicksPerSecond * (zone[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const int64_t ticks = DaysFromCivil(y, mo, d) * TicksPerDay + ((h * 60 + mi) * 60 + sec) * TicksPerSecond + frac;
    return ticks - offsetTicks;
}

}  // namespace cv
