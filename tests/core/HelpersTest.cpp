/*
 * Checks helper functions against small scenes whose results can be worked out by hand. The model
 * tests fill a table with cards, a deck and a token and compare results as lists of ids. The
 * bounds, rotation and angle tests mostly pass plain values. The camera tests share a camera 10
 * units above the origin that looks straight down, with a field of view of 90 degrees and an
 * aspect of 2, so the visible ground spans 40 by 20 units.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "containers/TableFixture.h"
#include "core/DomainModelExtensions.h"
#include "core/EngineExtensions.h"
#include "core/GeneralExtensions.h"
#include "core/screen/RectTransformExtension.h"
#include "core/screen/ScreenUtils.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "model/elements/Card.h"
#include "model/containers/Deck.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/elements/Token.h"

namespace cv {
namespace {

using test::ElementList;
using test::Ids;

Ids IdsOf(const ElementList& elements) {
    Ids ids;
    // A null element becomes -1, so a gap stays visible in the list and keeps its position.
    for (const auto& e : elements) ids.push_back(e ? e->Id() : -1);
    return ids;
}

class ModelHelpersTest : public test::TableFixture {
protected:
    void SetUp() override {
        // This override replaces the base fixture's SetUp, so it has to be called explicitly, and
        // before _model is used.
        TableFixture::SetUp();
        _model->SetSetup(std::make_shared<Model::SetupInfo>());
    }
    // Children are listed from the bottom of the deck to the top: with {5, 7, 9}, card 9 is drawn
    // first.
    std::shared_ptr<Deck> AddDeck(int32_t id, const Ids& children) {
        auto deck = Add<Deck>(id, GameElementType::Decks);
        deck->DeckState()->SetElements(children);
        return deck;
    }
};

TEST_F(ModelHelpersTest, DemoPlayerNames) {
    // An empty name and exactly "Demo" count, as does "Player", a space and a whole number. The
    // number may carry a sign and extra spaces around it, but 99999999999 does not fit 32 bits and
    // is refused, as are 1.5 and a missing number. Case matters, as "demo" shows.
    struct Case {
        std::string Name;
        bool Demo;
    } cases[] = {
        {"", true},           {"Player 12", true},    {"Player -3", true},  {"Player  7 ", true},
        {"Player +4", true},  {"Player x", false},    {"Player", false},    {"Player ", false},
        {"Demo", true},       {"Demo 2", false},      {"demo", false},      {"Player 99999999999", false},
        {"Player 1.5", false}, {"Alice", false},
    };
    auto player = _model->CurrentPlayer();
    for (const auto& c : cases) {
        player->SetDisplayName(c.Name);
        EXPECT_EQ(DomainModelExtensions::IsPlayerDemo(player.get()), c.Demo) << '"' << c.Name << '"';
        // The model overload judges the current player, the same object as above, so both calls
        // must agree.
        EXPECT_EQ(DomainModelExtensions::IsPlayerDemo(_model), c.Demo) << '"' << c.Name << '"';
    }
    // No player at all counts as a demo player. The cast picks the player overload, which a bare
    // nullptr would leave open.
    EXPECT_TRUE(DomainModelExtensions::IsPlayerDemo(static_cast<const Player*>(nullptr)));
}

TEST_F(ModelHelpersTest, IsMatchIsStrictlyWithinDelta) {
    // The coordinates and the delta are exact in binary, so the second check really sits on the
    // boundary: a distance of 0.5 is not below 0.5. The third is 0.75 away.
    Vector3 a(1, 2, 3);
    EXPECT_TRUE(DomainModelExtensions::IsMatch(a, Vector3(1.25f, 2, 3), 0.5f));
    EXPECT_FALSE(DomainModelExtensions::IsMatch(a, Vector3(1, 2.5f, 3), 0.5f)) << "exactly delta";
    EXPECT_FALSE(DomainModelExtensions::IsMatch(a, Vector3(1, 2, 2.25f), 0.5f));
}

TEST_F(ModelHelpersTest, FlattenSelectionEmptiesDecksWhileSelectionContentOnlyReadsThemAndSkipsLocked) {
    AddCards<Card>({5, 7, 9});
    auto deck = AddDeck(50, {5, 7, 9});
    auto token = Add<Token>(60, GameElementType::Tokens);
    ElementList selection{deck, token};

    // The deck is replaced by its cards in stored order, while the token stands for itself. The
    // deck keeps its 3 cards.
    EXPECT_EQ(IdsOf(DomainModelExtensions::GetSelectionContent(_model, selection)), (Ids{5, 7, 9, 60}));
    EXPECT_EQ(deck->Count(), 3);
    token->State()->SetLocked(true);
    EXPECT_EQ(IdsOf(DomainModelExtensions::GetSelectionContent(_model, selection)), (Ids{5, 7, 9}));

    // Unlike the call above, this takes the cards out of the deck one by one from the top, hence
    // 9, 7, 5, and leaves it empty. Call it only where the deck is meant to be dissolved.
    auto flat = DomainModelExtensions::FlattenSelection(_model, selection);
    EXPECT_EQ(IdsOf(flat), (Ids{9, 7, 5, 60})) << "popped from the top, locked token kept";
    EXPECT_EQ(deck->Count(), 0);
    EXPECT_EQ(IdsOf(DomainModelExtensions::FlattenSelection(_model, {deck})), Ids{}) << "empty deck adds nothing";
}

TEST_F(ModelHelpersTest, ElementsByIdKeepTheLengthOfTheIds) {
    AddCards<Card>({5});
    // The result lines up with the ids by index: unknown id 404 leaves a null in its place, and
    // the repeated 5 is found twice.
    EXPECT_EQ(IdsOf(DomainModelExtensions::GetElementsById(_model, {5, 404, 5})), (Ids{5, -1, 5}));
}

TEST_F(ModelHelpersTest, PlayerQueries) {
    auto current = _model->CurrentPlayer();
    EXPECT_EQ(GeneralExtensions::PlayerById(_model, std::nullopt), nullptr);
    EXPECT_EQ(GeneralExtensions::PlayerById(_model, kPlayerId), current);
    // The current player has no seat yet, and that alone makes a spectator.
    EXPECT_TRUE(DomainModelExtensions::IsPlayerSpectator(_model));
    current->SetStatus(PlayerStatus::Online);
    EXPECT_TRUE(DomainModelExtensions::GetActivePlayers(_model).empty()) << "online without a seat";
    // The last argument puts the current player on the new seat. An active player needs both a
    // seat and the online status, so the checks around this line take away one at a time.
    _model->AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kPlayerId);
    ASSERT_TRUE(current->Seat());
    EXPECT_FALSE(DomainModelExtensions::IsPlayerSpectator(_model));
    EXPECT_EQ(DomainModelExtensions::GetActivePlayers(_model).size(), 1u);
    current->SetStatus(PlayerStatus::Offline);
    EXPECT_TRUE(DomainModelExtensions::GetActivePlayers(_model).empty()) << "seated but offline";
}

TEST_F(ModelHelpersTest, SelectionOfTheCurrentPlayer) {
    auto cards = AddCards<Card>({5, 7, 9});
    // Selecting and controlling are separate marks: card 5 is selected by the current player, 7 by
    // the other one, and 9 is only controlled by the current player. Each query must pick up its
    // own mark.
    cards[0]->SetSelectedBy(kPlayerId);
    cards[1]->SetSelectedBy(kOtherPlayerId);
    cards[2]->SetControlledBy(kPlayerId);
    EXPECT_EQ(IdsOf(DomainModelExtensions::GetSelected(_model)), Ids{5});
    EXPECT_EQ(IdsOf(DomainModelExtensions::GetControlled(_model)), Ids{9});
    EXPECT_TRUE(DomainModelExtensions::IsElementMine(_model, *cards[0]));
    // Another player's selection makes a card unavailable, while the current player's control of
    // card 9 does not.
    EXPECT_FALSE(DomainModelExtensions::IsElementAvailable(_model, *cards[1]));
    EXPECT_TRUE(DomainModelExtensions::IsElementAvailable(_model, *cards[2]));
    EXPECT_FALSE(DomainModelExtensions::IsPartyAlive(_model));
}

// Takes the centre and the full size, so {2, 1, 2} around the origin reaches from -1 to 1 in x and
// z.
Bounds Box(Vec3 center, Vec3 size) { return Bounds(center, size); }

TEST(EngineExtensionsTest, ContainsOnAndOverlapsFollowTheirSizeRules) {
    Bounds target = Box({0, 0, 0}, {2, 1, 2});
    // The element has to lie higher than the target, may be at most 5 % larger, and may stick out
    // by a share that shrinks as coverage grows. The cases fit an overhang of (1 - coverage) times
    // its own size. At coverage 0.5 a box of size 1 centred at x = 1 ends at 1.5, which is 0.5 out
    // and just allowed; centred at 1.6 it is 1.1 out. At coverage 1 even 0.01 is too much.
    struct Case {
        const char* What;
        Bounds Element;
        float Coverage;
        bool On;
    } cases[] = {
        {"same height", Box({0, 0, 0}, {1, 1, 1}), 1, false},
        {"same size and place, full coverage", Box({0, 1, 0}, {2, 1, 2}), 1, true},
        {"moved a little, full coverage", Box({0.01f, 1, 0}, {2, 1, 2}), 1, false},
        {"5 % wider", Box({0, 1, 0}, {2.1f, 1, 2}), 0, true},
        {"6 % wider", Box({0, 1, 0}, {2.12f, 1, 2}), 0, false},
        {"half out, half coverage", Box({1, 1, 0}, {1, 1, 1}), 0.5f, true},
        {"further out, half coverage", Box({1.6f, 1, 0}, {1, 1, 1}), 0.5f, false},
        {"coverage above 1 clamps", Box({0, 1, 0}, {2, 1, 2}), 3, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineExtensions::ContainsOn(target, c.Element, c.Coverage, false), c.On) << c.What;
    // The same 2.12 box failed in the table above; the last argument switches the size rule off.
    EXPECT_TRUE(EngineExtensions::ContainsOn(target, Box({0, 1, 0}, {2.12f, 1, 2}), 0, true)) << "extents ignored";
    // Height plays no part in this check, as y = -5 shows. The box spans x from 1 to 2 and only
    // touches the edge at 1, which still counts.
    EXPECT_TRUE(EngineExtensions::Overlaps(target, Box({1.5f, -5, 0}, {1, 1, 1}), 0)) << "out by its whole size";
    EXPECT_FALSE(EngineExtensions::Overlaps(target, Box({1.6f, 0, 0}, {1, 1, 1}), 0));
    // Half the tolerance: at coverage 0 it may stick out by half its size only.
    EXPECT_TRUE(EngineExtensions::ContainsXZ(target, Box({1, 9, 0}, {1, 1, 1}), 0));
    // The box reaches from 0.6 to 1.6, so 0.6 of it sticks out, more than half its size of 1. Its
    // height of 9 is ignored.
    EXPECT_FALSE(EngineExtensions::ContainsXZ(target, Box({1.1f, 9, 0}, {1, 1, 1}), 0));
}

TEST(EngineExtensionsTest, RotateAroundPivotAndComponentByInterface) {
    // The point lies (1, 0, 0) from the pivot. The turn makes that (0, 0, -1), and adding the
    // pivot back gives (1, 0, 0).
    Vec3 turned = EngineExtensions::RotateAroundPivot(Vec3(2, 0, 1), Vec3(1, 0, 1), Vec3(0, 90, 0));
    EXPECT_TRUE(Approximately(turned, Vec3(1, 0, 0))) << "positive yaw turns +x towards -z";
    auto object = GameObject::Create("o");
    object->GetTransform().SetEulerAngles({0, 30, 0});
    object->GetTransform().SetPosition({2, 0, 1});
    // The transform overload moves the object around the pivot without turning it, so its own yaw
    // stays at 30.
    EngineExtensions::RotateAroundPivot(object->GetTransform(), Vec3(1, 0, 1), Vec3(0, 90, 0));
    EXPECT_TRUE(Approximately(object->GetTransform().Position(), Vec3(1, 0, 0)));
    EXPECT_NEAR(object->GetTransform().EulerAngles().y, 30, 1e-3) << "orientation kept";

    try {
        // The object has no Camera yet. A missing component is reported by an exception, not by a
        // null result, so FAIL is reached only if nothing was thrown.
        EngineExtensions::GetComponentByInterface<Camera>(*object);
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "ERROR: Can`t find required script with interface: Camera");
    }
    auto source = object->AddComponent<BoxCollider>();
    source->SetSize({1, 2, 3});
    source->SetCenter({0, 1, 0});
    source->SetIsTrigger(true);
    auto copy = GameObject::Create("copy")->AddComponent<BoxCollider>();
    // The destination comes first and the source second. Size, centre and trigger flag were all
    // set on the source only, so the copy can have got them nowhere else.
    EngineExtensions::GetCopyOf(*copy, *source);
    EXPECT_EQ(copy->Size(), Vec3(1, 2, 3));
    EXPECT_EQ(copy->Center(), Vec3(0, 1, 0));
    EXPECT_TRUE(copy->IsTrigger());
}

TEST(ScreenUtilsTest, SignedAngleRunsFromZeroUpTo360) {
    // The third argument is the axis that fixes the turning direction. Around +y, +x turns towards
    // -z, so reaching +z takes 270 degrees; flipping the axis leaves 90.
    EXPECT_NEAR(ScreenUtils::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), 270, 1e-4);
    EXPECT_NEAR(ScreenUtils::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, -1, 0}), 90, 1e-4);
    EXPECT_NEAR(ScreenUtils::SignedAngle({1, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0, 1e-4);
    EXPECT_NEAR(ScreenUtils::SignedAngle({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}), 180, 1e-3);
}

class CameraHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(800, 400);
        object = GameObject::Create("camera");
        object->GetTransform().SetPosition({0, 10, 0});
        object->GetTransform().SetEulerAngles({90, 0, 0});
        camera = object->AddComponent<Camera>();
        // At 90 degrees half the visible height equals the distance, which keeps the expected
        // numbers whole.
        camera->SetFieldOfView(90);
    }
    std::shared_ptr<GameObject> object;
    std::shared_ptr<Camera> camera;
};

TEST_F(CameraHelpersTest, FrustumHeightsAndDistances) {
    // 2 * 5 * tan(45) = 10. With 60 degrees the half angle becomes 30.
    EXPECT_NEAR(ScreenUtils::FrustumHeightAtDistance(*camera, 5), 10, 1e-4);
    camera->SetFieldOfView(60);
    EXPECT_NEAR(ScreenUtils::FrustumHeightAtDistance(*camera, 1), 2 * std::tan(glm::radians(30.0f)), 1e-5);
    camera->SetFieldOfView(90);
    // Aspect 2: a box twice as wide as deep is framed by its depth, a wider one by its width.
    EXPECT_NEAR(ScreenUtils::GetDistanceToFrustrum(*camera, Bounds({0, 0, 0}, {8, 1, 4})), 2, 1e-4);
    // Width 16 at aspect 2 needs a visible height of 8, so half of it, 4, is the distance. In the
    // box before, width 8 needs 4, the same as its depth, which gives 2.
    EXPECT_NEAR(ScreenUtils::GetDistanceToFrustrum(*camera, Bounds({0, 0, 0}, {16, 1, 4})), 4, 1e-4);
    object->GetTransform().SetPosition({3, 10, -2});
    // Only the height changes: the camera goes to the framing distance of 4 above the box centre
    // and keeps its x and z.
    ScreenUtils::SetPositionByFrustrum(*camera, Bounds({0, 0, 0}, {16, 1, 4}));
    EXPECT_TRUE(Approximately(object->GetTransform().Position(), Vec3(3, 4, -2)));
}

TEST_F(CameraHelpersTest, ScreenPointsCastOntoOneCollider) {
    auto table = GameObject::Create("table");
    auto surface = table->AddComponent<BoxCollider>();
    // A flat surface at height 0 that reaches 20 units each way, so it covers the whole view until
    // it is shrunk below.
    surface->SetSize({40, 0, 40});
    auto container = GameObject::Create("container");
    container->GetTransform().SetPosition({1, 0, 1});
    Vec3 point;
    // Screen centre looks straight down; the right edge is 10 units to the side (fov 90, aspect 2: 20).
    ASSERT_TRUE(ScreenUtils::GetWorldPointWithRaycast(*camera, *surface, {400, 200}, point));
    EXPECT_LT(glm::length(point), 1e-4f);
    // Pixel (600, 300) lies 200 right of and 100 above the centre. That is 200/400 * 20 = 10 in x
    // and 100/200 * 10 = 5 in z. Less the container's position (1, 0, 1), this leaves (9, 0, 4).
    ASSERT_TRUE(ScreenUtils::GetLocalPointWithRaycast(*camera, *surface, {600, 300}, container->GetTransform(), point));
    EXPECT_NEAR(point.x, 9, 1e-3);
    EXPECT_NEAR(point.z, 4, 1e-3);
    surface->SetSize({1, 0, 1});
    // The ray lands at x = 15, far outside a surface that now ends at 0.5. A miss also overwrites
    // the point with zero, so the earlier result does not linger.
    EXPECT_FALSE(ScreenUtils::GetWorldPointWithRaycast(*camera, *surface, {700, 200}, point));
    EXPECT_EQ(point, Vec3(0));
}

TEST_F(CameraHelpersTest, RectangleVisibilityCountsCornersOnScreen) {
    auto rect = GameObject::Create("rect");
    // Screen x spans world x -20..20, screen y world z -10..10.
    RectTransformExtension::Corners inside{Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, -1)};
    // The corners at x = 18 are on screen, those at 22 are past the edge at 20. Two of four are
    // enough to be visible but not to be fully visible.
    RectTransformExtension::Corners half{Vec3(18, 0, -1), Vec3(18, 0, 1), Vec3(22, 0, 1), Vec3(22, 0, -1)};
    EXPECT_EQ(RectTransformExtension::CountCornersVisibleFrom(inside, camera.get()), 4);
    EXPECT_EQ(RectTransformExtension::CountCornersVisibleFrom(half, camera.get()), 2);
    EXPECT_TRUE(RectTransformExtension::IsVisibleFrom(*rect, half, camera.get()));
    EXPECT_FALSE(RectTransformExtension::IsFullyVisibleFrom(*rect, half, camera.get()));
    // With no camera the corners are taken as pixels. The far edges are excluded: x = 799 counts,
    // while x = 800 and y = 400 do not.
    RectTransformExtension::Corners pixels{Vec3(0, 0, 0), Vec3(799, 0, 0), Vec3(800, 0, 0), Vec3(0, 400, 0)};
    EXPECT_EQ(RectTransformExtension::CountCornersVisibleFrom(pixels, nullptr), 2) << "without a camera";
    rect->SetActive(false);
    // All four of these corners are on screen, so the inactive object alone makes the answer
    // false.
    EXPECT_FALSE(RectTransformExtension::IsVisibleFrom(*rect, inside, camera.get()));
}

}  // namespace
}  // namespace cv
