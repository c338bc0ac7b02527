/*
 * Checks the tables that turn seat colours into display colours, their hex text, and the way back.
 * Three palettes share the ColorAdapter interface and differ in their tables. A seat missing from
 * a table is shown white and logged, while a display colour found in no table entry becomes
 * Unknown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/Log.h"
#include "core/color/FakedColorAdapter.h"
#include "core/color/SeatColorAdapter.h"
#include "core/color/SeatColorSelecetorAdapter.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

class SeatPaletteTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Install(logger); }
    void TearDown() override { Log::Install(nullptr); }
    std::shared_ptr<test::CapturingLogger> logger = std::make_shared<test::CapturingLogger>();
    SeatColorAdapter standard;
    FakedColorAdapter inverted;
    SeatColorSelecetorAdapter darker;
};

TEST_F(SeatPaletteTest, HexTextOfSeatColours) {
    struct Case {
        // A reference, since the palettes are different types behind one base and a copy would
        // lose what sets them apart.
        const ColorAdapter& Palette;
        SeatColor Seat;
        const char* Hex;
    } cases[] = {
        {standard, SeatColor::Red, "#C71F1F"},  // 198.9 and 30.6 round to 199 and 31
        {standard, SeatColor::White, "#FFFFFF"},
        {standard, SeatColor::Black, "#666666"},
        {standard, SeatColor::Unknown, "#FF8205"},
        {inverted, SeatColor::Black, "#FFFFFF"},
        {darker, SeatColor::Black, "#3D3D3D"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Hex, c.Palette.HexString(c.Seat)) << EnumName(c.Seat);
    // An empty log shows that each seat above has an entry of its own, Unknown in the standard
    // palette included.
    EXPECT_TRUE(logger->Lines().empty());
}

TEST_F(SeatPaletteTest, AMissingSeatColourIsLoggedAndWhite) {
    EXPECT_EQ("#FFFFFF", inverted.HexString(SeatColor::Unknown));
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "Can't find color for Unknown seat"));
}

TEST_F(SeatPaletteTest, DisplayColourBackToSeatColourInTableOrder) {
    EXPECT_EQ(SeatColor::Black, standard.ToSeatColor({0.4f, 0.4f, 0.4f, 1}));
    // The same grey is Black in the standard palette, but here Black is #3D3D3D, so nothing
    // matches.
    EXPECT_EQ(SeatColor::Unknown, darker.ToSeatColor({0.4f, 0.4f, 0.4f, 1}));
    // Black is white in this palette too. The first match in the table decides, and that is White.
    EXPECT_EQ(SeatColor::White, inverted.ToSeatColor({1, 1, 1, 1}));
    EXPECT_EQ(SeatColor::Unknown, standard.ToSeatColor({0.5f, 0.5f, 0.5f, 1}));
    // Alpha takes part in the comparison, so a transparent white is not White.
    EXPECT_EQ(SeatColor::Unknown, standard.ToSeatColor({1, 1, 1, 0}));
    for (SeatColor seat : SeatColorExtension::AvailableColors)
        EXPECT_EQ(seat, standard.ToSeatColor(standard.ToColor(seat))) << EnumName(seat);
}

TEST_F(SeatPaletteTest, ChannelsAreClampedAndRoundedHalfToEven) {
    // 1.5 and 2 are held to 1 and give FF, -0.2 is held to 0. NaN below counts as 0.
    EXPECT_EQ("#FF00FF", ColorAdapter::HexString(Color{1.5f, -0.2f, 2, 1}));
    EXPECT_EQ("#000000", ColorAdapter::HexString(Color{std::nanf(""), 0, 0, 1}));
    // 0.5 * 255 = 127.5 rounds to 128, half to even.
    EXPECT_EQ("#808080", ColorAdapter::HexString(Color{0.5f, 0.5f, 0.5f, 1}));
    // Alpha is written only on request: 128 is 80 in hex.
    EXPECT_EQ("#0A0B0C80", ColorAdapter::HexString(Color32{10, 11, 12, 128}, true));
    EXPECT_EQ("#0A0B0C", ColorAdapter::HexString(Color32{10, 11, 12, 128}));
}

}  // namespace
}  // namespace cv
