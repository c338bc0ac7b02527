/*
 * Picks a seat colour by collecting the distinct busy colours and scanning the palette in order
 * for the first one absent.
 */
#include "service/records/SeatColor.h"

#include <algorithm>

namespace cv {

const std::vector<SeatColor> SeatColorExtension::AvailableColors = {
    SeatColor::Blue,  SeatColor::Red,    SeatColor::Yellow, SeatColor::Green,
    SeatColor::White, SeatColor::Purple, SeatColor::Brown,  SeatColor::Black,
};

SeatColor SeatColorExtension::NextFreeColor(const std::vector<SeatColor>& busyColors) {
    // Repeats must count once for the size test below: Blue, Blue, Red gives two entries, and
    // Yellow is returned.
    std::vector<SeatColor> distinct;
    for (auto color : busyColors)
        if (std::find(distinct.begin(), distinct.end(), color) == distinct.end()) distinct.push_back(color);
    if (distinct.size() == static_cast<size_t>(LastColor)) return SeatColor::Unknown;
    for (auto color : AvailableColors)
        if (std::find(distinct.begin(), distinct.end(), color) == distinct.end()) return color;
    return SeatColor::Unknown;
}

}  // namespace cv
