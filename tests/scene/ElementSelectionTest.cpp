/*
 * Plays taps, drags and presses on a small table and checks what the local player ends up having
 * selected, which sounds are played and which elements have their actions shown or hidden. Input
 * runs from the fixture's simulated mouse to the selection controller, which works on the
 * selection state, the frame view and the two action signals. The fixture records each signal and
 * sound in lists that the tests compare and empty between steps. The selection state has to be in
 * the game scene before the controller is built, and it is started last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/signals/DomainSignals.h"
#include "core/RoutineRunner.h"
#include "core/audio/IAudioManager.h"
#include "engine/scene/Templates.h"
#include "model/containers/Deck.h"
#include "scene/TableInputFixture.h"
#include "scene/controllers/ElementSelection.h"
#include "scene/controllers/ElementSelectionController.h"
#include "scene/view/LocalCursor.h"
#include "scene/view/SelectionFrameView.h"
#include "support/RecordingAudio.h"

namespace cv {
namespace {

using test::FlatManifest;

using test::RecordingAudio;

class ElementSelectionTest : public test::TableInputFixture {
protected:
    // The base set-up comes first because the scene, the root object and the input manager used
    // below are its work. The frame is instantiated from its template and initialised before the
    // controller receives it.
    void SetUp() override {
        TableInputFixture::SetUp();
        selection = std::make_unique<ElementSelection>(gameScene.get());
        gameScene->SelectionState = selection.get();
        frameObject = Templates::Instantiate(SelectionFrameView::TemplatePath, sceneRoot.get());
        frame = frameObject->GetComponent<SelectionFrameView>();
        frame->SetGameScene(gameScene.get());
        frame->Init();
        runner = std::make_shared<RoutineRunner>(GameObject::Create("context"));
        cursor = std::make_shared<LocalCursor>(runner, nullptr);
        cursor->ShowCustomLocalCursor(Color{1, 0, 0, 1});
        gameScene->Cursor = cursor.get();
        // A signal sent without an element is recorded as 0, so a list of {0} means one signal
        // that named no element.
        show->AddListener([this](const std::shared_ptr<SceneElement>& e) { shown.push_back(e ? e->Id() : 0); });
        hide->AddListener([this](const std::shared_ptr<SceneElement>& e) { hidden.push_back(e ? e->Id() : 0); });
        controller = std::make_unique<ElementSelectionController>(ElementSelectionController::Dependencies{
            frame, std::static_pointer_cast<ISceneView>(view), gameScene, inputManager, sounds, show, hide});
        controller->Init();
        selection->Start();
    }
    void TearDown() override {
        // The controller goes first because it was built on the base fixture's scene, view and
        // input manager, which the base tear-down is about to end.
        controller.reset();
        TableInputFixture::TearDown();
    }
    // Places a flat card, 6 wide and 9 deep, with its centre at the given point. Inside the
    // fixture this name hides the type, so the type is written as cv::Card in the tests too.
    SceneElement* Card(int32_t id, const Vec3& at) { return Place<cv::Card>(FlatManifest(GameElementType::Cards), id, at); }
    // The ids the local player has selected, in element order.
    static std::vector<int32_t> Selected() {
        std::vector<int32_t> ids;
        for (const auto& element : Model::Instance().Elements())
            if (element->IsSelectedByCurrentUser()) ids.push_back(element->Id());
        // Sorting by id keeps the expectations independent of the order in which the model holds
        // its elements.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Returns what was heard since the last call and leaves the list empty, so an expectation
    // covers just the steps after the previous one.
    std::vector<std::string> TakeSounds() { return std::exchange(sounds->Heard, {}); }

    std::unique_ptr<ElementSelection> selection;
    std::shared_ptr<GameObject> frameObject;
    std::shared_ptr<SelectionFrameView> frame;
    std::shared_ptr<RoutineRunner> runner;
    std::shared_ptr<LocalCursor> cursor;
    // The recorder and both signals are created with the fixture object, so they already exist
    // when SetUp adds listeners and hands them to the controller.
    std::shared_ptr<RecordingAudio> sounds = std::make_shared<RecordingAudio>();
    std::shared_ptr<ShowElementActionsSignal> show = std::make_shared<ShowElementActionsSignal>();
    std::shared_ptr<HideElementActionsSignal> hide = std::make_shared<HideElementActionsSignal>();
    std::unique_ptr<ElementSelectionController> controller;
    std::vector<int32_t> shown, hidden;
};

// The second "Select" tells the table that something was deselected, so it plays only when
// a deselected element was not locked.
TEST_F(ElementSelectionTest, ASecondTapSelectsTheSecondCardAloneWithItsSounds) {
    // Both rounds run in one fixture and reuse ids 1 and 2 at the same places, which is why the
    // end of the loop removes the objects and the model's elements.
    for (bool firstLocked : {false, true}) {
        auto* first = Card(1, {-4, 0, 0});
        auto* second = Card(2, {4, 0, 0});
        first->DomainElement()->State()->SetLocked(firstLocked);
        Tap(ScreenOf({-4, 0, 0}));
        EXPECT_EQ(Selected(), std::vector<int32_t>{1});
        TakeSounds();
        Tap(ScreenOf({4, 0, 0}));
        EXPECT_EQ(Selected(), std::vector<int32_t>{2});
        auto expected = firstLocked ? std::vector<std::string>{"element Select 2"}
                                    : std::vector<std::string>{"element Select 2", "everybody Select"};
        EXPECT_EQ(TakeSounds(), expected) << firstLocked;
        // Both taps are in this list: the first tap showed the actions of card 1, the second those
        // of card 2.
        EXPECT_EQ(shown, (std::vector<int32_t>{1, 2}));
        shown.clear();
        Scene::Current().DestroyImmediate(first->GetGameObject());
        Scene::Current().DestroyImmediate(second->GetGameObject());
        Model::Instance().ClearElements();
    }
}

TEST_F(ElementSelectionTest, ARefusedSelectPlaysTheErrorSoundAndStillDeselectsTheRest) {
    Card(1, {-4, 0, 0});
    // Card 2 is controlled by player 99, who is not the local player, so selecting it is refused.
    // Card 1 is still deselected, which adds the second sound after the error.
    Card(2, {4, 0, 0})->DomainElement()->SetControlledBy(99);
    Tap(ScreenOf({-4, 0, 0}));
    TakeSounds();
    Tap(ScreenOf({4, 0, 0}));
    EXPECT_EQ(Selected(), std::vector<int32_t>{});
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"system Error", "everybody Select"}));
}

TEST_F(ElementSelectionTest, InSelectionModeATapAddsOrRemovesOneElement) {
    Card(1, {-4, 0, 0});
    Card(2, {4, 0, 0});
    selection->SetLockSelection(true);
    Tap(ScreenOf({-4, 0, 0}));
    Tap(ScreenOf({4, 0, 0}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2}));
    // Card 1 is already selected, so this tap takes it out and leaves card 2 alone. Removal plays
    // the same element sound as adding.
    Tap(ScreenOf({-4, 0, 0}));
    EXPECT_EQ(Selected(), std::vector<int32_t>{2});
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"element Select 1", "element Select 2", "element Select 1"}));
}

TEST_F(ElementSelectionTest, ATapOnTheTableDeselectsAllButLockedBoards) {
    // The board stands at x = -20, clear of the taps at 0 and 20. It is selected directly in the
    // domain for player 1, the local player, without a tap.
    auto* board = Place<GameBoard>(FlatManifest(GameElementType::Boards, {4, 4, 0.05f}), 5, {-20, 0, 0});
    std::static_pointer_cast<GameBoard>(board->DomainElement())->SetLocked(true);
    board->DomainElement()->SetSelectedBy(1);
    Card(1, {0, 0, 0});
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 5}));
    TakeSounds();
    // At x = 20 there is neither card nor board, so the tap lands on the table itself.
    Tap(ScreenOf({20, 0, 0}));
    EXPECT_EQ(Selected(), std::vector<int32_t>{5});
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"everybody Select"});
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "DESELECT ALL!"));
    // Nothing left to deselect: no sound, but the element actions still go.
    hidden.clear();
    board->DomainElement()->SetSelectedBy(std::nullopt);
    Tap(ScreenOf({20, 0, 0}));
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(hidden, std::vector<int32_t>{0});
}

TEST_F(ElementSelectionTest, ABoxFromTheTableSelectsWhatItsFrameTouchesAndShowsTheFirstsActions) {
    Card(1, {-4, 0, 0});
    Card(2, {4, 0, 0});
    Card(3, {4, 0, 20});
    selection->SetLockSelection(true);
    // The box spans x from -9 to 9 and z from -8 to 8. Cards 1 and 2 lie inside it, while card 3,
    // 9 deep around z = 20, begins at 15.5 and is missed.
    Drag(ScreenOf({-9, 0, -8}), ScreenOf({9, 0, 8}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"elements Select 1 2"});
    EXPECT_EQ(shown, std::vector<int32_t>{1});
    EXPECT_FALSE(frame->IsActive());

    // A box that touches nothing leaves the selection as it was.
    Drag(ScreenOf({-30, 0, -8}), ScreenOf({-20, 0, 8}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2}));
}

// The frame on its own: started where the pointer is held, stretched by the pointer.
TEST_F(ElementSelectionTest, TheFrameGivesAReversedDragTheSameRectangleAndCollectsOnlyWhileHeld) {
    Card(1, {0, 0, 0});
    selection->Stop();  // the controller leaves the frame alone
    const Vec2 a = ScreenOf({-9, 0, -8}), b = ScreenOf({9, 0, 8});
    std::vector<ScreenRect> rectangles;
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        // The pointer has to be held down, and that input processed, before the frame starts,
        // since the frame takes its starting corner from the held pointer.
        input->MoveMouse(from).MouseDown();
        RunInput();
        frame->StartScreenSelection();
        input->MoveMouse(to);
        RunInput();
        rectangles.push_back(frame->Rectangle());
        EXPECT_EQ(frame->GetSelectedColliders().size(), 1u);
        // Back near the start: the card's centre leaves the box in that frame.
        input->MoveMouse(from + (to - from) * 0.1f);
        RunInput();
        EXPECT_TRUE(frame->GetSelectedColliders().empty());
        // Lifted: nothing changes while no pointer is held, even over the card.
        input->MouseUp().NextFrame().MoveMouse(to);
        RunInput();
        EXPECT_TRUE(frame->IsActive());
        EXPECT_TRUE(frame->GetSelectedColliders().empty());
        // Lifting the pointer left the frame active, so it is hidden by hand before the drag in
        // the other direction.
        frame->HideSelection();
    }
    ASSERT_EQ(rectangles.size(), 2u);
    EXPECT_FLOAT_EQ(rectangles[0].X, rectangles[1].X);
    EXPECT_FLOAT_EQ(rectangles[0].Y, rectangles[1].Y);
    EXPECT_FLOAT_EQ(rectangles[0].Width, rectangles[1].Width);
    EXPECT_FLOAT_EQ(rectangles[0].Height, rectangles[1].Height);
    // Two empty rectangles would also compare equal; a positive width rules that out.
    EXPECT_GT(rectangles[0].Width, 0);
}

TEST_F(ElementSelectionTest, OutsideSelectionModeADraggedCardEndsWithTheSelectionCleared) {
    Card(1, {-4, 0, 0});
    Card(2, {4, 0, 0});
    Tap(ScreenOf({-4, 0, 0}));
    // This drag starts on card 2 and not on the table, so no frame opens. When it ends, neither
    // card 2 nor the previously selected card 1 is selected.
    Drag(ScreenOf({4, 0, 0}), ScreenOf({4, 0, 3}));
    EXPECT_EQ(Selected(), std::vector<int32_t>{});
    EXPECT_FALSE(frame->IsActive());
}

TEST_F(ElementSelectionTest, APressOnALockedTokenAnimatesTheLockAtOnceALockedDeckOnTheTap) {
    auto* token = Place<cv::Card>(FlatManifest(GameElementType::Tokens, {1, 1, 0.1f}), 3, {-6, 0, 0});
    token->DomainElement()->State()->SetLocked(true);
    // The move gets a frame of its own before the press, so the pointer is already over the token
    // when the button goes down.
    input->MoveMouse(ScreenOf({-6, 0, 0})).NextFrame().MouseDown();
    RunInput();
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::Lock);
    input->MouseUp();
    RunInput();
    // Forty frames are enough for the lock animation to finish; the icon stays after it.
    RunFrames(40);
    EXPECT_EQ(cursor->GetCursorIcon(), LocalCursorIcon::Lock);
    EXPECT_FALSE(cursor->IsLockAnimating());

    // The two cards exist in the model alone, without scene objects, because the deck refers to
    // them by id.
    for (int32_t id : {11, 12}) DomainElement<cv::Card>(FlatManifest(GameElementType::Cards), id);
    auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 20);
    deck->DeckState()->SetElements({11, 12});
    deck->State()->SetPosition(Vector3(6, 0, 0));
    deck->State()->SetLocked(true);
    Wire(Build(deck));
    // Clears the lock icon left by the token before the deck's half of the test.
    cursor->HideAll();
    input->MoveMouse(ScreenOf({6, 0, 0})).NextFrame().MouseDown();
    RunInput();
    // Pressing the deck starts no animation yet; it begins once the release has made the press a
    // tap.
    EXPECT_FALSE(cursor->IsLockAnimating());
    input->MouseUp();
    RunInput();
    EXPECT_TRUE(cursor->IsLockAnimating());
}

}  // namespace
}  // namespace cv
