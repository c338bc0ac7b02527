// Fuzz target of the composite formatter: the input is a text with placeholders, as a locale
// bundle, a joke, an alert or a toast brings it. Whatever the placeholders ask for, the
// result stays within a bound of the input's size (no unbounded width or precision), and a
// text without braces comes out as itself.
#include "FuzzCheck.h"
#include "base/Format.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text({data, size});
    const std::vector<FormatArg> args = {FormatArg(42),     FormatArg(-7),   FormatArg(3.14159), FormatArg(0.5f),
                                         FormatArg("name"), FormatArg(true), FormatArg(),        FormatArg(1e300)};
    size_t unmatched = 0, oversized = 0;
    const std::string out = FormatArgs(text, args, &unmatched, &oversized);
    // A placeholder is at least three bytes; it gives at most its width or its digits, and
    // the widest value's own text (1e300 in fixed notation).
    const size_t perPlaceholder = 2 * static_cast<size_t>(kFormatWidthLimit) + 700;
    CV_FUZZ_CHECK(out.size() <= text.size() + (text.size() / 3 + 1) * perPlaceholder, "the result is bounded");
    CV_FUZZ_CHECK(unmatched + oversized <= text.size() / 3, "no more placeholders counted than written");
    if (text.find_first_of("{}") == std::string_view::npos) CV_FUZZ_CHECK(out == text, "a plain text is itself");
    return 0;
}
