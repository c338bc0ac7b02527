/*
 * Keeps a running total of pixels against a limit.
 */
#include "engine/content/PictureBudget.h"

#include <algorithm>

namespace cv {

PictureBudget& PictureBudget::Instance() {
    static PictureBudget budget;
    return budget;
}

bool PictureBudget::Take(int64_t pixels, std::string* why) {
    // With a limit of 100 and 70 taken, 30 fits and 31 does not; a refusal leaves the total
    // unchanged.
    if (pixels < 0 || pixels > _limit - _taken) {
        if (why)
            *why = "the table's pictures would take " + std::to_string(_taken + pixels) + " pixels, more than " +
                   std::to_string(_limit);
        return false;
    }
    _taken += pixels;
    return true;
}

// A negative amount changes nothing, and the total stops at zero.
void PictureBudget::Give(int64_t pixels) { _taken = std::max<int64_t>(0, _taken - std::max<int64_t>(0, pixels)); }

}  // namespace cv
