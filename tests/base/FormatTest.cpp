#include <gtest/gtest.h>

#include "base/Format.h"
#include "model/PlayMode.h"

namespace cv {
namespace {

struct FormatCase {
    std::string expected;
    std::string actual;
};

TEST(FormatTest, CompositeFormatCases) {
    enum class Unnamed : int32_t { A = 1 };
    std::vector<FormatCase> cases = {
        {"a 1 b", Format("a {0} b", 1)},
        {"True/False", Format("{0}/{1}", true, false)},
        {"HotSeat", Format("{0}", PlayMode::HotSeat)},
        {"7", Format("{0}", static_cast<Unnamed>(7))},
        {"[]", Format("[{0}]", nullptr)},
        {"0.013", Format("{0:F3}", 0.0125f)},
        {"2.68", Format("{0:F2}", 2.675)},
        {"-2.68", Format("{0:F2}", -2.675)},
        {"0.5", Format("{0:0.0}", 0.45)},
        {"1.0", Format("{0:0.0}", 0.95f)},
        {"3.000", Format("{0:F3}", 3)},
        {"0.001", Format("{0}", 0.001f)},
        {"1E-05", Format("{0}", 1e-05)},
        {"{x}", Format("{{x}}")},
        {"007", Format("{0:D3}", 7)},
        {"FF", Format("{0:X}", 255)},
        {"  ab|cd  ", Format("{0,4}|{1,-4}", "ab", "cd")},
        {"1,234.50", Format("{0:N2}", 1234.5)},
        {"{3}", Format("{3}", 1)},
        {"0.000", Format("{0:F3}", -0.0001)},
        {"-0.5", Format("{0:0.0}", -0.45)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual);
}

// Texts come from content: a width or precision past the limit stays as written and is
// counted, one at the limit is honoured, and none overflows, hangs or asks for gigabytes.
TEST(FormatTest, WidthAndPrecisionAreBounded) {
    struct BoundCase {
        std::string format;
        std::string expected;
        size_t oversized;
    };
    const std::vector<BoundCase> cases = {
        {"{0:D999999999}", "{0:D999999999}", 1},
        {"{0,2000000000}", "{0,2000000000}", 1},
        {"{0,-2000000000}", "{0,-2000000000}", 1},
        {"{0:F99999999999999999999}", "{0:F99999999999999999999}", 1},
        {"{0:X1001}", "{0:X1001}", 1},
        {"a {0,4294967303} b {0}", "a {0,4294967303} b 7", 1},
        {"{0:D1000}", std::string(999, '0') + "7", 0},
        {"{0,1000}", std::string(999, ' ') + "7", 0},
        {"{0:" + std::string(1001, '0') + "}", "{0:" + std::string(1001, '0') + "}", 1},
        // An index past every argument stays unmatched instead of wrapping round to one.
        {"{18446744073709551616}", "{18446744073709551616}", 0},
    };
    for (const auto& c : cases) {
        size_t unmatched = 0, oversized = 0;
        EXPECT_EQ(c.expected, FormatArgs(c.format, {FormatArg(7)}, &unmatched, &oversized)) << c.format;
        EXPECT_EQ(c.oversized, oversized) << c.format;
    }
}

}  // namespace
}  // namespace cv
