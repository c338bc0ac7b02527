/*
 * Covers how a model makes, holds and removes its elements. The type in a description picks the
 * class, a callback sees the new element, and AddByResource then puts it into the model, which
 * CreateByResource does not do. Adding and removing raise events through a queue, so tests call
 * ProcessQueue before they count them. The model also issues temporary ids, based on its elements
 * and the ids already given out, and keeps manifest patches for elements made later.
 */
#include <functional>
#include <typeinfo>
#include <vector>

#include "elements/ElementFixture.h"
#include "model/containers/Bag.h"
#include "model/elements/Card.h"
#include "model/elements/Counter.h"
#include "model/containers/Deck.h"
#include "model/elements/Dice.h"
#include "base/Errors.h"
#include "model/elements/GameBoard.h"
#include "model/elements/GamePiece.h"
#include "model/elements/GameSkybox.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/Meeple.h"
#include "model/events/ModelEvents.h"
#include "model/elements/Musicbox.h"
#include "model/elements/PictureCounter.h"
#include "model/elements/RandomElement.h"
#include "model/elements/Surface.h"
#include "model/elements/Table.h"
#include "model/elements/Tile.h"
#include "model/elements/Token.h"
#include "model/elements/VerticalToken.h"

namespace cv {
namespace {

using test::ElementFixture;

class ModelElementsTest : public ElementFixture {};

// Matches the exact class: typeid of the object gives its real type, so a class derived from T
// does not pass as it would with dynamic_cast. The null check comes first so that a null element
// gives false instead of being dereferenced.
template <class T>
bool Is(const std::shared_ptr<Element>& element) {
    return element && typeid(*element) == typeid(T);
}

TEST_F(ModelElementsTest, MakesTheClassOfEveryElementType) {
    struct Case {
        GameElementType type;
        std::function<bool(const std::shared_ptr<Element>&)> isExpected;
    };
    std::vector<Case> cases = {
        {GameElementType::Cards, Is<Card>},
        {GameElementType::Tiles, Is<Tile>},
        {GameElementType::Tokens, Is<Token>},
        {GameElementType::VerticalTokens, Is<VerticalToken>},
        {GameElementType::Boards, Is<GameBoard>},
        {GameElementType::GamePieces, Is<GamePiece>},
        {GameElementType::Bags, Is<Bag>},
        {GameElementType::Dice, Is<Dice>},
        {GameElementType::RandomElement, Is<RandomElement>},
        {GameElementType::GameTables, Is<Table>},
        {GameElementType::Skyboxes, Is<GameSkybox>},
        {GameElementType::Musicboxes, Is<Musicbox>},
        {GameElementType::Counters, Is<Counter>},
        {GameElementType::Surfaces, Is<Surface>},
        {GameElementType::HiddenAreas, Is<HiddenArea>},
        {GameElementType::Decks, Is<Deck>},
        {GameElementType::PictureCounters, Is<PictureCounter>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        auto description = Description(c.type, 40);
        std::shared_ptr<Element> seen;
        auto element = model->CreateByResource(description, -4, [&](const std::shared_ptr<Element>& e) {
            seen = e;
            EXPECT_EQ(nullptr, e->Model()) << "the callback runs before the element is added";
        });
        EXPECT_TRUE(c.isExpected(element));
        EXPECT_EQ(element, seen);
        // The element holds the passed description itself, not a copy, so later changes to it show
        // in the element.
        EXPECT_EQ(description, element->Manifest());
        EXPECT_EQ(-4, element->TemporarlyId());
        EXPECT_EQ(-4, element->Id());
        EXPECT_EQ(nullptr, element->Model());
    }
    // CreateByResource only makes elements; the model stays empty until one is added.
    EXPECT_TRUE(model->Elements().empty());
}

TEST_F(ModelElementsTest, UnsupportedTypesMakeNothing) {
    auto added = Record(Model::Events::ElementAdded);
    for (auto type : {GameElementType::Any, GameElementType::Game, GameElementType::Accessories, GameElementType::Hand,
                      GameElementType::Group, GameElementType::Last, static_cast<GameElementType>(7)}) {
        SCOPED_TRACE(EnumName(type));
        // Each type must give exactly one warning, so the log is emptied in between.
        logger->Clear();
        bool called = false;
        auto element = model->AddByResource(Description(type), -1, Me(),
                                            [&](const std::shared_ptr<Element>&) { called = true; });
        EXPECT_EQ(nullptr, element);
        EXPECT_FALSE(called);
        auto warnings = logger->Texts(LogLevel::Warn);
        ASSERT_EQ(1u, warnings.size());
        EXPECT_EQ("Model: unsupported element type. Creating element by resource skipped. ElementType:'" +
                      EnumName(type) + "'",
                  warnings[0]);
    }
    // Events wait in the queue; without this the count would be 0 even if an element had been
    // announced.
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(0u, added->Count());
    EXPECT_TRUE(model->Elements().empty());
    // A missing description throws, unlike an unsupported type, which gives a null element and a
    // warning.
    EXPECT_THROW(model->CreateByResource(nullptr, -1, nullptr), ArgumentNullException);
}

// A piece becomes a Meeple when its kind is Library and its prefab name has Meeple or Menchen in
// it, in that letter case: BigMeepleRed does, bigmeeple does not. A Custom piece stays a plain
// GamePiece even when its prefab is called Meeple, and both Custom and Unknown log a warning.
TEST_F(ModelElementsTest, GamePiecesByLibraryPrefabName) {
    struct Case {
        const char* name;
        GamePiecesType piecesType;
        // Null leaves the description without a prefab; an empty string gives a prefab whose name
        // is empty.
        std::optional<std::string> prefab;
        bool meeple;
        bool warns;
    };
    for (const auto& c : std::vector<Case>{
             {"custom", GamePiecesType::Custom, "Meeple", false, true},
             {"unknown kind", GamePiecesType::Unknown, std::nullopt, false, true},
             {"library without prefab", GamePiecesType::Library, std::nullopt, false, false},
             {"library with empty name", GamePiecesType::Library, "", false, false},
             {"library meeple inside a name", GamePiecesType::Library, "BigMeepleRed", true, false},
             {"library menchen", GamePiecesType::Library, "Menchen_01", true, false},
             {"library lower-case meeple", GamePiecesType::Library, "bigmeeple", false, false},
             {"library pawn", GamePiecesType::Library, "Pawn", false, false},
         }) {
        SCOPED_TRACE(c.name);
        logger->Clear();
        auto description = Description(GameElementType::GamePieces);
        description->GamePiecesType = c.piecesType;
        if (c.prefab) {
            description->Prefab = std::make_shared<ResourceInfo>();
            description->Prefab->Name = *c.prefab;
        }
        auto element = model->CreateByResource(description, -1, nullptr);
        EXPECT_EQ(c.meeple, Is<Meeple>(element));
        EXPECT_EQ(!c.meeple, Is<GamePiece>(element));
        EXPECT_EQ(c.warns, logger->Contains(LogLevel::Warn, "Model: Creating custom gamepiece. ElementType:'GamePieces'"));
    }
}

TEST_F(ModelElementsTest, AddingTwiceAddsOnce) {
    auto added = Record(Model::Events::ElementAdded);
    auto element = model->CreateByResource(Description(GameElementType::Cards), -1, nullptr);
    EXPECT_EQ(element, model->AddElementInternal(element, Me()));
    // On the second add the same element is returned again, but neither the element list nor the
    // event count grows.
    EXPECT_EQ(element, model->AddElementInternal(element, Me()));
    // Null passes through as null and raises no event.
    EXPECT_EQ(nullptr, model->AddElementInternal(nullptr, Me()));
    EXPECT_EQ(model, element->Model());
    EXPECT_EQ(1u, model->Elements().size());
    EventManager::Instance().ProcessQueue();
    ASSERT_EQ(1u, added->Count());
    EXPECT_EQ(Me(), added->Received()[0]->InitiatedBy());
}

TEST_F(ModelElementsTest, TableAndSkyAreTheModelsOwn) {
    auto table = model->AddByResource(Description(GameElementType::GameTables), -1, Me(), nullptr);
    auto sky = model->AddByResource(Description(GameElementType::Skyboxes), -2, Me(), nullptr);
    EXPECT_EQ(table, model->Table());
    EXPECT_EQ(sky, model->GameSkybox());

    // Removal looks at the description's type, not at the element's class.
    auto second = model->AddByResource(Description(GameElementType::GameTables), -3, Me(), nullptr);
    EXPECT_EQ(second, model->Table());
    auto typedAsTable = model->AddByResource(Description(GameElementType::Cards), -4, Me(), nullptr);
    // The card becomes a table by its description after it was added, so adding it did not touch
    // Table(). Removing it still clears Table(), although that pointed to the second table.
    typedAsTable->Manifest()->ElementType = GameElementType::GameTables;
    model->RemoveElementInternal(typedAsTable);
    EXPECT_EQ(nullptr, model->Table());
    model->RemoveElementInternal(sky);
    EXPECT_EQ(nullptr, model->GameSkybox());
}

TEST_F(ModelElementsTest, RemovingDetachesAndReleasesTheTemporaryId) {
    auto removed = Record(Model::Events::ElementRemoved);
    int32_t id = model->GenerateTemporarlyElementId();
    EXPECT_EQ(-1, id);
    auto element = model->AddByResource(Description(GameElementType::Cards), id, Me(), nullptr);
    EXPECT_EQ(-2, model->GenerateTemporarlyElementId());
    model->RemoveElementInternal(element);
    model->RemoveElementInternal(nullptr);
    EXPECT_EQ(nullptr, element->Model());
    EXPECT_TRUE(model->Elements().empty());
    EXPECT_TRUE(logger->Contains(LogLevel::Info, "RemoveElementInternal element.TemporarlyId -1"));
    // -1 is free again; -2 is issued and not yet used.
    EXPECT_EQ(-1, model->GenerateTemporarlyElementId());
    EventManager::Instance().ProcessQueue();
    // One event for two calls: removing null is ignored.
    ASSERT_EQ(1u, removed->Count());
    // RemoveElementInternal takes no player, yet the event names Me() as its origin.
    EXPECT_EQ(Me(), removed->Received()[0]->InitiatedBy());
    // The recorder keeps events by a general type; the cast is needed to reach the removed element
    // that the event carries.
    auto event = std::dynamic_pointer_cast<EventOf<std::shared_ptr<Element>>>(removed->Received()[0]);
    ASSERT_NE(nullptr, event);
    EXPECT_EQ(element, event->Args());
}

// The next temporary id: below the lowest temporary id in the model, skipping the ids issued
// and not yet released, filling a released gap first.
TEST_F(ModelElementsTest, TemporaryIdsStartBelowTheModelAndSkipIssuedRuns) {
    // The first three calls issue -1, -2 and -3. Removing the element with -2 frees that id, so it
    // comes next, and after it -4, since -3 is still taken.
    EXPECT_EQ(-1, model->GenerateTemporarlyElementId());
    EXPECT_EQ(-2, model->GenerateTemporarlyElementId());
    EXPECT_EQ(-3, model->GenerateTemporarlyElementId());
    auto middle = model->AddByResource(Description(GameElementType::Cards), -2, Me(), nullptr);
    model->RemoveElementInternal(middle);  // releases -2
    EXPECT_EQ(-2, model->GenerateTemporarlyElementId());
    EXPECT_EQ(-4, model->GenerateTemporarlyElementId());

    // An element whose temporary id lies lower moves the start below it.
    auto low = model->AddByResource(Description(GameElementType::Cards), -10, Me(), nullptr);
    // The start is one below the lowest id in the model, -10 - 1 = -11, even though -5 to -9 are
    // free.
    EXPECT_EQ(-11, model->GenerateTemporarlyElementId());
    low->SetTemporarlyId(-20);  // followed while in the model
    EXPECT_EQ(-21, model->GenerateTemporarlyElementId());
    model->RemoveElementInternal(low);
    // -20 was never issued, so nothing is released; the issued -11 and -21 stay taken.
    EXPECT_EQ(-5, model->GenerateTemporarlyElementId());
}

// Two entries for id 7 with different colliders show which one wins, and the ElementName shows
// that a name is not taken over. The adjacent literals are joined into one text.
const char* kPatch = R"([{"ElementId":7,"AdvancedCollider":"box","ElementName":"ignored",
    "FlatReconstruction":{"TotalElements":3}},{"ElementId":7,"AdvancedCollider":"second"}])";

TEST_F(ModelElementsTest, PatchesApplyNowAndToElementsMadeLater) {
    auto before = model->AddByResource(Description(GameElementType::Cards, 7), -1, Me(), nullptr);
    auto other = model->AddByResource(Description(GameElementType::Cards, 8), -2, Me(), nullptr);
    model->ParsePatchManifest(kPatch);
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Manifest successfully patched."));
    // The first of the two entries for id 7 is applied, not the last.
    EXPECT_EQ("box", before->Manifest()->AdvancedCollider);
    ASSERT_NE(nullptr, before->Manifest()->FlatReconstruction);
    EXPECT_EQ(3, before->Manifest()->FlatReconstruction->TotalElements);
    EXPECT_EQ("", before->Manifest()->ElementName);
    EXPECT_EQ("", other->Manifest()->AdvancedCollider);

    // Patches go by ElementId, not by type: a tile made later with id 7 gets what the card got, so
    // the model must keep the list after parsing.
    auto later = model->CreateByResource(Description(GameElementType::Tiles, 7), -3, nullptr);
    EXPECT_EQ("box", later->Manifest()->AdvancedCollider);

    // An empty list keeps the patches; unreadable text is logged, passed on and keeps them.
    model->ParsePatchManifest("[]");
    EXPECT_EQ("box", model->CreateByResource(Description(GameElementType::Cards, 7), -4, nullptr)
                         ->Manifest()
                         ->AdvancedCollider);
    logger->Clear();
    // A text that breaks off and, below, an object in place of a list both throw. The kept patches
    // may be replaced only after parsing succeeds, or the check that follows would no longer find
    // the box collider.
    EXPECT_THROW(model->ParsePatchManifest("[{\"ElementId\":"), JsonParseError);
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "Error parsing manifest on patching. Error: "));
    EXPECT_THROW(model->ParsePatchManifest("{\"ElementId\":7}"), JsonParseError);
    EXPECT_EQ("box", model->CreateByResource(Description(GameElementType::Cards, 7), -5, nullptr)
                         ->Manifest()
                         ->AdvancedCollider);

    logger->Clear();
    // An empty text is logged as an error but does not throw, unlike unreadable text.
    model->ParsePatchManifest("");
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "Received empty bundled manifest."));
    // A null entry in the list must not throw; the test passes when the call simply returns.
    model->ParsePatchManifest("[null]");
}

}  // namespace
}  // namespace cv
