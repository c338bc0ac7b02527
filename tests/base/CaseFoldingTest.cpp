#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CaseFolding.h"

namespace cv {
namespace {

TEST(CaseFoldingTest, FoldsAsciiLettersOnlyWhateverTheLocale) {
    // A Latin-1 locale's tolower would change the lead byte of a UTF-8 letter; ours never does.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    std::vector<Case> cases = {
        {"SeatColor", "seatcolor", true}, {"", "", true},       {"Id", "Ids", false},
        {"\xc3\x89", "\xc3\xa9", false},  {"[x]", "{X}", false}, {"App-EU", "app-eu", true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.equal, EqualsIgnoreCase(c.a, c.b)) << c.a << " / " << c.b;
    EXPECT_EQ("mixed-\xc3\x9c-1", ToLowerAscii("MiXeD-\xc3\x9c-1"));

    std::unordered_map<std::string_view, int, IgnoreCaseHash, IgnoreCaseEqual> byName{{"Position", 1}};
    EXPECT_EQ(1, byName.count("POSITION"));
    EXPECT_EQ(0, byName.count("Positio"));
}

}  // namespace
}  // namespace cv
