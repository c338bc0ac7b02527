#pragma once
// Lays out the runs of a label's mark-up as glyph boxes with FreeType's metrics: lines broken
// at "\n" and, when a box width is given, before the word that would overflow it (a word
// longer than the line is broken between glyphs); each line aligned inside the box, and the
// block inside it, by the alignment fractions (a label's pivot: x 0 left, 0.5 centre, 1 right;
// y 0 bottom, 0.5 middle, 1 top). Everything is in pixels from the box's top-left corner,
// y downwards. Italic runs take the italic face; underlined ones get a line under their
// glyphs. Text that is not valid UTF-8 shows U+FFFD for each bad byte. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/overlay/Label.h"
#include "engine/render/RenderView.h"

namespace cv {

class Font;
class Texture2D;

struct TextQuad {
    ScreenRect Rect;
    // Left, top, right, bottom in the texture, rows from the top; unused for a solid line.
    Vec4 Uv{0, 0, 1, 1};
    Vec4 Color{1, 1, 1, 1};
    // The atlas of the glyph's face; null for an underline, a solid box.
    std::shared_ptr<Texture2D> Texture;
};

struct TextBlock {
    std::vector<TextQuad> Quads;
    // The size the text takes: its widest line, and its lines' heights.
    Vec2 Size{0, 0};
};

class TextLayout {
public:
    struct Options {
        int32_t PixelSize = 16;
        // The box the text is aligned in; a width of 0 or less breaks only at "\n".
        float BoxWidth = 0;
        float BoxHeight = 0;
        Vec2 Alignment{0.5f, 0.5f};
        // The colour of runs without a colour tag; its alpha applies to every run.
        Vec4 Color{1, 1, 1, 1};
    };

    // Lays the runs out into `block` (its storage reused). Nothing is laid out without the
    // client's font (logged once by the font).
    static void Lay(const std::vector<LabelRun>& runs, const Options& options, TextBlock& block);
    // The size the runs take at that pixel size.
    static Vec2 Measure(const std::vector<LabelRun>& runs, int32_t pixelSize, float boxWidth = 0);
    // Labels that take their text's size measure it with this layout and the client's font:
    // the whole text unbroken, or broken at the label's width when only its height follows.
    // Without the font a label keeps its size.
    static void InstallLabelMeasure();
    // The code points of UTF-8 text, U+FFFD for each byte that starts no valid sequence.
    static std::vector<char32_t> Decode(std::string_view text);
};

}  // namespace cv
