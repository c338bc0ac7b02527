/*
 * Builds one sub-item per colour, in list order, so a sub-item's index is also its colour's index;
 * DefaultIndex picks the one the ring is centred on.
 */
#include "ui/menus/radial/ColorOuterCircleStrategy.h"

namespace cv {

void ColorOuterCircleStrategy::Build() {
    BuildElements(static_cast<int32_t>(Colors.size()), static_cast<float>(DefaultIndex));
}

void ColorOuterCircleStrategy::InitializeElement(OuterCircleElement& element, int32_t index, int32_t) {
    element.SetText("", 25);
    const Color& c = Colors[static_cast<size_t>(index)];
    element.SetOuterIcon(Swatch, Vec4(c.r, c.g, c.b, c.a));
}

}  // namespace cv
