#pragma once
// "[RRGGBB]text[-]" in the colours of the default seat palette.
#include <memory>

#include "core/color/ColorAdapter.h"
#include "core/text/IChatMessageFormatter.h"

namespace cv {

class ChatColorFormatter final : public IChatMessageFormatter {
public:
    explicit ChatColorFormatter(std::shared_ptr<const ColorAdapter> palette) : _palette(std::move(palette)) {}
    std::string Format(SeatColor color, const std::string& text) const override;

private:
    std::shared_ptr<const ColorAdapter> _palette;
};

}  // namespace cv
