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

}  // namespace
}  // namespace cv
