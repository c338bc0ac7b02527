// Fuzz target of the label mark-up reader: the input is a label's text, from the texts of a
// locale bundle or a player's name or chat line. Every run of the text is shown (no empty
// run, a colour within range), and a text escaped for a label shows as exactly itself, in
// one plain run. The text's UTF-8 reading for drawing gives only code points of text.
#include "FuzzCheck.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/TextLayout.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text({data, size});
    size_t shown = 0;
    for (const auto& run : Label::Parse(text)) {
        CV_FUZZ_CHECK(!run.Text.empty(), "no run is empty");
        if (run.Color)
            for (int i = 0; i < 4; ++i) CV_FUZZ_CHECK((*run.Color)[i] >= 0 && (*run.Color)[i] <= 1, "a run's colour is within range");
        shown += run.Text.size();
    }
    CV_FUZZ_CHECK(shown <= text.size(), "mark-up never adds text");

    const std::string escaped = Label::Escape(text);
    CV_FUZZ_CHECK(Label::Plain(escaped) == text, "an escaped text shows as itself");
    const auto runs = Label::Parse(escaped);
    CV_FUZZ_CHECK(runs.size() == (text.empty() ? 0u : 1u), "an escaped text is one run");
    if (!runs.empty()) CV_FUZZ_CHECK(!runs[0].Italic && !runs[0].Underline, "an escaped text has no style");

    const auto codes = TextLayout::Decode(text);
    CV_FUZZ_CHECK(codes.size() <= text.size(), "no more code points than bytes");
    for (char32_t code : codes)
        CV_FUZZ_CHECK(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF), "every code point is one of text");
    return 0;
}
