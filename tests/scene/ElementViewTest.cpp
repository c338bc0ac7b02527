// The element view: meshes by kind, the main collider (box, convex, content and compound),
// triggers, scaling, the colour and the take shake, and the failures that end one element's
// creation only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Base64.h"
#include "engine/content/TemplateAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/Layers.h"
#include "model/containers/Deck.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/Card.h"
#include "model/elements/Dice.h"
#include "model/elements/GameBoard.h"
#include "model/elements/Tile.h"
#include "model/elements/VerticalToken.h"
#include "scene/ElementTestSupport.h"
#include "scene/elements/CollisionDetectorScript.h"
#include "scene/elements/HiddenAreaCollisionDetectorScript.h"
#include "scene/elements/InputProxy.h"
#include "scene/mesh/ColliderSkeleton.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MeshSerializer.h"

namespace cv {
namespace {

using test::FlatManifest;

// The binary mesh of a box part, as Base64.
std::string BoxPart(const Vec3& half) {
    // The argument holds half sizes, so {1, 0.25, 1} gives a box of 2 by 0.5 by 2. The low three
    // bits of the index pick the sign on x, y and z: corner 5 is at +x, -y, +z.
    Mesh mesh;
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    mesh.SetVertices(corners);
    // The triangles cover the two faces across z, and between them they name all eight corners.
    mesh.SetTriangles({0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7});
    return Base64::Encode(MeshSerializer::WriteMesh(&mesh, false));
}

// Adds two die templates to the element fixture, one without a collider and one with a box on a
// child, and short ways to reach the objects and sizes that the tests compare.
class ElementViewTest : public test::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        // Both assets carry the same name inside; the id they are stored under is what a die
        // manifest refers to.
        storage->Add("die", std::make_shared<TemplateAsset>("die", test::DieTemplate(false)), true);
        storage->Add("die-with-box", std::make_shared<TemplateAsset>("die", test::DieTemplate(true)), true);
    }

    static std::shared_ptr<ManifestInfo> DieManifest(const std::string& templateId) {
        return test::DieManifest(templateId);
    }
    // The object that carries the main collider. It can be reached for an element whose creation
    // failed as well, and for a compound collider the parts are its children.
    static GameObject& ColliderObject(SceneElement& element) { return *element.View()->GetColliderContainer(); }
    // The pointer does not own the object and is null when no such child exists, so the tests
    // assert it before use.
    static GameObject* Child(SceneElement& element, const std::string& name) {
        return element.GetGameObject()->Find(name).get();
    }
    // Measures the shape in the mesh's own space, before any transform. A collider without a mesh
    // measures zero, which makes the size expectation fail instead of crashing the test.
    static Vec3 ShapeSize(const MeshCollider& collider) {
        return collider.SharedMesh() ? collider.SharedMesh()->Max() - collider.SharedMesh()->Min() : Vec3(0);
    }
};

TEST_F(ElementViewTest, ACardGetsAGappedBoxOfItsBoundsAndADisabledTrigger) {
    auto* card = Build(DomainElement<Card>(FlatManifest(GameElementType::Cards)));
    ElementView& view = *card->View();
    // The manifest gives width, depth and thickness as 6, 9 and 0.03, while the view's bounds
    // follow the scene axes. Depth therefore appears on z and thickness on y.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(view.Bounds()[axis], Vec3(6, 0.03f, 9)[axis], 0.1f) << axis;
    EXPECT_EQ(view.MeshContainer()->GetGameObject()->Name(), "mesh");
    EXPECT_EQ(view.Mesh()->GetGameObject()->Name(), "user-gen-mesh");

    auto box = ColliderObject(*card).GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(view.Collider(), box.get());
    EXPECT_FALSE(view.IsCustomCollider());
    // The gap is added to the height alone: a card about 0.03 thick gets a box about 0.07 high,
    // with its width and depth unchanged.
    EXPECT_TRUE(Approximately(box->Size(), view.Bounds() + Vec3(0, 0.04f, 0)));
    EXPECT_TRUE(Approximately(box->Center(), view.BoundCenter()));

    GameObject* trigger = Child(*card, "trigger");
    ASSERT_TRUE(trigger);
    auto area = trigger->GetComponent<BoxCollider>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->IsTrigger());
    // The trigger is made together with the card but stays off, and its detector collects nothing
    // yet.
    EXPECT_FALSE(area->Enabled());
    // A quarter is added to width and depth, so a card of 6 by 9 gets an area of about 7.5 by
    // 11.25, with a fixed height of 10.
    EXPECT_TRUE(Approximately(area->Size(), Vec3(view.Bounds().x * 1.25f, 10, view.Bounds().z * 1.25f)));
    auto body = trigger->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(view.CollisionDetector(), trigger->GetComponent<CollisionDetectorScript>().get());
    EXPECT_FALSE(view.CollisionDetector()->IsCollecting());

    // The selection copy is made and hidden; the colour is the material's as built.
    ASSERT_TRUE(view.SelectionMesh());
    EXPECT_FALSE(view.SelectionMesh()->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(view.SelectionMaterial());
    EXPECT_EQ(view.SelectionMaterial()->GetShader().Program(), ShaderProgram::Outline);
    EXPECT_TRUE(view.Renderer()->HasOwnMaterial());
    EXPECT_EQ(view.MainColor(), view.Renderer()->SharedMaterial()->Color());

    // Rebuilt, it has one mesh, one collider and one trigger still.
    card->UpdateMesh();
    // A rebuild that left the previous mesh or trigger in place would show up here as a count of
    // 2.
    size_t meshes = 0, triggers = 0;
    for (const auto& child : card->GetGameObject()->Children()) {
        meshes += child->Name() == "mesh";
        triggers += child->Name() == "trigger";
    }
    EXPECT_EQ(meshes, 1u);
    EXPECT_EQ(triggers, 1u);
    EXPECT_EQ(ColliderObject(*card).GetComponents<Collider>().size(), 1u);
}

TEST_F(ElementViewTest, ATileGetsAConvexColliderOfItsOwnMeshAlignedToIt) {
    auto* tile = Build(DomainElement<Tile>(FlatManifest(GameElementType::Tiles)));
    ElementView& view = *tile->View();
    auto collider = ColliderObject(*tile).GetComponent<MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->Convex());
    auto filter = view.Mesh()->GetGameObject()->GetComponent<MeshFilter>();
    ASSERT_TRUE(collider->SharedMesh());
    // The collider uses the vertices of the visible mesh as they are, without the mesh's
    // placement. That is why the object above it has to take over the mesh's position and
    // rotation.
    EXPECT_EQ(collider->SharedMesh()->Vertices(), filter->SharedMesh()->Vertices());
    // "colliders-root" stands where the mesh does, so the collider covers it.
    const Transform& root = ColliderObject(*tile).Parent()->GetTransform();
    EXPECT_EQ(root.GetGameObject()->Name(), "colliders-root");
    EXPECT_TRUE(Approximately(root.Position(), filter->GetTransform().Position()));
    // A rotation can be written as a quaternion or as its negative, so the sign of the dot product
    // is dropped; a value near 1 means the same rotation.
    EXPECT_GT(std::fabs(glm::dot(root.Rotation(), filter->GetTransform().Rotation())), 1 - 1e-5f);
    EXPECT_TRUE(Approximately(collider->WorldBounds().Size(), view.Bounds()));
    // Tiles are not card-like: no box.
    EXPECT_FALSE(ColliderObject(*tile).GetComponent<BoxCollider>());
}

TEST_F(ElementViewTest, ADeckShowsItsStackItsSingleCardOrNothing) {
    // A deck holds the ids of its cards, so the cards must be in the model before the deck is
    // built.
    for (int32_t id : {11, 12}) DomainElement<Card>(FlatManifest(GameElementType::Cards), id);
    struct Case {
        std::vector<int32_t> Cards;
        bool Built;
        float Thickness;
    };
    // Width, depth and thickness of one card. The expected height of the stack of two comes from
    // the mesh factory, so it follows any change to how decks are stacked.
    const Vector3 box(6, 9, 0.03f);
    const Case cases[] = {
        {{}, false, 0},
        {{11}, true, 0.03f},
        {{11, 12}, true, ElementMeshFactory::GetDeckBounding(box, 2, GameElementType::Cards).Z},
    };
    // Decks are numbered from 20 to stay clear of the cards 11 and 12.
    int32_t id = 20;
    for (const auto& c : cases) {
        auto manifest = FlatManifest(GameElementType::Decks);
        auto deck = DomainElement<Deck>(manifest, id++);
        deck->DeckState()->SetElements(c.Cards);
        // Build also checks that set-up succeeded or failed as the case says; for the empty deck
        // it has to fail.
        auto* element = Build(deck, c.Built);
        EXPECT_EQ(element->GetGameObject()->ActiveSelf(), c.Built) << c.Cards.size();
        if (!c.Built) {
            // An empty deck has no mesh to show. That is logged as a warning, and the object is
            // left inactive.
            EXPECT_TRUE(log->Contains(LogLevel::Warn, "Could not find mesh for element 'Ace'"));
            continue;
        }
        EXPECT_NEAR(element->View()->Bounds().y, c.Thickness, 1e-4f) << c.Cards.size();
        // A deck of cards is card-like: its box has the gap.
        auto collider = ColliderObject(*element).GetComponent<BoxCollider>();
        ASSERT_TRUE(collider) << c.Cards.size();
        // The gap is the same for one card and for a stack: a single card gives 0.03 + 0.04 =
        // 0.07.
        EXPECT_NEAR(collider->Size().y, c.Thickness + 0.04f, 1e-4f) << c.Cards.size();
    }
}

TEST_F(ElementViewTest, ABoardScalesItsObjectByWidthAndDepthAndThickensALargeThinCollider) {
    struct Case {
        Vector3 Box;
        float Gap;
    };
    int32_t id = 1;
    // The larger gap needs a board that is both large and thin. At 120 by 80, a thickness of 0.02
    // gives 0.02 + 0.22 = 0.24, but a thickness of 0.1 gets the ordinary gap and gives 0.2. The
    // small thin board ends at 0.12.
    for (auto [box, gap] : {Case{{120, 80, 0.02f}, 0.22f}, Case{{30, 20, 0.02f}, 0.1f}, Case{{120, 80, 0.1f}, 0.1f}}) {
        auto board = DomainElement<GameBoard>(FlatManifest(GameElementType::Boards, box), id++);
        // The state's scale is ordered width, depth, thickness, so depth 3 lands on z of the
        // object and y stays 1.
        board->State()->SetScale(Vector3(2, 3, 1));
        auto* element = Build(board);
        EXPECT_TRUE(Approximately(element->GetTransform().LocalScale(), Vec3(2, 1, 3)));
        // The scale sits on the element's object; on the mesh container as well it would be
        // applied twice.
        EXPECT_TRUE(Approximately(element->View()->MeshContainer()->LocalScale(), Vec3(1)));
        auto collider = ColliderObject(*element).GetComponent<MeshCollider>();
        ASSERT_TRUE(collider);
        EXPECT_TRUE(collider->Convex());
        // The collider mesh is the outline's prism grown by (0, gap, 0): its thickness on z.
        EXPECT_NEAR(ShapeSize(*collider).z, box.Z + gap, 1e-4f) << box.X << " " << box.Z;
        // The width is unchanged, so the gap thickens the collider without widening its outline.
        EXPECT_NEAR(ShapeSize(*collider).x, box.X, 1e-3f);
        // A board stands still: its pitch and roll stay 0.
        EXPECT_TRUE(element->IsAxisAligned());
    }
}

TEST_F(ElementViewTest, AContentColliderIsCopiedToTheColliderObjectWithItsPlace) {
    auto* die = Build(DomainElement<Dice>(DieManifest("die-with-box")));
    ElementView& view = *die->View();
    EXPECT_TRUE(view.IsCustomCollider());
    auto box = ColliderObject(*die).GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(view.Collider(), box.get());
    // These are the template's own values, and the place and scale of its child move to the
    // collider object with them. The scale of 2 makes the box of 0.5 one unit wide in effect.
    EXPECT_EQ(box->Size(), Vec3(0.5f));
    EXPECT_EQ(box->Center(), Vec3(0, 0.25f, 0));
    EXPECT_EQ(ColliderObject(*die).GetTransform().LocalPosition(), Vec3(0, 0.1f, 0));
    EXPECT_EQ(ColliderObject(*die).GetTransform().LocalScale(), Vec3(2));
    // No generated collider, and the template's own is gone.
    EXPECT_FALSE(ColliderObject(*die).GetComponent<MeshCollider>());
    // Had the template's collider stayed under the mesh, the die would have two colliders for one
    // shape.
    EXPECT_TRUE(view.MeshContainer()->GetGameObject()->GetComponentsInChildren<Collider>(true).empty());

    // Without one, a die gets the convex hull of its mesh.
    auto* plain = Build(DomainElement<Dice>(DieManifest("die"), 2));
    auto hull = ColliderObject(*plain).GetComponent<MeshCollider>();
    ASSERT_TRUE(hull);
    EXPECT_TRUE(hull->Convex());
    // The template's mesh is the unit cube, so its hull measures 1 on each axis.
    EXPECT_EQ(ShapeSize(*hull), Vec3(1));
}

TEST_F(ElementViewTest, ATemplateElementGrownByItsStateIsRaisedByHalfTheGrowthOfItsHalfHeight) {
    auto domain = DomainElement<Dice>(DieManifest("die"));
    domain->State()->SetScale(Vector3(2, 2, 2));
    auto* die = Build(domain);
    // The first build, as the element's set-up runs it: the object still unscaled at the origin.
    die->GetTransform().SetLocalScale(Vec3(1));
    // Build has already scaled and placed the die. Both are put back so that the next call shows
    // the effect of a single pass from a known start.
    die->GetTransform().SetLocalPosition(Vec3(0));
    ASSERT_TRUE(die->View()->UpdateMesh());
    EXPECT_EQ(die->GetTransform().LocalScale(), Vec3(2));
    // Half-height 0.5 grows to 1: raised by 0.25.
    EXPECT_NEAR(die->GetTransform().LocalPosition().y, 0.25f, 1e-5f);
}

TEST_F(ElementViewTest, AnElementAtTheOriginIsSetOnTheTableByItsBottom) {
    // A new element's state has no position set, and the view treats the origin as not yet placed.
    auto domain = DomainElement<Dice>(DieManifest("die"));
    auto* die = Build(domain);
    // The cube's bottom is 0.5 below its centre.
    EXPECT_EQ(domain->State()->Position(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(die->GetTransform().LocalPosition(), Vec3(0, 0.5f, 0));

    auto placed = DomainElement<Dice>(DieManifest("die"), 2);
    // With x at 3 the element counts as placed, and its height of 0 is kept even though the die's
    // centre is then at table level.
    placed->State()->SetPosition(Vector3(3, 0, 0));
    Build(placed);
    EXPECT_EQ(placed->State()->Position(), Vector3(3, 0, 0));
}

TEST_F(ElementViewTest, ACompoundColliderBuildsScaledConvexPartsThatForwardInput) {
    auto manifest = FlatManifest(GameElementType::Tokens);
    manifest->Scale = 1.5f;
    ColliderSkeleton skeleton("pawn");
    // Half sizes again: the base is 2 by 0.5 by 2 and the head a cube of 1, before the manifest's
    // scale of 1.5.
    skeleton.Colliders = {{"Base", BoxPart({1, 0.25f, 1})}, {"Head", BoxPart({0.5f, 0.5f, 0.5f})}};
    // The manifest carries the skeleton as text, so the builder has to parse it and then decode
    // the mesh of each part.
    manifest->AdvancedCollider = skeleton.GetSerializedSkeleton();
    auto* token = Build(DomainElement<Card>(manifest));

    GameObject& colliderObject = ColliderObject(*token);
    ASSERT_EQ(colliderObject.ChildCount(), 2u);
    const char* names[] = {"Base", "Head"};
    for (size_t i = 0; i < 2; ++i) {
        auto part = colliderObject.GetChild(i);
        EXPECT_EQ(part->Name(), names[i]);
        EXPECT_EQ(part->Layer(), Layers::Scene);
        // The scale is set on the part's transform, which leaves the decoded mesh at its own size.
        EXPECT_EQ(part->GetTransform().LocalScale(), Vec3(1.5f));
        auto collider = part->GetComponent<MeshCollider>();
        ASSERT_TRUE(collider);
        EXPECT_TRUE(collider->Convex());
        auto proxy = part->GetComponent<InputProxy>();
        ASSERT_TRUE(proxy);
        // Each part has its own collider, so input that hits a part needs the proxy to reach the
        // token's receiver.
        EXPECT_EQ(proxy->Reciever(), token->InputReciever());
    }
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "ColliderBuilder: ReadCollider Start"));
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "ColliderBuilder: ReadCollider is Done"));
    // The main collider takes the collider mesh, its convexity as made.
    auto main = colliderObject.GetComponent<MeshCollider>();
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->Convex());
    // The thickness of 0.03 plus the ordinary gap of 0.1 makes 0.13.
    EXPECT_NEAR(ShapeSize(*main).z, 0.03f + 0.1f, 1e-4f);
    // A description without a scale leaves the parts at their own size, not at none.
    auto unscaled = FlatManifest(GameElementType::Tokens);
    // The same skeleton is used again with no scale in the manifest, so the scale is the one thing
    // that differs.
    unscaled->AdvancedCollider = manifest->AdvancedCollider;
    auto* plain = Build(DomainElement<Card>(unscaled, 2));
    EXPECT_EQ(ColliderObject(*plain).GetChild(0)->GetTransform().LocalScale(), Vec3(1));
}

TEST_F(ElementViewTest, ABadCompoundColliderEndsOnlyThatElementsCreation) {
    struct Case {
        const char* Name;
        std::string Second;
    };
    // In each case the first part is this valid one and just the second is broken, which shows how
    // far the builder gets before it stops.
    const std::string good = BoxPart({1, 1, 1});
    const Case cases[] = {
        {"not Base64", "AAE*"},
        {"unpadded", good.substr(0, good.size() - 1)},
        {"short mesh", "AAAAAA=="},
        {"index past the vertices",
         [] {
             // Starts from a valid mesh of one vertex and no triangles, then edits its bytes. The
             // six bytes appended are three indices of two bytes each, low byte first: 1, 0 and 0.
             // With one vertex, 0 is the sole valid index.
             Mesh mesh;
             mesh.SetVertices({{0, 0, 0}});
             auto bytes = MeshSerializer::WriteMesh(&mesh, false);
             bytes[2] = 1;  // one triangle, naming vertex 1 of one
             bytes.insert(bytes.end(), {1, 0, 0, 0, 0, 0});
             return Base64::Encode(bytes);
         }()},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        auto manifest = FlatManifest(GameElementType::Tokens);
        ColliderSkeleton skeleton("pawn");
        skeleton.Colliders = {{"Base", good}, {"Head", c.Second}};
        manifest->AdvancedCollider = skeleton.GetSerializedSkeleton();
        auto* token = Build(DomainElement<Card>(manifest, id++), false);
        // The first part stays, the element is not created and the error is logged, not thrown.
        GameObject& colliderObject = ColliderObject(*token);
        // Parts are made one after another, so the base already exists when the head fails, and
        // nothing takes it away again.
        ASSERT_EQ(colliderObject.ChildCount(), 1u) << c.Name;
        EXPECT_EQ(colliderObject.GetChild(0)->Name(), "Base");
        EXPECT_FALSE(token->GetGameObject()->ActiveSelf()) << c.Name;
        EXPECT_EQ(token->State(), SceneElementState::Uninitialized);
    }
    // The errors are gathered before the last element below is built, so the count of four matches
    // the four cases of the table.
    const auto errors = log->Texts(LogLevel::Error);
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [](const std::string& line) { return line.starts_with("Can`t build the view of element"); }),
        4);
    // The closing message is logged after the last part, which none of these elements reached.
    EXPECT_FALSE(log->Contains(LogLevel::Debug, "ColliderBuilder: ReadCollider is Done"));

    // Record text that is not JSON.
    auto manifest = FlatManifest(GameElementType::Tokens);
    manifest->AdvancedCollider = "{\"Colliders\": [";
    // Here the text itself cannot be parsed, so the failure comes before the first part and no
    // child is made.
    auto* broken = Build(DomainElement<Card>(manifest, id++), false);
    EXPECT_EQ(ColliderObject(*broken).ChildCount(), 0u);
}

TEST_F(ElementViewTest, BadColourTextEndsOnlyThatElementsCreation) {
    // A die drawn from a template takes a colour from its manifest once it is marked as a textured
    // prefab and given a material.
    auto manifest = DieManifest("die");
    manifest->Representation = RepresentationType::TexturedPrefab;
    manifest->Atlases = std::vector<AtlasInfo>{AtlasInfo{}};
    (*manifest->Atlases)[0].Width = 1;
    (*manifest->Atlases)[0].Height = 1;
    manifest->Material = std::make_shared<MaterialInfo>();
    manifest->Material->Color = "not a colour";
    // The element takes the default id of 1, which is the number looked for in the error line.
    Build(DomainElement<Dice>(manifest), false);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Can`t build the view of element 1"));
    // The next element builds as ever.
    Build(DomainElement<Card>(FlatManifest(GameElementType::Cards), 2));
}

TEST_F(ElementViewTest, AHiddenAreaGetsATallConvexTriggerOverItsMesh) {
    auto* area = Build(DomainElement<HiddenArea>(FlatManifest(GameElementType::HiddenAreas, {20, 10, 0.01f})));
    ElementView& view = *area->View();
    // Its main collider is a plain box of its bounds.
    auto box = ColliderObject(*area).GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    // Unlike a card's box, this one has no gap added to its height.
    EXPECT_TRUE(Approximately(box->Size(), view.Bounds()));
    GameObject* trigger = Child(*area, "trigger");
    ASSERT_TRUE(trigger);
    auto collider = trigger->GetComponent<MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->Convex());
    EXPECT_TRUE(collider->IsTrigger());
    // The prism's thickness runs along z in its own space: 0.01 of the area plus 50 on either side
    // gives 100.01.
    EXPECT_NEAR(ShapeSize(*collider).z, 100.01f, 1e-3f);
    EXPECT_TRUE(trigger->GetComponent<Rigidbody>()->IsKinematic());
    // A hidden area has a detector class of its own in place of the one a card's trigger carries.
    EXPECT_EQ(view.CollisionDetector(), trigger->GetComponent<HiddenAreaCollisionDetectorScript>().get());
    // It reaches 50 above and below the area's mesh.
    EXPECT_NEAR(collider->WorldBounds().Size().y, 100.01f, 1e-3f);
}

TEST_F(ElementViewTest, AVerticalTokenStandsItsUprightColliderUnderTheUprightMesh) {
    auto* token = Build(DomainElement<VerticalToken>(FlatManifest(GameElementType::VerticalTokens)));
    ElementView& view = *token->View();
    ASSERT_TRUE(view.VerticalMesh());
    EXPECT_EQ(view.VerticalMesh()->GetGameObject()->Parent(), token->GetGameObject());
    auto* collider = view.VerticalCollider();
    ASSERT_TRUE(collider);
    // The upright collider is prepared with the token but stays off, so it does not act beside the
    // flat one.
    EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(dynamic_cast<MeshCollider*>(collider)->Convex());
    // Moved under the upright mesh, in its place.
    auto filter = view.VerticalMesh()->GetGameObject()->GetComponentInChildren<MeshFilter>();
    // The collider's object starts under "colliders-root" and is moved below the object that holds
    // the upright mesh, so it follows that mesh from then on.
    EXPECT_EQ(collider->GetGameObject()->Parent(), filter->GetGameObject());
    EXPECT_TRUE(Approximately(collider->GetTransform().Position(), filter->GetTransform().Position()));
    EXPECT_EQ(view.GetVerticalColliderContainer(), collider->GetGameObject());
    EXPECT_TRUE(token->IsAxisAligned());
}

TEST_F(ElementViewTest, ColoursAreSetOnTheRenderersOwnMaterial) {
    auto* card = Build(DomainElement<Card>(FlatManifest(GameElementType::Cards)));
    ElementView& view = *card->View();
    // The colour as built is read before anything changes it, since it is what the reset has to
    // bring back.
    const Vec4 main = view.MainColor();
    view.SetColor(Vec4(1, 0, 0, 1));
    EXPECT_EQ(view.Renderer()->GetMaterial()->Color(), Vec4(1, 0, 0, 1));
    // The function receives the current colour, not the built one: halving (1, 0, 0, 1) gives
    // (0.5, 0, 0, 0.5), with alpha halved too.
    view.ShiftColor([](const Vec4& c) { return c * 0.5f; });
    EXPECT_EQ(view.Renderer()->GetMaterial()->Color(), Vec4(0.5f, 0, 0, 0.5f));
    card->ResetColor();
    EXPECT_EQ(view.Renderer()->GetMaterial()->Color(), main);
}

TEST_F(ElementViewTest, ATakeShakeEndsAtRestEvenWhenAnotherStartsFirst) {
    auto* card = Build(DomainElement<Card>(FlatManifest(GameElementType::Cards)));
    Transform& container = *card->View()->MeshContainer();
    // The shake works on the scale of the mesh container, so its rest scale is noted before the
    // first take.
    const Vec3 rest = container.LocalScale();
    card->View()->AnimateTake();
    // Three frames leave the shake under way, which the next check confirms; otherwise the second
    // take would interrupt nothing.
    RunFrames(3);
    EXPECT_NE(container.LocalScale(), rest);
    // A second take mid-shake: the first ends at rest and the second shakes about it.
    card->View()->AnimateTake();
    RunFrames(20);
    // Had the second shake taken the scale in mid-shake for its rest, the container would have
    // stayed at that size.
    EXPECT_TRUE(Approximately(container.LocalScale(), rest));
    // No tween is left over, neither the interrupted one nor the second.
    EXPECT_EQ(Tweens::RunningCount(), 0u);
}

TEST_F(ElementViewTest, AShuffleRebuildsTheMeshWhenItEnds) {
    for (int32_t id : {11, 12}) DomainElement<Card>(FlatManifest(GameElementType::Cards), id);
    auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 20);
    deck->DeckState()->SetElements({11, 12});
    auto* element = Build(deck);
    // The handle can report that its transform was destroyed, whereas a plain pointer would dangle
    // after the rebuild.
    const Handle<Transform> before(*element->View()->MeshContainer());
    element->View()->AnimateShuffle();
    // After 30 frames the shuffle is still running on the old mesh. By 70 frames in all it has
    // ended and the rebuild has replaced the container.
    RunFrames(30);
    EXPECT_FALSE(before.IsDestroyed());
    RunFrames(40);
    EXPECT_TRUE(before.IsDestroyed());
    ASSERT_TRUE(element->View()->MeshContainer());
    // The count takes in the whole element; filters left from the old mesh would raise it above
    // two.
    EXPECT_EQ(element->GetGameObject()->GetComponentsInChildren<MeshFilter>(true).size(), 2u);
}

}  // namespace
}  // namespace cv
