/*
 * Turns the behaviour, magnetic map and element kind records into JSON text and back through the
 * converter held by Config, and checks what happens to values that are missing, null, out of range
 * or of the wrong type. The common thread is the fresh record: a key the text leaves out keeps the
 * value the constructor gave it, so the writer may drop a value only if the reader's default
 * restores it. The tests first fix those defaults in one helper, then check reading, writing and
 * the two together. The converter has to be installed before a test uses it, and Config is reset
 * afterwards because the whole process shares it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "model/Config.h"
#include "base/Errors.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ElementKindRecords.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "support/Fixtures.h"

namespace cv {
namespace {

using Counts = std::vector<int32_t>;

class BehaviourInfoTest : public ::testing::Test {
protected:
    void SetUp() override { Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>()); }
    // Without the reset, the converter installed here would stay in Config for tests of other
    // suites in the same process.
    void TearDown() override { Config::Instance().ResetForTests(); }

    std::shared_ptr<IJsonConverter> Json() { return Config::Instance().JsonConverter(); }
};

// The single statement of what a fresh record holds. An empty object, null sub-records and a list
// entry are all measured against it, so a changed default is changed here once.
void ExpectDefaultBehaviour(const BehaviourInfo& b) {
    EXPECT_TRUE(b.AllowFlip && b.AllowMove && b.AllowSelect && b.AllowChangeLock && b.AllowRotate &&
                b.AllowRandomize && b.AllowPutToHand && b.AllowPutToBag && b.AllowPutToDeck);
    EXPECT_FALSE(b.AllowMagnetism);
    EXPECT_EQ(b.Rotation(), 90);
    EXPECT_FALSE(b.RandomizeRotation);
    EXPECT_FALSE(b.RandomizeSlide);
    EXPECT_TRUE(b.DeckBehaviour.AllowShuffle);
    // Counts{-1} is a list holding the one number -1, not a list of some length; with round
    // brackets it would be a size.
    EXPECT_EQ(b.DeckBehaviour.Deal, Counts{-1});
    EXPECT_TRUE(b.BagBehaviour.VisibleToOthersOnTake);
    EXPECT_TRUE(b.DiceBehaviour.AllowRoll);
}

TEST_F(BehaviourInfoTest, EmptyObjectAllowsEverythingButMagnetism) {
    auto behaviour = Json()->To<BehaviourInfo>("{}");
    ASSERT_TRUE(behaviour);
    ExpectDefaultBehaviour(*behaviour);
}

TEST_F(BehaviourInfoTest, RotationIsStoredAsMagnitudeCappedAt180) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // The sign is dropped first and the cap applied after, so -45 gives 45 and 270 gives 180. The
    // smallest 32-bit number has no positive partner, and plainly negating it would overflow; it
    // has to end at 180 too. A null and a missing key both leave the fresh 90, whereas a written 0
    // stays 0.
    for (const Case& c : std::vector<Case>{{R"({"Rotation":-45})", 45},
                                           {R"({"rotation":270})", 180},
                                           {R"({"Rotation":0})", 0},
                                           {R"({"Rotation":180})", 180},
                                           {R"({"Rotation":-2147483648})", 180},
                                           {R"({"Rotation":null})", 90},
                                           {R"({"AllowFlip":false})", 90}}) {
        auto behaviour = Json()->To<BehaviourInfo>(c.text);
        ASSERT_TRUE(behaviour) << c.text;
        EXPECT_EQ(behaviour->Rotation(), c.expected) << c.text;
    }
    // The setter follows the same rule when it is called from code, so the rule doesn't depend on
    // JSON reading.
    BehaviourInfo b;
    b.SetRotation(INT_MIN);
    EXPECT_EQ(b.Rotation(), 180);
    b.SetRotation(-60);
    EXPECT_EQ(b.Rotation(), 60);
}

TEST_F(BehaviourInfoTest, NullSubRecordsGiveFreshDefaults) {
    // A null for a part of the record means the part's defaults, as if the key were missing. The
    // keys are in mixed case to show that this holds for either spelling.
    auto behaviour = Json()->To<BehaviourInfo>(R"({"DiceBehaviour":null,"deckBehaviour":null,"BagBehaviour":null})");
    ASSERT_TRUE(behaviour);
    ExpectDefaultBehaviour(*behaviour);
}

TEST_F(BehaviourInfoTest, ReadsTheElementsBehaviourListInEitherCase) {
    auto list = Json()->To<std::vector<ElementBehaviourInfo>>(test::ReadFixture("records/behaviours.json"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 4u);

    const auto& first = (*list)[0];
    EXPECT_EQ(first.PublicElementId, 77);
    // The pointer is checked with ASSERT because the lines below read through it and would crash
    // on null.
    ASSERT_TRUE(first.Behaviour);
    EXPECT_FALSE(first.Behaviour->AllowFlip);
    EXPECT_TRUE(first.Behaviour->AllowMove);
    EXPECT_EQ(first.Behaviour->Rotation(), 45);
    EXPECT_TRUE(first.Behaviour->RandomizeRotation);
    // Lists are kept as written; keys the text leaves out keep the constructor's values.
    EXPECT_EQ(first.Behaviour->DeckBehaviour.Deal, (Counts{3, 1, 3}));
    // The text gives some of the deck's lists. DealUpTo and Draw keep their fresh values, so
    // reading one key of a part doesn't wipe the others.
    EXPECT_EQ(first.Behaviour->DeckBehaviour.DealUpTo, Counts{0});
    EXPECT_EQ(first.Behaviour->DeckBehaviour.Draw, Counts{-1});
    EXPECT_FALSE(first.Behaviour->DeckBehaviour.AllowShuffle);
    EXPECT_EQ(first.Behaviour->BagBehaviour.Take, Counts{0});
    EXPECT_TRUE(first.Behaviour->BagBehaviour.VisibleToOthersOnTake);
    EXPECT_TRUE(first.Behaviour->DiceBehaviour.AllowRoll);

    const auto& second = (*list)[1];
    EXPECT_EQ(second.PublicElementId, 78);
    EXPECT_TRUE(second.Behaviour->AllowMagnetism);
    EXPECT_EQ(second.Behaviour->Rotation(), 180);
    EXPECT_FALSE(second.Behaviour->DiceBehaviour.AllowRoll);

    // An explicit null says the entry has no behaviour.
    EXPECT_EQ((*list)[2].Behaviour, nullptr);
    // The last entry has a behaviour with fresh values, which callers have to tell apart from the
    // null of the entry before it.
    ASSERT_TRUE((*list)[3].Behaviour);
    ExpectDefaultBehaviour(*(*list)[3].Behaviour);
}

TEST_F(BehaviourInfoTest, WritesTheCompactFormAndReadsItBack) {
    BehaviourInfo behaviour;
    // The whole text is compared, so the order of the keys counts as well. AllowMagnetism and the
    // two randomize flags are false and therefore absent, but a list such as DealUpTo is written
    // even though it holds just a 0.
    EXPECT_EQ(Json()->From(behaviour),
              R"({"AllowFlip":true,"AllowMove":true,"AllowSelect":true,"AllowChangeLock":true,"Rotation":90,)"
              R"("AllowRotate":true,"AllowRandomize":true,"AllowPutToHand":true,"AllowPutToBag":true,)"
              R"("AllowPutToDeck":true,"DeckBehaviour":{"Deal":[-1],"DealUpTo":[0],"Draw":[-1],"DrawUpTo":[0],)"
              R"("Take":[-1],"AllowShuffle":true},"BagBehaviour":{"Deal":[-1],"DealUpTo":[0],"Draw":[-1],)"
              R"("DrawUpTo":[0],"Take":[-1],"VisibleToOthersOnTake":true},"DiceBehaviour":{"AllowRoll":true}})");

    // New-game generation writes a behaviour and reads only the randomize flags back; they
    // survive. A rotation of 0 is left out like any zero and reads back as the fresh 90.
    behaviour.RandomizeRotation = true;
    behaviour.RandomizeSlide = true;
    behaviour.SetRotation(0);
    auto copy = Json()->To<BehaviourInfo>(Json()->From(behaviour));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->RandomizeRotation);
    EXPECT_TRUE(copy->RandomizeSlide);
    EXPECT_EQ(copy->Rotation(), 90);
}

// A flag that a fresh record holds true is written when false, so that what was written
// reads back as it was; a flag that is false when fresh is still left out when false.
TEST_F(BehaviourInfoTest, FlagsThatAreTrueWhenFreshAreWrittenWhenFalse) {
    using Flag = bool& (*)(BehaviourInfo&);
    // The last three flags live in the deck, bag and dice parts, so the rule is checked inside
    // nested records too.
    const std::vector<std::pair<const char*, Flag>> flags = {
        {"AllowFlip", [](BehaviourInfo& b) -> bool& { return b.AllowFlip; }},
        {"AllowMove", [](BehaviourInfo& b) -> bool& { return b.AllowMove; }},
        {"AllowSelect", [](BehaviourInfo& b) -> bool& { return b.AllowSelect; }},
        {"AllowChangeLock", [](BehaviourInfo& b) -> bool& { return b.AllowChangeLock; }},
        {"AllowRotate", [](BehaviourInfo& b) -> bool& { return b.AllowRotate; }},
        {"AllowRandomize", [](BehaviourInfo& b) -> bool& { return b.AllowRandomize; }},
        {"AllowPutToHand", [](BehaviourInfo& b) -> bool& { return b.AllowPutToHand; }},
        {"AllowPutToBag", [](BehaviourInfo& b) -> bool& { return b.AllowPutToBag; }},
        {"AllowPutToDeck", [](BehaviourInfo& b) -> bool& { return b.AllowPutToDeck; }},
        {"AllowShuffle", [](BehaviourInfo& b) -> bool& { return b.DeckBehaviour.AllowShuffle; }},
        {"VisibleToOthersOnTake", [](BehaviourInfo& b) -> bool& { return b.BagBehaviour.VisibleToOthersOnTake; }},
        {"AllowRoll", [](BehaviourInfo& b) -> bool& { return b.DiceBehaviour.AllowRoll; }},
    };
    for (const auto& [name, flag] : flags) {
        SCOPED_TRACE(name);
        BehaviourInfo behaviour;
        flag(behaviour) = false;
        const std::string text = Json()->From(behaviour);
        // Looks for the flag's name with its false beside it, as in "AllowFlip":false, since the
        // name alone would also match a true.
        EXPECT_NE(text.find(std::string("\"") + name + "\":false"), std::string::npos) << text;
        auto copy = Json()->To<BehaviourInfo>(text);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(flag(*copy));
        flag(*copy) = false;  // the only difference: everything else came back fresh
        BehaviourInfo expected;
        flag(expected) = false;
        // Comparing the written texts compares all written fields at once, without an equality
        // operator on the record.
        EXPECT_EQ(Json()->From(*copy), Json()->From(expected));
    }
    // These three are false when fresh, so leaving them out loses nothing: reading restores the
    // same false.
    for (const char* name : {"AllowMagnetism", "RandomizeRotation", "RandomizeSlide"})
        EXPECT_EQ(Json()->From(BehaviourInfo{}).find(name), std::string::npos) << name;
    EXPECT_EQ(Json()->From(DiceBehaviourInfo{false}), R"({"AllowRoll":false})");
}

TEST_F(BehaviourInfoTest, WrongTypesRaiseTheParseError) {
    // Values are not converted to fit: 1 is no flag, 45.5 is not rounded to a whole rotation, and
    // a single number is no list. The last text breaks off after its comma and fails as bad JSON
    // instead of giving the part read so far.
    for (const char* text : {R"({"AllowFlip":"maybe"})", R"({"Rotation":"ninety"})", R"({"Rotation":45.5})",
                             R"({"DeckBehaviour":[]})", R"({"DeckBehaviour":{"Deal":5}})",
                             R"({"DeckBehaviour":{"Deal":["a"]}})", R"({"DiceBehaviour":{"AllowRoll":1}})",
                             R"({"AllowFlip":false,)"}) {
        std::shared_ptr<BehaviourInfo> behaviour;
        EXPECT_THROW(behaviour = Json()->To<BehaviourInfo>(text), JsonParseError) << text;
        // The exception leaves before the assignment takes place, so the caller's pointer is still
        // null and no half-read record gets out.
        EXPECT_EQ(behaviour, nullptr);
    }
}

TEST_F(BehaviourInfoTest, MagneticMapRecords) {
    // One key is in lower case and one is not, and both circles are counted. The missing
    // rectangles read as an empty list.
    auto map = Json()->To<MagneticMapInfo>(R"({"circles":[{"radius":1},{"Radius":2}]})");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->ToString(), "'2' circles, '0' rectangles");
    // No list at all means no restriction, so the types tried below are accepted. The optional is
    // what keeps this apart from an empty list.
    EXPECT_FALSE(map->ElementTypes.has_value());
    for (auto type : {GameElementType::Cards, GameElementType::Tokens, GameElementType::Decks})
        EXPECT_TRUE(map->AcceptsElementType(type));
    EXPECT_EQ(MagneticMapInfo{}.ToString(), "'0' circles, '0' rectangles");

    // The number 1 stands for Cards in the list, so Tokens are turned away.
    auto cardsOnly = Json()->To<MagneticMapInfo>(R"({"ElementTypes":[1]})");
    EXPECT_TRUE(cardsOnly->AcceptsElementType(GameElementType::Cards));
    EXPECT_FALSE(cardsOnly->AcceptsElementType(GameElementType::Tokens));
    // An empty list is not the same as no list: nothing snaps.
    auto none = Json()->To<MagneticMapInfo>(R"({"ElementTypes":[]})");
    EXPECT_FALSE(none->AcceptsElementType(GameElementType::Cards));
    // The empty list has to be written out; if it were dropped, reading it back would give a map
    // that accepts everything tried above.
    EXPECT_EQ(Json()->From(*none), R"({"Circles":[],"Rectangles":[],"ElementTypes":[]})");
}

TEST_F(BehaviourInfoTest, KindRecordDefaults) {
    // The converter gives back a pointer that lives to the end of the statement, so a field can be
    // checked in the same line.
    EXPECT_EQ(Json()->To<SurfaceElementInfo>("{}")->FogColor, "#000000");
    EXPECT_EQ(Json()->To<SurfaceElementInfo>(R"({"fogColor":"#112233"})")->FogColor, "#112233");
    EXPECT_EQ(Json()->To<TableElementInfo>("{}")->TableclothScaleMode, ScaleMode::Fill);
    EXPECT_EQ(Json()->To<GamePieceElementInfo>("{}")->FlipRotation, FlipRotationType::Default);
    auto random = Json()->To<RandomElementInfo>("{}");
    EXPECT_EQ(random->ElementsType, GameElementType::Any);
    EXPECT_TRUE(random->ElementIds.empty());
    // The element type is left out when it is Any and reads back as Any, as the lines above show,
    // while the empty id list is written.
    EXPECT_EQ(Json()->From(RandomElementInfo{}), R"({"ElementIds":[]})");
    EXPECT_EQ(Json()->From(TableElementInfo{ScaleMode::Resize}), R"({"TableclothScaleMode":10})");
}

}  // namespace
}  // namespace cv
