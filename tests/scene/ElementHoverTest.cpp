/*
 * Checks how table input turns into a hover: who is hovered, which events are raised and whether
 * the element is tinted. A test dispatches an over or out through the view's hover event, or moves
 * the mouse and runs the input; the hover state answers with set and reset events. The fixture
 * records these in `heard` as texts such as "set 1", so their order can be compared, while the
 * tint is read from the element's own hover view. Hover state and controller are built anew for
 * each test on the base fixture's scene and view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEventSystem.h"
#include "model/containers/Deck.h"
#include "scene/TableInputFixture.h"
#include "scene/controllers/ElementHover.h"
#include "scene/controllers/ElementHoverController.h"
#include "scene/view/ElementHoverView.h"

namespace cv {
namespace {

using test::FlatManifest;

class ElementHoverTest : public test::TableInputFixture {
protected:
    void SetUp() override {
        // The base fixture comes first: the view and the scene used below are its members.
        TableInputFixture::SetUp();
        hoverState = std::make_unique<ElementHover>(gameScene.get());
        gameScene->HoverState = hoverState.get();
        controller = std::make_unique<ElementHoverController>(std::static_pointer_cast<ISceneView>(view), gameScene);
        controller->Init();
        // Both listeners are attached before `Start`, so `heard` misses nothing raised from then
        // on.
        hoverState->ElementOnSetHover().AddListener([this](const std::shared_ptr<SceneElement>& e) { heard.push_back("set " + std::to_string(e->Id())); });
        hoverState->ElementOnResetHover().AddListener([this](const std::shared_ptr<SceneElement>& e) { heard.push_back("reset " + std::to_string(e->Id())); });
        hoverState->Start();
    }
    void TearDown() override {
        // The controller was built on the view and the scene, so it goes before the base takes
        // these down. `hoverState` stays until the fixture is destroyed, because the scene holds a
        // plain pointer to it.
        controller.reset();
        TableInputFixture::TearDown();
    }
    // A card with its hover look.
    SceneElement* Card(int32_t id, const Vec3& at) {
        auto* card = Place<cv::Card>(FlatManifest(GameElementType::Cards), id, at);
        card->GetGameObject()->AddComponent<ElementHoverView>()->Init(*card);
        return card;
    }
    static bool Tinted(SceneElement* element) {
        return element->GetGameObject()->GetComponent<ElementHoverView>()->IsHovered();
    }
    void Over(SceneElement* element, bool over) {
        // `shared_from_this` joins the ownership the receiver already has; the cast brings back
        // the type the event expects.
        auto receiver = std::static_pointer_cast<InputReciever>(element->InputReciever()->shared_from_this());
        view->InputOnHover().Dispatch(receiver, over);
    }

    std::unique_ptr<ElementHover> hoverState;
    std::unique_ptr<ElementHoverController> controller;
    std::vector<std::string> heard;
};

// From one card straight onto the next, the second's "over" may come before the first's "out".
TEST_F(ElementHoverTest, OutAndOverInEitherOrderLeaveTheSecondCardHovered) {
    auto* first = Card(1, {-4, 0, 0});
    auto* second = Card(2, {4, 0, 0});
    struct Case {
        bool OverFirst;
        std::vector<std::string> Heard;
    };
    // With out first, the events are "reset 1", "set 2". With over first, the second card's over
    // already resets the first, and the late out of card 1 adds another "reset 1" that must not
    // take the hover from card 2. Clearing `heard` after the first over drops "set 1" from the
    // comparison.
    for (const Case& c : {Case{false, {"reset 1", "set 2"}}, Case{true, {"reset 1", "set 2", "reset 1"}}}) {
        Over(first, true);
        heard.clear();
        if (c.OverFirst) {
            Over(second, true);
            Over(first, false);
        } else {
            Over(first, false);
            Over(second, true);
        }
        EXPECT_EQ(heard, c.Heard) << c.OverFirst;
        EXPECT_FALSE(Tinted(first));
        EXPECT_TRUE(Tinted(second));
        // Ends the hover so that the next case starts with no card hovered.
        Over(second, false);
    }
}

TEST_F(ElementHoverTest, ALockedBoardIsNeitherTintedNorHovered) {
    auto* board = Place<GameBoard>(FlatManifest(GameElementType::Boards, {30, 30, 0.05f}), 5, {0, 0, 0});
    board->GetGameObject()->AddComponent<ElementHoverView>()->Init(*board);
    std::static_pointer_cast<GameBoard>(board->DomainElement())->SetLocked(true);
    auto* card = Card(1, {0, 0, 0});
    Over(card, true);
    heard.clear();
    // The card is hovered when the locked board reports its over: no event follows and the card
    // keeps its tint.
    Over(board, true);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Tinted(board));
    EXPECT_TRUE(Tinted(card));
    // One reset, for card 1, shows that the board never took the card's place.
    Over(card, false);
    EXPECT_EQ(heard, std::vector<std::string>{"reset 1"});
}

// Zooming with the wheel past a deck does not hand it the wheel: its tint waits for the half
// second of the scroll lock.
TEST_F(ElementHoverTest, ADeckHoveredWithinHalfASecondOfAWheelStepTintsWhenTheLockRunsOut) {
    // The two cards exist as domain elements for the deck's state to name; the deck alone is built
    // into the scene.
    for (int32_t id : {11, 12}) DomainElement<cv::Card>(FlatManifest(GameElementType::Cards), id);
    auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 20);
    deck->DeckState()->SetElements({11, 12});
    auto* element = Wire(Build(deck));
    element->GetGameObject()->AddComponent<ElementHoverView>()->Init(*element);
    inputManager->LockMouse();
    // A frame is 1/60 s here: 6 frames make 0.1 s, 26 make 0.43 s and 32 make 0.53 s.
    RunFrames(6);  // 0.1 s
    Over(element, true);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(hoverState->IsDeferred());
    RunFrames(20);  // 0.43 s
    EXPECT_TRUE(heard.empty());
    RunFrames(6);  // past 0.5 s: set hover runs again, the hovered deck being reset first
    EXPECT_EQ(heard, (std::vector<std::string>{"reset 20", "set 20"}));
    EXPECT_TRUE(Tinted(element));
}

// What the pointer lies on decides: a hover the pointer has left without an "out" is reset when
// asked for, and an upright token keeps it on either of its two colliders.
TEST_F(ElementHoverTest, TheHoveredElementIsCheckedAgainstWhatLiesUnderThePointer) {
    auto* token = Place<cv::Card>(FlatManifest(GameElementType::VerticalTokens, {2, 2, 0.1f}), 4, {0, 0, 0});
    // The upright receiver gets a collider of its own, centred at x = 8 and reaching from 7 to 9,
    // well apart from the flat one at the origin.
    auto* upright = token->VerticalInputReciever()->GetGameObject();
    upright->GetTransform().SetPosition({8, 0.5f, 0});
    upright->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
    input->MoveMouse(ScreenOf({0, 0, 0}));
    RunInput();
    EXPECT_EQ(hoverState->CurrentHovered(), token);
    input->MoveMouse(ScreenOf({8, 0.5f, 0}));
    RunInput();
    EXPECT_EQ(hoverState->CurrentHovered(), token);

    heard.clear();
    // Nothing lies under the pointer now, yet no out was sent. The query on the next line does the
    // reset itself, so `heard` has to be checked after it.
    PointerEventSystem::Instance().ClearHovered();
    EXPECT_EQ(hoverState->CurrentHovered(), nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"reset 4"});
}

TEST_F(ElementHoverTest, ADragStartHidesTheTintAndKeepsTheHover) {
    auto* card = Card(1, {0, 0, 0});
    Over(card, true);
    auto receiver = std::static_pointer_cast<InputReciever>(card->InputReciever()->shared_from_this());
    view->InputOnDragStart().Dispatch(receiver, Vec2(0, 0));
    EXPECT_FALSE(Tinted(card));
    EXPECT_EQ(heard, (std::vector<std::string>{"set 1", "reset 1"}));
    // Stopped, the hover hears no table input.
    hoverState->Stop();
    // An out is otherwise recorded as a reset, so an empty list here proves that `Stop` took
    // effect.
    heard.clear();
    Over(card, false);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace cv
