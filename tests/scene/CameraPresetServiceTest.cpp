// The camera presets: the number keys through the input manager, the validity rule, the
// views chosen for each slot, and the start view. The camera's current view is the fake
// scene's; the glides and views set at once are read off the two camera signals.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/signals/SceneCameraSignals.h"
#include "core/input/InputManager.h"
#include "engine/input/ScriptedInput.h"
#include "core/GeneralExtensions.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/camera/CameraPresetService.h"
#include "support/HeardSounds.h"
#include "support/SceneFixture.h"

namespace cv::test {
namespace {

class CameraPresetServiceTest : public SceneFixture {
protected:
    // The fake scene's camera gets position (1, 0, 2), angle 45, zoom 1.5 and rotation 30. A saved
    // view must hold just these numbers, so the tests below repeat them. The service is made here
    // and not at its declaration because it needs the input manager, which exists only once its
    // object has been created.
    void SetUp() override {
        SceneFixture::SetUp();
        model.SetMode(ModelMode::Demo);
        model.SetContentId(100);
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.UpdateCurrentPlayerId(1);
        inputObject = GameObject::Create("InputManager");
        inputManager = inputObject->AddComponent<InputManager>();
        gameScene->Domain = &model;
        gameScene->CameraPosition = {1, 0, 2};
        gameScene->CameraAngle = 45;
        gameScene->CameraZoom = 1.5f;
        gameScene->CameraRotation = 30;
        // Each signal fills its own list, so a test can tell a glide from a view set at once, and
        // can also see that the other way was not taken.
        tween->AddListener([this](const CameraSettingsData& d) { glides.push_back(d); });
        set->AddListener([this](const CameraSettingsData& d) { setAtOnce.push_back(d); });
        service = std::make_shared<CameraPresetService>(
            CameraPresetService::Dependencies{tween, set, inputManager, &model, sounds.Audio});
        service->SetGameScene(gameScene);
        service->BindListeners();
    }
    // The service is released first, since it works on the model and the input manager. Mode and
    // setup belong to the shared model and would otherwise carry over into the next test.
    void TearDown() override {
        service.reset();
        model.SetMode(ModelMode::Undefined);
        model.SetSetup(nullptr);
        SceneFixture::TearDown();
    }

    // Seats the local player, whose id is 1 as in SetUp. A null default camera gives a seat
    // without a view of its own, for which the tests expect the service's default view.
    std::shared_ptr<Seat> SeatMe(std::shared_ptr<CameraSettings> defaultCamera = nullptr) {
        auto seat = model.AddSeat(1, SeatColor::Blue, std::move(defaultCamera), nullptr, 0, 1);
        model.UpdatePlayersSeats();
        return seat;
    }
    // Gives the live slots and not a copy, so tests can put views straight into them. Call it
    // after SeatMe, as the slots come with the seat.
    CameraPresetArray& Slots() { return *model.CurrentPlayer()->CameraPresets(); }
    // Presses the keys of each frame in turn, keeping them held, then lets all go.
    void Press(const std::vector<std::vector<KeyCode>>& frames) {
        // The whole script is written before any frame runs. For {{LeftShift}, {Alpha3}} it has
        // Shift down in frame 1, 3 down in frame 2 with Shift still held, and both up in frame 3.
        // RunFrames then plays 2 + 1 frames, so no key stays down for the next case.
        for (const auto& keys : frames) {
            for (KeyCode key : keys) input->KeyDown(key);
            input->NextFrame();
        }
        for (const auto& keys : frames)
            for (KeyCode key : keys) input->KeyUp(key);
        RunFrames(static_cast<int>(frames.size()) + 1);
    }
    // Positions must be equal as they stand; the three single numbers may differ by float
    // rounding.
    static void ExpectView(const CameraSettingsData& expected, const CameraSettingsData& actual) {
        EXPECT_EQ(expected.Position, actual.Position);
        EXPECT_FLOAT_EQ(expected.Angle, actual.Angle);
        EXPECT_FLOAT_EQ(expected.Zoom, actual.Zoom);
        EXPECT_FLOAT_EQ(expected.Rotation, actual.Rotation);
    }

    Model& model = Model::Instance();
    std::shared_ptr<GameObject> inputObject;
    std::shared_ptr<InputManager> inputManager;
    HeardSounds sounds;
    std::shared_ptr<TweenSceneCameraSettingsSignal> tween = std::make_shared<TweenSceneCameraSettingsSignal>();
    std::shared_ptr<SetSceneCameraSettingSignal> set = std::make_shared<SetSceneCameraSettingSignal>();
    std::vector<CameraSettingsData> glides, setAtOnce;
    std::shared_ptr<CameraPresetService> service;
};

// Slots count from zero while the keys begin at 1, so key 3 means slot 2; key 0 means the zero
// view. In the saving cases Shift goes down one frame before the number, because the number must
// find it already held.
TEST_F(CameraPresetServiceTest, NumberKeysRecallShiftNumberSavesKeypadAlike) {
    SeatMe();
    const CameraSettingsData slot2({4, 0, 5}, 60, 2, 10);
    const CameraSettingsData defaultView({0, 0, 0}, 90, 0, 0);
    const CameraSettingsData current({1, 0, 2}, 45, 1.5f, 30);
    const struct {
        const char* Name;
        std::vector<std::vector<KeyCode>> Frames;
        // Empty where the keys must not move the camera.
        std::optional<CameraSettingsData> Glide;
        // The view slot 2 holds afterwards.
        CameraSettingsData Slot2;
    } cases[] = {
        {"3 recalls slot 2", {{KeyCode::Alpha3}}, slot2, slot2},
        {"keypad 3 as well", {{KeyCode::Keypad3}}, slot2, slot2},
        {"left Shift + 3 saves", {{KeyCode::LeftShift}, {KeyCode::Alpha3}}, std::nullopt, current},
        {"right Shift + keypad 3 saves", {{KeyCode::RightShift}, {KeyCode::Keypad3}}, std::nullopt, current},
        {"Shift + 0 saves nothing", {{KeyCode::LeftShift}, {KeyCode::Alpha0}}, std::nullopt, slot2},
        {"0 recalls the default view without a zero view", {{KeyCode::Alpha0}}, defaultView, slot2},
        {"a second number while the first is held does nothing", {{KeyCode::Alpha3}, {KeyCode::Alpha4}}, slot2, slot2},
        {"Shift alone does nothing", {{KeyCode::LeftShift}}, std::nullopt, slot2},
        {"three keys do nothing", {{KeyCode::LeftShift, KeyCode::A}, {KeyCode::Alpha3}}, std::nullopt, slot2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Put back for each case, since a saving case replaces the view and the next one would
        // start from the wrong slot.
        Slots()[2] = std::make_shared<CameraSettings>(Vector3(4, 0, 5), 60, 2, 10);
        glides.clear();
        // Throws away what earlier cases played, so that the check below sees the sounds of this
        // case alone.
        sounds.Take();
        Press(c.Frames);
        if (c.Glide) {
            // The first key alone recalls; what is pressed while it is held does nothing more.
            ASSERT_EQ(1u, glides.size());
            ExpectView(*c.Glide, glides[0]);
            EXPECT_EQ(std::vector<std::string>{"go_to_saved_camera"}, sounds.Take());
        } else {
            EXPECT_TRUE(glides.empty());
        }
        // Checked after a recall too: going to a view must leave the slot as it was.
        ASSERT_NE(nullptr, Slots()[2]);
        ExpectView(c.Slot2, CameraSettingsData(GeneralExtensions::ToEngineVector3(Slots()[2]->Position),
                                               Slots()[2]->Angle, Slots()[2]->Zoom, Slots()[2]->Rotation));
    }
}

// Also pins how a stored rotation is brought into range. Above 180 a full turn is taken off, so
// 190 becomes -170 and 540 becomes 180, which itself is kept. Nothing is added at the low end:
// -190 goes out unchanged.
TEST_F(CameraPresetServiceTest, TheViewEachPresetIndexGoesTo) {
    auto seatDefault = std::make_shared<CameraSettings>(Vector3(7, 0, 7), 80, 1, 0);
    SeatMe(seatDefault);
    Slots()[1] = std::make_shared<CameraSettings>(Vector3(1, 0, 1), 50, 1, 190);
    Slots()[2] = std::make_shared<CameraSettings>(Vector3(2, 0, 2), 50, 1, 540);
    Slots()[3] = std::make_shared<CameraSettings>(Vector3(3, 0, 3), 50, 1, -190);
    const struct {
        int32_t Index;
        std::optional<CameraSettingsData> Glide;
    } cases[] = {
        {0, CameraSettingsData({7, 0, 7}, 80, 1, 0)},  // empty slot 0: the seat's default
        {1, CameraSettingsData({1, 0, 1}, 50, 1, -170)},
        {2, CameraSettingsData({2, 0, 2}, 50, 1, 180)},
        {3, CameraSettingsData({3, 0, 3}, 50, 1, -190)},
        {4, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        glides.clear();
        // Slot 4 is as empty as slot 0 but has no seat default to fall back on, so it gives a
        // warning and no glide.
        service->GotoCameraPreset(c.Index);
        if (c.Glide) {
            ASSERT_EQ(1u, glides.size());
            ExpectView(*c.Glide, glides[0]);
        } else {
            EXPECT_TRUE(glides.empty());
        }
    }
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Preset 4 is undefined"));

    model.SetZeroCamera(std::make_shared<CameraSettings>(Vector3(0, 0, 9), 70, 3, 0));
    glides.clear();
    // Index -1 is no slot but the zero view, here one that the model holds and not the default.
    service->GotoCameraPreset(-1);
    ASSERT_EQ(1u, glides.size());
    ExpectView(CameraSettingsData({0, 0, 9}, 70, 3, 0), glides[0]);
}

TEST_F(CameraPresetServiceTest, NoPresetOperationOutsideThePlayedModes) {
    SeatMe();
    const struct {
        ModelMode Mode;
        bool Allowed;
    } cases[] = {
        {ModelMode::Setup, false}, {ModelMode::Preview, false}, {ModelMode::Undefined, false},
        {ModelMode::Game, true},   {ModelMode::Demo, true},     {ModelMode::DemoGame, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        model.SetMode(c.Mode);
        // One object goes into both slots and is made anew for each mode. Later checks compare
        // pointers, so a save counts as done when slot 2 no longer holds this object, whatever
        // view it has.
        auto kept = std::make_shared<CameraSettings>(Vector3(4, 0, 5), 60, 2, 10);
        Slots()[2] = kept;
        Slots()[3] = kept;
        glides.clear();
        service->GotoCameraPreset(2);
        EXPECT_EQ(c.Allowed ? 1u : 0u, glides.size());
        // A removed preset leaves a null slot; the array keeps its length.
        service->RemoveCameraPreset(3);
        EXPECT_EQ(c.Allowed, Slots()[3] == nullptr);
        // Saving at a table played online goes to the web service too.
        if (c.Mode == ModelMode::Game || c.Mode == ModelMode::DemoGame) continue;
        service->SaveCameraPreset(2);
        EXPECT_EQ(c.Allowed, Slots()[2] != kept);
    }
}

TEST_F(CameraPresetServiceTest, AnIndexOutsideTheSlotsIsRefusedOnBothSides) {
    SeatMe();
    for (auto& slot : Slots()) slot = std::make_shared<CameraSettings>(Vector3(1, 0, 1), 50, 1, 0);
    // The copy holds the same pointers as the slots, so the comparison at the end fails if any
    // slot was replaced or emptied, even by an equal view.
    const auto before = Slots();
    // -2 and 9 are the nearest refused values on either side: there are nine slots, 0 to 8, and -1
    // is missing from the list because it means the zero view.
    for (int32_t index : {-2, -100, 9, 50}) {
        SCOPED_TRACE(index);
        service->GotoCameraPreset(index);
        service->SaveCameraPreset(index);
        service->RemoveCameraPreset(index);
        EXPECT_TRUE(log->Contains(
            LogLevel::Error, "Size of available presets lower than required. Size 9, required preset " + std::to_string(index)));
    }
    EXPECT_TRUE(glides.empty());
    EXPECT_EQ(before, Slots());

    // A seat without slots has none to go to.
    model.CurrentPlayer()->Seat()->CameraPresets().clear();
    service->GotoCameraPreset(0);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Size of available presets lower than required. Size 0, required preset 0"));
    EXPECT_TRUE(glides.empty());
}

// The order of choice is the seat's own view, then the default view for a seated player, and the
// zero view only for a player without a seat. The second case shows this: a zero view is there,
// yet the default is expected.
TEST_F(CameraPresetServiceTest, TheStartViewAndTheZeroView) {
    const CameraSettingsData defaultView({0, 0, 0}, 90, 0, 0);
    const CameraSettingsData zeroView({0, 0, 9}, 70, 3, 0);
    const CameraSettingsData seatView({7, 0, 7}, 80, 1, 0);
    struct Case {
        const char* Name;
        bool Seated, SeatDefault, Zero;
        CameraSettingsData Expected;
    };
    const Case cases[] = {
        {"a seat with its view", true, true, true, seatView},
        {"a seat without one", true, false, true, defaultView},
        {"no seat, a zero view", false, false, true, zeroView},
        {"no seat, no zero view", false, false, false, defaultView},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& seat : model.Seats()) model.RemoveSeat(seat);
        if (c.Seated) SeatMe(c.SeatDefault ? std::make_shared<CameraSettings>(Vector3(7, 0, 7), 80, 1, 0) : nullptr);
        model.SetZeroCamera(c.Zero ? std::make_shared<CameraSettings>(Vector3(0, 0, 9), 70, 3, 0) : nullptr);
        setAtOnce.clear();
        sounds.Take();
        service->Initialize();
        // The start view must come through the set signal, once; the glide list stays empty
        // throughout the loop.
        ASSERT_EQ(1u, setAtOnce.size());
        ExpectView(c.Expected, setAtOnce[0]);
        EXPECT_TRUE(glides.empty());
        EXPECT_TRUE(sounds.Take().empty()) << "set at once, without a sound";
    }

    model.SetZeroCamera(nullptr);
    // With no zero view the call reports false and sends nothing. Glides are not cleared from here
    // on, so the count of one at the end of the test confirms that.
    EXPECT_FALSE(service->GotoZeroCamera());
    service->SetZeroCamera();
    ASSERT_NE(nullptr, model.ZeroCamera());
    EXPECT_TRUE(model.ZeroCamera()->EqualsTo(CameraSettings(Vector3(1, 0, 2), 45, 1.5f, 30)));
    // A reset stores the default settings as the zero view; it does not go back to null.
    service->ResetZeroCamera();
    EXPECT_TRUE(model.ZeroCamera()->EqualsTo(CameraPresetService::DefaultSettings));

    auto seat = SeatMe();
    // The seat has no view of its own, so the glide goes to the default view. Unlike the start
    // view, this one is heard.
    service->GoToSeatDefault(seat, true);
    EXPECT_EQ(std::vector<std::string>{"go_to_saved_camera"}, sounds.Take());
    ASSERT_EQ(1u, glides.size());
    ExpectView(defaultView, glides[0]);
}

TEST_F(CameraPresetServiceTest, TheLastViewIsKeptForTheSeat) {
    // Must come before SeatMe, as it covers the call made while the player has no slot holder to
    // keep the view in.
    service->SaveLastCamera();  // no seat: nothing
    auto seat = SeatMe();
    service->SaveLastCamera();
    ASSERT_NE(nullptr, seat->LastCamera);
    EXPECT_TRUE(seat->LastCamera->EqualsTo(CameraSettings(Vector3(1, 0, 2), 45, 1.5f, 30)));
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Save last camera settings"));
}

}  // namespace
}  // namespace cv::test
