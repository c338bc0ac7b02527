/*
 * Checks how an element description is read from JSON and written back. The tests go through the
 * converter that the fixture puts into the shared Config before each test and removes after it.
 * Reading is lenient about the case of keys and about absent members, but a wrong type, a number
 * out of range or malformed text raises the parse error. Writing gives one exact compact text, so
 * most comparisons of written output are made on the whole string.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Config.h"
#include "base/Errors.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"
#include "support/Fixtures.h"

namespace cv {
namespace {

class ManifestInfoTest : public ::testing::Test {
protected:
    void SetUp() override { Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>()); }
    // Config is one instance for the whole test program, so without the reset this converter would
    // still be set when other tests run.
    void TearDown() override { Config::Instance().ResetForTests(); }

    std::shared_ptr<IJsonConverter> Json() { return Config::Instance().JsonConverter(); }
};

// The written text is compared character by character, so a line end at the close of a fixture
// file would make it differ. The check for an empty text comes first because back() must not be
// called on one.
std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

TEST_F(ManifestInfoTest, ReadsTheServiceFormAndWritesTheCompactForm) {
    auto manifest = Json()->To<ManifestInfo>(test::ReadFixture("records/manifest-board.json"));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->ElementId, 5012);
    EXPECT_EQ(manifest->PublicElementId, 77);
    EXPECT_EQ(manifest->ElementName, "Harbour board");
    EXPECT_EQ(manifest->ElementType, GameElementType::Boards);
    EXPECT_EQ(manifest->Representation, RepresentationType::FlatReconstruction);
    // ASSERT ends the test here if a pointer is null; with EXPECT the next lines would go on to
    // dereference it.
    ASSERT_TRUE(manifest->Preview && manifest->Preview->Resource);
    EXPECT_EQ(manifest->Preview->Resource->Type, ResourceType::Separated);
    EXPECT_EQ(manifest->Preview->Width, 512);
    ASSERT_TRUE(manifest->Atlases);
    ASSERT_EQ(manifest->Atlases->size(), 1u);
    ASSERT_EQ((*manifest->Atlases)[0].Sprites.size(), 2u);
    EXPECT_EQ((*manifest->Atlases)[0].Sprites[1].X, 1024);
    ASSERT_TRUE(manifest->BoundingBox);
    EXPECT_FLOAT_EQ(manifest->BoundingBox->X, 40.5f);
    EXPECT_FLOAT_EQ(manifest->Scale, 1.5f);
    EXPECT_EQ(manifest->HandSizePercentage, 60);
    ASSERT_TRUE(manifest->FrontMagneticMap);
    const auto& map = *manifest->FrontMagneticMap;
    ASSERT_EQ(map.Circles.size(), 1u);
    EXPECT_EQ(map.Circles[0].Angle, 90.0f);
    EXPECT_EQ(map.Circles[0].BottomFace, uint8_t{1});
    EXPECT_FLOAT_EQ(map.Circles[0].Radius, 1.25f);
    ASSERT_EQ(map.Rectangles.size(), 1u);
    // An absent angle is kept apart from an angle of 0, which is why the member is optional.
    EXPECT_FALSE(map.Rectangles[0].Angle.has_value());
    EXPECT_EQ(map.Rectangles[0].Corners.size(), 4u);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(map.ElementTypes, (std::vector<GameElementType>{GameElementType::Cards, GameElementType::Tokens}));
    // The collider stays plain text: the JSON inside the string is not parsed into a record.
    EXPECT_EQ(manifest->AdvancedCollider, R"({"boxes":[]})");
    // Left out or null in the text: the records and lists stay null.
    EXPECT_FALSE(manifest->Prefab);
    EXPECT_FALSE(manifest->Sounds);
    EXPECT_FALSE(manifest->RandomElementInfo);
    EXPECT_FALSE(manifest->SurfaceInfo);
    EXPECT_FALSE(manifest->TableInfo);
    EXPECT_FALSE(manifest->PictureCounterInfo);
    EXPECT_FALSE(manifest->GamePieceInfo);
    EXPECT_FALSE(manifest->Material);

    std::string compact = TrimEnd(test::ReadFixture("records/manifest-board.compact.json"));
    EXPECT_EQ(Json()->From(*manifest), compact);
    // The compact form reads back into the same record.
    EXPECT_EQ(Json()->From(*Json()->To<ManifestInfo>(compact)), compact);
}

TEST_F(ManifestInfoTest, KeysAreReadWithoutRegardToCase) {
    for (const char* key : {"elementType", "ElementType", "ELEMENTTYPE", "elementtype"}) {
        auto manifest = Json()->To<ManifestInfo>(std::string("{\"") + key + "\":50}");
        ASSERT_TRUE(manifest) << key;
        EXPECT_EQ(manifest->ElementType, GameElementType::Decks) << key;
    }
}

TEST_F(ManifestInfoTest, UnnamedElementTypeKeepsItsNumber) {
    auto manifest = Json()->To<ManifestInfo>(R"({"ElementType":7})");
    // The number 7 has no name in the enum, yet it must survive reading and writing, or the
    // description would change on its way through.
    EXPECT_EQ(static_cast<int32_t>(manifest->ElementType), 7);
    EXPECT_EQ(Json()->From(*manifest), R"({"ElementType":7})");
}

// Null lists and defaults give no key; an empty list is "[]", a present zero vector "{}".
// What was read is written again as it came, a null list apart from an empty one.
TEST_F(ManifestInfoTest, NullListsAndDefaultsAreLeftOutAndEmptyListsWritten) {
    EXPECT_EQ(Json()->From(ManifestInfo{}), "{}");
    ManifestInfo manifest;
    manifest.Scale = 0;
    manifest.ElementId = 3;
    // The pointer is set, so the key is written, but the zero components inside are left out,
    // which gives an empty object. Scale 0 and the unset members give no key at all.
    manifest.BoundingBox = std::make_shared<Vector3>();
    EXPECT_EQ(Json()->From(manifest), R"({"ElementId":3,"BoundingBox":{}})");
    for (const char* text : {R"({"Atlases":[]})", R"({"Sounds":[]})", R"({"Atlases":[],"Sounds":[]})",
                             R"({"Atlases":[{"Sprites":[]}]})", "{}"}) {
        EXPECT_EQ(Json()->From(*Json()->To<ManifestInfo>(text)), text);
    }
    // A null list and an absent one look the same once written: both leave out the key, while an
    // empty list above keeps it.
    const auto nulls = Json()->To<ManifestInfo>(R"({"Atlases":null,"Sounds":null,"ElementId":1})");
    EXPECT_EQ(Json()->From(*nulls), R"({"ElementId":1})");
}

TEST_F(ManifestInfoTest, SpecialKindRecordsAreRead) {
    // Enums arrive as numbers, and the same number means different things by member: 10 is Resize
    // as a scale mode and OppositeSide as a flip rotation.
    auto manifest = Json()->To<ManifestInfo>(
        R"({"elementType":30,"randomElementInfo":{"elementsType":22,"elementIds":[4,5],"groupId":9,"groupName":"Dice"},)"
        R"("surfaceInfo":{},"tableInfo":{"tableclothScaleMode":10},"gamePieceInfo":{"flipRotation":10},)"
        R"("pictureCounterInfo":{"slides":[{"name":"one","value":1,"order":0}]},"tokenType":3,"gamePiecesType":20,"diceType":12})");
    ASSERT_TRUE(manifest->RandomElementInfo);
    EXPECT_EQ(manifest->RandomElementInfo->ElementsType, GameElementType::Dice);
    EXPECT_EQ(manifest->RandomElementInfo->ElementIds, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(manifest->RandomElementInfo->GroupName, "Dice");
    ASSERT_TRUE(manifest->SurfaceInfo);
    // The text had an empty object here, so the colour is the record's own default.
    EXPECT_EQ(manifest->SurfaceInfo->FogColor, "#000000");
    EXPECT_EQ(manifest->TableInfo->TableclothScaleMode, ScaleMode::Resize);
    EXPECT_EQ(manifest->GamePieceInfo->FlipRotation, FlipRotationType::OppositeSide);
    ASSERT_EQ(manifest->PictureCounterInfo->Slides.size(), 1u);
    EXPECT_EQ(manifest->PictureCounterInfo->Slides[0].Name, "one");
    EXPECT_EQ(manifest->TokenType, TokenType::Vertical);
    EXPECT_EQ(manifest->GamePiecesType, GamePiecesType::Custom);
    EXPECT_EQ(manifest->DiceType, DiceType::D12);
}

TEST_F(ManifestInfoTest, ReadsAnArrayOfDescriptions) {
    auto list = Json()->To<std::vector<ManifestInfo>>(R"([{"ElementId":1,"FrontMagneticMap":{}},{"elementId":2}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].ElementId, 1);
    ASSERT_TRUE((*list)[0].FrontMagneticMap);
    // An empty object gives a map whose type list is absent, whereas the second element, with no
    // such key, has no map at all.
    EXPECT_FALSE((*list)[0].FrontMagneticMap->ElementTypes.has_value());
    EXPECT_EQ((*list)[1].ElementId, 2);
    EXPECT_FALSE((*list)[1].FrontMagneticMap);
}

TEST_F(ManifestInfoTest, EmptyOrNullTextReadsAsNull) {
    for (const char* text : {"", "   ", "null"}) EXPECT_EQ(Json()->To<ManifestInfo>(text), nullptr) << text;
}

TEST_F(ManifestInfoTest, WrongTypesAndMalformedTextRaiseTheParseError) {
    // Besides plain type mismatches there are numbers that do not fit: 1.5 for an integer, 300 for
    // a byte that ends at 255, and 3000000000, past the 32-bit limit of 2147483647. The errors
    // inside nested records have to surface too, as has a single brace too many.
    const char* cases[] = {
        R"({"ElementId":"five"})",
        R"({"ElementId":1.5})",
        R"({"ElementType":true})",
        R"({"ElementName":{}})",
        R"({"Atlases":{}})",
        R"({"BoundingBox":[1,2,3]})",
        R"({"Scale":"big"})",
        R"({"Preview":{"Height":"tall"}})",
        R"({"FrontMagneticMap":{"Circles":[{"Radius":"wide"}]}})",
        R"({"FrontMagneticMap":{"Circles":[{"BottomFace":300}]}})",
        R"({"FrontMagneticMap":{"ElementTypes":"cards"}})",
        R"({"HandSizePercentage":3000000000})",
        R"([1,2])",
        R"({"ElementId":1)",
        R"({"ElementId":1}})",
        "not json",
    };
    for (const char* text : cases) {
        // The pointer is new in each pass. The exception leaves the call before the assignment
        // happens, so it must still be null afterwards.
        std::shared_ptr<ManifestInfo> manifest;
        EXPECT_THROW(manifest = Json()->To<ManifestInfo>(text), JsonParseError) << text;
        EXPECT_EQ(manifest, nullptr) << text;
    }
}

}  // namespace
}  // namespace cv
