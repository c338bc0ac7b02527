/*
 * Converts between tick counts, calendar dates, ISO 8601 text and JSON. Parse reads and checks the
 * fields, DaysFromCivil turns the date into a day count, and the time of day is added in ticks;
 * ToIsoString goes the opposite way through CivilFromDays. The current time and the local offset
 * come from the installed Clock. The reading helpers share one position, which they move past what
 * they accept, and a mismatch ends in Bad, which throws with the whole text.
 */
#include "service/records/DateTime.h"

#include <charconv>
#include <cstdio>

#include "base/Clock.h"
#include "base/Errors.h"
#include "service/json/JsonRecord.h"

namespace cv {

namespace {

constexpr int64_t TicksPerDay = 864'000'000'000LL;

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from 0001-01-01 to the given date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Days before each month in a common year. The month must be 1 to 12, as it indexes this table
    // unchecked; Parse tests it beforehand, while FromUtc passes its arguments straight on.
    static const int cumulative[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t yy = y - 1;
    // Counts the completed years only. For 2024, yy is 2023 and this gives 738395 + 505 - 20 + 5 =
    // 738885 days; 1 May then adds 120 and the leap day, 739006 in all.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    days += cumulative[m - 1];
    if (m > 2 && IsLeap(y)) days += 1;
    return days + d - 1;
}

void CivilFromDays(int64_t days, int64_t& y, int64_t& m, int64_t& d) {
    // Shift to the algorithm's epoch (0000-03-01) and back.
    int64_t z = days + 306;  // days from 0000-03-01 to 0001-01-01
    // An era is a 400-year cycle of 146097 days. Counting years from 1 March puts the leap day at
    // the end of the year, so the month lengths follow one formula.
    int64_t era = z / 146097;
    int64_t doe = z - era * 146097;
    // The corrections take out the leap days gathered so far, so that dividing by 365 gives a year
    // of the era from 0 to 399.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 61 of such a year gives mp = 307 / 153 = 2, then d = 61 -
    // 61 + 1 = 1 and m = 5, which is 1 May.
    int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

int DaysInMonth(int64_t y, int64_t m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

[[noreturn]] void Bad(std::string_view text) {
    throw JsonParseError("Invalid date and time " + json::QuotedText(text));
}

int ReadDigits(std::string_view text, size_t& pos, size_t count, std::string_view whole) {
    // Needs exactly `count` digits; the position moves only once all of them have been read.
    if (pos + count > text.size()) Bad(whole);
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') Bad(whole);
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

void Expect(std::string_view text, size_t& pos, char c, std::string_view whole) {
    if (pos >= text.size() || text[pos] != c) Bad(whole);
    ++pos;
}

}  // namespace

DateTime DateTime::UtcNow() { return DateTime(Clock::Instance()->UtcNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::FromUtc(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay +
                    (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * Clock::TicksPerSecond;
    return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // Only the Local kind is returned as it is; Unspecified ticks get the offset just as UTC ticks
    // do.
    if (Kind == DateTimeKind::Local) return *this;
    return DateTime(Ticks + Clock::Instance()->LocalOffsetTicks(), DateTimeKind::Local);
}

std::string DateTime::ToIsoString() const {
    int64_t days = Ticks / TicksPerDay;
    int64_t rest = Ticks % TicksPerDay;
    // C++ division rounds towards zero, so negative ticks need this step down: -1 tick becomes day
    // -1 with the last tick of that day.
    if (rest < 0) {
        rest += TicksPerDay;
        --days;
    }
    int64_t y = 1, m = 1, d = 1;
    CivilFromDays(days, y, m, d);
    int64_t seconds = rest / Clock::TicksPerSecond;
    int64_t fraction = rest % Clock::TicksPerSecond;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    std::string text = buffer;
    // Seven digits hold the 100-ns ticks, leading zeros included: 5000000 is written as ".5" and
    // 50000 as ".005".
    if (fraction != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string f = digits;
        while (!f.empty() && f.back() == '0') f.pop_back();
        text += "." + f;
    }
    if (Kind == DateTimeKind::Utc) text += "Z";
    return text;
}

DateTime DateTime::Parse(std::string_view text) {
    size_t pos = 0;
    int year = ReadDigits(text, pos, 4, text);
    Expect(text, pos, '-', text);
    int month = ReadDigits(text, pos, 2, text);
    Expect(text, pos, '-', text);
    int day = ReadDigits(text, pos, 2, text);
    // The month range is tested before DaysInMonth, which uses the month as a table index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) Bad(text);
    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        hour = ReadDigits(text, pos, 2, text);
        Expect(text, pos, ':', text);
        minute = ReadDigits(text, pos, 2, text);
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            second = ReadDigits(text, pos, 2, text);
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                size_t start = pos;
                int64_t scale = Clock::TicksPerSecond;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Each digit is worth a tenth of the one before: ".25" adds 2000000 and 500000
                    // ticks. After the seventh digit the scale is 0, so further digits are
                    // accepted but add nothing.
                    scale /= 10;
                    fraction += (text[pos] - '0') * scale;
                    ++pos;
                }
                if (pos == start) Bad(text);
            }
        }
        if (hour > 23 || minute > 59 || second > 59) Bad(text);
    }
    int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay +
                    (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * Clock::TicksPerSecond + fraction;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (pos < text.size()) {
        char c = text[pos];
        if (c == 'Z' || c == 'z') {
            ++pos;
            kind = DateTimeKind::Utc;
        } else if (c == '+' || c == '-') {
            ++pos;
            int oh = ReadDigits(text, pos, 2, text);
            int om = 0;
            // The colon and the minutes are optional, so "+02", "+0200" and "+02:00" read alike.
            if (pos < text.size() && text[pos] == ':') ++pos;
            if (pos < text.size()) om = ReadDigits(text, pos, 2, text);
            if (oh > 23 || om > 59) Bad(text);
            int64_t offset = (static_cast<int64_t>(oh) * 3600 + om * 60) * Clock::TicksPerSecond;
            // Local time ahead of UTC has to be moved back: 12:30+02:00 becomes 10:30 UTC.
            ticks += c == '+' ? -offset : offset;
            kind = DateTimeKind::Utc;
        }
    }
    if (pos != text.size()) Bad(text);
    return DateTime(ticks, kind);
}

void Write(JsonWriter& out, const DateTime& value) { out.String(value.ToIsoString()); }

void Read(const JsonValue& json, DateTime& value) {
    // A JSON null leaves the value as the caller set it.
    if (json.is_null()) return;
    if (!json.is_string()) json::WrongType("a date and time", json);
    value = DateTime::Parse(json.get_ref<const std::string&>());
}

}  // namespace cv
