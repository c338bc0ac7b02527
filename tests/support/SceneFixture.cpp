/*
 * Builds the headless engine around a test and takes it down again. SetUp installs the log, clock,
 * JSON converter and scene bindings, then SetUpScene makes the objects on top of them; TearDown
 * resets the engine before it takes the log, clock and converter away. The two scene steps stand
 * apart so that a test can repeat them while those services stay installed.
 */
#include "support/SceneFixture.h"

#include <cmath>

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/content/ComponentKinds.h"
#include "scene/ElementTemplates.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "model/Config.h"
#include "model/Model.h"
#include "scene/SceneBindings.h"
#include "scene/build/SceneTemplates.h"
#include "service/json/JsonConverterService.h"
#include "support/AnyClip.h"

namespace cv::test {

void SceneFixture::SetUp() {
    Log::Install(log);
    Clock::Install(clock);
    Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
    SceneBindings::Provide();
    SetUpScene();
}

void SceneFixture::TearDown() {
    ResetEngine();
    Config::Instance().SetJsonConverter(nullptr);
    Clock::Install(nullptr);
    Log::Install(nullptr);
}

void SceneFixture::SetUpScene() {
    Screen::SetSize(ScreenWidth, ScreenHeight);
    Renderer::SetBackend(nullptr);
    input = std::make_unique<ScriptedInput>();
    ComponentKinds::RegisterEngineKinds();
    // Again after a reset, which forgets every template.
    SceneTemplates::Register();
    ElementTemplates::Register();
    cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>().get();
    storage = std::make_shared<ResourceStorage>();
    unloadResources = std::make_shared<ModelUnloadResourcesSignal>();
    resources =
        std::make_shared<ResourceManager>(nullptr, &Model::Instance(), nullptr, storage, nullptr, unloadResources);
    meshFactory = std::make_shared<ElementMeshFactory>(&Model::Instance(), resources, unloadResources);
    physics = std::make_unique<ScriptedPhysicsBackend>();
    audioBackend = std::make_shared<RecordingAudioBackend>();
    audio = std::make_shared<AudioManager>();
    audio->Backend = audioBackend;
    audio->Clips = std::make_shared<AnyClip>();
    audio->DomainModel = &Model::Instance();
    audio->Initialize();
    gameScene = std::make_shared<FakeGameScene>();
    // The facade gets plain pointers from here on; the fixture keeps the owners, which is why
    // ResetEngine drops the facade first.
    gameScene->Factory = meshFactory.get();
    gameScene->Resources = resources.get();
    gameScene->Audio = audio.get();
    gameScene->WorldCamera = camera;
}

// TearDown calls this even when a test already has: the pointers are then null, and the check on
// the audio manager keeps Dispose from being called through one.
void SceneFixture::ResetEngine() {
    gameScene.reset();
    if (audio) audio->Dispose();
    audio.reset();
    audioBackend.reset();
    meshFactory.reset();
    resources.reset();
    unloadResources.reset();
    storage.reset();
    // The camera is a component of the camera object, so this plain pointer must not outlive it.
    camera = nullptr;
    cameraObject.reset();
    Tweens::KillAllTweens();
    Scene::Current().ResetForTests();
    // After the objects: the back end forgets what it simulated as they go.
    physics.reset();
    Runtime::Instance().ResetForTests();
    input.reset();
    Input::Instance().ResetForTests();
    PointerEventSystem::Instance().ResetForTests();
    Templates::ResetForTests();
    Layers::ResetForTests();
}

void SceneFixture::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run by the frame reads the new time. It counts whole
        // milliseconds: 1/60 s is 16.67 ms and rounds to 17, so 60 frames move the clock 1020 ms
        // while the runtime gets one second.
        clock->Advance(static_cast<uint32_t>(std::lround(dt * 1000)));
        Runtime::Instance().Advance(dt);
    }
}

}  // namespace cv::test
