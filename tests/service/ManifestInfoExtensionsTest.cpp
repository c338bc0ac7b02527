/*
 * Checks the rules that decide whether two element descriptions may join into a deck or a random
 * element, how a prefab gets its bounding box from a table of known models, and two lookups:
 * height by element kind and the default text of a property. Two helpers build descriptions with
 * just the fields a rule looks at. Apart from the bounding box test, each test walks a list of
 * rows, makes one call per row and identifies the row in the failure message. No shared setup is
 * needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "service/records/ElementPropertyExtensions.h"
#include "service/records/GameElementTypeExtension.h"
#include "service/records/ManifestInfoExtensions.h"

namespace cv {
namespace {

// Without a box argument BoundingBox stays null, which the rows on missing boxes rely on.
std::shared_ptr<ManifestInfo> Manifest(int64_t id, GameElementType type, std::shared_ptr<Vector3> box = nullptr) {
    auto m = std::make_shared<ManifestInfo>();
    m->ElementId = id;
    m->ElementType = type;
    m->BoundingBox = std::move(box);
    return m;
}

std::shared_ptr<Vector3> Box(float x, float y, float z) { return std::make_shared<Vector3>(x, y, z); }

TEST(ManifestInfoExtensionsTest, CanCombineToDeck) {
    using T = GameElementType;
    struct Case {
        const char* name;
        std::shared_ptr<ManifestInfo> source, target;
        bool expected;
    };
    // Source and target differ in id and have equal boxes in the token rows, so the token type
    // alone decides: horizontal combines, standee does not.
    auto horizontal = Manifest(1, T::Tokens, Box(2, 2, 0.2f));
    horizontal->TokenType = TokenType::Horizontal;
    auto standee = Manifest(1, T::Tokens, Box(2, 2, 0.2f));
    standee->TokenType = TokenType::Standee;
    // The same-id row accepts a die and a board without boxes, so an equal id outweighs both kind
    // and size. For cards, 6.3 against 6.4 and 8.8 against 8.7 differ by 0.1 and the thickness by
    // 0.08, which is accepted; 8.8 against 9.0 differs by 0.2 and is refused.
    std::vector<Case> cases = {
        {"null source", nullptr, Manifest(1, T::Cards), false},
        {"null target", Manifest(1, T::Cards), nullptr, false},
        {"same id, any kind, no boxes", Manifest(5, T::Dice), Manifest(5, T::Boards), true},
        {"cards within 0.15", Manifest(1, T::Cards, Box(6.3f, 8.8f, 0.02f)), Manifest(2, T::Cards, Box(6.4f, 8.7f, 0.1f)),
         true},
        {"cards 0.15 apart", Manifest(1, T::Cards, Box(6.3f, 8.8f, 0.02f)), Manifest(2, T::Cards, Box(6.3f, 9.0f, 0.02f)),
         false},
        {"tiles", Manifest(1, T::Tiles, Box(4, 4, 0.2f)), Manifest(2, T::Tiles, Box(4, 4, 0.2f)), true},
        {"horizontal tokens", horizontal, Manifest(2, T::Tokens, Box(2, 2, 0.2f)), true},
        {"standee tokens", standee, Manifest(2, T::Tokens, Box(2, 2, 0.2f)), false},
        {"boards never", Manifest(1, T::Boards, Box(4, 4, 0.2f)), Manifest(2, T::Boards, Box(4, 4, 0.2f)), false},
        {"kinds differ", Manifest(1, T::Cards, Box(4, 4, 0.2f)), Manifest(2, T::Tiles, Box(4, 4, 0.2f)), false},
        {"source without box", Manifest(1, T::Cards), Manifest(2, T::Cards, Box(4, 4, 0.2f)), false},
        {"target without box", Manifest(1, T::Cards, Box(4, 4, 0.2f)), Manifest(2, T::Cards), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ManifestInfoExtensions::CanCombineToDeck(c.source, c.target), c.expected) << c.name;
}

// The record starts without a bounding box, so one found on it later was set by the tested code.
std::shared_ptr<ManifestInfo> Prefab(int64_t id, const std::string& uri, const std::string& name, float scale = 0) {
    auto m = Manifest(id, GameElementType::GamePieces);
    m->Representation = RepresentationType::Prefab;
    m->Prefab = std::make_shared<ResourceInfo>();
    m->Prefab->Uri = uri;
    m->Prefab->Name = name;
    m->Scale = scale;
    return m;
}

// Here the kind outweighs the id, unlike in the deck rule: a card and a tile that both have id 1
// are refused. Both counter kinds are refused even with equal ids; for boards an equal id is
// enough without boxes.
TEST(ManifestInfoExtensionsTest, CanCombineToRandomElement) {
    using T = GameElementType;
    struct Case {
        const char* name;
        std::shared_ptr<ManifestInfo> source, target;
        bool expected;
    };
    // Records of one kind get equal boxes and different ids, so a refused pair among them can only
    // be due to the subtype.
    auto d6 = Manifest(1, T::Dice, Box(1.6f, 1.6f, 1.6f));
    d6->DiceType = DiceType::D6;
    auto otherD6 = Manifest(2, T::Dice, Box(1.6f, 1.6f, 1.6f));
    otherD6->DiceType = DiceType::D6;
    auto d20 = Manifest(3, T::Dice, Box(1.6f, 1.6f, 1.6f));
    d20->DiceType = DiceType::D20;
    auto library = Manifest(1, T::GamePieces, Box(1, 1, 1));
    library->GamePiecesType = GamePiecesType::Library;
    auto custom = Manifest(2, T::GamePieces, Box(1, 1, 1));
    custom->GamePiecesType = GamePiecesType::Custom;
    auto standee = Manifest(1, T::Tokens, Box(2, 2, 0.2f));
    standee->TokenType = TokenType::Standee;
    auto otherStandee = Manifest(2, T::Tokens, Box(2, 2, 0.2f));
    otherStandee->TokenType = TokenType::Standee;
    auto vertical = Manifest(3, T::Tokens, Box(2, 2, 0.2f));
    vertical->TokenType = TokenType::Vertical;
    // Boards of 10 and 10.1 count as one size, 10 and 12 do not. The library models have different
    // ids and no boxes: Meeple_Red and meeple_blue combine through the start of their names, case
    // ignored, while sharing the bundle and the colour is not enough for cube_red.
    std::vector<Case> cases = {
        {"null", nullptr, Manifest(1, T::Cards), false},
        {"kinds differ", Manifest(1, T::Cards), Manifest(1, T::Tiles), false},
        {"counters never, even one description", Manifest(1, T::Counters), Manifest(1, T::Counters), false},
        {"picture counters never", Manifest(1, T::PictureCounters), Manifest(1, T::PictureCounters), false},
        {"same id", Manifest(4, T::Boards), Manifest(4, T::Boards), true},
        {"dice of one type and size", d6, otherD6, true},
        {"dice of other types", d6, d20, false},
        {"pieces of other origin", library, custom, false},
        {"standees of one size (not deckable)", standee, otherStandee, true},
        {"standee and vertical", standee, vertical, false},
        {"boards of one size", Manifest(1, T::Boards, Box(10, 10, 0.2f)), Manifest(2, T::Boards, Box(10, 10.1f, 0.2f)),
         true},
        {"boards of other sizes", Manifest(1, T::Boards, Box(10, 10, 0.2f)), Manifest(2, T::Boards, Box(12, 10, 0.2f)),
         false},
        {"one without box", Manifest(1, T::Boards), Manifest(2, T::Boards, Box(10, 10, 0.2f)), false},
        {"library models of one prefix", Prefab(1, "bundles/pieces.bundle", "Meeple_Red"),
         Prefab(2, "bundles/pieces.bundle", "meeple_blue"), true},
        {"library models of other prefixes", Prefab(1, "bundles/pieces.bundle", "Meeple_Red"),
         Prefab(2, "bundles/pieces.bundle", "cube_red"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ManifestInfoExtensions::CanCombineToRandomElement(c.source, c.target), c.expected) << c.name;
}

TEST(ManifestInfoExtensionsTest, AdaptBoundingBox) {
    const auto& table = ManifestInfoExtensions::PrefabBoundingBoxes();
    // Returns a copy of the box whose row text equals the prefix exactly. ADD_FAILURE does not end
    // the test, so a missing row still has to return some vector.
    auto rowFor = [&](const std::string& prefix) {
        for (const auto& [text, box] : table)
            if (text == prefix) return box;
        ADD_FAILURE() << "no row " << prefix;
        return Vector3();
    };

    EXPECT_EQ(ManifestInfoExtensions::AdaptBoundingBox(static_cast<ManifestInfo*>(nullptr)), nullptr);

    // The key is the bundle's file name, ".", and the model name, in lower case.
    auto byKey = Prefab(1, "https://cdn.example.test/b/Pawn_Large.bundle", "Green");
    EXPECT_EQ(ManifestInfoExtensions::PrefabKey(*byKey), "pawn_large.green");
    ManifestInfoExtensions::AdaptBoundingBox(byKey);
    ASSERT_TRUE(byKey->BoundingBox);
    // Scale is 0 here and the box still has the row's full size, so 0 means unscaled and does not
    // shrink the box to nothing.
    EXPECT_EQ(*byKey->BoundingBox, rowFor("pawn_large"));

    // Or the model name alone; the first row in table order wins.
    auto byName = Prefab(2, "https://cdn.example.test/b/pieces.bundle", "  MEEPLE_Large_red ", 1);
    ManifestInfoExtensions::AdaptBoundingBox(byName);
    ASSERT_TRUE(byName->BoundingBox);
    EXPECT_EQ(*byName->BoundingBox, rowFor("meeple_large"));

    // Scaled by Scale on its own copy; adapting again gives the same box.
    auto scaled = Prefab(3, "pieces.bundle", "cube_blue", 2);
    // The cube row is 0.8 on each side, so Scale 2 gives 1.6. The second call has to start from
    // the row again; starting from the box already set would give 3.2.
    ManifestInfoExtensions::AdaptBoundingBox(scaled);
    ManifestInfoExtensions::AdaptBoundingBox(scaled);
    ASSERT_TRUE(scaled->BoundingBox);
    EXPECT_EQ(*scaled->BoundingBox, rowFor("cube") * 2);
    EXPECT_EQ(rowFor("cube"), Vector3(0.8f, 0.8f, 0.8f));

    // Not adapted: no row matches, not a prefab, or no model name.
    auto unknown = Prefab(4, "pieces.bundle", "dragon", 3);
    // With no matching row a box set beforehand stays as it is: Scale 3 must not turn 5 into 15.
    unknown->BoundingBox = Box(5, 5, 5);
    ManifestInfoExtensions::AdaptBoundingBox(unknown);
    EXPECT_EQ(*unknown->BoundingBox, Vector3(5, 5, 5));
    auto noBox = Prefab(5, "pieces.bundle", "dragon", 3);
    ManifestInfoExtensions::AdaptBoundingBox(noBox);
    EXPECT_FALSE(noBox->BoundingBox);
    // The name cube has a row, so only the representation keeps this record without a box.
    auto flat = Prefab(6, "pieces.bundle", "cube");
    flat->Representation = RepresentationType::FlatReconstruction;
    ManifestInfoExtensions::AdaptBoundingBox(flat);
    EXPECT_FALSE(flat->BoundingBox);
    auto textured = Prefab(7, "pieces.bundle", "cube");
    textured->Representation = RepresentationType::TexturedPrefab;
    ManifestInfoExtensions::AdaptBoundingBox(textured);
    EXPECT_TRUE(textured->BoundingBox);
    // The bundle is named like the cube row, yet without a model name no box is set.
    auto unnamed = Prefab(8, "cube.bundle", "");
    ManifestInfoExtensions::AdaptBoundingBox(unnamed);
    EXPECT_FALSE(unnamed->BoundingBox);
    // Representation says prefab while the Prefab pointer is null, so the pointer has to be
    // checked before use. The same record comes back unchanged.
    auto noPrefab = Manifest(9, GameElementType::GamePieces);
    noPrefab->Representation = RepresentationType::Prefab;
    EXPECT_EQ(ManifestInfoExtensions::AdaptBoundingBox(noPrefab), noPrefab);
    EXPECT_FALSE(noPrefab->BoundingBox);
}

TEST(ManifestInfoExtensionsTest, HeightPerElementKind) {
    using T = GameElementType;
    struct Case {
        T type;
        float height;
    };
    // The kinds given as plain numbers, a negative one included, expect 0.1, the same as Game,
    // Any, Decks and Bags.
    std::vector<Case> cases = {
        {T::Cards, 0.02f},         {T::Tiles, 0.2f},         {T::Tokens, 0.2f},      {T::VerticalTokens, 0.3f},
        {T::Boards, 0.02f},        {static_cast<T>(5), 0.1f}, {static_cast<T>(10), 0.1f}, {T::Game, 0.1f},
        {T::RandomElement, 0.02f}, {T::Surfaces, 0.02f},     {T::Musicboxes, 0.2f},  {T::Counters, 0.2f},
        {T::HiddenAreas, 0.25f},   {T::Any, 0.1f},           {T::Decks, 0.1f},       {T::Bags, 0.1f},
        {static_cast<T>(7), 0.1f}, {static_cast<T>(-3), 0.1f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameElementTypeExtension::GetHeight(c.type), c.height) << static_cast<int32_t>(c.type);
}

TEST(ManifestInfoExtensionsTest, IsDefaultValueOfElementProperties) {
    using P = ElementProperty;
    struct Case {
        P property;
        const char* value;
        bool expected;
    };
    // The written form counts, not just the meaning: zero rotations pass with upper or lower case
    // keys and with 0 or 0.0, but not with Y before X, nor as an empty object. Position and Scale
    // have the empty text as default, so a zero vector is no default there. Words such as null,
    // False and TRUE match in any case.
    std::vector<Case> cases = {
        {P::Position, "", true},
        {P::Scale, "", true},
        {P::Rotation, R"({"X":0,"Y":0,"Z":0})", true},
        {P::Rotation, R"({"x":0.0,"y":0.0,"z":0.0})", true},
        {P::Rotation, R"({"X":0,"Y":90,"Z":0})", false},
        {P::Rotation, R"({"Y":0,"X":0,"Z":0})", false},
        {P::Rotation, "{}", false},
        {P::BottomFace, "0", true},
        {P::BottomFace, "1", false},
        {P::CounterValue, "0", true},
        {P::DeckId, "null", true},
        {P::DeckId, "NULL", true},
        {P::DeckId, "12", false},
        {P::Seat, "null", true},
        {P::Elements, "[]", true},
        {P::Elements, "[1]", false},
        {P::Locked, "False", true},
        {P::Locked, "true", false},
        {P::IsVisible, "TRUE", true},
        {P::IsVisible, "false", false},
        {P::Position, R"({"X":0,"Y":0,"Z":0})", false},
        {P::Scale, "0", false},
        {P::ElementId, "0", false},
        {P::SeatColor, "0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementPropertyExtensions::IsDefaultValue(c.property, c.value), c.expected)
            << EnumName(c.property) << " " << c.value;
}

}  // namespace
}  // namespace cv
