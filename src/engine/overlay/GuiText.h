#pragma once
// Text drawn in the GUI pass, as immediate drawing: the glyphs of a plain text (no mark-up),
// laid out in a box of the screen (pixels from its top-left corner) with the client's font.
// Nothing is drawn without the font. Main thread only.
#include <cstdint>
#include <string>

#include "engine/overlay/TextLayout.h"
#include "engine/render/RenderView.h"

namespace cv {

class GuiText {
public:
    // Lays `text` out in `box` by the style's size, alignment and colour, and draws it at `depth`.
    static void Label(const ScreenRect& box, const std::string& text, TextLayout::Options style, int32_t depth = 0);
};

}  // namespace cv
