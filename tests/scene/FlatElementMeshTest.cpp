// The flat element meshes of the mesh factory: atlas mapping, sprite roles, stacks of decks,
// vertical tokens, picture counters, boards, collider meshes and content errors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/elements/PictureCounter.h"
#include "scene/ElementTestSupport.h"
#include "service/records/ManifestInfo.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

using test::Atlas;
using test::Sprite;

// Builds manifests in memory, hands them to the mesh factory and reads back the container, its
// single child, the mesh's bounds and UVs, and the material. Outline and CardManifest supply a
// valid card that each test bends to its case, so a failure points at the one thing changed. The
// fixture stores the texture named by the atlas before any mesh is made. The factory's static
// helpers for UVs and stack heights are checked alone first, and the later tests rely on the same
// arithmetic.
std::shared_ptr<FlatReconstructionInfo> Outline() {
    auto outline = std::make_shared<FlatReconstructionInfo>();
    outline->FrontVertices = {{0, 0}, {100, 0}, {100, 200}, {0, 200}};
    outline->FrontUVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    outline->TotalElements = 10;
    outline->WhiteShare = 0.2f;
    return outline;
}

// A card 6 wide, 9 deep and 0.03 thick, its front, back and side in one atlas.
std::shared_ptr<ManifestInfo> CardManifest() {
    // Each call returns a fresh manifest with its own outline, so a test can alter or break it
    // without affecting another case.
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementId = 7;
    manifest->ElementName = "Ace";
    manifest->ElementType = GameElementType::Cards;
    manifest->Representation = RepresentationType::FlatReconstruction;
    // The order of the sprites gives them their roles: front, back, side. The side strip is 40
    // pixels wide and fills the whole height of 512.
    manifest->Atlases = {
        Atlas("cards", {Sprite(10, 20, 100, 200), Sprite(200, 20, 100, 200), Sprite(400, 0, 40, 512)})};
    manifest->FlatReconstruction = Outline();
    manifest->BoundingBox = std::make_shared<Vector3>(6, 9, 0.03f);
    return manifest;
}

// Whether a rotation is the one of those Euler angles (read-back angles are ambiguous at 90).
bool Turned(const Quat& rotation, const Vec3& degrees) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; equal rotations then give 1.
    return std::fabs(glm::dot(rotation, EulerToQuat(degrees))) > 1 - 1e-5f;
}

// Adds the card texture to the scene fixture's storage, and helpers that dig the generated mesh
// out of a container or count what is left at the scene's root.
class FlatElementMeshTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Stored under the atlas's name. Its 1024 by 512 pixels are the divisors in the expected
        // UVs.
        storage->Add("cards", std::make_shared<Texture2D>(1024, 512), false);
    }

    static std::shared_ptr<GameObject> UserMesh(const std::shared_ptr<GameObject>& container) {
        // A container holds just the generated mesh. These are EXPECT checks because ASSERT
        // returns without a value and cannot be used in a function that returns one.
        EXPECT_EQ(container->ChildCount(), 1u);
        auto mesh = container->GetChild(0);
        EXPECT_EQ(mesh->Name(), "user-gen-mesh");
        return mesh;
    }
    static std::shared_ptr<Mesh> MeshOf(const std::shared_ptr<GameObject>& container) {
        // An element with nothing to draw has a child but no filter, which comes back as null;
        // callers assert the result before using it.
        auto filter = UserMesh(container)->GetComponent<MeshFilter>();
        return filter ? filter->SharedMesh() : nullptr;
    }
    // Counts root objects by name, which shows whether a failed or temporary build left anything
    // behind in the scene.
    size_t Roots(std::string_view name) const {
        size_t count = 0;
        for (const auto& root : Scene::Current().Roots()) count += root->Name() == name;
        return count;
    }
};

TEST_F(FlatElementMeshTest, SpriteUVsMapIntoTheAtlas) {
    const AtlasInfo atlas = Atlas("a", {});
    const Rectangle sprite = Sprite(10, 20, 100, 200);
    struct Case {
        Vector2 Uv;
        bool Back;
        Vec2 Expected;
    };
    // A front U of 0.5 over 100 pixels is pixel 50, plus the left edge 10 makes 60. For V the
    // sprite's bottom lies at 512 - 20 - 200 = 292, and half of 200 more gives 392. Mirrored, the
    // left edge is 1024 - 10 - 100 = 914, so the back reads pixel 964.
    const Case cases[] = {
        {{0.5f, 0.5f}, false, {60.0f / 1024, 392.0f / 512}},
        // The back reads the sprite at its mirrored place in the atlas.
        {{0.5f, 0.5f}, true, {(50.0f + 1024 - 10 - 100) / 1024, 392.0f / 512}},
        // V runs upward: the sprite's top row is the texture's highest V.
        {{0, 0}, false, {10.0f / 1024, 292.0f / 512}},
        {{1, 1}, false, {110.0f / 1024, 492.0f / 512}},
        // Pixel floors: 0.333 of 100 pixels is pixel 33.
        {{0.333f, 0}, false, {43.0f / 1024, 292.0f / 512}},
    };
    std::vector<Vec2> out;
    for (const auto& c : cases) {
        ASSERT_TRUE(ElementMeshFactory::AdaptUVsToAtlas(atlas, std::vector<Vector2>{c.Uv}, &sprite, c.Back, out));
        // The output vector is reused over the loop; one entry each time means a call replaces the
        // old contents and does not append.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_FLOAT_EQ(out[0].x, c.Expected.x) << c.Uv.X << "," << c.Uv.Y << (c.Back ? " back" : "");
        EXPECT_FLOAT_EQ(out[0].y, c.Expected.y) << c.Uv.X << "," << c.Uv.Y << (c.Back ? " back" : "");
    }
    const std::vector<Vector2> one = {{0.5f, 0.5f}};
    // Refused input: no UVs, no sprite, and an atlas without width or height, which would
    // otherwise be a division by zero.
    EXPECT_FALSE(ElementMeshFactory::AdaptUVsToAtlas(atlas, {}, &sprite, false, out));
    EXPECT_FALSE(ElementMeshFactory::AdaptUVsToAtlas(atlas, one, nullptr, false, out));
    EXPECT_FALSE(ElementMeshFactory::AdaptUVsToAtlas(Atlas("a", {}, 0, 512), one, &sprite, false, out));
    EXPECT_FALSE(ElementMeshFactory::AdaptUVsToAtlas(Atlas("a", {}, 1024, 0), one, &sprite, false, out));
    // The vector still held the loop's last result before the refusals, so being empty now shows
    // that they clear it.
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(ElementMeshFactory::AdaptVertices(one, &sprite, out));
    // Unlike UVs, outline points are not moved into the atlas: the sprite's offset of 10, 20
    // leaves the point where it was.
    EXPECT_EQ(out, std::vector<Vec2>{Vec2(0.5f, 0.5f)});
    EXPECT_FALSE(ElementMeshFactory::AdaptVertices({}, &sprite, out));
}

TEST_F(FlatElementMeshTest, StacksLieThinnerTheHigherTheirElements) {
    struct Case {
        const char* Name;
        GameElementType Type;
        int32_t Count;
        float Thickness;
        float StackThickness;
        int32_t Slices;
    };
    // Each element adds its thickness times a factor that falls with its place in the stack. Ten
    // cards give 0.02 * (5 * 4 + 5 * 3.5) = 0.75 and show 9 edges; eight tokens give 0.1 * (5 +
    // 2.4) = 0.74 and show 4. Three tiles, four dice and seven counters keep a plain multiple and
    // one edge per element.
    const Case cases[] = {
        {"10 cards", GameElementType::Cards, 10, 0.02f, 0.02f * (5 * 4 + 5 * 3.5f), 9},
        {"3 tiles", GameElementType::Tiles, 3, 0.1f, 0.3f, 3},
        // Cards 26 to 30 take the last factor, 1.
        {"30 cards", GameElementType::Cards, 30, 0.02f, 0.02f * (5 * 4 + 5 * 3.5f + 5 * 2 + 10 * 1.5f + 5 * 1), 16},
        {"8 tokens", GameElementType::Tokens, 8, 0.1f, 0.1f * (5 * 1 + 3 * 0.8f), 4},
        {"4 dice", GameElementType::Dice, 4, 0.5f, 2.0f, 4},
        {"7 counters", GameElementType::Counters, 7, 0.1f, 0.7f, 7},
    };
    for (const auto& c : cases) {
        const Vector3 stack = ElementMeshFactory::GetDeckBounding(Vector3(6, 9, c.Thickness), c.Count, c.Type);
        // Only the thickness is stacked; the footprint remains that of a single element.
        EXPECT_FLOAT_EQ(stack.X, 6) << c.Name;
        EXPECT_FLOAT_EQ(stack.Y, 9) << c.Name;
        EXPECT_NEAR(stack.Z, c.StackThickness, 1e-5f) << c.Name;
        EXPECT_EQ(ElementMeshFactory::RecalculateCount(c.Count, stack, c.Type), c.Slices) << c.Name;
    }
    // Places count from 0. Beyond the end of the table the last factor goes on, as for card 1000,
    // and a kind that does not stack, such as a board, gets 0.
    EXPECT_EQ(ElementMeshFactory::GetThick(0, GameElementType::Cards), 4);
    EXPECT_EQ(ElementMeshFactory::GetThick(26, GameElementType::Tiles), 0.15f);
    EXPECT_EQ(ElementMeshFactory::GetThick(1000, GameElementType::Cards), 1);
    EXPECT_EQ(ElementMeshFactory::GetThick(3, GameElementType::Boards), 0);
    // A stack of any height still counts its edges.
    EXPECT_EQ(ElementMeshFactory::RecalculateCount(10, Vector3(1, 1, 3e38f), GameElementType::Cards), INT32_MAX);
    EXPECT_EQ(ElementMeshFactory::RecalculateCount(10, Vector3(1, 1, NAN), GameElementType::Cards), 0);
}

TEST_F(FlatElementMeshTest, ACardIsAPrismOfItsSpritesWithTheSharedBaseMaterial) {
    auto manifest = CardManifest();
    // The z of 5 is there to be ignored: a scale that reached the thickness would show in the
    // check of the local scale.
    auto container = meshFactory->CreateSingleElementMesh(*manifest, Vec3(2, 3, 5));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Name(), "mesh");
    auto mesh = UserMesh(container);
    // The prism is built with its thickness along z; a quarter turn about x lays it flat, with the
    // thickness upright.
    EXPECT_TRUE(Turned(mesh->GetTransform().LocalRotation(), Vec3(90, 0, 0)));
    // Width and depth take the scale; the mesh's own z stays.
    EXPECT_TRUE(Approximately(mesh->GetTransform().LocalScale(), Vec3(2, 3, 1)));
    auto data = MeshOf(container);
    ASSERT_TRUE(data);
    // x the width, y the depth, z the thickness.
    EXPECT_TRUE(Approximately(data->GetBounds().Size(), Vec3(6, 9, 0.03f)));
    // With four outline points, UVs 0 to 3 belong to the front, 4 to 7 to the back, and the side
    // begins at 8.
    const auto& uv = data->UV();
    // Front (0, 0) of sprite 0; the back reads sprite 1 mirrored within itself.
    EXPECT_FLOAT_EQ(uv[0].x, 10.0f / 1024);
    EXPECT_FLOAT_EQ(uv[0].y, 292.0f / 512);
    // The back's first point has U 0 and lands on the right edge, 200 + 100; the second has U 1
    // and lands on the left edge, 200.
    EXPECT_FLOAT_EQ(uv[4].x, (200.0f + 100) / 1024);
    EXPECT_FLOAT_EQ(uv[5].x, 200.0f / 1024);
    // The side wall is the 45 % to 55 % strip of sprite 2, showing one of its ten edges.
    EXPECT_FLOAT_EQ(uv[12].x, (400.0f + 22) / 1024);
    EXPECT_FLOAT_EQ(uv[13].x, (400.0f + 18) / 1024);
    EXPECT_FLOAT_EQ(uv[12].y, 0);
    EXPECT_NEAR(uv[8].y, MeshConstructor::SideFraction(0.2f, 10, 1), 1e-6f);

    auto renderer = mesh->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    const auto& material = renderer->SharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name(), ElementMeshFactory::BaseMaterialPath);
    EXPECT_EQ(material->MainTexture(), storage->Get("cards"));
    // Zero scale keeps the mesh as built; every card of the atlas shares the material.
    auto other = meshFactory->CreateSingleElementMesh(*manifest, Vec3(0));
    EXPECT_TRUE(Approximately(UserMesh(other)->GetTransform().LocalScale(), Vec3(1)));
    // This compares pointers, not contents: both cards hold the same material object, so a change
    // made to it through one would show on the other.
    EXPECT_EQ(UserMesh(other)->GetComponent<MeshRenderer>()->SharedMaterial(), material);
}

TEST_F(FlatElementMeshTest, TheSideSpriteIsTheThirdOrElseTheBack) {
    struct Case {
        const char* Name;
        std::vector<Rectangle> Sprites;
        bool Drawn;
        float SideLeft;
    };
    // The side's left edge moves with the sprite chosen: the third gives 400 + 18 = 418, and the
    // back standing in for it gives 200 + 45 = 245.
    const Case cases[] = {
        {"three sprites", {Sprite(10, 20, 100, 200), Sprite(200, 20, 100, 200), Sprite(400, 0, 40, 512)}, true, 400},
        {"two sprites", {Sprite(10, 20, 100, 200), Sprite(200, 20, 100, 200)}, true, 200},
        // One sprite gives a card nothing to draw.
        {"one sprite", {Sprite(10, 20, 100, 200)}, false, 0},
        {"no sprite", {}, false, 0},
    };
    for (const auto& c : cases) {
        auto manifest = CardManifest();
        (*manifest->Atlases)[0].Sprites = c.Sprites;
        auto container = meshFactory->CreateSingleElementMesh(*manifest, Vec3(0));
        ASSERT_TRUE(container) << c.Name;
        auto mesh = UserMesh(container);
        // Too few sprites is a valid state, not a failure: the container and its child still come
        // back, just without a renderer.
        EXPECT_EQ(mesh->GetComponent<MeshRenderer>() != nullptr, c.Drawn) << c.Name;
        if (!c.Drawn) continue;
        // In both drawn cases the side is the last sprite of the list, so its width can be taken
        // from there.
        const float width = c.Sprites.back().Width;
        EXPECT_FLOAT_EQ(MeshOf(container)->UV()[13].x, (c.SideLeft + std::floor(0.45f * width)) / 1024) << c.Name;
    }
    // The cases that draw nothing must not be reported as errors either.
    EXPECT_FALSE(log->Contains(LogLevel::Error, "No mesh"));
}

TEST_F(FlatElementMeshTest, DownloadedContentThatMakesNoPrismGivesNoMesh) {
    struct Case {
        const char* Name;
        void (*Change)(ManifestInfo&);
    };
    // Each entry spoils one thing in an otherwise good card. The lambdas capture nothing, so they
    // convert to the plain function pointers of the struct.
    const Case cases[] = {
        {"an empty outline", [](ManifestInfo& m) { m.FlatReconstruction->FrontVertices.clear(); }},
        {"fewer UVs than outline points", [](ManifestInfo& m) { m.FlatReconstruction->FrontUVs.pop_back(); }},
        {"an atlas no pixels wide", [](ManifestInfo& m) { (*m.Atlases)[0].Width = 0; }},
        {"an atlas no pixels high", [](ManifestInfo& m) { (*m.Atlases)[0].Height = 0; }},
        {"a front sprite without pixels", [](ManifestInfo& m) { (*m.Atlases)[0].Sprites[0].Width = 0; }},
        {"no bounding box", [](ManifestInfo& m) { m.BoundingBox.reset(); }},
    };
    for (const auto& c : cases) {
        auto manifest = CardManifest();
        c.Change(*manifest);
        // Without clearing, the message of the previous case would satisfy the check of this one.
        log->Clear();
        EXPECT_FALSE(meshFactory->CreateSingleElementMesh(*manifest, Vec3(0))) << c.Name;
        EXPECT_TRUE(log->Contains(LogLevel::Error, "No mesh for element 'Ace' (7)")) << c.Name;
        // A failed build must leave no half-made container at the root of the scene.
        EXPECT_EQ(Roots("mesh"), 0u) << c.Name;
    }
}

TEST_F(FlatElementMeshTest, ADeckShowsItsStackPicturedByItsTopCard) {
    auto card = std::make_shared<Card>();
    card->SetManifest(CardManifest());
    // Thinned from 0.03 so that ten cards reach the 0.75 worked out in the stack test.
    card->Manifest()->BoundingBox->Z = 0.02f;
    auto deck = std::make_shared<Deck>();
    // The deck supplies only the number of cards here; the picture and the size come from the card
    // passed beside it.
    deck->DeckState()->SetElements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

    auto info = meshFactory->CreateDeckMesh(deck.get(), card.get(), Vec3(0));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Mesh->Name(), "mesh");
    // The reported bounds are in scene axes with the height in y, whereas the mesh below keeps its
    // thickness in z.
    EXPECT_TRUE(Approximately(info->Bounds, Vec3(6, 0.75f, 9)));
    auto mesh = MeshOf(info->Mesh);
    ASSERT_TRUE(mesh);
    EXPECT_NEAR(mesh->GetBounds().Size().z, 0.75f, 1e-5f);
    // Nine edges of the side strip's ten.
    EXPECT_NEAR(mesh->UV()[8].y, MeshConstructor::SideFraction(0.2f, 10, 9), 1e-6f);

    // No mesh for an empty deck, a missing card, a missing deck, or a card that was never given a
    // manifest.
    auto empty = std::make_shared<Deck>();
    EXPECT_FALSE(meshFactory->CreateDeckMesh(empty.get(), card.get(), Vec3(0)));
    EXPECT_FALSE(meshFactory->CreateDeckMesh(deck.get(), nullptr, Vec3(0)));
    EXPECT_FALSE(meshFactory->CreateDeckMesh(nullptr, card.get(), Vec3(0)));
    auto bare = std::make_shared<Card>();
    EXPECT_FALSE(meshFactory->CreateDeckMesh(deck.get(), bare.get(), Vec3(0)));
}

TEST_F(FlatElementMeshTest, AVerticalTokenStandsOnItsUprightFace) {
    auto manifest = CardManifest();
    manifest->ElementType = GameElementType::VerticalTokens;
    // The upright face has its own set of data: the second atlas, the second outline and the
    // second bounding box, which all have to be present together.
    manifest->Atlases->push_back(Atlas("cards", {Sprite(0, 0, 100, 200), Sprite(100, 0, 100, 200)}));
    manifest->FlatReconstruction2 = Outline();
    manifest->BoundingBox2 = std::make_shared<Vector3>(2, 3, 0.1f);

    auto container = meshFactory->CreateVerticalTokenMesh(*manifest);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Name(), "vertical-mesh");
    auto mesh = UserMesh(container);
    // No turn at all: the prism is built standing, and only a lying element needs the quarter
    // turn.
    EXPECT_TRUE(Turned(mesh->GetTransform().LocalRotation(), Vec3(0)));
    // Raised by half its height (1.5) and half its thickness (0.05).
    EXPECT_NEAR(mesh->GetTransform().LocalPosition().y, 1.55f, 1e-5f);
    EXPECT_EQ(mesh->GetComponent<MeshRenderer>()->SharedMaterial()->Name(),
              ElementMeshFactory::VerticalTokenMaterialPath);

    // Without the second atlas there is nothing upright to draw, and nothing fails.
    auto single = CardManifest();
    // The second outline and box are supplied, so the absent atlas is the only reason why nothing
    // is drawn.
    single->FlatReconstruction2 = Outline();
    single->BoundingBox2 = std::make_shared<Vector3>(2, 3, 0.1f);
    auto flat = meshFactory->CreateVerticalTokenMesh(*single);
    ASSERT_TRUE(flat);
    EXPECT_FALSE(UserMesh(flat)->GetComponent<MeshRenderer>());
}

TEST_F(FlatElementMeshTest, APictureCounterShowsItsCurrentSlide) {
    auto manifest = CardManifest();
    manifest->ElementType = GameElementType::PictureCounters;
    manifest->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
    auto counter = std::make_shared<PictureCounter>();
    counter->SetManifest(manifest);

    // The counter has its info but no slides yet, which yields null and an error instead of an
    // empty container.
    EXPECT_FALSE(meshFactory->CreatePictureCounterMesh(*counter));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Error creating mesh for PictureCounter '0' as slide atlas is absent."));
    // The element's class is checked as well, so a plain card is turned away with a message of its
    // own.
    EXPECT_FALSE(meshFactory->CreatePictureCounterMesh(Card()));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Element is not PictureCounter '0'."));

    SlideInfo slide;
    // The counter's value was never set, so a slide of order 0 is the one it shows.
    slide.Order = 0;
    manifest->PictureCounterInfo->Slides = {slide};
    auto container = meshFactory->CreatePictureCounterMesh(*counter);
    ASSERT_TRUE(container);
    auto mesh = UserMesh(container);
    EXPECT_TRUE(Turned(mesh->GetTransform().LocalRotation(), Vec3(-90, 180, 0)));
    auto data = MeshOf(container);
    ASSERT_TRUE(data);
    // The back shows the front.
    EXPECT_FLOAT_EQ(data->UV()[4].x, 1 - data->UV()[0].x);
}

TEST_F(FlatElementMeshTest, ABoardReadsItsSideFromSpriteOneClearOfItsEnds) {
    auto board = std::make_shared<Card>();
    auto manifest = CardManifest();
    manifest->ElementType = GameElementType::Boards;
    (*manifest->Atlases)[0].Sprites = {Sprite(10, 20, 100, 200), Sprite(300, 100, 200, 50)};
    manifest->BoundingBox = std::make_shared<Vector3>(30, 20, 0.02f);
    board->SetManifest(manifest);

    // A board takes its scale into the mesh itself: 30 by 20 doubled gives bounds of 60 by 40,
    // where a card would leave it to the transform.
    auto container = meshFactory->CreateGameboardMesh(*board, Vec3(2, 2, 1));
    ASSERT_TRUE(container);
    EXPECT_TRUE(log->Contains(LogLevel::Info, ">>> Create board mesh, bounding: X: 60.000, Y: 40.000, Z: 0.020"));
    auto data = MeshOf(container);
    ASSERT_TRUE(data);
    EXPECT_TRUE(Approximately(data->GetBounds().Size(), Vec3(60, 40, 0.02f)));
    // Sprite 1 narrowed to Y 105, height 40: its bottom row is V (512 - 105 - 40) / 512.
    EXPECT_FLOAT_EQ(data->UV()[12].y, (512.0f - 105 - 40) / 512);
    // The side is read at half the sprite's width: 300 plus 100 of its 200 pixels.
    EXPECT_FLOAT_EQ(data->UV()[13].x, (300.0f + 100) / 1024);
    // The trimming works on a copy. Were it written back to the manifest, each further mesh would
    // shave the sprite again.
    EXPECT_EQ((*manifest->Atlases)[0].Sprites[1].Height, 50);

    // A side sprite of 10 pixels or less is read whole; without one, the front's first UV serves.
    (*manifest->Atlases)[0].Sprites[1] = Sprite(300, 100, 200, 8);
    // Cutting ten pixels from a height of 8 would leave less than nothing, so Y 100 and height 8
    // are used as they are.
    EXPECT_FLOAT_EQ(MeshOf(meshFactory->CreateGameboardMesh(*board, Vec3(1)))->UV()[12].y, (512.0f - 100 - 8) / 512);
    (*manifest->Atlases)[0].Sprites.pop_back();
    auto plain = MeshOf(meshFactory->CreateGameboardMesh(*board, Vec3(1)));
    // With no side sprite the walls take a single point of the front picture, which gives them one
    // even colour.
    EXPECT_EQ(plain->UV()[12], plain->UV()[0]);
}

TEST_F(FlatElementMeshTest, TheColliderMeshIsThePlainPrismGrownByTheModifier) {
    auto board = std::make_shared<Card>();
    auto manifest = CardManifest();
    // Set apart from the element id 7 so that the log line shows which of the two is printed
    // where.
    manifest->PublicElementId = 70;
    board->SetManifest(manifest);
    auto mesh = meshFactory->CreateColliderMesh(*board, Vec3(0, 0.22f, 1));
    ASSERT_TRUE(mesh);
    // The modifier is in scene axes and is added, not multiplied: its y of 0.22 goes to the
    // thickness, 0.03 to 0.25, and its z of 1 to the depth, 9 to 10.
    EXPECT_TRUE(Approximately(mesh->GetBounds().Size(), Vec3(6, 10, 0.25f)));
    EXPECT_TRUE(log->Contains(LogLevel::Debug,
                              "Create collider mesh for elememnt name 'Ace', pid '70', id '7', type 'Cards'."));
    // Only the mesh is handed out; no game object made on the way may stay in the scene.
    EXPECT_EQ(Roots("mesh") + Roots("user-gen-mesh"), 0u);

    (*manifest->Atlases)[0].Sprites.clear();
    // A collider needs the front sprite too, so a missing one gives null and an error here, unlike
    // the visible card, which comes back undrawn.
    EXPECT_FALSE(meshFactory->CreateColliderMesh(*board, Vec3(0)));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Front sprite not found."));
}

}  // namespace
}  // namespace cv
