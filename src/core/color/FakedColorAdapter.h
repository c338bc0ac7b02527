#pragma once
// The seat palette with Black shown as white, for dark backgrounds; no colour for Unknown.
#include "core/color/ColorAdapter.h"

namespace cv {

class FakedColorAdapter final : public ColorAdapter {
public:
    const Scheme& ColorScheme() const override { return _scheme; }

private:
    const Scheme _scheme = SeatScheme({1, 1, 1, 1}, false);
};

}  // namespace cv
