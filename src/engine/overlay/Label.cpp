/*
 * Turns marked-up text into styled runs in one pass from left to right. Parse keeps the style in
 * force, a stack of colours and two flags, beside the text gathered so far, and a recognised tag
 * closes the current run before it changes that style. Plain joins the runs of Parse, so both read
 * the mark-up alike. ProcessText stands apart: it sizes the label through a measure function that
 * the whole process shares.
 */
#include "engine/overlay/Label.h"

#include "base/HexDigit.h"

namespace cv {
namespace {

bool IsHex(char c) { return HexDigit(c) >= 0; }

// A colour tag "[RRGGBB]" at `at`, or none.
std::optional<Vec4> ColorTag(std::string_view text, size_t at) {
    // Parse has already seen the "[" at `at`. The length test must come first, as it keeps the
    // reads up to at + 7 inside the text.
    if (at + 8 > text.size() || text[at + 7] != ']') return std::nullopt;
    for (size_t i = at + 1; i < at + 7; ++i)
        if (!IsHex(text[i])) return std::nullopt;
    // Two digits give 0 to 255, scaled to 0 to 1: "80" is 8 * 16 + 0 = 128, about 0.502.
    auto channel = [&](size_t i) { return (HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f; };
    return Vec4(channel(at + 1), channel(at + 3), channel(at + 5), 1.0f);
}

bool StartsWith(std::string_view text, size_t at, std::string_view tag) { return text.substr(at, tag.size()) == tag; }

}  // namespace

std::vector<LabelRun> Label::Parse(std::string_view text) {
    std::vector<LabelRun> runs;
    std::vector<Vec4> colors;
    bool italic = false, underline = false;
    std::string current;
    // Must run before a style changes, because the run takes the style as it stands at this
    // moment.
    auto flush = [&] {
        if (current.empty()) return;
        LabelRun run;
        run.Text = std::move(current);
        if (!colors.empty()) run.Color = colors.back();
        run.Italic = italic;
        run.Underline = underline;
        runs.push_back(std::move(run));
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '[') {
            current += text[i++];
            continue;
        }
        if (StartsWith(text, i, "[[")) {
            current += '[';
            i += 2;
            continue;
        }
        struct Toggle {
            std::string_view Tag;
            bool* Flag;
            bool Value;
        };
        const Toggle toggles[] = {{"[i]", &italic, true}, {"[/i]", &italic, false}, {"[u]", &underline, true}, {"[/u]", &underline, false}};
        bool handled = false;
        for (const auto& toggle : toggles)
            if (StartsWith(text, i, toggle.Tag)) {
                flush();
                *toggle.Flag = toggle.Value;
                i += toggle.Tag.size();
                handled = true;
                break;
            }
        if (handled) continue;
        if (StartsWith(text, i, "[-]")) {
            flush();
            // Uncovers the enclosing colour; a surplus "[-]" is swallowed and changes nothing.
            if (!colors.empty()) colors.pop_back();
            i += 3;
            continue;
        }
        if (auto color = ColorTag(text, i)) {
            flush();
            colors.push_back(*color);
            i += 8;
            continue;
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string Label::Plain(std::string_view text) {
    std::string out;
    for (const auto& run : Parse(text)) out += run.Text;
    return out;
}

std::string Label::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '[') out += '[';
    }
    return out;
}

namespace {
Label::TextMeasure& Measure() {
    static Label::TextMeasure measure;
    return measure;
}
}  // namespace

void Label::SetTextMeasure(TextMeasure measure) { Measure() = std::move(measure); }

void Label::ProcessText() {
    if (!Measure() || (_overflow != Overflow::ResizeFreely && _overflow != Overflow::ResizeHeight)) return;
    Vec2 size = Measure()(*this);
    if (_overflow == Overflow::ResizeFreely) SetSize(size.x, size.y);
    else SetSize(Width(), size.y);
}

}  // namespace cv
