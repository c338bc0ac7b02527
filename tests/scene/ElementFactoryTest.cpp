/*
 * Checks how a manifest is turned into a scene object. Each test fills in a manifest, wraps it in
 * a domain element and passes it to the factory, then inspects the object that comes back: its
 * scene element class, face table, input receivers, component order, body values and widget.
 * Manifests that cannot be built must give null instead of a partial object. The last test follows
 * placeholders, which the factory keeps by id until they are removed or handed over. The factory
 * has to be initialised before any object is created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/TypeNames.h"
#include "core/input/InputReciever.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "model/elements/Card.h"
#include "model/elements/RandomElement.h"
#include "scene/elements/CounterWidget.h"
#include "scene/elements/ElementFactory.h"
#include "scene/elements/PlaceholderView.h"
#include "scene/elements/SceneDice.h"
#include "scene/ElementTestSupport.h"
#include "service/records/ElementKindRecords.h"

namespace cv {
namespace {

using test::FlatManifest;

// Holds one factory per test and small readers that turn an object into names, so that a failed
// comparison prints class names instead of addresses.
class ElementFactoryTest : public test::ElementFixture {
protected:
    // Init comes after the base set-up and before the first creation, since the tests call the
    // factory directly.
    void SetUp() override {
        ElementFixture::SetUp();
        factory.Init();
    }
    static std::shared_ptr<ManifestInfo> Manifest(GameElementType type, RepresentationType representation) {
        auto manifest = FlatManifest(type);
        manifest->Representation = representation;
        return manifest;
    }
    std::shared_ptr<GameObject> Create(std::shared_ptr<ManifestInfo> manifest, int32_t id = 17) {
        // The domain element is a card whatever the manifest says. The tests can do this because
        // the factory chooses by the manifest's type and representation, not by the domain class.
        auto object = factory.CreateElement(DomainElement<cv::Card>(std::move(manifest), id));
        // Built objects are handed to the fixture's list, which keeps them for the rest of the
        // test. A null result is passed back without being stored.
        if (object) objects.push_back(object);
        return object;
    }
    static std::vector<std::string> ComponentsOf(const GameObject& object) {
        std::vector<std::string> names;
        // The type is taken from the object behind the pointer, so a derived view is listed under
        // its own name, and the names keep the order in which the object holds its components.
        for (const auto& component : object.Components()) names.push_back(ShortTypeName(typeid(*component)));
        return names;
    }
    static std::string KindOf(const GameObject& object) {
        auto element = object.GetComponent<SceneElement>();
        return element ? ShortTypeName(typeid(*element)) : "none";
    }
    static std::vector<std::string> ReceiversOf(const GameObject& object) {
        std::vector<std::string> names;
        // Receivers sit on child objects, so they are searched for below the root and identified
        // by the name of the object that carries them.
        for (const auto& receiver : object.GetComponentsInChildren<InputReciever>(true))
            names.push_back(receiver->GetGameObject()->Name());
        return names;
    }

    ElementFactory factory;
};

TEST_F(ElementFactoryTest, TheRepresentationAndKindChooseTheSceneElementAndItsFaces) {
    const auto flat = RepresentationType::FlatReconstruction, prefab = RepresentationType::Prefab;
    auto vertical = Manifest(GameElementType::Tokens, flat);
    // This is an ordinary token whose token type is upright, which is not the same as the kind
    // VerticalTokens. The first gets the vertical face table and one receiver; the second has flat
    // faces and two receivers.
    vertical->TokenType = TokenType::Vertical;
    auto randomCards = Manifest(GameElementType::RandomElement, flat);
    randomCards->RandomElementInfo = std::make_shared<RandomElementInfo>();
    // A random element is built as the kind named in its record, so this one has to come out as a
    // SceneCard with flat faces.
    randomCards->RandomElementInfo->ElementsType = GameElementType::Cards;
    auto randomPieces = Manifest(GameElementType::RandomElement, prefab);
    randomPieces->RandomElementInfo = std::make_shared<RandomElementInfo>();
    randomPieces->RandomElementInfo->ElementsType = GameElementType::GamePieces;
    randomPieces->Prefab = std::make_shared<ResourceInfo>();
    // A piece built from a prefab needs the id of its template; without it the factory returns
    // null, as the next test shows.
    randomPieces->Prefab->Id = "pieces/meeple";
    auto flipped = Manifest(GameElementType::GamePieces, RepresentationType::ModelReconstruction);
    flipped->GamePiecesType = GamePiecesType::Custom;
    flipped->GamePieceInfo = std::make_shared<GamePieceElementInfo>();
    // The flip rotation decides the face table here: a custom piece that turns to its opposite
    // side gets the table for flat pieces.
    flipped->GamePieceInfo->FlipRotation = FlipRotationType::OppositeSide;
    struct Case {
        const char* What;
        std::shared_ptr<ManifestInfo> Manifest;
        std::string Kind;
        const ElementFactory::FaceTable* Faces;
        std::vector<std::string> Receivers;
    };
    const std::vector<std::string> one{"collider"}, two{"collider", "verticalCollider"};
    const Case cases[] = {
        {"deck of representation 20", Manifest(GameElementType::Decks, prefab), "SceneElement", &factory.FLAT_FACES, one},
        {"card", Manifest(GameElementType::Cards, flat), "SceneCard", &factory.FLAT_FACES, one},
        {"tile", Manifest(GameElementType::Tiles, flat), "SceneTile", &factory.FLAT_FACES, one},
        {"token upright by type", vertical, "SceneElement", &factory.VERTICAL_FACE, one},
        {"vertical token", Manifest(GameElementType::VerticalTokens, flat), "SceneVerticalToken", &factory.FLAT_FACES, two},
        {"board", Manifest(GameElementType::Boards, flat), "SceneElement", &factory.SINGLE_FACE, one},
        {"picture counter", Manifest(GameElementType::PictureCounters, flat), "ScenePictureCounter", &factory.SINGLE_FACE, one},
        {"random cards, 10", randomCards, "SceneCard", &factory.FLAT_FACES, one},
        {"random pieces, 20", randomPieces, "SceneElement", &factory.MEEPLE_FACE, one},
        {"custom piece that flips over", flipped, "SceneElement", &factory.FLAT_PIECE_FACE, one},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        auto object = Create(c.Manifest, id++);
        ASSERT_TRUE(object) << c.What;
        EXPECT_EQ(KindOf(*object), c.Kind) << c.What;
        auto* element = object->GetComponent<SceneElement>().get();
        // The tables are compared by content, so the element may hold its own copy.
        EXPECT_EQ(element->Faces(), *c.Faces) << c.What;
        EXPECT_EQ(ReceiversOf(*object), c.Receivers) << c.What;
        // The second receiver is null for each case except the vertical token, so it is skipped
        // rather than treated as an error.
        for (InputReciever* receiver : {element->InputReciever(), element->VerticalInputReciever()}) {
            if (!receiver) continue;
            EXPECT_EQ(receiver->RecieverType(), InputRecieverType::SceneObject) << c.What;
            // The link back to the scene element is what lets input on a child collider reach the
            // right element, so both receivers of a vertical token must name the same one.
            EXPECT_EQ(receiver->SceneObject().get(), element) << c.What;
            EXPECT_EQ(receiver->GetGameObject()->Layer(), Layers::Scene) << c.What;
        }
        EXPECT_EQ(c.Receivers.size() == 2, element->VerticalInputReciever() != nullptr) << c.What;
    }
}

TEST_F(ElementFactoryTest, WhatIsNotBuiltGivesNoObject) {
    // The manifest names the random kind but gets no RandomElementInfo, so there is nothing to say
    // which kind should be built.
    auto noRecord = Manifest(GameElementType::RandomElement, RepresentationType::FlatReconstruction);
    auto libraryPiece = Manifest(GameElementType::GamePieces, RepresentationType::Prefab);
    struct Case {
        const char* What;
        std::shared_ptr<ManifestInfo> Manifest;
    };
    const Case cases[] = {
        {"board of representation 20", Manifest(GameElementType::Boards, RepresentationType::Prefab)},
        {"random element without its record", noRecord},
        {"library piece without template", libraryPiece},
        {"card of representation 20", Manifest(GameElementType::Cards, RepresentationType::Prefab)},
        {"multi-texture", Manifest(GameElementType::Cards, RepresentationType::MultiTexture)},
    };
    for (const auto& c : cases) EXPECT_EQ(Create(c.Manifest), nullptr) << c.What;
    // A null domain element is accepted and gives null, the same answer as for a manifest that
    // cannot be built.
    EXPECT_EQ(factory.CreateElement(nullptr), nullptr);
}

TEST_F(ElementFactoryTest, DiceGetTheFaceTableOfTheirType) {
    struct Case {
        DiceType Type;
        const ElementFactory::FaceTable* Faces;
        size_t Count;
    };
    // An unknown type falls back to a six-sided table, but not to the one used for D6. For the
    // other types the number of faces equals the number in the type's name.
    const Case cases[] = {{DiceType::Unknown, &factory.DICE_D6_FACE, 6}, {DiceType::D6, &factory.DICE_D6_V2_FACE, 6},
                          {DiceType::D4, &factory.DICE_D4_FACE, 4},      {DiceType::D8, &factory.DICE_D8_FACE, 8},
                          {DiceType::D10, &factory.DICE_D10_FACE, 10},   {DiceType::D12, &factory.DICE_D12_FACE, 12},
                          {DiceType::D20, &factory.DICE_D20_FACE, 20}};
    int32_t id = 1;
    for (const auto& c : cases) {
        auto manifest = Manifest(GameElementType::Dice, RepresentationType::Prefab);
        manifest->DiceType = c.Type;
        auto object = Create(manifest, id++);
        ASSERT_TRUE(object);
        auto dice = object->GetComponent<SceneDice>();
        ASSERT_TRUE(dice);
        EXPECT_EQ(dice->Type(), c.Type);
        EXPECT_EQ(dice->Faces(), *c.Faces);
        EXPECT_EQ(dice->Faces().size(), c.Count);
    }
    // Both six-sided tables have the same length. If their contents were equal as well, the
    // comparisons above could not tell which of them was chosen.
    EXPECT_NE(factory.DICE_D6_FACE, factory.DICE_D6_V2_FACE);
}

TEST_F(ElementFactoryTest, TheComponentsComeInTheirOrderAndTheBagHasOnlyItsOwnViews) {
    struct Case {
        GameElementType Type;
        RepresentationType Representation;
        std::vector<std::string> Components;
    };
    const auto flat = RepresentationType::FlatReconstruction;
    // The order is part of the check. Hidden areas get their selection and hover views after the
    // scene element, while cards have them before it. Bags must carry their own three views and
    // none of the general ones.
    const Case cases[] = {
        {GameElementType::Cards, flat,
         {"Transform", "ElementHoverView", "ElementSelectionView", "ElementHighlightView", "ElementView", "SceneCard",
          "Rigidbody"}},
        {GameElementType::HiddenAreas, flat,
         {"Transform", "ElementHighlightView", "ElementView", "SceneElement", "HiddenAreaSelectionView",
          "HiddenAreaHoverView", "Rigidbody"}},
        {GameElementType::Bags, RepresentationType::TexturedPrefab,
         {"Transform", "ElementView", "BagHighlightView", "BagSelectionView", "BagHoverView", "SceneElement",
          "Rigidbody"}},
        {GameElementType::Counters, flat,
         {"Transform", "ElementHoverView", "ElementSelectionView", "ElementHighlightView", "CounterView",
          "SceneCounter", "Rigidbody"}},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        auto object = Create(Manifest(c.Type, c.Representation), id++);
        ASSERT_TRUE(object) << EnumName(c.Type);
        auto names = ComponentsOf(*object);
        // Transform is taken out of both lists, so its place among the components does not matter
        // to the comparison.
        std::erase(names, "Transform");
        auto expected = c.Components;
        std::erase(expected, "Transform");
        EXPECT_EQ(names, expected) << EnumName(c.Type);
    }
}

TEST_F(ElementFactoryTest, TheObjectIsNamedByKindAndIdAndItsBodyIsTunedByKind) {
    // The name joins the kind and the id with an underscore, so a card with id 17 becomes
    // "Cards_17".
    EXPECT_EQ(Create(Manifest(GameElementType::Cards, RepresentationType::FlatReconstruction), 17)->Name(), "Cards_17");
    struct Case {
        GameElementType Type;
        RepresentationType Representation;
        float Mass, Drag, AngularDrag;
    };
    const auto flat = RepresentationType::FlatReconstruction, prefab = RepresentationType::Prefab;
    // The three numbers are mass, drag and angular drag. A board is the heaviest at 10, a card has
    // the lowest drag at 0.1, and dice have an angular drag of 30 against at most 0.15 for the
    // others.
    const Case cases[] = {
        {GameElementType::Cards, flat, 1, 0.1f, 0.05f},     {GameElementType::Tokens, flat, 0.1f, 1, 0.05f},
        {GameElementType::VerticalTokens, flat, 0.1f, 1, 0.05f}, {GameElementType::Boards, flat, 10, 1, 0.05f},
        {GameElementType::Bags, prefab, 1, 1, 0.15f},        {GameElementType::Decks, flat, 1, 1, 0.15f},
        {GameElementType::Dice, prefab, 0.1f, 1, 30},        {GameElementType::Tiles, flat, 1, 1, 0.05f},
    };
    int32_t id = 30;
    for (const auto& c : cases) {
        auto object = Create(Manifest(c.Type, c.Representation), id++);
        ASSERT_TRUE(object) << EnumName(c.Type);
        auto body = object->GetComponent<Rigidbody>();
        // A new body starts out kinematic whatever its kind, so physics does not move the element
        // straight after it is created.
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FLOAT_EQ(body->Mass(), c.Mass) << EnumName(c.Type);
        EXPECT_FLOAT_EQ(body->Drag(), c.Drag) << EnumName(c.Type);
        EXPECT_FLOAT_EQ(body->AngularDrag(), c.AngularDrag) << EnumName(c.Type);
        EXPECT_EQ(body->DetectionMode(), CollisionDetectionMode::Continuous);
    }
}

TEST_F(ElementFactoryTest, ACounterCarriesItsWidgetSizedByItsBoxAboveIt) {
    struct Case {
        Vector3 Box;
        Vec2 Size;
        float Height;
    };
    // 0.6 x 100 is a little above 60 in single precision: it goes up to 61.
    const Case cases[] = {{{0.75f, 0.5f, 0.1f}, {75, 50}, 0.15f}, {{0.6f, 1, 0.2f}, {61, 100}, 0.2f}};
    int32_t id = 1;
    for (const auto& c : cases) {
        // The box is passed through the manifest, which is the source of both the widget's size
        // and its height.
        auto object = Create(FlatManifest(GameElementType::Counters, c.Box), id++);
        ASSERT_TRUE(object);
        auto widget = object->GetComponentInChildren<CounterWidget>();
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->GetGameObject()->Parent(), object.get());
        // The size is the box's first two sides times 100, rounded up: 0.75 and 0.5 give 75 and
        // 50.
        EXPECT_EQ(widget->Size(), c.Size);
        // The height is half the box's third side plus 0.1. For 0.1 that is 0.05 + 0.1 = 0.15, and
        // for 0.2 it is 0.1 + 0.1 = 0.2.
        EXPECT_NEAR(widget->GetTransform().LocalPosition().y, c.Height, 1e-6f);
        // The quarter turn about x lays the widget flat, so that it faces upwards from the
        // counter.
        EXPECT_NEAR(widget->GetTransform().EulerAngles().x, 90, 1e-3f);
    }
}

TEST_F(ElementFactoryTest, AnAddedElementsPlaceholderIsMadeSizedPlacedAndHandedOver) {
    auto manifest = FlatManifest(GameElementType::Cards);
    // Without a bounding box the placeholder has to use its default size, which the checks below
    // expect to be 2 by 0.1 by 2.
    manifest->BoundingBox = nullptr;
    auto element = DomainElement<cv::Card>(manifest, 5);
    // The temporary id differs from the element's id 5, and it is the one used for the removal
    // further down.
    element->SetTemporarlyId(-7);
    element->State()->SetPosition(Vector3(1, 2, 3));
    auto placeholder = factory.UpdatePlaceholder(element);
    ASSERT_TRUE(placeholder);
    // The scale is read after sixty frames, so the check is on the size at which the background
    // settles.
    RunFrames(60);
    auto backgroundObject = placeholder->GetGameObject()->Find("background");
    ASSERT_TRUE(backgroundObject);
    const Transform* background = &backgroundObject->GetTransform();
    EXPECT_NEAR(background->LocalScale().x, 2, 1e-3f);
    EXPECT_NEAR(background->LocalScale().y, 0.1f, 1e-3f);
    EXPECT_NEAR(background->LocalScale().z, 2, 1e-3f);
    EXPECT_EQ(placeholder->GetTransform().Position(), Vec3(1, 2, 3));
    // Handed over: a removal by the id finds nothing to dispose.
    factory.RemovePlaceholder(-7);
    // A frame is run before the check, so that a destruction put off to the end of the frame would
    // be noticed too.
    RunFrames(1);
    EXPECT_FALSE(placeholder->IsDestroyed());

    // One made for a catalog drop is disposed by its removal.
    auto dropped = factory.CreatePlaceholder(9);
    ASSERT_TRUE(dropped);
    // This placeholder was never handed over, so the factory still knows it under 9 and the
    // removal destroys it, in contrast to the one above.
    factory.RemovePlaceholder(9);
    RunFrames(1);
    EXPECT_TRUE(dropped->IsDestroyed());
}

}  // namespace
}  // namespace cv
