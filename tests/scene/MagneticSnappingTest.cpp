// The magnetic grids of the table and their snap answers, on the element fixture: boards with
// circles of the test's choosing, the routine runner for the grids' one-second delay.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "ElementTestSupport.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "core/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/elements/GameBoard.h"
#include "model/elements/MagneticCircle.h"
#include "model/elements/Tile.h"
#include "model/elements/Token.h"
#include "model/states/ContainerStateInfo.h"
#include "scene/controllers/MagneticManager.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/table/SurfaceToElementAdapter.h"
#include "service/records/ElementKindRecords.h"

namespace cv {
namespace {

using test::FlatManifest;

// Short form of a magnetic circle, in the board's own plane. An empty Angle means that the point
// leaves the rotation of the snapped element alone.
struct Circle {
    Vector2 Center;
    float Radius;
    std::optional<float> Angle;
};

class MagneticSnappingTest : public test::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        runner = std::make_shared<RoutineRunner>(GameObject::Create("context"));
        // The signals are members with initializers, so they exist before SetUp and the manager
        // shares them with the tests, which drive it by dispatching them.
        manager = std::make_shared<MagneticManager>(
            MagneticManager::Dependencies{&Model::Instance(), runner, loaded, empty, added, removed});
        manager->Initialize();
        manager->SetGameScene(gameScene);
    }
    void TearDown() override {
        // The manager holds the game scene and the model's address, so it is released before the
        // base class clears up.
        manager.reset();
        ElementFixture::TearDown();
    }

    // Replaces all points of the element with new objects. Called again after a grid was made, it
    // changes what the element offers without announcing anything to the manager.
    static void SetCircles(Element& element, const std::vector<Circle>& circles) {
        std::vector<std::shared_ptr<MagneticPoint>> points;
        for (const auto& c : circles)
            points.push_back(std::make_shared<MagneticCircle>(c.Center, c.Center, c.Radius, c.Angle));
        element.SetMagneticPoints(points);
    }
    // A board on the table at the origin, registered with the scene, whose map takes `kinds`.
    SceneElement* Board(int32_t id, const std::vector<Circle>& circles,
                        std::optional<std::vector<GameElementType>> kinds = std::nullopt) {
        auto manifest = FlatManifest(GameElementType::Boards, {40, 40, 0.1f});
        manifest->FrontMagneticMap = std::make_shared<MagneticMapInfo>();
        // With no list given, ElementTypes stays empty as an optional, which means every kind is
        // taken; a given list restricts the map to its kinds.
        manifest->FrontMagneticMap->ElementTypes = std::move(kinds);
        auto board = DomainElement<GameBoard>(manifest, id);
        SetCircles(*board, circles);
        auto* element = Build(board);
        element->SyncPosition(Vec3(0));
        // The manager looks the scene object up only when its delay is over, so the board must be
        // registered by then.
        gameScene->Register(*element);
        return element;
    }
    // Announces the element and lets the grid's second pass.
    void AddGrid(SceneElement* element) {
        added->Dispatch(element->DomainElement());
        // Sixty frames make the second; one more steps past its end.
        RunFrames(61);
    }
    // Tokens and tiles get their own domain class; any other kind becomes a Card object carrying a
    // manifest of that kind. Pieces are not announced to the manager, so they get no grid.
    SceneElement* Piece(GameElementType kind, int32_t id) {
        if (kind == GameElementType::Tokens) return Build(DomainElement<Token>(FlatManifest(kind, {1, 1, 0.1f}), id));
        if (kind == GameElementType::Tiles) return Build(DomainElement<Tile>(FlatManifest(kind), id));
        return Build(DomainElement<Card>(FlatManifest(kind), id));
    }

    std::shared_ptr<RoutineRunner> runner;
    std::shared_ptr<GameSceneLoadedSignal> loaded = std::make_shared<GameSceneLoadedSignal>();
    std::shared_ptr<ModelEmptySignal> empty = std::make_shared<ModelEmptySignal>();
    std::shared_ptr<DomainElementAddedSignal> added = std::make_shared<DomainElementAddedSignal>();
    std::shared_ptr<DomainElementRemovedSignal> removed = std::make_shared<DomainElementRemovedSignal>();
    std::shared_ptr<MagneticManager> manager;
};

TEST_F(MagneticSnappingTest, GridsFollowTheModelAfterOneSecond) {
    auto* board = Board(1, {{{0, 0}, 1, std::nullopt}});
    added->Dispatch(board->DomainElement());
    added->Dispatch(board->DomainElement());
    RunFrames(30);
    EXPECT_FALSE(manager->Contains(*board)) << "half a second: not yet";
    RunFrames(31);
    EXPECT_TRUE(manager->Contains(*board));
    EXPECT_EQ(manager->Grids().size(), 1u) << "the same element added twice has one grid";

    // Removal works at once, without the delay that adding has.
    removed->Dispatch(board->DomainElement());
    EXPECT_TRUE(manager->Grids().empty());

    // Added and gone within the second: the look-up finds no scene object.
    auto ghost = DomainElement<GameBoard>(FlatManifest(GameElementType::Boards), 5);
    SetCircles(*ghost, {{{0, 0}, 1, std::nullopt}});
    added->Dispatch(ghost);
    RunFrames(61);
    EXPECT_TRUE(manager->Grids().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Can't find scene element for Ace (id: 5) to create magnetic grid"));

    // The loaded scene brings every magnetic element of the model; an emptied model drops them.
    loaded->Dispatch();
    RunFrames(61);
    EXPECT_TRUE(manager->Contains(*board));
    empty->Dispatch();
    EXPECT_TRUE(manager->Grids().empty());
}

TEST_F(MagneticSnappingTest, TheTableSurfaceSnapsThroughItsAdapter) {
    auto surface = DomainElement<Card>(FlatManifest(GameElementType::Surfaces), 9);
    SetCircles(*surface, {{{3, 3}, 1, std::nullopt}});
    auto table = GameObject::Create("table");
    // The fixture's list keeps the table object alive for the test.
    objects.push_back(table);
    auto adapter = table->AddComponent<SurfaceToElementAdapter>();
    adapter->Init(9, surface);
    added->Dispatch(surface);
    RunFrames(61);
    ASSERT_TRUE(manager->Contains(*adapter));
    // The point is 0.5 from the centre (3, 3) in the plane, inside the radius of 1. Its height of
    // 7 plays no part in the distance, and the answer lies at the table's height, 0.
    auto answer = manager->GetSceneMagnetPoint(Vec3(3.5f, 7, 3));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(Approximately(answer->WorldPoint, Vec3(3, 0, 3)));
    // A destroyed object leaves an inactive grid that answers nothing.
    Scene::Current().DestroyImmediate(adapter.get());
    // Asked at the very centre of the circle, so distance cannot be the reason for the missing
    // answer. No removal signal was sent either; the grid itself has to notice that its object is
    // gone.
    EXPECT_FALSE(manager->GetSceneMagnetPoint(Vec3(3, 0, 3)));
}

TEST_F(MagneticSnappingTest, TheMapTakesOnlyTheKindsItLists) {
    auto* cardsOnly = Board(1, {{{0, 0}, 5, std::nullopt}}, std::vector{GameElementType::Cards});
    auto* anyKind = Board(2, {{{0, 0}, 5, std::nullopt}});
    AddGrid(cardsOnly);
    AddGrid(anyKind);
    auto* card = Piece(GameElementType::Cards, 10);
    auto* token = Piece(GameElementType::Tokens, 11);
    // These two are never dragged themselves. They exist as the contents of the decks below, since
    // a deck counts as the kind of the elements it holds: one with card 12 is accepted by the
    // cards-only board, one with tile 13 is not.
    Piece(GameElementType::Cards, 12);
    Piece(GameElementType::Tiles, 13);
    auto cardDeck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 20);
    cardDeck->DeckState()->SetElements({12});
    auto tileDeck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 21);
    tileDeck->DeckState()->SetElements({13});
    auto* cards = Build(cardDeck);
    auto* tiles = Build(tileDeck);

    struct Case {
        SceneElement* Dragged;
        bool OnCardsOnly;
    } cases[] = {{card, true}, {token, false}, {cards, true}, {tiles, false}};
    for (const auto& c : cases) {
        const int32_t id = c.Dragged->Id();
        // The point lies about 1.41 from the centre, well inside the radius of 5, so only the kind
        // can decide the answer.
        EXPECT_EQ(manager->GetMagnetPoint(Vec3(1, 3, 1), *cardsOnly, *c.Dragged).has_value(), c.OnCardsOnly) << id;
        EXPECT_TRUE(manager->GetMagnetPoint(Vec3(1, 3, 1), *anyKind, *c.Dragged).has_value()) << id;
    }
}

TEST_F(MagneticSnappingTest, AFaceDownBoardOrOneWithoutGridGivesNoAnswer) {
    auto* board = Board(1, {{{0, 0}, 5, std::nullopt}});
    auto* card = Piece(GameElementType::Cards, 10);
    EXPECT_FALSE(manager->GetMagnetPoint(Vec3(0), *board, *card)) << "no grid yet";
    AddGrid(board);
    EXPECT_TRUE(manager->GetMagnetPoint(Vec3(0), *board, *card));
    // Turning the board over leaves its grid in place, but its front circles must stop answering,
    // both for this board and for the search over the whole scene.
    board->DomainElement()->State()->SetBottomFace(1);
    EXPECT_FALSE(manager->GetMagnetPoint(Vec3(0), *board, *card));
    EXPECT_FALSE(manager->GetSceneMagnetPoint(Vec3(0)));
}

TEST_F(MagneticSnappingTest, TheRectangleOfThreeOrMorePointsIsFixedWhenTheGridIsMade) {
    // The points move far away after the grids were made: a grid of three keeps its old
    // rectangle and refuses the new place; a grid of two has none and snaps there.
    struct Case {
        int Points;
        bool Snaps;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    int32_t id = 1;
    for (const auto& c : cases) {
        // The circles first stand at x = 0, 1, 2 and so on, and move to 100, 101 and so on. The
        // query at (100, 0, 0) hits the centre of the first moved circle exactly, so only the old
        // rectangle can refuse it. That one and two points do snap there also shows that the
        // circles are read from the element at query time, not copied into the grid.
        std::vector<Circle> near, far;
        for (int i = 0; i < c.Points; ++i) {
            near.push_back({{float(i), 0}, 0.5f, std::nullopt});
            far.push_back({{100.0f + i, 0}, 0.5f, std::nullopt});
        }
        auto* board = Board(id, near);
        AddGrid(board);
        SetCircles(*board->DomainElement(), far);
        // The id is raised only after its use here, so board 1 goes with card 101, board 2 with
        // card 102, and no two elements share an id.
        auto* card = Piece(GameElementType::Cards, 100 + id++);
        EXPECT_EQ(manager->GetMagnetPoint(Vec3(100, 0, 0), *board, *card).has_value(), c.Snaps) << c.Points;
    }
}

TEST_F(MagneticSnappingTest, TheNearerCircleWinsAndTheFirstOnATie) {
    auto* board = Board(1, {{{0, 0}, 3, std::nullopt}, {{2, 0}, 3, std::nullopt}});
    AddGrid(board);
    auto* card = Piece(GameElementType::Cards, 10);
    struct Case {
        float X;
        // At 1.0 both centres are equally far, and the first listed wins. At -3.2 and 5.2 the
        // nearer centre is 3.2 away, beyond the radius of 3, and still snaps: the reach goes
        // somewhat past the circle itself. At a distance of 4, checked after the loop, it has
        // ended.
        float SnapX;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {1.0f, 0}, {-3.2f, 0}, {5.2f, 2}};
    for (const auto& c : cases) {
        auto answer = manager->GetMagnetPoint(Vec3(c.X, 0, 0), *board, *card);
        ASSERT_TRUE(answer) << c.X;
        EXPECT_NEAR(answer->WorldPoint.x, c.SnapX, 1e-4f) << c.X;
    }
    EXPECT_FALSE(manager->GetMagnetPoint(Vec3(0, 0, 4), *board, *card)) << "outside both";
}

TEST_F(MagneticSnappingTest, ATokenTakesTheBoardsYawPlusThePointsAngle) {
    // The first circle has an angle of its own, the second has none, so one board shows both
    // cases.
    auto* board = Board(1, {{{2, 0}, 1, 45.0f}, {{-2, 0}, 1, std::nullopt}});
    board->SyncAngles(0, 30, 0);
    board->SyncPosition(Vec3(10, 0.5f, 0));
    AddGrid(board);
    auto* token = Piece(GameElementType::Tokens, 10);
    // The board's +x points 30 degrees towards -z (yaw turns +z towards +x).
    const Vec3 onCircle = board->CachedTransform().TransformPoint(Vec3(2, 0, 0));
    // With the board at (10, 0.5, 0) and turned by 30, the circle's centre is at about x 11.73, z
    // -1. The query is 0.2 beside it and 3 above, inside the radius because height does not count.
    auto answer = manager->GetMagnetPoint(onCircle + Vec3(0.2f, 3, 0), *board, *token);
    ASSERT_TRUE(answer);
    // 30 degrees from the board plus 45 from the point.
    EXPECT_NEAR(*answer->Angle, 75, 1e-3f);
    // The answer is the circle's centre, not the place asked for, raised by 0.5 in the board's
    // space on top of the board's own height of 0.5.
    EXPECT_TRUE(Approximately(answer->WorldPoint, board->CachedTransform().TransformPoint(Vec3(2, 0.5f, 0))));
    EXPECT_FALSE(answer->BottomFace);
    auto plain = manager->GetMagnetPoint(board->CachedTransform().TransformPoint(Vec3(-2, 0, 0)), *board, *token);
    ASSERT_TRUE(plain);
    // The board's yaw of 30 is not handed on by itself: without an angle on the point there is
    // none in the answer.
    EXPECT_FALSE(plain->Angle) << "a point without an angle keeps the element's";
}

}  // namespace
}  // namespace cv
