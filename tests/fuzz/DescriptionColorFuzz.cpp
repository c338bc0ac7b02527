// Fuzz target of the colour texts of the element descriptions (six or eight hexadecimal
// digits, after "#" or "0x" or bare). A colour read, written as "#" and its eight digits,
// reads back as the same colour; a text that is not a colour is refused without failing.
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "service/records/ElementDescriptionRecords.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto color = ColorRgba::Parse(std::string(fuzz::Text({data, size})));
    if (!color) return 0;
    char written[10];
    std::snprintf(written, sizeof(written), "#%02x%02x%02x%02x", color->R, color->G, color->B, color->A);
    const auto again = ColorRgba::Parse(written);
    CV_FUZZ_CHECK(again && again->R == color->R && again->G == color->G && again->B == color->B && again->A == color->A,
                  "a colour written reads back as the same colour");
    return 0;
}
