#pragma once
#include <cstdint>
#include <vector>

#include "base/EnumNames.h"

namespace cv {

// The colours of the seats. A real seat always has one of the eight colours; `Unknown`
// means no colour (no seat, nobody's turn).
enum class SeatColor : int32_t {
    Unknown = 0,
    Blue = 1,
    Red = 2,
    Yellow = 3,
    Green = 4,
    White = 5,
    Purple = 6,
    Brown = 7,
    Black = 8,
};

// The free-colour rule of the seats.
class SeatColorExtension {
public:
    // The largest colour value.
    static constexpr SeatColor LastColor = SeatColor::Black;
    // Every colour except `Unknown`, in value order.
    static const std::vector<SeatColor> AvailableColors;

    // The first colour (Blue to Black) that is not busy; `Unknown` when all are.
    static SeatColor NextFreeColor(const std::vector<SeatColor>& busyColors);
};

}  // namespace cv

CV_ENUM_NAMES(cv::SeatColor, Unknown, Blue, Red, Yellow, Green, White, Purple, Brown, Black);
