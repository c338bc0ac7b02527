/*
 * Implements small value records: comparison, hashing and rounding for vectors, a decimal held as
 * text, and JSON for geographic coordinates. The rounding overloads all end in
 * Vector3Extension::RoundComponent, one component at a time. Decimal::Parse is the common gate for
 * decimal text: FromDouble and GeoCoordinate::FromJson both go through it, so its digit limit
 * applies to both.
 */
#include <bit>
#include <cmath>
#include <cstring>

#include "service/records/Decimal.h"
#include "service/connection/GeoCoordinate.h"
#include "service/json/JsonRecord.h"
#include "service/records/Rectangle.h"
#include "service/records/Vector2.h"
#include "service/records/Vector3.h"
#include "service/records/Vector3Extension.h"

namespace cv {

CV_JSON_RECORD(Vector3, X, Y, Z)
CV_JSON_RECORD(Vector2, X, Y)
CV_JSON_RECORD(Rectangle, X, Y, Height, Width)

bool Vector3::IsMatch(const Vector3& compareTo, float delta) const {
    // Each axis is tested on its own, so the match region is a box, not a sphere. The comparison
    // is strict: a difference equal to delta fails, a delta of 0 matches nothing, and a NaN
    // component never matches.
    return std::fabs(X - compareTo.X) < delta && std::fabs(Y - compareTo.Y) < delta &&
           std::fabs(Z - compareTo.Z) < delta;
}

namespace {
// NaN counts as equal to NaN here, which plain == denies, so a vector holding NaN still equals
// itself.
bool SameComponent(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
// 0.0 and -0.0 compare equal but differ in their sign bit, so both must hash to 0; raw bits would
// give equal vectors different codes.
int32_t ComponentHash(float v) { return v == 0.0f ? 0 : std::bit_cast<int32_t>(v); }
}  // namespace

bool Vector3::Equals(const Vector3& other) const {
    return SameComponent(X, other.X) && SameComponent(Y, other.Y) && SameComponent(Z, other.Z);
}

int32_t Vector3::GetHashCode() const {
    // Unsigned arithmetic lets the multiplication wrap, where signed overflow would be undefined.
    uint32_t h = static_cast<uint32_t>(ComponentHash(X));
    h = (h * 397u) ^ static_cast<uint32_t>(ComponentHash(Y));
    h = (h * 397u) ^ static_cast<uint32_t>(ComponentHash(Z));
    return static_cast<int32_t>(h);
}

std::string Vector3::ToString() const { return Format("X: {0:F3}, Y: {1:F3}, Z: {2:F3}", X, Y, Z); }

float Vector2::Magnitude() const {
    // The sum is held as a float before the root is taken in double, so it overflows at float
    // range: X = 1e20 gives infinity.
    float squared = X * X + Y * Y;
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

float Vector3Extension::RoundComponent(float value, int accuracy) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (accuracy < 0) accuracy = 0;
    if (accuracy > 15) accuracy = 15;
    double v = value;
    // NaN and infinity pass through, as do magnitudes from 1e16 up, where a float has no
    // fractional digits left to round.
    if (std::fabs(v) >= 1e16 || !std::isfinite(v)) return static_cast<float>(v);
    double power = kPowers[accuracy];
    double product = v * power;
    double integer = std::trunc(product);
    double fraction = product - integer;
    if (std::fabs(fraction) >= 0.5) integer += fraction > 0 ? 1.0 : -1.0;
    return static_cast<float>(integer / power);
}

Vector3 Vector3Extension::OptimizeAccuracy(const Vector3& source, int accuracy) {
    return {RoundComponent(source.X, accuracy), RoundComponent(source.Y, accuracy), RoundComponent(source.Z, accuracy)};
}

std::optional<Vector3> Vector3Extension::OptimizeAccuracy(const std::optional<Vector3>& source, int accuracy) {
    if (!source) return std::nullopt;
    return OptimizeAccuracy(*source, accuracy);
}

std::shared_ptr<Vector3> Vector3Extension::OptimizeAccuracy(const std::shared_ptr<Vector3>& source, int accuracy) {
    // Null stays null; otherwise the result is a new object and the source keeps its values.
    if (!source) return nullptr;
    return std::make_shared<Vector3>(OptimizeAccuracy(*source, accuracy));
}

Vector2 Vector2Extension::OptimizeAccuracy(const Vector2& source, int accuracy) {
    return {Vector3Extension::RoundComponent(source.X, accuracy), Vector3Extension::RoundComponent(source.Y, accuracy)};
}

std::shared_ptr<Vector2> Vector2Extension::OptimizeAccuracy(const std::shared_ptr<Vector2>& source, int accuracy) {
    if (!source) return nullptr;
    return std::make_shared<Vector2>(OptimizeAccuracy(*source, accuracy));
}

// Decimal

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    int pointPosition = -1;
    long exponent = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') digits += c;
        else if (c == '.' && pointPosition < 0) pointPosition = static_cast<int>(digits.size());
        else break;
    }
    if (digits.empty()) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        if (i >= text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            // The bound is tested before the digit is added, so exponent cannot exceed 1009, which
            // limits the zero padding below.
            if (text[i] < '0' || text[i] > '9' || exponent > 100) return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (pointPosition < 0) pointPosition = static_cast<int>(digits.size());
    // This is where the decimal point falls within digits once the exponent is applied. For
    // 1.5e-3, digits is 15 and point is 1 - 3 = -2, so two zeros go in front and the text becomes
    // 0.0015. For 12.5e1, point is 3 and the text is 125.
    long point = pointPosition + exponent;
    // Place the point and strip zeros on both sides.
    std::string integerPart, fraction;
    if (point <= 0) {
        fraction = std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= static_cast<long>(digits.size())) {
        integerPart = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        integerPart = digits.substr(0, static_cast<size_t>(point));
        fraction = digits.substr(static_cast<size_t>(point));
    }
    integerPart.erase(0, integerPart.find_first_not_of('0') == std::string::npos ? integerPart.size()
                                                                                  : integerPart.find_first_not_of('0'));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string significant = integerPart + fraction;
    significant.erase(0, std::min(significant.find_first_not_of('0'), significant.size()));
    // Leading zeros do not count towards the limit of 29 digits, so 0.001 uses one.
    if (significant.size() > 29 || integerPart.size() > 29) return std::nullopt;
    Decimal result;
    // Zero in any spelling, such as -0.00, returns the default Decimal, so its sign and decimal
    // places are dropped.
    if (significant.empty()) return result;
    std::string written = negative ? "-" : "";
    written.append(integerPart.empty() ? std::string_view("0") : std::string_view(integerPart));
    if (!fraction.empty()) {
        written.push_back('.');
        written.append(fraction);
    }
    result._text = std::move(written);
    return result;
}

Decimal Decimal::FromDouble(double value) {
    // A value Parse rejects becomes the default Decimal: 1e30 needs 31 digits, over the limit.
    auto parsed = Parse(ShortestText(value));
    return parsed ? *parsed : Decimal();
}

double Decimal::ToDouble() const { return std::strtod(_text.c_str(), nullptr); }

void GeoCoordinate::ToJson(JsonWriter& json) const {
    auto put = [&](const char* name, const Decimal& value) {
        // Zero is left out, so a reader of the JSON cannot tell it from a missing value.
        if (value.IsZero()) return;
        json.Key(name);
        json.Double(value.ToDouble());
    };
    put("Latitude", Latitude);
    put("Longitude", Longitude);
    put("Altitude", Altitude);
}

void GeoCoordinate::FromJson(const JsonValue& json) {
    if (json.is_null()) return;
    if (!json.is_object()) json::WrongType("an object", json);
    for (const auto& [key, value] : json.items()) {
        // Keys match without regard to ASCII case; unknown keys and null values leave the members
        // as they were.
        std::string name = ToLowerAscii(key);
        Decimal* target = name == "latitude" ? &Latitude : name == "longitude" ? &Longitude : name == "altitude" ? &Altitude : nullptr;
        if (!target || value.is_null()) continue;
        std::optional<Decimal> parsed;
        if (value.is_number()) parsed = Decimal::Parse(value.dump());
        else if (value.is_string()) parsed = Decimal::Parse(value.get_ref<const std::string&>());
        // Bad text, booleans, arrays and objects all arrive here with parsed empty. WrongType has
        // to leave by exception, since the next step dereferences parsed; members set earlier in
        // the loop keep their new values.
        if (!parsed) json::WrongType("a decimal number", value);
        *target = *parsed;
    }
}

}  // namespace cv
