// The table camera controller on the shared scene fixture: the rig of the scene's template,
// its camera model with the rig's limits, the input manager reading the scripted input, and
// the table surface as a collider of the layer "Scene" for the rays of the zoom to the cursor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SceneCameraSignals.h"
#include "core/RoutineRunner.h"
#include "core/input/InputManager.h"
#include "core/settings/Settings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "model/Model.h"
#include "model/elements/GameSkybox.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/build/SceneTemplates.h"
#include "scene/camera/SceneCamera.h"
#include "scene/camera/SceneCameraController.h"
#include "scene/camera/SceneCameraView.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/view/SceneView.h"
#include "support/HeardSounds.h"
#include "support/SceneFixture.h"

namespace cv::test {
namespace {

// Wires a real controller to a real rig, camera model and input manager, and keeps the signals as
// members, so a test can act either through scripted input or by dispatching. Input takes effect
// when frames run, whereas a dispatch reaches the controller at once. The camera model holds the
// values that the tests compare.
class SceneCameraControllerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        model.SetMode(ModelMode::Game);
        model.SetContentId(100);
        // Player 1 is the one SeatMe later seats, so the seat becomes the current player's.
        model.UpdateCurrentPlayerId(1);

        rigObject = Templates::Instantiate(SceneTemplates::CameraPath);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the rig
        // without checking it.
        ASSERT_NE(nullptr, rigObject);
        rig = rigObject->GetComponent<SceneCameraView>();
        inputObject = GameObject::Create("InputManager");
        inputManager = inputObject->AddComponent<InputManager>();
        contextObject = GameObject::Create("Context");
        runner = std::make_shared<RoutineRunner>(contextObject);
        viewObject = GameObject::Create("scene");
        sceneView = viewObject->AddComponent<SceneView>();
        surfaceObject = GameObject::Create("SceneSurface");
        // The box is 0.1 high and centred at -0.05, so its top face lies at y = 0, the plane the
        // camera's positions are measured on.
        surfaceObject->GetTransform().SetPosition({0, -0.05f, 0});
        surfaceObject->AddComponent<BoxCollider>()->SetSize({400, 0.1f, 400});
        surfaceObject->SetLayer(Layers::Scene);

        const auto& t = rig->Values();
        // The limits come from the rig's own values, and Init goes before the setters so that the
        // angle and zoom are set against them.
        tableCamera.Init(t.ANGLE_LIMIT_MIN, t.ANGLE_LIMIT_MAX, t.DEFAULT_ZOOM_LIMIT_MIN, t.DEFAULT_ZOOM_LIMIT_MAX,
                         t.ZOOM_WHEEL_STEPS, Rect{-100, -100, 100, 100});
        tableCamera.SetAngle(50);
        tableCamera.SetZoom(1);
        // The scene holds plain pointers to the fixture's camera and to the model, so both must
        // stay alive while the controller works.
        gameScene->TableCamera = &tableCamera;
        gameScene->Domain = &model;

        SceneCameraController::Dependencies d;
        d.SceneCameraView = rig;
        d.GameScene = gameScene;
        d.SceneView = sceneView;
        d.TweenSceneCamera = tween;
        // The controller gets the fixture's own signal objects. A dispatch from a test would go
        // unheard if these were separate instances.
        d.SetCameraSettings = set;
        d.InputManager = inputManager;
        d.ZoomCameraToCursor = zoom;
        d.UnzoomCameraToDefault = unzoom;
        d.AudioManager = sounds.Audio;
        d.PlayerJoined = joined;
        d.AfkCameraAction = afk;
        d.AfkQuit = afkQuit;
        d.RoutineRunner = runner;
        d.LocalSettings = settings;
        d.ResetCamera = reset;
        d.DomainModel = &model;
        controller = std::make_shared<SceneCameraController>(std::move(d));
        // Listening begins in Init and not in the constructor, so a controller that is merely
        // built reacts to nothing.
        controller->Init();
    }
    void TearDown() override {
        // The controller goes first, while the model, the camera and the scene it refers to still
        // exist. The model is one instance for the whole process, so its mode is put back for the
        // next test.
        controller.reset();
        model.SetMode(ModelMode::Undefined);
        SceneFixture::TearDown();
    }

    std::shared_ptr<Seat> SeatMe(std::shared_ptr<CameraSettings> defaultCamera = nullptr) {
        auto seat = model.AddSeat(1, SeatColor::Blue, std::move(defaultCamera), nullptr, 0, 1);
        // Adding the seat is not enough: this call brings the players up to date with the seats.
        // Without a default camera the seat has none, which the reset test relies on.
        model.UpdatePlayersSeats();
        return seat;
    }
    // A drag of the left button: down in one frame, then one frame per step of `step`.
    void DragBy(const Vec2& from, const Vec2& step, int steps) {
        // The button goes down and a frame passes before the pointer moves, so the drag has a
        // starting point. It is never released here, and the pointer ends at from + step × steps,
        // which lets a test carry on the same drag.
        input->MoveMouse(from).MouseDown();
        RunFrames(1);
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at += step;
            input->MoveMouse(at);
            RunFrames(1);
        }
    }
    static CameraSettingsData View(float x, float z, float angle, float zoom, float rotation) {
        // The height is always 0, because the camera's position is a point on the table; x and z
        // are what vary.
        return {{x, 0, z}, angle, zoom, rotation};
    }
    // Compares to a thousandth, since tweened values rarely land exactly. The height is left out
    // of the comparison.
    void ExpectAt(const CameraSettingsData& view) const {
        EXPECT_NEAR(view.Position.x, tableCamera.Position().x, 1e-3f);
        EXPECT_NEAR(view.Position.z, tableCamera.Position().z, 1e-3f);
        EXPECT_NEAR(view.Angle, tableCamera.Angle(), 1e-3f);
        EXPECT_NEAR(view.Zoom, tableCamera.Zoom(), 1e-3f);
        EXPECT_NEAR(view.Rotation, tableCamera.Rotation(), 1e-3f);
    }

    // A reference to the shared instance, so what a test puts into the model is not undone by
    // destroying the fixture.
    Model& model = Model::Instance();
    std::shared_ptr<GameObject> rigObject, inputObject, contextObject, viewObject, surfaceObject;
    std::shared_ptr<SceneView> sceneView;
    std::shared_ptr<SceneCameraView> rig;
    std::shared_ptr<InputManager> inputManager;
    std::shared_ptr<RoutineRunner> runner;
    SceneCamera tableCamera;
    HeardSounds sounds;
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<TweenSceneCameraSettingsSignal> tween = std::make_shared<TweenSceneCameraSettingsSignal>();
    std::shared_ptr<SetSceneCameraSettingSignal> set = std::make_shared<SetSceneCameraSettingSignal>();
    std::shared_ptr<ZoomCameraToCursorSignal> zoom = std::make_shared<ZoomCameraToCursorSignal>();
    std::shared_ptr<UnzoomCameraToDefaultSignal> unzoom = std::make_shared<UnzoomCameraToDefaultSignal>();
    std::shared_ptr<PlayerJoinedSignal> joined = std::make_shared<PlayerJoinedSignal>();
    std::shared_ptr<AfkCameraActionSignal> afk = std::make_shared<AfkCameraActionSignal>();
    std::shared_ptr<AfkQuitSignal> afkQuit = std::make_shared<AfkQuitSignal>();
    std::shared_ptr<ResetCameraSignal> reset = std::make_shared<ResetCameraSignal>();
    std::shared_ptr<SceneCameraController> controller;
};

TEST_F(SceneCameraControllerTest, KeyZoomGrowsWithTheZoomAndStopsAtTheLimits) {
    const struct {
        KeyCode Key;
        float From, After;
    } cases[] = {
        // zoom × wheel step (0.4) × 15 × 1/60.
        {KeyCode::Equals, 2, 2.2f},
        {KeyCode::KeypadPlus, 1, 1.1f},
        {KeyCode::Minus, 2, 1.8f},
        {KeyCode::KeypadMinus, 1, 0.9f},
        {KeyCode::Equals, 4.4f, 4.5f},
        {KeyCode::Minus, 0.52f, 0.5f},
    };
    // From 2 the step is 2 × 0.4 × 15 / 60 = 0.2, from 1 it is half that. From 4.4 it would reach
    // 4.84 and is cut to 4.5; from 0.52 it would fall to 0.468 and is held at 0.5.
    for (const auto& c : cases) {
        tableCamera.SetZoom(c.From);
        input->KeyDown(c.Key);
        RunFrames(1);
        EXPECT_NEAR(c.After, tableCamera.Zoom(), 1e-4f) << static_cast<int>(c.Key) << " from " << c.From;
        // The key is released and a frame run, so that it does not go on zooming in the next case.
        input->KeyUp(c.Key);
        RunFrames(1);
    }
}

TEST_F(SceneCameraControllerTest, APinchZoomsOnlyWithFingersFarApartAndMovedEnough) {
    const struct {
        float Apart, Spread, ZoomChange;
    } cases[] = {
        {300, 10, 0},
        {300, 40, 0},
        {300, -100, 0},
        {400, 4, 0},
        // 10 pixels × 0.025 = 0.25 wheel steps of 0.4.
        {400, 10, 0.1f},
        {400, -10, -0.1f},
    };
    // Fingers 300 pixels apart do nothing however they move, even when they end up 340 apart. At
    // 400 apart a change of 4 pixels is too small to count, while 10 pixels in either direction
    // zoom by 0.1. Unlike the key zoom, this change is not multiplied by the current zoom of 2.
    for (const auto& c : cases) {
        tableCamera.SetZoom(2);
        input->TouchDown(0, {500, 500}).TouchDown(1, {500 + c.Apart, 500});
        // This frame takes in both fingers at their first distance; the spread is measured from
        // there in the next one.
        RunFrames(1);
        input->TouchMove(1, {500 + c.Apart + c.Spread, 500});
        RunFrames(1);
        EXPECT_NEAR(2 + c.ZoomChange, tableCamera.Zoom(), 1e-4f) << c.Apart << " apart, spread " << c.Spread;
        input->TouchUp(0).TouchUp(1);
        RunFrames(2);
    }
}

TEST_F(SceneCameraControllerTest, TheWheelZoomsByItsStepUnlessScrollingIsOffOrTheCameraLocked) {
    tableCamera.SetZoom(2);
    controller->HandleOnMouseScroll(1);
    // One notch adds the wheel step: 2 + 0.4 = 2.4. The handler is called directly, so the result
    // does not depend on the input manager passing on a scroll.
    EXPECT_FLOAT_EQ(2.4f, tableCamera.Zoom());
    EXPECT_TRUE(inputManager->IsMouseScrollLocked());
    controller->DisableScroll();
    controller->HandleOnMouseScroll(1);
    EXPECT_FLOAT_EQ(2.4f, tableCamera.Zoom());
    // Scrolling is switched on again before the camera is locked, so that the two reasons for
    // refusing are tried apart.
    controller->EnableScroll();
    tableCamera.Lock();
    controller->HandleOnMouseScroll(1);
    EXPECT_FLOAT_EQ(2.4f, tableCamera.Zoom());
}

TEST_F(SceneCameraControllerTest, ARotationDragSnapsWithinNineDegreesOfAMultipleOf45UntilNineMoreDegreesGathered) {
    tableCamera.SetRotation(31);
    // The rotation lock is what makes this left drag turn the camera; the same drag without it
    // pans.
    tableCamera.SetLockRotation(true);
    tableCamera.Start();
    // 19.2 pixels of a 1920-pixel screen at 200 degrees a width: 2 degrees a frame.
    input->MoveMouse({500, 500}).MouseDown();
    RunFrames(1);
    // At 35 the next multiple is 10 degrees off, so nothing happens. The third frame would give
    // 37, 8 degrees off, and snaps to 45. Four more frames gather 8 degrees and are held back; the
    // fifth makes 10, more than nine, and the camera leaves the snap.
    const float expected[] = {33, 35, 45, 45, 45, 45, 45, 57};
    Vec2 at{500, 500};
    for (float rotation : expected) {
        at.x += 19.2f;
        input->MoveMouse(at);
        RunFrames(1);
        EXPECT_NEAR(rotation, tableCamera.Rotation(), 1e-3f) << "at x " << at.x;
    }
    EXPECT_FLOAT_EQ(10, rig->RotationSpeed()) << "the snap let go";
}

TEST_F(SceneCameraControllerTest, APanKeepsTheTablePointUnderThePointer) {
    tableCamera.Start();
    const Vec2 from{900, 500}, to{1000, 450};
    const Vec3 start = tableCamera.Position();
    // Both points are worked out before the drag, because the mapping from screen to table changes
    // once the camera moves. The camera must go the opposite way by this amount for the grabbed
    // point to stay under the pointer.
    const Vec3 moved = gameScene->ScreenToSurfacePoint(to) - gameScene->ScreenToSurfacePoint(from);
    DragBy(from, to - from, 1);
    EXPECT_NEAR(start.x - moved.x, tableCamera.Position().x, 1e-3f);
    EXPECT_NEAR(start.z - moved.z, tableCamera.Position().z, 1e-3f);
    EXPECT_EQ(SceneCameraMode::MOVEMENT, tableCamera.Mode());
}

TEST_F(SceneCameraControllerTest, AFocusChangeEndsTheDrag) {
    tableCamera.Start();
    DragBy({900, 500}, {10, 0}, 2);
    const Vec3 dragged = tableCamera.Position();
    // The position was read after the drag had moved the camera, so standing still from here on
    // can be put down to the focus change.
    sceneView->OnFocusChanged().Dispatch(false);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "(!) Camera: Handle Focus Changed"));
    // The pointer was at x 920, so this moves it 80 pixels further. A drag that had survived would
    // show it at once.
    input->MoveMouse({1000, 500});  // the button still down
    RunFrames(2);
    EXPECT_EQ(dragged, tableCamera.Position());
}

TEST_F(SceneCameraControllerTest, NoDragMovesTheCameraWhileItIsNotStarted) {
    const Vec3 start = tableCamera.Position();
    // The same kind of drag as in the tests above, without the call to Start, so starting the
    // camera is a precondition for dragging.
    DragBy({900, 500}, {20, 0}, 3);
    EXPECT_EQ(start, tableCamera.Position());
}

TEST_F(SceneCameraControllerTest, KeyPanTurnsWithTheCamerasRotation) {
    const struct {
        KeyCode Key;
        float Rotation;
        Vec3 Direction;
    } cases[] = {
        {KeyCode::W, 0, {0, 0, 1}},
        {KeyCode::UpArrow, 90, {1, 0, 0}},
        {KeyCode::A, 0, {-1, 0, 0}},
        {KeyCode::S, 90, {-1, 0, 0}},
        {KeyCode::RightArrow, 0, {1, 0, 0}},
    };
    // Panning is divided by the zoom, so a close view moves more slowly: 20 / 60 / 2 is about
    // 0.167 units in a frame, where zoom 1 would give 0.333.
    tableCamera.SetZoom(2);
    for (const auto& c : cases) {
        // Position and rotation are set anew, since a case would otherwise start where the one
        // before it ended. With the camera turned by 90 degrees, forward becomes +x and back
        // becomes -x.
        tableCamera.SetPosition({0, 0, 0});
        tableCamera.SetRotation(c.Rotation);
        input->KeyDown(c.Key);
        RunFrames(1);
        // 20 × 1/60 / zoom 2.
        const Vec3 expected = c.Direction * (20.0f / 60 / 2);
        EXPECT_NEAR(expected.x, tableCamera.Position().x, 1e-4f) << static_cast<int>(c.Key);
        EXPECT_NEAR(expected.z, tableCamera.Position().z, 1e-4f) << static_cast<int>(c.Key);
        input->KeyUp(c.Key);
        RunFrames(1);
    }
}

TEST_F(SceneCameraControllerTest, FlyTimeKeysStepByATenthAndEndStopsAtATenth) {
    const struct {
        std::vector<KeyCode> Keys;
        float FlyTime;
    } cases[] = {
        {{KeyCode::End, KeyCode::End, KeyCode::End, KeyCode::End, KeyCode::End}, 0.1f},
        {{KeyCode::Home, KeyCode::Home}, 0.7f},
        {{KeyCode::Home, KeyCode::Delete}, 0.5f},
    };
    for (const auto& c : cases) {
        // Delete returns the fly time to 0.5, so the cases do not build on each other. Its click
        // is then taken out of the recorded sounds, or it would be counted with the case's own.
        input->KeyDown(KeyCode::Delete).NextFrame().KeyUp(KeyCode::Delete).NextFrame();
        RunFrames(2);
        sounds.Take();
        for (KeyCode key : c.Keys) input->KeyDown(key).NextFrame().KeyUp(key).NextFrame();
        // A key uses two scripted frames, one down and one up, so twice the number of keys is run.
        // Five presses of End go 0.4, 0.3, 0.2, 0.1 and stay at 0.1.
        RunFrames(static_cast<int>(c.Keys.size()) * 2);
        EXPECT_NEAR(c.FlyTime, controller->FlyTime(), 1e-5f);
        // The fifth press of End changes nothing and still clicks.
        EXPECT_EQ(c.Keys.size(), sounds.Take().size()) << "a click for each";
    }
    EXPECT_EQ("0.5s", rig->FlyTimeLabel());
}

TEST_F(SceneCameraControllerTest, ASmoothMoveIsIgnoredDuringAnotherUnlessZoomedToTheCursor) {
    const auto first = View(5, 5, 60, 2, 90);
    const auto second = View(-5, 0, 30, 1, 0);
    for (bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "not zoomed");
        controller->SetSettings(View(0, 0, 50, 1, 0));
        // This flag alone decides the outcome. When it is false the second request is dropped, not
        // queued. When it is true the running move jumps to its end and the second one starts from
        // there.
        controller->SetCameraZoomed(zoomed);
        tween->Dispatch(first);
        RunFrames(10);
        // The lock lasts as long as the move, so after ten frames the move is still on its way and
        // the second request falls into it.
        EXPECT_TRUE(tableCamera.IsLocked());
        tween->Dispatch(second);
        if (zoomed) ExpectAt(first);  // the running move was brought to its end
        RunFrames(40);
        ExpectAt(zoomed ? second : first);
        EXPECT_FALSE(tableCamera.IsLocked());
        EXPECT_TRUE(controller->ReadyToFly());
    }
}

TEST_F(SceneCameraControllerTest, AMoveFrom170ToMinus170PassesThroughZero) {
    controller->SetSettings(View(0, 0, 50, 1, 170));
    std::vector<float> seen;
    tableCamera.OnRotationChanged().AddListener([&](float r) { seen.push_back(r); });
    tween->Dispatch(View(0, 0, 50, 1, -170));
    RunFrames(40);
    ASSERT_FALSE(seen.empty());
    // The short way across 180 would be 20 degrees. The rotation is instead tweened as a plain
    // number over 340 degrees, so some frames must show values near 0.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float r) { return std::abs(r) < 10; }));
    EXPECT_NEAR(-170, tableCamera.Rotation(), 1e-3f);
}

TEST_F(SceneCameraControllerTest, SetAtOnceIsRefusedWhileAMoveHoldsTheCamera) {
    tween->Dispatch(View(5, 5, 60, 2, 90));
    // One frame is enough for the move to hold the camera. The immediate setting is then refused
    // for good: after the move has ended the camera is at the first view.
    RunFrames(1);
    set->Dispatch(View(0, 0, 30, 1, 0));
    RunFrames(40);
    ExpectAt(View(5, 5, 60, 2, 90));
    set->Dispatch(View(1, 2, 30, 3, 45));
    // No frames run between the dispatch and this check, so setting at once does not wait for a
    // frame.
    ExpectAt(View(1, 2, 30, 3, 45));
}

TEST_F(SceneCameraControllerTest, ZoomToTheCursorDoublesOnThePointUnderThePointerAndTogglesBack) {
    const auto before = View(0, 0, 50, 1.5f, 0);
    controller->SetSettings(before);
    RunFrames(60);  // the rig settles on the view
    const Vec2 pointer{1200, 700};
    input->MoveMouse(pointer);
    RunFrames(1);
    Camera* engineCamera = rig->EngineCamera();
    RaycastHit under, centre;
    // Both rays are cast before the zoom, because they depend on where the rig stands. The old
    // position plus the offset from the centre point to the pointer's point is the place the zoom
    // should bring to the centre.
    ASSERT_TRUE(Physics::Raycast(engineCamera->ScreenPointToRay(pointer), under));
    ASSERT_TRUE(Physics::Raycast(engineCamera->ScreenPointToRay({ScreenWidth / 2.0f, ScreenHeight / 2.0f}), centre));
    const Vec3 target = before.Position + (under.Point - centre.Point);

    zoom->Dispatch();
    EXPECT_TRUE(controller->CameraZoomed());
    RunFrames(40);
    // The zoom doubles from 1.5 to 3, while angle and rotation are kept. Any height in the
    // difference of the two hits is dropped.
    ExpectAt({{target.x, 0, target.z}, 50, 3, 0});
    EXPECT_FALSE(tableCamera.IsLocked());

    zoom->Dispatch();  // a second signal while zoomed returns
    RunFrames(40);
    // The view stored at the first dispatch is restored in full, including its zoom of 1.5.
    ExpectAt(before);
    EXPECT_FALSE(controller->CameraZoomed());

    zoom->Dispatch();  // a third zooms in again
    EXPECT_TRUE(controller->CameraZoomed());
}

TEST_F(SceneCameraControllerTest, ReleasingTheZoomBeforeTheMoveEndsReturnsToTheOldViewAndUnlocks) {
    const auto before = View(2, 1, 50, 1, 0);
    controller->SetSettings(before);
    input->MoveMouse({1000, 600});
    RunFrames(2);
    zoom->Dispatch();
    // Five frames leave the move half done. The release must go back to the view stored before the
    // zoom, not to the one the camera has reached, and must free the lock held by the move it
    // breaks off.
    RunFrames(5);
    unzoom->Dispatch();
    RunFrames(40);
    ExpectAt(before);
    EXPECT_FALSE(tableCamera.IsLocked());
    EXPECT_FALSE(controller->CameraZoomed());
    unzoom->Dispatch();  // not zoomed: nothing
    EXPECT_FALSE(tableCamera.IsLocked());
}

TEST_F(SceneCameraControllerTest, ZoomToTheCursorNeedsBothRaysToHitTheScene) {
    // On another layer the surface is missed by both rays. The controller must then give up before
    // it sets the zoomed state or locks the camera, since no move would follow to release it.
    surfaceObject->SetLayer(Layers::Default);
    zoom->Dispatch();
    EXPECT_FALSE(controller->CameraZoomed());
    EXPECT_FALSE(tableCamera.IsLocked());
}

TEST_F(SceneCameraControllerTest, ResetGlidesToTheSeatsDefaultViewWithItsSound) {
    controller->ResetCamera();  // no seat: the tween is only made anew
    EXPECT_TRUE(sounds.Take().empty());
    EXPECT_FALSE(tableCamera.IsLocked());

    // The seat has no default view yet, so this reset ends in a warning. It makes no sound either,
    // as the single sound expected below shows.
    auto seat = SeatMe();
    reset->Dispatch();
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "CameraSettings is null"));

    seat->SetDefaultCamera(std::make_shared<CameraSettings>(Vector3(3, 0, 4), 70, 2, 190));
    reset->Dispatch();
    EXPECT_EQ(std::vector<std::string>{"go_to_saved_camera"}, sounds.Take());
    RunFrames(40);
    // The saved rotation of 190 is reached as 190 - 360 = -170. The table position comes from x
    // and z of the saved vector.
    ExpectAt(View(3, 4, 70, 2, -170));
}

// The fly-around with one saved preset: a flight of 8 seconds to it, 1.5 seconds after the
// routine notices the arrival another, until the quit glides back to where it started.
TEST_F(SceneCameraControllerTest, TheFlyAroundFliesToTheSavedPresetsInTurnAndBackOnQuit) {
    // Being seated is not enough: without a preset to fly to, the mode is refused and stays off.
    SeatMe();
    afk->Dispatch();
    EXPECT_FALSE(controller->AfkModeOn()) << "no usable preset";

    auto presets = model.CurrentPlayer()->CameraPresets();
    (*presets)[0] = std::make_shared<CameraSettings>(Vector3(0, 0, 0), 60, 1, 0);  // at the origin: unset
    (*presets)[2] = std::make_shared<CameraSettings>(Vector3(6, 0, 2), 70, 2, 45);
    (*presets)[5] = std::make_shared<CameraSettings>(Vector3(-3, 0, 4), 40, 3, -90);
    const auto start = View(-1, -1, 50, 1, 0);
    // The camera must stand on this view before the fly-around starts, since it is the one to
    // which the quit returns.
    controller->SetSettings(start);
    afk->Dispatch();
    ASSERT_TRUE(controller->AfkModeOn());
    EXPECT_FALSE(settings->IsInterfaceVisible());
    // The first flight is begun by a routine, so a frame has to run before there is a tween to
    // look at.
    RunFrames(1);
    ASSERT_NE(nullptr, controller->CameraTween());
    EXPECT_FALSE(controller->ReadyToFly());

    // Each flight takes 8 seconds; the next leaves 1.5 seconds after the routine, looking every
    // 0.1 seconds, sees the arrival. After the last stop the tour starts again.
    const auto framesUntil = [this](const std::function<bool()>& done) {
        int frames = 0;
        // The cap of 2000 frames makes a condition that never comes true end in a failed check
        // instead of a test that hangs.
        while (!done() && frames < 2000) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    };
    // The preset at the origin is skipped, so the tour has two stops, and the third entry checks
    // that it starts over with the first.
    for (const auto& stop : {View(6, 2, 70, 2, 45), View(-3, 4, 40, 3, -90), View(6, 2, 70, 2, 45)}) {
        auto flight = controller->CameraTween();
        EXPECT_FLOAT_EQ(8, flight->Duration());
        EXPECT_NEAR(8 * 60, framesUntil([&] { return flight->IsCompleted(); }), 2);
        ExpectAt(stop);
        // The next flight has a tween object of its own, so a change of pointer marks its
        // departure. At 60 frames a second 1.5 seconds are 90 frames; one look of 0.1 seconds adds
        // up to 6, and one frame is left for rounding.
        const int wait = framesUntil([&] { return controller->CameraTween() != flight; });
        EXPECT_GE(wait, 90) << "1.5 s";
        EXPECT_LE(wait, 90 + 6 + 1) << "and at most one look of 0.1 s more";
    }

    // The loop ended as the next flight took off, so the quit interrupts a flight and has to
    // replace it with the way back.
    afkQuit->Dispatch();
    EXPECT_FALSE(controller->AfkModeOn());
    EXPECT_TRUE(settings->IsInterfaceVisible());
    RunFrames(40);
    ExpectAt(start);
    EXPECT_FALSE(tableCamera.IsLocked());
    const auto last = controller->CameraTween();
    // 200 frames are over three seconds, more than the pause between flights. A routine still
    // running would have started another tween by then.
    RunFrames(200);
    EXPECT_EQ(last, controller->CameraTween()) << "the routine ended";
}

TEST_F(SceneCameraControllerTest, ASeatlessViewerJoiningAPreviewWithASkyboxGetsTheOverview) {
    std::vector<CameraSettingsData> asked;
    tween->AddListener([&](const CameraSettingsData& data) { asked.push_back(data); });
    for (const auto& seat : model.Seats()) model.RemoveSeat(seat);
    auto viewer = model.CurrentPlayer();
    joined->Dispatch(viewer);
    // SetUp ran Init in the game mode. The mode decides at that moment whether joining players are
    // listened to, so changing it later has no effect until Init runs again.
    EXPECT_TRUE(asked.empty()) << "listened to in the preview mode only";

    model.SetMode(ModelMode::Preview);
    controller->Init();  // again, now listening in the preview mode
    joined->Dispatch(viewer);
    EXPECT_TRUE(asked.empty()) << "no skybox";
    // The same player joins once more; the skybox is the one thing that has changed, so it is what
    // brings the overview.
    model.AddElementInternal(std::make_shared<GameSkybox>(), nullptr);
    joined->Dispatch(viewer);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(Vec3(0, 40, 0), asked[0].Position);
    EXPECT_FLOAT_EQ(40, asked[0].Angle);
    EXPECT_FLOAT_EQ(0, asked[0].Zoom);
    SeatMe();
    joined->Dispatch(viewer);
    // The count stays at 1: with a seat the player is left at the view they have.
    EXPECT_EQ(1u, asked.size()) << "a seated player";
    RunFrames(40);
    EXPECT_FLOAT_EQ(0, tableCamera.Position().y);
    // The request asks for height 40 and zoom 0, but the camera keeps to the table plane and to
    // its smallest zoom. The values asked for are therefore not the ones reached.
    EXPECT_FLOAT_EQ(rig->Values().DEFAULT_ZOOM_LIMIT_MIN, tableCamera.Zoom());
}

TEST_F(SceneCameraControllerTest, WithoutARigTheControllerLogsAndListensToNothing) {
    SceneCameraController::Dependencies d;
    d.GameScene = gameScene;
    d.TweenSceneCamera = tween;
    // The dependencies are copied here and not moved, because the same set is completed and used
    // again below. Most of its members are null, so Init has to stop at the missing rig before it
    // uses them.
    SceneCameraController bare(d);
    bare.Init();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Couldn`t find SceneCameraView component"));
    EXPECT_EQ(1u, tween->ListenerCount()) << "only the fixture's controller";
    d.SceneCameraView = rig;
    // Now the rig is there and the camera model is not, which leads to the second check and its
    // own message. The pointer is put back before the fixture's controller is initialised again.
    gameScene->TableCamera = nullptr;
    SceneCameraController noModel(d);
    noModel.Init();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Couldn`t find SceneCamera component"));
    EXPECT_EQ(1u, tween->ListenerCount());
    gameScene->TableCamera = &tableCamera;
    controller->Init();
    // Init may be called repeatedly: a second subscription would have made the count 2 and
    // answered one signal twice.
    EXPECT_EQ(1u, tween->ListenerCount()) << "a second Init listens once";
    controller->Dispose();
    // Dispose takes the listener off while the controller object still exists; TearDown destroys
    // it afterwards.
    EXPECT_EQ(0u, tween->ListenerCount());
}

}  // namespace
}  // namespace cv::test
