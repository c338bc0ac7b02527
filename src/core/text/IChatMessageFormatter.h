#pragma once
// Colours a piece of a chat line with the overlay's inline colour mark-up.
#include <string>

#include "service/records/SeatColor.h"

namespace cv {

class IChatMessageFormatter {
public:
    virtual ~IChatMessageFormatter() = default;
    virtual std::string Format(SeatColor color, const std::string& text) const = 0;
};

}  // namespace cv
