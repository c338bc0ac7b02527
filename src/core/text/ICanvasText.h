#pragma once
// The least a text of the phone screens' canvas offers: its font size, which the font
// resizer scales.
#include <cstdint>

namespace cv {

class ICanvasText {
public:
    virtual ~ICanvasText() = default;
    virtual int32_t FontSize() const = 0;
    virtual void SetFontSize(int32_t size) = 0;
};

}  // namespace cv
