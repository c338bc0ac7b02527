/*
 * Wraps a text in the seat colour's mark-up.
 */
#include "core/text/ChatColorFormatter.h"

namespace cv {

std::string ChatColorFormatter::Format(SeatColor color, const std::string& text) const {
    std::string hex = _palette->HexString(color);
    // Strips the palette's "#" marks: "#FF8000" gives first 1, last 6 and "FF8000".
    size_t first = hex.find_first_not_of('#');
    size_t last = hex.find_last_not_of('#');
    hex = first == std::string::npos ? std::string() : hex.substr(first, last - first + 1);
    return "[" + hex + "]" + text + "[-]";
}

}  // namespace cv
