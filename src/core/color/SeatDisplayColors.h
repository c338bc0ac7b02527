#pragma once
// The display colour of each seat colour as the table shows it (pointers, toast frames,
// the local cursor): a fixed table of 8-bit channels; any value outside it is mid gray.
#include "core/color/Color.h"
#include "service/records/SeatColor.h"

namespace cv {

class SeatDisplayColors {
public:
    static Color Of(SeatColor seatColor);
};

}  // namespace cv
