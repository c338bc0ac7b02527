/*
 * Checks how a local save is read from JSON and written back, and that the default and no-save
 * providers return no state. The conversion tests go through the same converter in both
 * directions, so they cover optional fields, enum values and malformed text together.
 */
#include <gtest/gtest.h>

#include "model/Config.h"
#include "model/loading/GameStateProviderFactory.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

namespace cv {
namespace {

class LocalSaveStateTest : public ::testing::Test {
protected:
    JsonConverterService converter;
};

TEST_F(LocalSaveStateTest, NullAndEmptyElementListsStayApart) {
    // A missing key leaves the optional unset. The number 2 is read as the enum value Red.
    auto none = converter.To<LocalSaveState>(R"({"TurnbasedCurrentPlayer":2})");
    EXPECT_FALSE(none->Elements.has_value());
    EXPECT_FALSE(none->CameraSerttings.has_value());
    EXPECT_EQ(SeatColor::Red, none->TurnbasedCurrentPlayer);

    // The lower-case key is accepted on reading but written back as "Elements". An empty list is
    // kept and written as [], while an unset one is left out, so a default state becomes "{}".
    auto empty = converter.To<LocalSaveState>(R"({"elements":[]})");
    ASSERT_TRUE(empty->Elements.has_value());
    EXPECT_TRUE(empty->Elements->empty());
    EXPECT_EQ(R"({"Elements":[]})", converter.From(*empty));
    EXPECT_EQ("{}", converter.From(LocalSaveState{}));
}

TEST_F(LocalSaveStateTest, SaveFileRoundTrip) {
    // Properties holds JSON as an escaped string, so the converter treats it as plain text and not
    // as a nested object.
    const std::string text =
        R"({"Elements":[{"GameSetupElementId":12,"ElementId":7,"Properties":"{\"Position\":{\"X\":1.5}}"}],)"
        R"("TurnbasedCurrentPlayer":3,"CameraSerttings":{"Blue":[{"Position":{"Y":10.0},"Zoom":2.0}]}})";
    auto state = converter.To<LocalSaveState>(text);
    ASSERT_TRUE(state->Elements.has_value());
    EXPECT_EQ(12, (*state->Elements)[0].GameSetupElementId);
    EXPECT_EQ(7, (*state->Elements)[0].ElementId);
    ASSERT_TRUE(state->CameraSerttings.has_value());
    EXPECT_FLOAT_EQ(10.0f, state->CameraSerttings->at(SeatColor::Blue)[0]->Position.Y);
    // Compares two written forms, not the input text, so it asks that writing be stable: write,
    // read and write again must give the same string.
    EXPECT_EQ(converter.From(*state), converter.From(*converter.To<LocalSaveState>(converter.From(*state))));
    EXPECT_NE(std::string::npos, converter.From(*state).find("\"CameraSerttings\":{\"Blue\":"));
}

TEST_F(LocalSaveStateTest, MalformedSaveRaisesTheParseError) {
    // Three kinds of bad input end in the same exception type: an object where a list belongs, a
    // colour name that does not exist, and text that breaks off.
    EXPECT_THROW(converter.To<LocalSaveState>(R"({"Elements":{}})"), JsonParseError);
    EXPECT_THROW(converter.To<LocalSaveState>(R"({"CameraSerttings":{"Mauve":[]}})"), JsonParseError);
    EXPECT_THROW(converter.To<LocalSaveState>(R"({"Elements":[)"), JsonParseError);
}

TEST(GameStateProviderTest, DefaultProvidersHaveNoSave) {
    DefaultGameStateProvider provider;
    EXPECT_EQ(nullptr, provider.GetState());
    provider.Dispose();
    // GetState may still be called after Dispose and again returns null.
    EXPECT_EQ(nullptr, provider.GetState());
    EXPECT_EQ(nullptr, NosaveGameStateProvider().GetState());
}

}  // namespace
}  // namespace cv
