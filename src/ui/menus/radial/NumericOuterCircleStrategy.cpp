/*
 * Turns a list of numbers into the labels of an outer ring and works out which position the ring
 * is centred on.
 */
#include "ui/menus/radial/NumericOuterCircleStrategy.h"

#include <algorithm>
#include <string>

namespace cv {

std::string NumericOuterCircleStrategy::FormatValue(int32_t value, bool showSign) {
    return (showSign && value > 0 ? "+" : "") + std::to_string(value);
}

void NumericOuterCircleStrategy::Build() {
    if (Subitems.empty()) {
        // Marks the empty ring as done, so Show doesn't build again, and returns before the
        // minimum of an empty list is dereferenced.
        Built = true;
        return;
    }
    // For values rising by one, the distance from the smallest is the default's index: in -2 to 3
    // a default of 0 gives 2. The 64-bit subtraction can't overflow.
    const int32_t smallest = *std::min_element(Subitems.begin(), Subitems.end());
    BuildElements(static_cast<int32_t>(Subitems.size()),
                  static_cast<float>(static_cast<int64_t>(DefaultValue) - smallest));
}

void NumericOuterCircleStrategy::InitializeElement(OuterCircleElement& element, int32_t index, int32_t) {
    element.SetText(FormatValue(Subitems[static_cast<size_t>(index)], ShowSign), 25);
}

}  // namespace cv
