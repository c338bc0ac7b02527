#pragma once
// The standard seat palette.
#include "core/color/ColorAdapter.h"

namespace cv {

class SeatColorAdapter final : public ColorAdapter {
public:
    const Scheme& ColorScheme() const override { return _scheme; }

private:
    const Scheme _scheme = SeatScheme({0.4f, 0.4f, 0.4f, 1}, true);
};

}  // namespace cv
