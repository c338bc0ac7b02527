// Idle detection on the shared scene fixture: the player is marked away after three minutes
// without input, once, and present again on the next input.
#include <gtest/gtest.h>

#include "app/signals/DomainSignals.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/controllers/AfkDetector.h"
#include "scene/controllers/AfkDetectorController.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "support/SceneFixture.h"

namespace cv::test {
namespace {

class AfkDetectorTest : public SceneFixture {
protected:
    // The model is a single instance shared by the tests, so the mode and the local player's id
    // are set anew for each of them. The two listeners only count, which lets a test tell one
    // dispatch from several.
    void SetUp() override {
        SceneFixture::SetUp();
        model.SetMode(ModelMode::Game);
        model.UpdateCurrentPlayerId(1);
        camera->AddListener([this] { ++flights; });
        quit->AddListener([this] { ++quits; });
    }
    void TearDown() override {
        // The controller goes first, while the fixture's scene still stands. The mode is put back
        // because the model outlives the test.
        controller.reset();
        model.SetMode(ModelMode::Undefined);
        SceneFixture::TearDown();
    }
    // The last argument is the id that SetUp gives the local player, which makes this seat theirs
    // and not just another seat at the table.
    void Seat() {
        seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        model.UpdatePlayersSeats();
    }
    // Three minutes and one frame, in frames of 0.25 s (the frame loop caps a step at 1/3 s).
    void IdleThreeMinutes() { RunFrames(721, 0.25f); }
    // Looks at root objects only; a detector on a child object would not be counted.
    size_t Detectors() const {
        size_t n = 0;
        for (const auto& object : Scene::Current().Roots())
            if (object->GetComponent<AfkDetector>()) ++n;
        return n;
    }

    Model& model = Model::Instance();
    std::shared_ptr<AfkCameraActionSignal> camera = std::make_shared<AfkCameraActionSignal>();
    std::shared_ptr<AfkQuitSignal> quit = std::make_shared<AfkQuitSignal>();
    std::shared_ptr<AfkStatusSetSignal> statusSet = std::make_shared<AfkStatusSetSignal>();
    std::shared_ptr<AfkResetSignal> reset = std::make_shared<AfkResetSignal>();
    bool cameraMode = false;
    // Declared after the signals because members are initialized in order of declaration and this
    // one copies their pointers. The lambda reads cameraMode at each call, so a later change of
    // the field would reach the controller.
    std::unique_ptr<AfkDetectorController> controller = std::make_unique<AfkDetectorController>(
        AfkDetectorController::Dependencies{&model, camera, quit, statusSet, reset, [this] { return cameraMode; }});
    std::shared_ptr<cv::Seat> seat;
    int flights = 0;
    int quits = 0;
};

TEST_F(AfkDetectorTest, AwayAfterTheFirstFramePastThreeMinutesOnceThenBackOnInput) {
    Seat();
    controller->Init();
    // 720 frames of 0.25 s are 180 s, and 0.25 has an exact binary form, so the sum lands on the
    // limit itself. The next frame makes it 180.25 s.
    RunFrames(720, 0.25f);
    EXPECT_FALSE(controller->Detector()->IsAfk()) << "exactly three minutes is not yet past";
    RunFrames(1, 0.25f);
    EXPECT_TRUE(controller->Detector()->IsAfk());
    EXPECT_EQ(AfkStatus::Away, model.CurrentPlayer()->AfkStatus());
    EXPECT_EQ(1, flights);
    RunFrames(200, 0.25f);
    EXPECT_EQ(1, flights) << "once";

    input->KeyDown(KeyCode::P);
    RunFrames(2);
    EXPECT_TRUE(controller->Detector()->IsAfk()) << "holding P is no activity";
    // NextFrame puts the release of P and the press of A into different frames of the script.
    input->KeyUp(KeyCode::P).NextFrame().KeyDown(KeyCode::A);
    RunFrames(3);
    EXPECT_FALSE(controller->Detector()->IsAfk());
    EXPECT_EQ(AfkStatus::Here, model.CurrentPlayer()->AfkStatus());
    EXPECT_EQ(1, quits);
}

TEST_F(AfkDetectorTest, ASeatlessPlayerIsMarkedAwayWithoutTheCameraFlight) {
    controller->Init();
    IdleThreeMinutes();
    EXPECT_TRUE(controller->Detector()->IsAfk());
    EXPECT_EQ(0, flights);
}

TEST_F(AfkDetectorTest, AResetWhilePresentRestartsTheCountOnly) {
    Seat();
    controller->Init();
    // 150 s before the reset and 50 s after it make 200 s, which is past the limit of 180 s. The
    // player is still present at the end only if the count began again from zero.
    RunFrames(600, 0.25f);
    reset->Dispatch();
    EXPECT_EQ(0, controller->Detector()->IdleMs());
    EXPECT_EQ(0, quits);
    RunFrames(200, 0.25f);
    EXPECT_FALSE(controller->Detector()->IsAfk());
}

TEST_F(AfkDetectorTest, HereSetForTheLocalPlayerElsewhereEndsTheAwayStateButAnotherPlayersDoesNot) {
    Seat();
    controller->Init();
    IdleThreeMinutes();
    ASSERT_TRUE(controller->Detector()->IsAfk());
    auto other = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, std::nullopt);
    statusSet->Dispatch(other);
    EXPECT_TRUE(controller->Detector()->IsAfk()) << "another seat's status";
    // The status has to be set before the dispatch, because the signal carries just the seat and
    // not the new status.
    model.CurrentPlayer()->SetAfkStatus(AfkStatus::Here);
    statusSet->Dispatch(seat);
    EXPECT_FALSE(controller->Detector()->IsAfk());
    EXPECT_EQ(1, quits);
}

TEST_F(AfkDetectorTest, ASecondInitLeavesOneDetector) {
    controller->Init();
    controller->Init();
    EXPECT_EQ(1u, Detectors());
    // Counting one detector is not enough: the one that is left must also be the one the
    // controller returns, and it must still be running.
    IdleThreeMinutes();
    EXPECT_TRUE(controller->Detector()->IsAfk());
}

}  // namespace
}  // namespace cv::test
