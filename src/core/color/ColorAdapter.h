#pragma once
// A palette: seat colour to display colour and back, and hexadecimal text of colours for
// the overlay's coloured-text mark-up. The palettes are fixed tables; lookups by colour
// follow the table's order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/color/Color.h"
#include "core/color/Color32.h"
#include "service/records/SeatColor.h"

namespace cv {

// The names under which the palettes are bound.
enum class ColorAdapters : int32_t { Default = 0, BlackInverted = 1, DarkerBlack = 2 };

class ColorAdapter {
public:
    using Scheme = std::vector<std::pair<SeatColor, Color>>;

    virtual ~ColorAdapter() = default;

    virtual const Scheme& ColorScheme() const = 0;
    // White, with a logged error, for a seat colour the palette lacks.
    virtual Color ToColor(SeatColor seatColor) const;
    // The first seat colour in table order that matches; Unknown when none does.
    virtual SeatColor ToSeatColor(const Color& color) const;
    virtual std::string HexString(SeatColor seatColor) const;

    // "#RRGGBB", or "#RRGGBBAA" with the alpha; float channels are clamped to 0..1 and
    // rounded half to even.
    static std::string HexString(const Color& color, bool includeAlpha = false);
    static std::string HexString(const Color32& color, bool includeAlpha = false);

protected:
    // The seat table the palettes share; they differ only in Black and in Unknown.
    static Scheme SeatScheme(Color black, bool withUnknown);
};

}  // namespace cv

CV_ENUM_NAMES(cv::ColorAdapters, Default, BlackInverted, DarkerBlack);
