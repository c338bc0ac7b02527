/*
 * Turns values into text and fills them into composite format strings. FormatArgs copies the
 * literal text, cuts each placeholder into index, width and specifier, and lets ToText on the
 * chosen argument produce the text it then pads. ToText gives the shortest form when there is no
 * specifier; otherwise numbers become a sign and a string of decimal digits, RoundDigits rounds
 * and pads that string, and WithSign puts the minus back. Rounding therefore happens on decimal
 * text, not on the binary value. Nothing is kept between calls.
 */
#include "base/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace cv {
namespace {

template <class F>
std::string Shortest(F value) {
    // The library would spell these "nan" and "inf", so they are answered before it is asked.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Exponent form as the system writes it: "1E-05".
    auto e = text.find('e');
    // Only the exponent is respelled: "1e+20" splits into "1", '+' and "20" and becomes "1E+20".
    // Text in plain notation has no 'e' and passes through unchanged.
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        char sign = '+';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
            sign = exponent[0];
            exponent = exponent.substr(1);
        }
        while (exponent.size() < 2) exponent = "0" + exponent;
        text = mantissa + "E" + sign + exponent;
    }
    return text;
}

// Decimal digits of a value in fixed notation (shortest reading), without sign.
template <class F>
std::string FixedDigits(F value) {
    // Fixed notation can be long: the largest double has 309 integer digits, and the smallest ones
    // need over 320 places after the point. The buffer must hold these, because the result's error
    // code is not looked at.
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string GroupThousands(const std::string& integerPart) {
    std::string out;
    out.reserve(integerPart.size() + integerPart.size() / 3);
    for (size_t i = 0; i < integerPart.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: "1234567" gets one
        // before '2' (six left) and one before '5' (three left). The test on i keeps "123" from
        // starting with a comma.
        if (i > 0 && (integerPart.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(integerPart[i]);
    }
    return out;
}

// Reads the digits of a width or precision, ignoring other characters as the placeholder
// reader always has; nullopt once the number passes the bound, so no text can ask for
// gigabytes of padding or overflow the count.
std::optional<int> BoundedDigits(std::string_view text) {
    int value = 0;
    for (char d : text) {
        if (d < '0' || d > '9') continue;
        value = value * 10 + (d - '0');
        // Checked after each digit, so the value is at most 10009 here and cannot overflow however
        // long the text is. Text without digits gives 0.
        if (value > kFormatWidthLimit) return std::nullopt;
    }
    return value;
}

// Whether a format specifier asks for more digits than the bound: a standard one by its
// precision ("D999999999"), a custom one by its digit places.
bool SpecWithinBound(std::string_view spec) {
    if (spec.empty()) return true;
    const char kind = spec[0];
    const bool letter = (kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z');
    // A letter followed by digits alone, or by nothing, is a standard specifier, and its number is
    // the precision. Anything else is measured as a custom pattern, where each '0' or '#' is one
    // place.
    if (letter && spec.substr(1).find_first_not_of("0123456789") == std::string_view::npos)
        return BoundedDigits(spec.substr(1)).has_value();
    size_t places = 0;
    for (char c : spec)
        if (c == '0' || c == '#') ++places;
    return places <= static_cast<size_t>(kFormatWidthLimit);
}

// Rounds a fixed-notation digit string to `decimals` places, halves away from zero, and pads.
// `maxDecimals` above `decimals` keeps up to that many non-zero places (custom '#' digits).
std::string RoundDigits(const std::string& digits, int decimals, int minInteger, bool group, int optionalDecimals) {
    std::string integerPart = digits, fraction;
    auto dot = digits.find('.');
    if (dot != std::string::npos) {
        integerPart = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    int places = decimals + optionalDecimals;
    if (static_cast<int>(fraction.size()) > places) {
        // The sign is already gone, so looking at the first dropped digit rounds halves away from
        // zero: "2.675" to two places sees '5' and gives "2.68", although the binary value lies
        // slightly below the half.
        bool up = fraction[places] >= '5';
        fraction.resize(places);
        if (up) {
            // Integer and fraction are joined so that a carry can cross the point. "9.99" to one
            // place becomes "99", the carry turns it into "00", and the '1' put in front makes
            // "100", which splits into "10" and "0".
            std::string all = integerPart + fraction;
            int i = static_cast<int>(all.size()) - 1;
            while (i >= 0) {
                if (all[i] == '9') {
                    all[i] = '0';
                    --i;
                } else {
                    ++all[i];
                    break;
                }
            }
            if (i < 0) all.insert(all.begin(), '1');
            // The split counts from the right, because a carry may have made the integer part one
            // digit longer.
            integerPart = all.substr(0, all.size() - places);
            fraction = all.substr(all.size() - places);
        }
    }
    // Required places are filled with zeros first; the loop after it removes trailing zeros only
    // from the optional places, never below the required count.
    if (static_cast<int>(fraction.size()) < decimals) fraction.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    while (static_cast<int>(fraction.size()) > decimals && !fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Leading zeros of the integer part, then the minimum integer digits.
    size_t firstNonZero = integerPart.find_first_not_of('0');
    // A zero integer part becomes empty here, so 0.5 turns into ".5" unless minInteger asks for a
    // digit back.
    integerPart = firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
    if (static_cast<int>(integerPart.size()) < minInteger)
        integerPart.insert(0, static_cast<size_t>(minInteger) - integerPart.size(), '0');
    // Grouping comes after the padding, so padded zeros are grouped too: 12 with four integer
    // digits gives "0,012".
    if (group) integerPart = GroupThousands(integerPart);
    return fraction.empty() ? integerPart : integerPart + "." + fraction;
}

std::string WithSign(bool negative, std::string text) {
    // The minus is dropped when the rounded text shows only zeros: -0.001 with two decimals reads
    // "0.00", not "-0.00".
    if (negative && text.find_first_not_of("0.,") != std::string::npos) return "-" + text;
    return text;
}

// A number split for text work: the digits carry the magnitude alone, so rounding never meets a
// sign. The double serves the finite test, percentages and the hexadecimal fallback.
struct NumberView {
    bool isInteger = false;
    bool negative = false;
    std::string digits;  // fixed notation, no sign
    double asDouble = 0;
};

NumberView ViewNumber(const FormatArg::Storage& v) {
    NumberView n;
    if (auto i = std::get_if<int64_t>(&v)) {
        n.isInteger = true;
        n.negative = *i < 0;
        // Negating the smallest int64_t would overflow, so the subtraction is done unsigned, where
        // it wraps to the right magnitude, 9223372036854775808.
        uint64_t magnitude = n.negative ? static_cast<uint64_t>(0) - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
        n.digits = std::to_string(magnitude);
        n.asDouble = static_cast<double>(*i);
    } else if (auto u = std::get_if<uint64_t>(&v)) {
        n.isInteger = true;
        n.digits = std::to_string(*u);
        n.asDouble = static_cast<double>(*u);
    } else if (auto d = std::get_if<double>(&v)) {
        n.negative = std::signbit(*d);
        n.digits = FixedDigits(*d);
        n.asDouble = *d;
    } else if (auto f = std::get_if<float>(&v)) {
        // Floats keep their own branch: the digits of 0.1f are "0.1", while widening it to double
        // first would give "0.10000000149011612".
        n.negative = std::signbit(*f);
        n.digits = FixedDigits(*f);
        n.asDouble = *f;
    }
    return n;
}

// Reads a pattern such as "#,0.0#" by counting its places. Only '0', '#', the first point and a
// comma before it matter; other characters are not copied to the result.
std::string CustomNumber(const NumberView& n, std::string_view pattern) {
    auto dot = pattern.find('.');
    std::string_view integerPattern = pattern.substr(0, dot);
    std::string_view fractionPattern = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    int minInteger = 0, decimals = 0, optional = 0;
    bool group = integerPattern.find(',') != std::string_view::npos;
    for (char c : integerPattern)
        if (c == '0') ++minInteger;
    for (char c : fractionPattern) {
        // A '0' makes the '#' places before it required as well: ".#0" counts as two decimals, so
        // 1.5 gives "1.50", while ".0#" gives "1.5".
        if (c == '0') decimals += 1 + optional, optional = 0;
        else if (c == '#') ++optional;
    }
    std::string text = RoundDigits(n.digits, decimals, minInteger, group, optional);
    if (text.empty() || text[0] == '.') text = (minInteger > 0 ? "0" : "") + text;
    // Zero under a pattern without any '0', such as "#", leaves no digits at all and is shown as
    // "0".
    if (text.empty()) text = "0";
    return WithSign(n.negative, text);
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::string FixedText(double value, int decimals, bool isFloat) {
    // Callers pass floats widened to double; narrowing back recovers the float's short digits
    // before they are rounded.
    std::string digits = isFloat ? FixedDigits(static_cast<float>(value)) : FixedDigits(value);
    std::string text = RoundDigits(digits, decimals, 1, false, 0);
    return WithSign(std::signbit(value), text);
}

std::string FormatArg::ToText(std::string_view spec) const {
    if (IsNull()) return {};
    if (auto b = std::get_if<bool>(&_value)) return *b ? "True" : "False";
    // Text and bools ignore the specifier. Enums arrive here as text too, since FormatArg stores
    // their names.
    if (auto s = std::get_if<std::string>(&_value)) return *s;
    const bool isFloat = std::holds_alternative<float>(_value);
    // A caller that did not check the bound gets the default form, never unbounded work.
    if (!SpecWithinBound(spec)) spec = {};
    if (spec.empty()) {
        if (auto d = std::get_if<double>(&_value)) return Shortest(*d);
        if (auto f = std::get_if<float>(&_value)) return Shortest(*f);
        if (auto i = std::get_if<int64_t>(&_value)) return std::to_string(*i);
        return std::to_string(std::get<uint64_t>(_value));
    }
    NumberView n = ViewNumber(_value);
    // Infinity and NaN have no digits to round, so they take their word form whatever the
    // specifier says.
    if ((std::holds_alternative<double>(_value) || isFloat) && !std::isfinite(n.asDouble))
        return isFloat ? Shortest(std::get<float>(_value)) : Shortest(std::get<double>(_value));
    char kind = spec[0];
    bool standard = (kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z');
    // Stays -1 for a lone letter, so that each kind can choose its own default: two decimals for
    // F, N and P, one digit for D.
    int precision = -1;
    if (standard && spec.size() > 1) {
        precision = 0;
        for (char c : spec.substr(1)) {
            if (c < '0' || c > '9') {
                standard = false;
                break;
            }
            precision = precision * 10 + (c - '0');
        }
    }
    if (!standard) return CustomNumber(n, spec);
    switch (kind) {
        case 'F':
        case 'f':
            return WithSign(n.negative, RoundDigits(n.digits, precision < 0 ? 2 : precision, 1, false, 0));
        case 'N':
        case 'n':
            return WithSign(n.negative, RoundDigits(n.digits, precision < 0 ? 2 : precision, 1, true, 0));
        case 'D':
        case 'd': {
            // The precision of D is a minimum count of integer digits: 7 under "D3" gives "007",
            // and -7 gives "-007", with the minus not counted.
            std::string digits = RoundDigits(n.digits, 0, precision < 0 ? 1 : precision, false, 0);
            return n.negative ? "-" + digits : digits;
        }
        case 'X':
        case 'x': {
            if (!n.isInteger) return Shortest(n.asDouble);
            // Negative values show their two's complement bits. FormatArg widens signed integers
            // to 64 bits, so even a small type's -1 prints as sixteen F digits.
            uint64_t bits = std::holds_alternative<int64_t>(_value) ? static_cast<uint64_t>(std::get<int64_t>(_value))
                                                                    : std::get<uint64_t>(_value);
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
            std::string text = buffer;
            if (static_cast<int>(text.size()) < precision) text.insert(0, static_cast<size_t>(precision) - text.size(), '0');
            return text;
        }
        case 'P':
        case 'p': {
            // The scaled value needs a fresh view, because its digits differ from those of n:
            // 0.125 becomes 12.5, and "P1" gives "12.5 %".
            NumberView scaled = ViewNumber(FormatArg::Storage(n.asDouble * 100.0));
            return WithSign(scaled.negative, RoundDigits(scaled.digits, precision < 0 ? 2 : precision, 1, true, 0)) + " %";
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            // The empty specifier leads to the shortest form above; a precision after these
            // letters has no effect.
            return ToText({});
        default:
            return CustomNumber(n, spec);
    }
}

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args, size_t* unmatched, size_t* oversized) {
    // Both counts are cleared before any parsing, so a caller may reuse its variables between
    // calls.
    if (unmatched) *unmatched = 0;
    if (oversized) *oversized = 0;
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out.push_back('{');
                i += 2;
                continue;
            }
            size_t close = format.find('}', i + 1);
            // Without a closing brace the rest of the format is copied as it stands and the walk
            // ends.
            if (close == std::string_view::npos) {
                out.append(format.substr(i));
                break;
            }
            std::string_view item = format.substr(i + 1, close - i - 1);
            std::string_view spec;
            // The colon is looked for before the comma, so a comma inside the specifier stays
            // there: "{0:#,0}" has no width. "{1,-8:F2}" splits into index 1, width -8 and "F2".
            auto colon = item.find(':');
            if (colon != std::string_view::npos) {
                spec = item.substr(colon + 1);
                item = item.substr(0, colon);
            }
            // Zero means no padding, while nullopt marks a width beyond the limit.
            std::optional<int> alignment = 0;
            auto comma = item.find(',');
            std::string_view indexText = item.substr(0, comma);
            bool ok = !indexText.empty();
            size_t index = 0;
            for (char d : indexText) {
                if (d == ' ') continue;
                if (d < '0' || d > '9') {
                    ok = false;
                    break;
                }
                // Past any argument count the index only has to stay unmatched, never wrap.
                if (index <= args.size()) index = index * 10 + static_cast<size_t>(d - '0');
            }
            if (ok && comma != std::string_view::npos) {
                std::string_view a = item.substr(comma + 1);
                bool negative = !a.empty() && a[0] == '-';
                if (negative) a = a.substr(1);
                alignment = BoundedDigits(a);
                if (alignment && negative) alignment = -*alignment;
            }
            const bool bounded = alignment.has_value() && SpecWithinBound(spec);
            if (!ok || index >= args.size() || !bounded) {
                // A placeholder is counted at most once, a missing argument going before an
                // excessive size. One whose index is not a number is copied but not counted.
                if (ok && index >= args.size() && unmatched) ++*unmatched;
                else if (ok && !bounded && oversized) ++*oversized;
                out.append(format.substr(i, close - i + 1));
            } else {
                std::string text = args[index].ToText(spec);
                const int width = *alignment;
                // A positive width pads on the left and a negative one on the right: 42 gives "
                // 42" under "{0,5}" and "42   " under "{0,-5}". Longer text is never cut, and the
                // length is counted in bytes.
                if (width > 0 && static_cast<int>(text.size()) < width)
                    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
                else if (width < 0 && static_cast<int>(text.size()) < -width)
                    text.append(static_cast<size_t>(-width) - text.size(), ' ');
                out += text;
            }
            i = close + 1;
        } else if (c == '}') {
            // A closing brace outside a placeholder yields one brace, whether it is doubled or
            // single.
            out.push_back('}');
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

}  // namespace cv
