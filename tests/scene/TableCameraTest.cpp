// The table camera: the model's clamped numbers, locks and switches, and the rig that places
// the engine camera from them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "scene/build/SceneTemplates.h"
#include "scene/camera/SceneCamera.h"
#include "scene/camera/SceneCameraView.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

// The model with the rig's default limits.
std::unique_ptr<SceneCamera> DefaultCamera() {
    // The tests read three results from these limits: the position stays within 10 either way, the
    // angle is cut at 20 and the zoom at 4.5. A change to the tuning's defaults changes those
    // expected numbers.
    auto camera = std::make_unique<SceneCamera>();
    const SceneCameraView::Tuning defaults;
    camera->Init(defaults.ANGLE_LIMIT_MIN, defaults.ANGLE_LIMIT_MAX, defaults.DEFAULT_ZOOM_LIMIT_MIN,
                 defaults.DEFAULT_ZOOM_LIMIT_MAX, defaults.ZOOM_WHEEL_STEPS, defaults.DEFAULT_POSITION_LIMITS);
    return camera;
}

// The clamp works per axis: x 15 becomes 10, z -12 becomes -10, and y is dropped to 0 whatever was
// asked. One call raises each signal once, and the listener receives the clamped point, not the
// requested one.
TEST(SceneCameraTest, PositionIsClampedToTheLimitsOnTheTablePlane) {
    auto camera = DefaultCamera();
    std::vector<Vec3> dispatched;
    int changes = 0;
    camera->OnPositionChanged().AddListener([&](const Vec3& p) { dispatched.push_back(p); });
    camera->OnCameraChanged().AddListener([&] { ++changes; });
    camera->SetPosition({15, 3, -12});
    EXPECT_EQ(Vec3(10, 0, -10), camera->Position());
    ASSERT_EQ(1u, dispatched.size());
    EXPECT_EQ(Vec3(10, 0, -10), dispatched[0]);
    EXPECT_EQ(1, changes);
}

// The numbers fit a remainder by 360 that keeps its sign, with 360 then taken off above 180: 540
// leaves 180, and 190 becomes -170. The negative side is not folded, so -190 stays -190 and the
// result is not confined to -180 to 180.
TEST(SceneCameraTest, RotationKeepsTheRemainderWithItsSign) {
    const struct {
        float In, Stored;
    } cases[] = {{540, 180}, {190, -170}, {-190, -190}, {-270, -270}, {180, 180}, {45, 45}};
    auto camera = DefaultCamera();
    float dispatched = 0;
    camera->OnRotationChanged().AddListener([&](float r) { dispatched = r; });
    // Neighbouring cases store different values and the first is not 0, so a signal that failed to
    // fire would leave a stale number in dispatched and be caught.
    for (const auto& c : cases) {
        camera->SetRotation(c.In);
        EXPECT_FLOAT_EQ(c.Stored, camera->Rotation()) << c.In;
        EXPECT_FLOAT_EQ(c.Stored, dispatched) << c.In;
    }
}

TEST(SceneCameraTest, AngleAndZoomAreClampedEvenWithLimitsTheWrongWayRound) {
    auto camera = DefaultCamera();
    // 50 comes down to the upper limit of 20. The rig's template brings wider limits, under which
    // the same 50 is kept.
    camera->SetAngle(50);
    EXPECT_FLOAT_EQ(20, camera->Angle());
    camera->SetZoom(9);
    EXPECT_FLOAT_EQ(4.5f, camera->Zoom());
    // A least zoom above the greatest (a setup's starting view zoomed in far) gives a defined
    // value, not undefined behaviour.
    camera->ChangeZoomLimits(5, 4.5f);
    // With the limits crossed, a value is moved to the bound it breaks and not tested again
    // against the other: 1 is below 5 and gives 5, while 6 is above 4.5 and gives 4.5. std::clamp
    // has undefined behaviour when its low bound exceeds its high one.
    camera->SetZoom(1);
    EXPECT_FLOAT_EQ(5, camera->Zoom());
    camera->SetZoom(6);
    EXPECT_FLOAT_EQ(4.5f, camera->Zoom());
}

TEST(SceneCameraTest, LocksCountAndHoldStartAndStop) {
    auto lines = std::make_shared<test::CapturingLogger>();
    Log::Install(lines);
    SceneCamera camera;
    int activations = 0;
    camera.OnActivate().AddListener([&] { ++activations; });
    // An unlock without a lock leaves the counter at 0. Were it to fall to -1, the next Lock would
    // only bring it back to 0 and the camera would not be held.
    camera.Unlock();
    EXPECT_FALSE(camera.IsLocked());
    EXPECT_TRUE(lines->Contains(LogLevel::Debug, "Unlock camera. Counter 0"));
    camera.Lock();
    EXPECT_TRUE(lines->Contains(LogLevel::Debug, "Lock camera. Counter 1"));
    // Start under a lock neither activates the camera nor raises the signal, so the test calls it
    // again once the counter is back at 0.
    camera.Start();
    EXPECT_FALSE(camera.IsActive());
    EXPECT_EQ(0, activations);
    camera.Unlock();
    camera.Start();
    EXPECT_TRUE(camera.IsActive());
    EXPECT_EQ(1, activations);
    // The logger is installed for the whole process, so it is taken out here. The EXPECT checks
    // above do not return early, which means this line is reached even when one fails.
    Log::Install(nullptr);
}

TEST(SceneCameraTest, InitSetsTheWheelStepAndTurnsScrollingOn) {
    SceneCamera camera;
    EXPECT_FALSE(camera.ScrollEnebled());
    camera.Init(20, 90, 0.5f, 4.5f, 10, {-10, -10, 10, 10});
    // The step is the zoom range divided by the number of wheel steps: (4.5 - 0.5) / 10 = 0.4.
    EXPECT_FLOAT_EQ(0.4f, camera.ZoomWheelStep());
    EXPECT_TRUE(camera.ScrollEnebled());
    // Changing the zoom limits keeps the step.
    camera.ChangeZoomLimits(1, 2);
    // Worked out again from the new limits, the step would be (2 - 1) / 10 = 0.1.
    EXPECT_FLOAT_EQ(0.4f, camera.ZoomWheelStep());
}

TEST(SceneCameraTest, UnlockingRotationAlwaysAnnouncesTheReset) {
    SceneCamera camera;
    int resets = 0;
    camera.OnLockRotationReset().AddListener([&] { ++resets; });
    // The camera was never locked, yet this call counts as the first reset: the signal follows the
    // value passed, not a change of state. Locking raises nothing, and the last call makes two.
    camera.SetLockRotation(false);
    camera.SetLockRotation(true);
    camera.SetLockRotation(false);
    EXPECT_EQ(2, resets);
}

class CameraRigTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        rigObject = Templates::Instantiate(SceneTemplates::CameraPath);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the rig without checking it for null.
        ASSERT_NE(nullptr, rigObject);
        rig = rigObject->GetComponent<SceneCameraView>();
        ASSERT_NE(nullptr, rig);
    }
    std::shared_ptr<GameObject> rigObject;
    std::shared_ptr<SceneCameraView> rig;
};

TEST_F(CameraRigTest, TheTemplatesLimitsHoldItsDefaultAngles) {
    EXPECT_LE(rig->ANGLE_LIMIT_MIN(), rig->DEFAULT_ANGLE());
    EXPECT_GE(rig->ANGLE_LIMIT_MAX(), rig->DEFAULT_ANGLE());
    EXPECT_GE(rig->ANGLE_LIMIT_MAX(), rig->DEFAULT_ANGLE_PREVIEW());
    SceneCamera camera;
    camera.Init(rig->ANGLE_LIMIT_MIN(), rig->ANGLE_LIMIT_MAX(), rig->DEFAULT_ZOOM_LIMIT_MIN(),
                rig->DEFAULT_ZOOM_LIMIT_MAX(), rig->ZOOM_WHEEL_STEPS(), rig->DEFAULT_POSITION_LIMITS());
    camera.SetAngle(rig->DEFAULT_ANGLE());
    EXPECT_FLOAT_EQ(50, camera.Angle());
    ASSERT_NE(nullptr, rig->EngineCamera());
    EXPECT_EQ("MainCamera", rig->EngineCamera()->GetGameObject()->Tag());
}

TEST_F(CameraRigTest, ZoomMovesTheZoomMountAlongTheAngleMountsY) {
    const struct {
        float Zoom, MountY;
    } cases[] = {{2, -20}, {0.5f, 40}, {1, 0}};
    for (const auto& c : cases) {
        // The expected heights fit 40 / zoom - 40: zoom 2 gives 20 - 40 = -20, zoom 0.5 gives 80 -
        // 40 = 40, and zoom 1 is the rest position at 0.
        rig->ApplyZoom(c.Zoom);
        EXPECT_FLOAT_EQ(c.MountY, rig->ZoomMount()->LocalPosition().y) << c.Zoom;
        EXPECT_FLOAT_EQ(c.Zoom, rig->GetCurrentZoom()) << c.Zoom;
    }
    // A zoom of 0 would put the camera at infinity: the mount stays.
    rig->ApplyZoom(0);
    // The 0 is the height left by the last case, zoom 1, so that case has to stay last in the
    // table.
    EXPECT_FLOAT_EQ(0, rig->ZoomMount()->LocalPosition().y);
}

TEST_F(CameraRigTest, AnElevationWrittenReadsBackAsItWas) {
    // 90 is the delicate value: looking straight down, Euler angles no longer have a single
    // solution, and an angle read back from a rotation can jump.
    for (float angle : {20.0f, 50.0f, 60.0f, 90.0f}) {
        rig->SetAngle(angle);
        EXPECT_NEAR(angle, rig->Angle(), 1e-3) << angle;
    }
}

TEST_F(CameraRigTest, PositionFollowsAtOnceRotationAndZoomGlide) {
    rig->SetPosition({3, 0, -2});
    rig->SetRotation(-90);
    rig->SetZoom(2);
    RunFrames(1);
    EXPECT_EQ(Vec3(3, 0, -2), rig->Position());
    // The shorter way round: from 0 towards 270 by a step of 35 x dt.
    const float yaw = rig->Rotation();
    // -90 is the same heading as 270, and the rig reports it in that positive form. A turn the
    // long way round would read slightly above 0 after one frame and fail here.
    EXPECT_GT(yaw, 270);
    EXPECT_LT(yaw, 360);
    const float zoom = rig->Zoom();
    EXPECT_GT(zoom, 1);
    EXPECT_LT(zoom, 2);
    RunFrames(600);
    EXPECT_NEAR(270, rig->Rotation(), 0.01);
    EXPECT_NEAR(2, rig->Zoom(), 0.01);
}

TEST_F(CameraRigTest, TheFlyTimeShowsForTwoSeconds) {
    rig->ShowCameraFlyTime(2.54f);
    EXPECT_EQ("2.5s", rig->FlyTimeLabel());
    // The countdown of 1 drops by half of each frame's time.
    RunFrames(5, 1.0f / 3);
    // Five frames take 5/6 off the countdown, leaving 1/6, so the label still shows. Two more
    // bring it below 0. The test avoids looking after exactly six frames, where rounding would
    // decide the result.
    EXPECT_EQ("2.5s", rig->FlyTimeLabel());
    RunFrames(2, 1.0f / 3);
    EXPECT_EQ("", rig->FlyTimeLabel());
}

}  // namespace
}  // namespace cv
