#pragma once
// The seat palette with Black darker, for the colour selector.
#include "core/color/ColorAdapter.h"

namespace cv {

class SeatColorSelecetorAdapter final : public ColorAdapter {
public:
    const Scheme& ColorScheme() const override { return _scheme; }

private:
    const Scheme _scheme = SeatScheme({0.24f, 0.24f, 0.24f, 1}, true);
};

}  // namespace cv
