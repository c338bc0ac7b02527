#pragma once
// The one fixture of the scene tests, headless: a 1920 x 1080 screen, a camera tagged
// "MainCamera", scripted input, the null renderer, the scripted physics back end, a manual
// clock and a capturing logger, the engine's component kinds and the scene's bindings, the
// JSON converter; the resource store with a resource manager on it, the model's
// resource-unload signal, the mesh factory the scene's elements are built with, an audio
// manager that plays every clip on a recording back end, and the scene facade that hands them
// out (with the main camera as the scene's camera). RunFrames drives the frame loop with the
// clock.
//
// A test that loads twice in one process calls ResetEngine() between the loads, which leaves
// the engine's singletons as a fresh process has them (no object, routine, tween, component
// kind or template, named layer, input or pointer state of the first load), and then
// SetUpScene() to make the fixture's scene again. Later tests add to this fixture; there is
// no second one.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/audio/AudioManager.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ResourceStorage.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/ScriptedPhysicsBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "support/CapturingLogger.h"
#include "support/FakeGameScene.h"
#include "support/ManualClock.h"

namespace cv::test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr int32_t ScreenWidth = 1920;
    static constexpr int32_t ScreenHeight = 1080;
    static constexpr float FrameTime = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames of `dt` seconds each; the clock moves on with every frame.
    void RunFrames(int frames, float dt = FrameTime);

    // The engine's singletons back to a fresh process's state; everything the fixture made is
    // gone until SetUpScene makes it again.
    void ResetEngine();
    // The screen, the main camera, the input, the null renderer, the scripted physics, the
    // component kinds, and a new resource store, manager, mesh factory, audio manager and
    // scene facade.
    void SetUpScene();

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<ScriptedInput> input;
    NullRenderBackend& renderer = Renderer::NullBackend();
    std::shared_ptr<GameObject> cameraObject;
    Camera* camera = nullptr;
    std::shared_ptr<ResourceStorage> storage;
    std::shared_ptr<ModelUnloadResourcesSignal> unloadResources;
    std::shared_ptr<ResourceManager> resources;
    std::shared_ptr<ElementMeshFactory> meshFactory;
    std::unique_ptr<ScriptedPhysicsBackend> physics;
    std::shared_ptr<RecordingAudioBackend> audioBackend;
    std::shared_ptr<AudioManager> audio;
    std::shared_ptr<FakeGameScene> gameScene;
};

}  // namespace cv::test
