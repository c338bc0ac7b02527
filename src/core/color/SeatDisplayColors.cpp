/*
 * Maps a seat to its on-table colour through a switch of its own, independent of the ColorAdapter
 * palettes: a change to one does not reach the other.
 */
#include "core/color/SeatDisplayColors.h"

#include <cstdint>

namespace cv {

namespace {
// Dividing by a float keeps the fraction, so 129 becomes about 0.506; integer division would give
// 0.
Color FromBytes(int32_t r, int32_t g, int32_t b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
}  // namespace

Color SeatDisplayColors::Of(SeatColor seatColor) {
    switch (seatColor) {
        case SeatColor::Unknown: return FromBytes(255, 129, 5);
        case SeatColor::Blue: return FromBytes(45, 121, 211);
        case SeatColor::Red: return FromBytes(199, 30, 30);
        case SeatColor::Yellow: return FromBytes(233, 195, 0);
        case SeatColor::Green: return FromBytes(62, 158, 30);
        case SeatColor::White: return FromBytes(255, 255, 255);
        case SeatColor::Purple: return FromBytes(110, 26, 166);
        case SeatColor::Brown: return FromBytes(94, 57, 31);
        case SeatColor::Black: return FromBytes(32, 32, 32);
    }
    return Color{0.5f, 0.5f, 0.5f, 1};
}

}  // namespace cv
