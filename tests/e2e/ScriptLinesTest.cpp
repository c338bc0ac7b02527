// The poses of the script mode's answer lines: every finite float in the shortest text that
// reads back to it, however large, so that a script can tell any two poses apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "client/ScriptLines.h"

namespace cv::test {
namespace {

struct PoseCase {
    Vector3 Pose;
    const char* Text;
};

TEST(ScriptLinesTest, PosesPrintInTheShortestTextThatReadsBack) {
    const PoseCase cases[] = {
        {{1.5f, 0.1f, -2.0f}, "1.5,0.1,-2.0"},
        {{0.0f, -0.0f, 0.001f}, "0.0,0.0,0.001"},
        {{1.235f, 90.0f, 1e-7f}, "1.235,90.0,1e-07"},
        {{1e27f, -3e38f, 123456789.0f}, "1e+27,-3e+38,123456792.0"},
        {{3.4028235e38f, 1.0e26f, 16777216.0f}, "3.4028235e+38,1e+26,16777216.0"},
    };
    for (const auto& c : cases) {
        const std::string text = ScriptLines::Pose(c.Pose);
        EXPECT_EQ(text, c.Text);
        // Each number reads back to the very float it printed.
        std::istringstream parts(text);
        const float expected[] = {c.Pose.X, c.Pose.Y, c.Pose.Z};
        for (float value : expected) {
            std::string part;
            std::getline(parts, part, ',');
            EXPECT_EQ(std::strtof(part.c_str(), nullptr), value == 0 ? 0.0f : value) << text;
        }
    }
}

}  // namespace
}  // namespace cv::test
