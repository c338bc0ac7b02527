// Ground probing under dragged elements and the magnetic alignment of dropped ones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "model/elements/Card.h"
#include "model/elements/GameBoard.h"
#include "model/elements/MagneticCircle.h"
#include "model/elements/Table.h"
#include "model/elements/Token.h"
#include "core/RoutineRunner.h"
#include "scene/ElementTestSupport.h"
#include "scene/controllers/MagneticManager.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/table/SurfaceToElementAdapter.h"
#include "scene/elements/SceneSurface.h"

namespace cv {
namespace {

using test::FlatManifest;

// The fixture puts boxes and elements at known heights, then drives a card through Take, Move and
// StopMove and compares the ground height or final pose with worked numbers. It wires a magnetic
// manager to the game scene and shares one signal with it, so a test can announce an element and
// let frames run until its grid exists. Magnetic points are set before that announcement, and a
// drop can snap only after it. Some tests call the probing methods directly, without a drop.
class GroundProbingTest : public test::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        runner = std::make_shared<RoutineRunner>(GameObject::Create("context"));
        // The manager receives the same `added` signal that AddGrid dispatches, which is how a
        // test triggers the making of a grid. The dependencies left null are ones these tests run
        // without.
        magnets = std::make_shared<MagneticManager>(
            MagneticManager::Dependencies{&Model::Instance(), runner, nullptr, nullptr, added, nullptr});
        magnets->Initialize();
        magnets->SetGameScene(gameScene);
        // The scene gets a bare pointer and does not own the manager, so the fixture has to keep
        // it alive for as long as the pointer is set.
        gameScene->Magnets = magnets.get();
    }
    void TearDown() override {
        // The scene's pointer is cleared before the manager is released, so the base teardown
        // never runs with a dangling `Magnets`.
        gameScene->Magnets = nullptr;
        magnets.reset();
        ElementFixture::TearDown();
    }
    // A table whose top lies at `top`: a wide static box on the "Scene" layer.
    GameObject& Table(float top) {
        auto table = GameObject::Create("table");
        table->SetLayer(Layers::Scene);
        auto box = table->AddComponent<BoxCollider>();
        box->SetSize(Vec3(200, 2, 200));
        // The box is 2 high, so its centre lies 1 below the wanted top: Table(2) centres it at y =
        // 1 and it spans 0 to 2.
        table->GetTransform().SetLocalPosition(Vec3(0, top - 1, 0));
        table->AddComponent<SceneSurface>()->Init();
        // `objects` shares ownership of the table, which keeps the returned reference valid after
        // the local pointer is gone.
        objects.push_back(table);
        return *table;
    }
    SceneElement* Card(int32_t id, const Vec3& at) {
        // The `cv::` is needed because inside the fixture the plain name `Card` means this method
        // and not the element class.
        auto* card = Build(DomainElement<cv::Card>(FlatManifest(GameElementType::Cards), id));
        card->SyncPosition(at);
        return card;
    }
    // An element's position need not lie at its lower face, so height checks go through the
    // collider's world bounds.
    static float Bottom(SceneElement& element) { return element.View()->Collider()->WorldBounds().Min().y; }
    // One circle about `center` that snaps to `point` (turning by `angle`) makes the element
    // magnetic.
    static void MakeMagnetic(Element& element, Vector2 center = {}, Vector2 point = {},
                             std::optional<float> angle = std::nullopt) {
        element.SetMagneticPoints(std::vector<std::shared_ptr<MagneticPoint>>{
            std::make_shared<MagneticCircle>(center, point, 1.0f, angle)});
    }
    // The element's grid, as the manager makes it: a second after the element joined.
    void AddGrid(const std::shared_ptr<Element>& element) {
        // The points must already be set with MakeMagnetic when this is called; the tests keep to
        // that order.
        added->Dispatch(element);
        RunFrames(61);
    }

    std::shared_ptr<RoutineRunner> runner;
    std::shared_ptr<DomainElementAddedSignal> added = std::make_shared<DomainElementAddedSignal>();
    std::shared_ptr<MagneticManager> magnets;
};

TEST_F(GroundProbingTest, OverTheBareTableTheColliderBottomFloatsOneUnitAboveItsTop) {
    // Once on the scripted back end, once on Bullet: both find the table's top.
    for (bool bullet : {false, true}) {
        // The Bullet back end belongs to one loop pass and is declared before the objects are
        // made, so it outlives their destruction at the end of that pass.
        std::unique_ptr<BulletPhysicsBackend> real;
        if (bullet) {
            real = std::make_unique<BulletPhysicsBackend>();
            // Bullet becomes the current back end before the table and card are created, so both
            // are built on it.
            Physics::SetBackend(real.get());
        }
        Table(2);
        auto* card = Card(bullet ? 2 : 1, Vec3(3, 5, -1));
        card->Take(Vec3(0), Vec3(0));
        card->Move(Vec3(10, 0, 4));
        if (bullet) Physics::Step(0.02f);
        const float height = card->CheckGround();
        // CheckGround returns a height for the element's position, not for its lower face. Taking
        // off the distance between the two leaves the face's height: table top 2 plus a gap of 1
        // gives 3.
        EXPECT_NEAR(height - (card->CachedTransform().LocalPosition().y - Bottom(*card)), 3, 1e-3f) << bullet;
        card->UpdatePositionImmidiate();
        EXPECT_NEAR(Bottom(*card), 3, 1e-3f) << bullet;
        EXPECT_NEAR(card->DomainElement()->State()->Position().Y, height, 1e-3f) << "written to the model";
        // The y passed in is 0, yet the result carries the probed height, so a later Move keeps
        // what CheckGround found.
        EXPECT_EQ(card->Move(Vec3(10, 0, 4)).y, height) << "the drag height found";
        // The fixture's back end is put back before `real` goes out of scope, or Physics would
        // keep a pointer to a destroyed object.
        if (bullet) Physics::SetBackend(physics.get());
        // The table and card of this pass are removed at once, so the second pass does not probe
        // against leftovers.
        for (auto& object : objects) Scene::Current().DestroyImmediate(object.get());
        objects.clear();
    }
}

TEST_F(GroundProbingTest, ABoxIsProbedAlongItsLongSideBySpheresOfHalfItsShortSide) {
    // `Step` is compared by length alone, while `First` also fixes the axis along which the row
    // starts.
    struct Case {
        Vec3 Size;
        size_t Count;
        float Radius;
        Vec3 First;
        Vec3 Step;
    };
    // The expected rows follow from the long side L and radius r. For 2 x 6, r = 1: the first
    // point is at -(L/2 - r/2) = -2.5 and the spacing is (L - r/2) / 12 = 5.5 / 12. For the
    // square, r = 0.5 gives -0.25 and 0.75 / 4 = 0.1875, with the row along x.
    const Case cases[] = {
        {{1, 0.1f, 1}, 4, 0.5f, {-0.25f, 0, 0}, {0.1875f, 0, 0}},
        {{2, 0.1f, 6}, 12, 1, {0, 0, -2.5f}, {0, 0, 5.5f / 12}},
        {{6, 0.1f, 2}, 12, 1, {-2.5f, 0, 0}, {5.5f / 12, 0, 0}},
        // No positive short side: no row of spheres (one probe at the point instead).
        {{0, 0.1f, 6}, 0, 0, {}, {}},
        {{-1, 0.1f, 6}, 0, 0, {}, {}},
        {{std::nanf(""), 0.1f, 6}, 0, 0, {}, {}},
    };
    auto object = GameObject::Create("box");
    objects.push_back(object);
    auto box = object->AddComponent<BoxCollider>();
    for (const auto& c : cases) {
        box->SetSize(c.Size);
        const auto samples = SceneElement::DetectCapsuleBounds(*box);
        // The assertion stops the test on a wrong count, because the checks below index the first
        // two points.
        ASSERT_EQ(samples.Points.size(), c.Count) << c.Size.x << " x " << c.Size.z;
        if (c.Count == 0) continue;
        EXPECT_EQ(samples.Radius, c.Radius);
        EXPECT_TRUE(Approximately(samples.Points[0], c.First)) << c.Size.x << " x " << c.Size.z;
        EXPECT_NEAR(glm::length(samples.Points[1] - samples.Points[0]), glm::length(c.Step), 1e-5f);
    }
}

TEST_F(GroundProbingTest, AFlatBoxIsProbedOnceAtItsPoint) {
    Table(0);
    auto* card = Card(1, Vec3(0, 5, 0));
    // A block under the card's centre, and one under its far end only a row of spheres finds.
    auto block = GameObject::Create("block");
    block->SetLayer(Layers::Scene);
    block->AddComponent<BoxCollider>()->SetSize(Vec3(1, 2, 1));
    // The block spans y from -1 to 1 and z from 3.5 to 4.5, so its top stands 1 above the table
    // and it lies away from the probed point.
    block->GetTransform().SetLocalPosition(Vec3(0, 0, 4));
    objects.push_back(block);
    card->Take(Vec3(0), Vec3(0));
    card->Move(Vec3(0, 0, 0));
    // CheckGroundAtPoint gives the height of the ground itself, without the one unit gap that
    // CheckGround leaves.
    EXPECT_NEAR(card->CheckGroundAtPoint(Vec3(0)), 1, 1e-4f) << "the far end rests on the block";
    auto& box = dynamic_cast<BoxCollider&>(*card->View()->Collider());
    // A depth of 0 leaves no positive short side, so the row of spheres is empty and a single
    // probe at x = z = 0 meets just the table.
    box.SetSize(Vec3(box.Size().x, box.Size().y, 0));
    EXPECT_NEAR(card->CheckGroundAtPoint(Vec3(0)), 0, 1e-4f) << "one probe at the point misses the block";
}

TEST_F(GroundProbingTest, ASecondDraggedElementIsNoGround) {
    Table(0);
    auto* lower = Card(1, Vec3(0, 1, 0));
    auto* upper = Card(2, Vec3(0, 5, 0));
    upper->Take(Vec3(0), Vec3(0));
    upper->Move(Vec3(0));
    EXPECT_NEAR(upper->CheckGroundAtPoint(Vec3(0)), Bottom(*lower) + lower->View()->Collider()->WorldBounds().Size().y,
                1e-3f)
        << "a resting card is ground";
    // Taking the lower card is enough to drop it from the ground, though it has not moved; the
    // probe then reaches the table top at 0.
    lower->Take(Vec3(0), Vec3(0));
    EXPECT_NEAR(upper->CheckGroundAtPoint(Vec3(0)), 0, 1e-4f) << "a dragged one is not";
}

TEST_F(GroundProbingTest, TheHighestElementUnderTheRayDecidesTheMagneticTarget) {
    Table(0);
    auto board = DomainElement<GameBoard>(FlatManifest(GameElementType::Cards, {40, 40, 0.1f}), 1);
    MakeMagnetic(*board, Vector2(0.5f, 0.5f), Vector2(2, 3), 90.0f);
    auto* boardElement = Build(board);
    boardElement->SyncPosition(Vec3(0, 0.1f, 0));
    gameScene->Register(*boardElement);
    AddGrid(board);
    // The card stands exactly on the circle's centre (0.5, 0.5), well above the board at 0.1.
    auto* card = Card(3, Vec3(0.5f, 4, 0.5f));

    card->Take(Vec3(0), Vec3(0));
    card->StopMove();
    // The snap point (2, 3) supplies x and z, while y stays at the card's own 4.
    EXPECT_EQ(card->CachedTransform().Position(), Vec3(2, 4, 3)) << "snapped onto the board's grid, at its height";
    EXPECT_NEAR(card->CachedTransform().EulerAngles().y, 90, 1e-3f);

    // A plain card between them is the target now: no grid, no snap.
    auto* between = Card(2, Vec3(0, 1, 0));
    // The first drop moved the card to (2, 4, 3), so it is put back over the circle; otherwise the
    // missing snap could be due to its place alone.
    card->SyncPosition(Vec3(0.5f, 4, 0.5f));
    card->Take(Vec3(0), Vec3(0));
    card->StopMove();
    EXPECT_EQ(card->CachedTransform().Position(), Vec3(0.5f, 4, 0.5f));
    EXPECT_EQ(card->GetMagneticElementUnder(false), between);
    EXPECT_EQ(card->GetMagneticElementUnder(true), between);
}

TEST_F(GroundProbingTest, OverTheBareTableTheTableAnswersWhenItHasAGrid) {
    auto& table = Table(0);
    auto tableElement = DomainElement<cv::Table>(FlatManifest(GameElementType::Surfaces), 9);
    auto surface = table.AddComponent<SurfaceToElementAdapter>();
    surface->Init(9, tableElement);
    gameScene->Surface = surface.get();
    auto* card = Card(3, Vec3(0.5f, 4, 0.5f));
    // The surface is returned even before it has magnetic points, so being the target does not by
    // itself mean a snap.
    EXPECT_EQ(card->GetMagneticElementUnder(false), surface.get());
    card->Take(Vec3(0), Vec3(0));
    card->StopMove();
    EXPECT_EQ(card->CachedTransform().Position(), Vec3(0.5f, 4, 0.5f)) << "a table without magnets";
    MakeMagnetic(*tableElement, Vector2(0.5f, 0.5f), Vector2(-1, -1));
    AddGrid(tableElement);
    // The drop without magnets left the card at (0.5, 4, 0.5), still on the circle's centre, so
    // the same gesture now snaps.
    card->Take(Vec3(0), Vec3(0));
    card->StopMove();
    EXPECT_EQ(card->CachedTransform().Position(), Vec3(-1, 4, -1));
}

TEST_F(GroundProbingTest, AnAlignedElementCarriesWhatLiesOnItAndWritesItToTheModel) {
    Table(0);
    auto board = DomainElement<GameBoard>(FlatManifest(GameElementType::Cards, {40, 40, 0.1f}), 1);
    MakeMagnetic(*board, Vector2(), Vector2(10, 0), 90.0f);
    auto* boardElement = Build(board);
    boardElement->SyncPosition(Vec3(0, 0.1f, 0));
    gameScene->Register(*boardElement);
    AddGrid(board);
    auto* card = Card(2, Vec3(0, 1, 0));
    std::vector<SceneElement*> tokens;
    for (int32_t i = 0; i < 2; ++i) {
        auto* token = Build(DomainElement<Token>(FlatManifest(GameElementType::Tokens, {1, 1, 0.1f}), 10 + i));
        token->SyncPosition(Vec3(1 + i, 1.2f, 0));
        tokens.push_back(token);
    }
    // The tokens are listed as lying on the card by hand; the drop carries what this map names.
    gameScene->LayingOn[card] = tokens;
    card->Take(Vec3(0), Vec3(0));
    card->StopMove();
    // The card moved by (10, 0, 0) and turned a quarter: +x turns towards -z.
    for (int32_t i = 0; i < 2; ++i) {
        // A token at offset (1 + i, 0) from the card turns to (0, -(1 + i)) and is then moved by
        // 10 in x: the tokens end at z = -1 and z = -2, with y unchanged at 1.2.
        const Vec3 expected(10, 1.2f, -(1.0f + i));
        EXPECT_TRUE(Approximately(tokens[i]->CachedTransform().Position(), expected)) << i;
        const auto& state = *tokens[i]->DomainElement()->State();
        EXPECT_NEAR(state.Position().X, expected.x, 1e-3f) << i;
        EXPECT_NEAR(state.Position().Z, expected.z, 1e-3f) << i;
        EXPECT_NEAR(state.Rotation().Y, 90, 1e-3f) << i;
        // Sharing the card's parent shows that the tokens are not left as its children after the
        // turn.
        EXPECT_EQ(tokens[i]->GetGameObject()->Parent(), card->GetGameObject()->Parent()) << "back in its place";
    }
}

}  // namespace
}  // namespace cv
