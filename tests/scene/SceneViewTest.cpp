#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEventSystem.h"
#include "model/containers/Deck.h"
#include "model/containers/HiddenArea.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/TableInputFixture.h"
#include "scene/table/GameTableView.h"

namespace cv {
namespace {

using test::FlatManifest;

// The cards are 6 wide and 9 deep; one screen pixel is about 0.022 units at the table.
class SceneViewTest : public test::TableInputFixture {
protected:
    void SetUp() override {
        TableInputFixture::SetUp();
        view->InputOnClick().AddListener([this](const std::shared_ptr<InputReciever>& r) { heard.push_back("click " + NameOf(r)); });
        view->InputOnDragStart().AddListener(
            [this](const std::shared_ptr<InputReciever>& r, const Vec2&) { heard.push_back("drag " + NameOf(r)); });
    }
    SceneElement* Card(int32_t id, const Vec3& at) { return Place<cv::Card>(FlatManifest(GameElementType::Cards), id, at); }
    // A locked board of 30 by 30.
    SceneElement* LockedBoard(int32_t id) {
        auto* board = Place<GameBoard>(FlatManifest(GameElementType::Boards, {30, 30, 0.05f}), id, {0, 0, 0});
        std::static_pointer_cast<GameBoard>(board->DomainElement())->SetLocked(true);
        return board;
    }
    // Pixels between the screen points of two table points.
    float PixelsBetween(const Vec3& a, const Vec3& b) const { return glm::length(ScreenOf(a) - ScreenOf(b)); }

    std::vector<std::string> heard;
};

TEST_F(SceneViewTest, ATapOnAMovableElementOrTheBareTableIsDeliveredOnceAsItIs) {
    Card(1, {0, 0, 0});
    // The card, even one whose permissions forbid moving it, and the bare table far from any card.
    Card(2, {30, 0, 0})->DomainElement()->SetControlledBy(99);
    for (auto [at, expected] : std::vector<std::pair<Vec3, std::string>>{
             {{0, 0, 0}, "click 1"}, {{30, 0, 0}, "click 2"}, {{-20, 0, 0}, "click surface"}}) {
        heard.clear();
        Tap(ScreenOf(at));
        RunFrames(2);
        EXPECT_EQ(heard, std::vector<std::string>{expected}) << expected;
    }
}

// A card's trigger box reaches 10 units up and past its edges: a tap on its neighbour there
// is the neighbour's.
TEST_F(SceneViewTest, ATapOnACardBesideAnotherCardsTriggerHitsThatCard) {
    Card(1, {0, 0, 0});
    Card(2, {6.2f, 0, 0});
    Tap(ScreenOf({3.3f, 0, 0}));
    EXPECT_EQ(heard, std::vector<std::string>{"click 2"});
}

TEST_F(SceneViewTest, ATapOnALockedBoardReachesTheBoardThenTheNearestCardAtTheEndOfTheFrame) {
    LockedBoard(5);
    Card(1, {0, 0, 0});
    const Vec3 beside(3.4f, 0, 0);  // the card's edge is at x 3
    ASSERT_LT(PixelsBetween(beside, {3, 0, 0}), SceneView::AssistRadiusPixels);
    std::vector<std::string> atEndOfFrame;
    input->MoveMouse(ScreenOf(beside)).NextFrame().MouseDown().NextFrame().MouseUp();
    while (input->Pending() > 1) RunFrames(1);
    // The frame of the release: the board's click inside it, the card's after it was drawn.
    Runtime::Instance().Advance(FrameTime);
    EXPECT_EQ(heard, (std::vector<std::string>{"click 5", "click 1"}));
    RunFrames(2);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SceneViewTest, LockedElementsElementsThatMayNotMoveAndTheTouchedColliderAreNeverChosen) {
    LockedBoard(5);
    auto* locked = Card(1, {0, 0, 0});
    locked->DomainElement()->State()->SetLocked(true);
    auto* heldElsewhere = Card(2, {-7, 0, 0});
    heldElsewhere->DomainElement()->SetControlledBy(99);
    for (const Vec3& at : {Vec3(3.4f, 0, 0), Vec3(-3.6f, 0, 0), Vec3(0, 0, 0)}) {
        heard.clear();
        Tap(ScreenOf(at));
        RunFrames(2);
        EXPECT_EQ(heard.size(), 1u) << at.x;
    }
}

TEST_F(SceneViewTest, ADeckTouchedDirectlyIsNeverRedirectedEvenWhenLocked) {
    for (int32_t id : {11, 12}) DomainElement<cv::Card>(FlatManifest(GameElementType::Cards), id);
    auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 20);
    deck->DeckState()->SetElements({11, 12});
    deck->State()->SetLocked(true);
    Wire(Build(deck));
    Card(1, {6.5f, 0, 0});
    Tap(ScreenOf({2.8f, 0, 0}));
    RunFrames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"click 20"});
}

// The drag goes on on the token's receiver: its movements and its end reach the token.
TEST_F(SceneViewTest, ADragThatStartsOnTheTableBesideATokenMovesTheToken) {
    Place<cv::Card>(FlatManifest(GameElementType::Tokens, {1, 1, 0.1f}), 3, {0, 0, 0});
    std::vector<std::string> moves;
    view->InputOnDrag().AddListener([&](const std::shared_ptr<InputReciever>& r, const Vec2&) { moves.push_back(NameOf(r)); });
    view->InputOnDragEnd().AddListener([&](const std::shared_ptr<InputReciever>& r) { moves.push_back("end " + NameOf(r)); });
    const Vec2 from = ScreenOf({0.9f, 0, 0});
    Drag(from, from + Vec2(0, 60));
    // Added after the view's own handler: the redirected start, dispatched inside the first,
    // comes first.
    EXPECT_EQ(heard, (std::vector<std::string>{"drag 3", "drag surface"}));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front(), "3");
    EXPECT_EQ(moves.back(), "end 3");
}

// Two other seats' hidden areas side by side, movable as in the setup mode: each sends a
// touch to the other. A redirected tap or drag start is never redirected again.
TEST_F(SceneViewTest, TouchAssistEndsBetweenTwoOtherSeatsHiddenAreas) {
    for (auto [id, x] : {std::pair{40, 0.0f}, std::pair{41, 12.5f}}) {
        auto area = DomainElement<HiddenArea>(FlatManifest(GameElementType::HiddenAreas, {12, 12, 0.01f}), id);
        area->State()->SetPosition(Vector3(x, 0, 0));
        area->HiddenAreaState()->SetSeatColor(SeatColor::Purple);
        Wire(Build(area));
    }
    const Vec2 nearTheGap = ScreenOf({5.8f, 0, 0});
    Tap(nearTheGap);
    RunFrames(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"click 40", "click 41"}));
    heard.clear();
    Drag(nearTheGap, nearTheGap + Vec2(0, 60));
    EXPECT_EQ(heard, (std::vector<std::string>{"drag 41", "drag 40"}));
}

TEST_F(SceneViewTest, AHiddenAreaOfTheLocalSeatIsAnElementAndAnotherSeatsIsTable) {
    Model& model = Model::Instance();
    auto seat = model.AddNewSeat();
    ASSERT_TRUE(seat);
    model.CurrentPlayer()->SetSeat(seat);
    struct Case {
        bool Own;
        std::vector<std::string> Heard;
    };
    int32_t id = 40;
    for (const Case& c : {Case{true, {"click 40"}}, Case{false, {"click 41", "click 1"}}}) {
        auto area = DomainElement<HiddenArea>(FlatManifest(GameElementType::HiddenAreas, {12, 12, 0.01f}), id);
        area->State()->SetPosition(Vector3(0, 0, 0));
        area->HiddenAreaState()->SetSeatColor(c.Own ? seat->Color() : SeatColor::Purple);
        auto* element = Wire(Build(area));
        auto* card = Card(1, {9.6f, 0, 0});
        heard.clear();
        Tap(ScreenOf({5.9f, 0, 0}));
        RunFrames(2);
        EXPECT_EQ(heard, c.Heard) << c.Own;
        Scene::Current().DestroyImmediate(element->GetGameObject());
        Scene::Current().DestroyImmediate(card->GetGameObject());
        Model::Instance().ClearElements();
        ++id;
    }
}

// 40 pixels cover more of the table from further away: a card 1.2 units from the touch is
// within reach from 40 units up, not from 20.
TEST_F(SceneViewTest, TheAssistRadiusFollowsTheZoom) {
    LockedBoard(5);
    Card(1, {0, 0, 0});
    for (auto [height, reached] : {std::pair{20.0f, false}, std::pair{40.0f, true}}) {
        cameraObject->GetTransform().SetPosition({0, height, 0});
        heard.clear();
        Tap(ScreenOf({4.2f, 0, 0}));
        RunFrames(2);
        EXPECT_EQ(heard.size(), reached ? 2u : 1u) << height;
    }
}

TEST_F(SceneViewTest, ElementsAndCursorsGoUnderTheSceneRootOnTheSceneLayerTheirChildrenKeepTheirs) {
    auto object = GameObject::Create("cursor");
    auto child = GameObject::Create("child", object.get());
    view->AddNetworkCursor(*object, {1, 2, 3}, {0, 90, 0});
    EXPECT_EQ(object->Parent(), sceneRoot.get());
    EXPECT_EQ(object->Layer(), Layers::Scene);
    EXPECT_EQ(child->Layer(), Layers::Default);
    EXPECT_EQ(object->GetTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(object->GetTransform().LocalEulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "AddState Network Cursor"));
    // The table's view is found among the view's children.
    EXPECT_EQ(view->GetTableView(), nullptr);
    auto table = GameObject::Create("table", sceneRoot.get())->AddComponent<GameTableView>();
    EXPECT_EQ(view->GetTableView(), table.get());
}

}  // namespace
}  // namespace cv
