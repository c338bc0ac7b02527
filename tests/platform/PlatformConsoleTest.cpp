#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformConsole.h"

namespace cv {
namespace {

// The console shows a log line without the on-screen console's colour and style tags, and
// keeps every other text in angle brackets.
TEST(PlatformConsoleTest, ConsoleLinesLoseTheirMarkupOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<color=magenta>PhotonClient </color>127.0.0.1", "PhotonClient 127.0.0.1"},
        {"!!!!! <color=red>GameConnection Create</color>", "!!!!! GameConnection Create"},
        {"<b>bold</b> <i>it</i> <size=20>big</size>", "bold it big"},
        {"a <= b, List<int>, <unclosed", "a <= b, List<int>, <unclosed"},
        {"<b=1> <colour=red>", "<b=1> <colour=red>"},
        {"", ""},
    };
    for (const auto& [line, shown] : cases) EXPECT_EQ(shown, PlatformConsole::WithoutMarkup(line)) << line;
}

}  // namespace
}  // namespace cv
