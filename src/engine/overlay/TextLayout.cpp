/*
 * Turns a label's runs into placed boxes in passes: Items decodes the text into code points with
 * advances, Lines cuts that sequence into index ranges, and Lay walks each range with a pen.
 * Measure uses the first two passes only, so measured and laid text break alike at the same pixel
 * size and box width. Breaking works on the joined items of the runs, so a word or line may cross
 * from one run into the next.
 */
#include "engine/overlay/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/overlay/Font.h"

namespace cv {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// One code point of the text. Run is an index into the runs the items were made from, so those
// must stay unchanged while the items are in use.
struct Item {
    char32_t Code;
    uint32_t Run;
    float Advance;
};

// A half-open range of items, End excluded. The newline or space a line was broken at belongs to
// no line, and Width leaves out spaces at the end.
struct Line {
    size_t Begin, End;
    float Width;
};

Font* FaceOf(const LabelRun& run) { return run.Italic ? Font::DefaultItalic() : Font::Default(); }

// The items of the runs with their advances at the size.
void Items(const std::vector<LabelRun>& runs, int32_t size, std::vector<Item>& items) {
    items.clear();
    for (uint32_t r = 0; r < runs.size(); ++r) {
        Font* font = FaceOf(runs[r]);
        for (char32_t code : TextLayout::Decode(runs[r].Text)) {
            // A newline, a missing face or a missing glyph still becomes an item, with advance 0,
            // so that Lines can see the newlines.
            const Glyph* glyph = code == '\n' || !font ? nullptr : font->GetGlyph(code, size);
            items.push_back({code, r, glyph ? glyph->Advance : 0});
        }
    }
}

float Width(const std::vector<Item>& items, size_t begin, size_t end) {
    // Spaces at the end of a line take no room: alignment ignores them.
    while (end > begin && items[end - 1].Code == ' ') --end;
    float width = 0;
    for (size_t i = begin; i < end; ++i) width += items[i].Advance;
    return width;
}

// Fills each line greedily and breaks at its last space. With advances of 10 and a box of 50, "abc
// defg" overflows at "e": the line ends before the space, "d" moves down, and the lines are "abc"
// and "defg".
void Lines(const std::vector<Item>& items, float boxWidth, std::vector<Line>& lines) {
    lines.clear();
    size_t start = 0;
    size_t space = SIZE_MAX;  // the last space of the line, where it may break
    float pen = 0;
    auto push = [&](size_t end, size_t next) {
        lines.push_back({start, end, Width(items, start, end)});
        start = next;
        space = SIZE_MAX;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.Code == '\n') {
            push(i, i + 1);
            pen = 0;
            continue;
        }
        // Spaces may hang over the edge without causing a break. `i > start` keeps a line's first
        // glyph in place even if it alone is wider than the box; without it an empty line would
        // come before that glyph.
        if (boxWidth > 0 && item.Code != ' ' && i > start && pen + item.Advance > boxWidth) {
            if (space != SIZE_MAX) {
                const size_t next = space + 1;
                push(space, next);
                pen = 0;
                // The glyphs between the space and this item now open the new line, so the pen
                // starts with their advances.
                for (size_t k = next; k < i; ++k) pen += items[k].Advance;
            } else {
                push(i, i);
                pen = 0;
            }
        }
        if (item.Code == ' ') space = i;
        pen += item.Advance;
    }
    // Closes the last line unconditionally: empty text still makes one line, and a final newline
    // adds an empty one.
    push(items.size(), items.size());
}

}  // namespace

std::vector<char32_t> TextLayout::Decode(std::string_view text) {
    std::vector<char32_t> codes;
    codes.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one.
        // The bytes E2 82 AC have length 3 and build up 0x2, 0x82 and then 0x20AC.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((next >> 6) != 0x2) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not text.
        static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        // Least is indexed by the length: C0 80 decodes to 0, which is below the 0x80 a two-byte
        // form must reach, so it is refused.
        if (valid && (code < Least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) valid = false;
        if (!valid) {
            codes.push_back(Replacement);
            // Skips one byte, not the announced length, so valid text right after a broken
            // sequence survives: C3 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        codes.push_back(code);
        i += static_cast<size_t>(length);
    }
    return codes;
}

Vec2 TextLayout::Measure(const std::vector<LabelRun>& runs, int32_t pixelSize, float boxWidth) {
    Font* font = Font::Default();
    if (!font || runs.empty()) return {0, 0};
    std::vector<Item> items;
    std::vector<Line> lines;
    Items(runs, pixelSize, items);
    Lines(items, boxWidth, lines);
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.Width);
    // Lines count at the regular face's height even when their runs are italic, as in Lay.
    return {width, static_cast<float>(lines.size()) * font->LineHeight(pixelSize)};
}

void TextLayout::InstallLabelMeasure() {
    Label::SetTextMeasure([](const Label& label) {
        if (!Font::Default()) return label.Size();
        const bool wraps = label.OverflowMethod() == Label::Overflow::ResizeHeight;
        return Measure(label.Runs(), label.FontSize(), wraps ? label.Width() : 0);
    });
}

void TextLayout::Lay(const std::vector<LabelRun>& runs, const Options& options, TextBlock& block) {
    // Emptied before the early return, so a reused block does not keep the text of an earlier
    // call.
    block.Quads.clear();
    block.Size = {0, 0};
    Font* font = Font::Default();
    if (!font || runs.empty()) return;
    const int32_t size = options.PixelSize;
    std::vector<Item> items;
    std::vector<Line> lines;
    Items(runs, size, items);
    Lines(items, options.BoxWidth, lines);

    const float lineHeight = font->LineHeight(size);
    const float ascender = font->Ascender(size);
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.Width);
    block.Size = {widest, static_cast<float>(lines.size()) * lineHeight};
    // Without a box width the widest line serves as the box, so shorter lines are still aligned
    // against it.
    const float boxWidth = options.BoxWidth > 0 ? options.BoxWidth : widest;
    // Alignment counts from the bottom but y runs down, hence 1 - y: text 40 high in a box of 100
    // starts at 0 for top, 30 for middle and 60 for bottom. Text taller than its box gets a
    // negative top unless aligned to the top.
    const float top = std::round((options.BoxHeight - block.Size.y) * (1 - options.Alignment.y));
    // The floor of 1 keeps the underline visible and off the baseline at small sizes: at size 4
    // both values would round to 0.
    const float underlineGap = std::max(1.0f, std::round(size / 12.0f));
    const float underlineThickness = std::max(1.0f, std::round(size / 16.0f));

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Rounds the whole offset, not the line height, so fractions do not add up: with a height
        // of 19.4 and an ascender of 15 the baselines fall at 15, 34 and 54 below the top.
        const float baseline = top + std::round(static_cast<float>(l) * lineHeight + ascender);
        float pen = std::round((boxWidth - line.Width) * options.Alignment.x);
        for (size_t i = line.Begin; i < line.End; ++i) {
            const Item& item = items[i];
            const LabelRun& run = runs[item.Run];
            Vec4 color = options.Color;
            // A tag's alpha of 0.5 under a label alpha of 0.5 draws at 0.25, so fading a label
            // fades its tagged text too.
            if (run.Color) color = Vec4(Vec3(*run.Color), run.Color->a * options.Color.a);
            Font* face = FaceOf(run);
            const Glyph* glyph = face ? face->GetGlyph(item.Code, size) : nullptr;
            // A glyph without an area, such as a space, gets no box but still moves the pen.
            if (glyph && glyph->Width > 0 && glyph->Height > 0)
                block.Quads.push_back({{pen + glyph->Left, baseline - glyph->Top, static_cast<float>(glyph->Width),
                                        static_cast<float>(glyph->Height)},
                                       glyph->Uv, color, face->Atlas()});
            // Each piece is as wide as the advance, not the glyph, so neighbouring pieces meet and
            // the line runs on under spaces.
            if (run.Underline && item.Advance > 0)
                block.Quads.push_back({{pen, baseline + underlineGap, item.Advance, underlineThickness}, {0, 0, 1, 1}, color, nullptr});
            pen += item.Advance;
        }
    }
}

}  // namespace cv
