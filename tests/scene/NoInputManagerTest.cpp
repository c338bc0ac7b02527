// The table's controllers when the container holds no input manager (a consumer asks for it
// as an optional binding): every gesture on the table is heard without one, nothing fails.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "core/RoutineRunner.h"
#include "engine/scene/Templates.h"
#include "model/elements/Card.h"
#include "scene/TableInputFixture.h"
#include "scene/controllers/BagController.h"
#include "scene/controllers/ElementController.h"
#include "scene/controllers/ElementSelection.h"
#include "scene/controllers/ElementSelectionController.h"
#include "scene/controllers/SceneController.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/view/LocalCursor.h"
#include "scene/view/LocalCursorController.h"
#include "scene/view/SelectionFrameView.h"
#include "support/RecordingAudio.h"

namespace cv {
namespace {

using test::FlatManifest;

// Builds the table's bag, element, selection and local cursor controllers with a null input
// manager and plays mouse, key and touch gestures at them. The gestures come from the fixture's
// simulated input, which is separate from gameScene->Input, so they can still be played. The test
// passes when the error log is empty after each gesture. SetUp puts the selection, audio and
// cursor into gameScene and builds the bags before the element controller that takes them; the
// controllers are initialised after that.
class NoInputManagerTest : public test::TableInputFixture {
protected:
    void SetUp() override {
        TableInputFixture::SetUp();
        // Cleared before the selection, the frame and the controllers are made, so none of them
        // can pick up an input manager from the scene.
        gameScene->Input = nullptr;
        gameScene->ActiveIsSelection = true;
        gameScene->Audio = sounds.get();
        selection = std::make_unique<ElementSelection>(gameScene.get());
        // The scene is handed a plain pointer here, as for the audio and the cursor; the fixture's
        // members own the objects and must outlast the gestures.
        gameScene->SelectionState = selection.get();
        frameObject = Templates::Instantiate(SelectionFrameView::TemplatePath, sceneRoot.get());
        auto frame = frameObject->GetComponent<SelectionFrameView>();
        frame->SetGameScene(gameScene.get());
        frame->Init();
        runner = std::make_shared<RoutineRunner>(GameObject::Create("context"));
        cursor = std::make_shared<LocalCursor>(runner, nullptr);
        gameScene->Cursor = cursor.get();

        bags = std::make_shared<BagController>(BagController::Dependencies{
            view, gameScene, nullptr, &Model::Instance(), nullptr, sounds, nullptr, nullptr});
        elements = std::make_unique<ElementController>(ElementController::Dependencies{
            view, gameScene, scene, nullptr, &Model::Instance(), nullptr, bags,
            std::make_shared<RotateElementSignal>(), std::make_shared<AfkCameraActionSignal>(),
            std::make_shared<DropElementsSignal>(), std::make_shared<ShowElementActionsSignal>()});
        // The selection controller gets a ShowElementActionsSignal of its own, not the element
        // controller's, so neither hears the other through it.
        selecting = std::make_unique<ElementSelectionController>(ElementSelectionController::Dependencies{
            frame, std::static_pointer_cast<ISceneView>(view), gameScene, nullptr, sounds,
            std::make_shared<ShowElementActionsSignal>(), std::make_shared<HideElementActionsSignal>()});
        cursors = std::make_unique<LocalCursorController>(nullptr, cursor, std::make_shared<GuiCloseSignal>());
        bags->Init();
        elements->Init();
        selecting->Init();
        selection->Start();
        cursors->Init();
    }
    void TearDown() override {
        // Released against the order of construction: the element controller goes before the bags
        // it was given, and all go before the base takes the table down.
        cursors.reset();
        selecting.reset();
        elements.reset();
        bags.reset();
        TableInputFixture::TearDown();
    }

    std::shared_ptr<test::RecordingAudio> sounds = std::make_shared<test::RecordingAudio>();
    std::unique_ptr<ElementSelection> selection;
    std::shared_ptr<GameObject> frameObject;
    std::shared_ptr<RoutineRunner> runner;
    std::shared_ptr<LocalCursor> cursor;
    std::shared_ptr<SceneController> scene = std::make_shared<SceneController>(SceneController::Dependencies{});
    std::shared_ptr<BagController> bags;
    std::unique_ptr<ElementController> elements;
    std::unique_ptr<ElementSelectionController> selecting;
    std::unique_ptr<LocalCursorController> cursors;
};

TEST_F(NoInputManagerTest, EveryGestureOnTheTableIsHeardWithoutFailing) {
    struct Gesture {
        const char* Name;
        std::function<void(const Vec2& card, const Vec2& free)> Run;
    };
    const std::vector<Gesture> gestures = {
        {"tap on the card", [this](const Vec2& card, const Vec2&) { Tap(card); }},
        {"tap on the table", [this](const Vec2&, const Vec2& free) { Tap(free); }},
        {"drag of the card", [this](const Vec2& card, const Vec2& free) { Drag(card, free); }},
        {"drag over the table", [this](const Vec2& card, const Vec2& free) { Drag(free, card); }},
        {"secondary tap on the card",
         [this](const Vec2& card, const Vec2&) {
             input->MoveMouse(card).NextFrame().MouseDown(1).NextFrame().MouseUp(1);
             RunInput();
         }},
        {"wheel over the card",
         [this](const Vec2& card, const Vec2&) {
             input->MoveMouse(card).NextFrame().Scroll(1).NextFrame().Scroll(-1);
             RunInput();
         }},
        {"shift-drag of the card",
         [this](const Vec2& card, const Vec2& free) {
             input->KeyDown(KeyCode::LeftShift);
             Drag(card, free);
             // Shift is released and played out here, or it would still be held in the gesture
             // that follows.
             input->KeyUp(KeyCode::LeftShift);
             RunInput();
         }},
        {"two fingers on the card",
         [this](const Vec2& card, const Vec2& free) {
             // Both fingers land in one frame, then the first slides onto the second's point, so
             // the distance between them shrinks to zero before both lift.
             input->TouchDown(0, card).TouchDown(1, free).NextFrame().TouchMove(0, free).NextFrame();
             input->TouchUp(0).TouchUp(1);
             RunInput();
         }},
    };
    Place<Card>(FlatManifest(GameElementType::Cards), 1, {0, 0, 0});
    RunFrames(2);
    const Vec2 card = ScreenOf({0, 0.05f, 0}), free = ScreenOf({6, 0, 4});
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.Name);
        gesture.Run(card, free);
        // Thirty frames give work that a gesture has started time to finish, or to fail under that
        // gesture's own trace.
        RunFrames(30);
        // The loop does not clear the log between gestures, so after an error the first trace
        // reported names the gesture to look at.
        EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace cv
