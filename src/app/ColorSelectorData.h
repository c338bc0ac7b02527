#pragma once
// A request for the colour selector: the colours offered and the signal that receives the
// colour the player picks.
#include <memory>
#include <vector>

#include "core/color/Color.h"
#include "platform/compose/Signal.h"

namespace cv {

struct ColorSelectorData {
    ColorSelectorData(std::vector<Color> colors, std::shared_ptr<Signal<Color>> onColorSelectedSignal)
        : Colors(std::move(colors)), OnColorSelectedSignal(std::move(onColorSelectedSignal)) {}

    std::vector<Color> Colors;
    std::shared_ptr<Signal<Color>> OnColorSelectedSignal;
};

}  // namespace cv
