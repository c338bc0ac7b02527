/*
 * Converts between seats, float colours and hexadecimal text over whatever table the derived
 * palette returns from ColorScheme. Both lookups scan that table from the front, and all text ends
 * in the byte version of HexString.
 */
#include "core/color/ColorAdapter.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Log.h"

namespace cv {

Color ColorAdapter::ToColor(SeatColor seatColor) const {
    for (const auto& [seat, color] : ColorScheme())
        if (seat == seatColor) return color;
    Log::Error(Format("Can't find color for {0} seat", seatColor));
    return Color{1, 1, 1, 1};
}

// Matching is nearly exact: Yellow's 0.91 becomes byte 232, and 232/255 is about 0.0002 away, too
// far to match again. Where Black is also white, White wins because it stands earlier.
SeatColor ColorAdapter::ToSeatColor(const Color& color) const {
    for (const auto& [seat, entry] : ColorScheme())
        if (entry == color) return seat;
    return SeatColor::Unknown;
}

ColorAdapter::Scheme ColorAdapter::SeatScheme(Color black, bool withUnknown) {
    Scheme scheme = {
        {SeatColor::White, {1, 1, 1, 1}},
        {SeatColor::Yellow, {0.91f, 0.76f, 0, 1}},
        {SeatColor::Red, {0.78f, 0.12f, 0.12f, 1}},
        {SeatColor::Blue, {0.18f, 0.47f, 0.83f, 1}},
        {SeatColor::Green, {0.24f, 0.62f, 0.12f, 1}},
        {SeatColor::Black, black},
        {SeatColor::Brown, {0.37f, 0.22f, 0.12f, 1}},
        {SeatColor::Purple, {0.43f, 0.1f, 0.65f, 1}},
    };
    if (withUnknown) scheme.push_back({SeatColor::Unknown, {1, 0.51f, 0.02f, 1}});
    return scheme;
}

// Yellow gives "#E8C200"; a seat missing from the palette gives "#FFFFFF" through ToColor's
// fallback.
std::string ColorAdapter::HexString(SeatColor seatColor) const { return HexString(ToColor(seatColor)); }

namespace {

uint8_t ToByte(float channel) {
    // NaN clamps to 0 rather than reaching an undefined cast.
    float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    // Scaling by 255 maps 1 to 255, and 0.5 gives 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

std::string ColorAdapter::HexString(const Color& color, bool includeAlpha) {
    return HexString(Color32{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}, includeAlpha);
}

std::string ColorAdapter::HexString(const Color32& color, bool includeAlpha) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    auto put = [&](uint8_t byte) {
        // High half first: 199 is 12 * 16 + 7, so it prints as "C7".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    };
    put(color.r);
    put(color.g);
    put(color.b);
    if (includeAlpha) put(color.a);
    return text;
}

}  // namespace cv
