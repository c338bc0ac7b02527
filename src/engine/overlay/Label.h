#pragma once
// A widget of text with inline mark-up: six hexadecimal digits in square brackets colour the
// text after them until "[-]" (colours nest), "[i]" ... "[/i]" sets italics and
// "[u]" ... "[/u]" underlines. "[[" shows one literal "[", so text that users typed is made
// safe by Escape before it joins a marked-up text. Any other bracket shows as it is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/overlay/Widget.h"

namespace cv {

struct LabelRun {
    std::string Text;
    // None: the label's own colour.
    std::optional<Vec4> Color;
    bool Italic = false;
    bool Underline = false;
};

class Label final : public Widget {
public:
    Label() = default;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The text as shown, without its mark-up.
    std::string ShownText() const { return Plain(_text); }
    std::vector<LabelRun> Runs() const { return Parse(_text); }

    // In pixels of the label's root.
    int32_t FontSize() const { return _fontSize; }
    void SetFontSize(int32_t size) { _fontSize = size; }

    // Runs of equal style, in order; empty runs are left out.
    static std::vector<LabelRun> Parse(std::string_view text);
    static std::string Plain(std::string_view text);
    // Doubles every "[" so that the text shows exactly as given.
    static std::string Escape(std::string_view text);

    // What a label does with text that does not fit its rectangle: shrink it, clip it, or
    // take the text's size (the whole of it, or only its height).
    enum class Overflow : int32_t { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
    Overflow OverflowMethod() const { return _overflow; }
    void SetOverflowMethod(Overflow overflow) { _overflow = overflow; }
    // Lays the text out now: a label that resizes takes the size of its text at once.
    void ProcessText();
    // How the text's size is measured (the font back end's measure); none measures nothing.
    using TextMeasure = std::function<Vec2(const Label&)>;
    static void SetTextMeasure(TextMeasure measure);

private:
    std::string _text;
    int32_t _fontSize = 16;
    Overflow _overflow = Overflow::ShrinkContent;
};

}  // namespace cv
