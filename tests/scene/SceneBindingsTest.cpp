// The scene's rows of the composition root.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "app/WindowSignals.h"
#include "scene/SceneBindings.h"
#include "app/scene/ICameraPresetService.h"
#include "app/scene/ITableCamera.h"
#include "app/signals/SceneCameraSignals.h"
#include "scene/GameScene.h"
#include "scene/ICameraScrollSwitch.h"
#include "scene/camera/CameraPresetService.h"
#include "scene/camera/SceneCameraController.h"
#include "scene/controllers/AfkDetectorController.h"
#include "scene/controllers/SceneController.h"
#include "app/scene/IPlayerCursors.h"
#include "app/scene/ITurnbasedManager.h"
#include "app/scene/SceneProcessors.h"
#include "scene/IGameScene.h"
#include "scene/controllers/CounterController.h"
#include "scene/controllers/DeckController.h"
#include "scene/controllers/HiddenAreaController.h"
#include "scene/controllers/HiddenAreaHandController.h"
#include "scene/controllers/NetworkElementController.h"
#include "scene/controllers/TurnbasedManager.h"
#include "scene/cursors/NetworkCursorController.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "support/AppContextFixture.h"

namespace cv {
namespace {

// A context that maps its binding tables without starting the application.
class MappedContext : public AppContext {
public:
    using AppContext::AppContext;
    // Forwards to the inherited MapBindings, so a test picks the moment of mapping. The tests here
    // first provide the scene's rows, then build the context, call Capture and only then Map.
    void Map() { MapBindings(); }
};

using SceneBindingsTest = test::AppContextFixture;

TEST_F(SceneBindingsTest, TheMeshFactoryIsTheOneOfTheContextAndForgetsItsMaterialsOnUnload) {
    // The rows must be in the tables before the context maps them, so this call comes ahead of
    // building the context.
    SceneBindings::Provide();
    // Unbound gives the names that still lack a row. A search that runs to end() shows the
    // factory's name is not among them.
    const auto unbound = BindingTables::Unbound();
    EXPECT_EQ(std::find(unbound.begin(), unbound.end(), "ElementMeshFactory"), unbound.end());

    MappedContext context(*view, environment);
    Capture();
    context.Map();
    auto factory = context.Injections().Get<ElementMeshFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(context.Injections().Get<ElementMeshFactory>(), factory);
    auto material = factory->GetMaterial("", ElementMeshFactory::PlasticMaterialPath, "", "");
    ASSERT_TRUE(material);
    // The same four arguments give back the same material, so the factory keeps what it has made
    // and a second lookup makes nothing new.
    EXPECT_EQ(factory->GetMaterial("", ElementMeshFactory::PlasticMaterialPath, "", ""), material);
    // The signal is taken from the container as well. If the factory listened to another instance,
    // this dispatch would not reach it and the next lookup would still return the old material.
    context.Injections().Get<ModelUnloadResourcesSignal>()->Dispatch();
    EXPECT_NE(factory->GetMaterial("", ElementMeshFactory::PlasticMaterialPath, "", ""), material);
    EXPECT_TRUE(logger->Texts(LogLevel::Error).empty());
}

TEST_F(SceneBindingsTest, TheSceneControllerAndIdleDetectionComeFromTheContainerWithTheAbortSignal) {
    SceneBindings::Provide();
    MappedContext context(*view, environment);
    Capture();
    context.Map();
    auto controller = context.Injections().Get<SceneController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(context.Injections().Get<SceneController>(), controller);
    // Casting the interface back to the concrete class and comparing pointers proves that both
    // bindings lead to one object. A second controller behind the interface would pass a mere null
    // check and fail here.
    EXPECT_EQ(std::dynamic_pointer_cast<SceneController>(context.Injections().Get<IElementDetail>()), controller)
        << "the menu service's element detail";
    EXPECT_TRUE(context.Injections().Get<AfkDetectorController>());
    // The help dialogs close on the container's one abort signal, the one Escape sends.
    EXPECT_EQ(context.Injections().Get<AbortSignal>(), context.Injections().Get<AbortSignal>());
    EXPECT_TRUE(logger->Texts(LogLevel::Error).empty());
}

TEST_F(SceneBindingsTest, TheCameraControllerAndThePresetsAreOneEachAndThePresetsStartWithTheScene) {
    SceneBindings::Provide();
    MappedContext context(*view, environment);
    Capture();
    context.Map();
    Injector& injector = context.Injections();
    auto camera = injector.Get<SceneCameraController>();
    ASSERT_TRUE(camera);
    // The two interfaces and the concrete class must share one controller, otherwise scrolling
    // could be switched off on an object that does not move the camera.
    EXPECT_EQ(std::dynamic_pointer_cast<SceneCameraController>(injector.Get<ICameraScrollSwitch>()), camera)
        << "the finish screen's scroll switch";
    EXPECT_EQ(std::dynamic_pointer_cast<SceneCameraController>(injector.Get<ITableCamera>()), camera);

    auto presets = std::dynamic_pointer_cast<CameraPresetService>(injector.Get<ICameraPresetService>());
    ASSERT_TRUE(presets) << "the menu service's presets";
    EXPECT_EQ(injector.Get<CameraPresetService>(), presets);
    // The cast is needed to reach CameraPresets, which is read from the concrete GameScene.
    auto scene = std::dynamic_pointer_cast<GameScene>(injector.Get<IGameScene>());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->CameraPresets, presets);
    int views = 0;
    // The listener is added before Start, because a dispatch made during Start would not be
    // counted by a later one.
    injector.Get<SetSceneCameraSettingSignal>()->AddListener([&](const CameraSettingsData&) { ++views; });
    scene->Start();
    // Exactly one dispatch is expected: zero would mean the presets did not start with the scene,
    // two that they were started twice.
    EXPECT_EQ(1, views) << "the start view";
    EXPECT_TRUE(logger->Texts(LogLevel::Error).empty());
}

// The other players' controllers, and the faces the menu service and the application layer
// reach them by, are the container's singletons.
TEST_F(SceneBindingsTest, TheOtherPlayersControllersAndTheirFacesComeFromTheContainer) {
    SceneBindings::Provide();
    MappedContext context(*view, environment);
    Capture();
    context.Map();
    auto& in = context.Injections();
    auto deck = in.Get<DeckController>();
    // This interface is asked for under a key, so the check covers the key as well as the identity
    // of the object behind it.
    EXPECT_EQ(std::dynamic_pointer_cast<DeckController>(in.Get<ITakeCountController>(TakeCountControllers::Deck)), deck);
    auto hand = in.Get<HiddenAreaHandController>();
    EXPECT_EQ(std::dynamic_pointer_cast<HiddenAreaHandController>(in.Get<EventProcessor>(SceneProcessors::HiddenAreaHand)),
              hand);
    EXPECT_TRUE(in.Get<HiddenAreaController>());
    EXPECT_TRUE(in.Get<CounterController>());
    EXPECT_TRUE(in.Get<NetworkElementController>());
    EXPECT_TRUE(in.Get<NetworkCursorController>());
    auto scene = in.Get<IGameScene>();
    // The scene hands out a plain pointer and the container an owning one, so the raw addresses
    // are compared. They match only if the scene was given the container's own cursors.
    EXPECT_EQ(in.Get<IPlayerCursors>().get(), scene->Cursors());
    EXPECT_EQ(in.Get<TurnbasedManager>().get(), scene->TurnbasedManager());
    EXPECT_EQ(std::dynamic_pointer_cast<TurnbasedManager>(in.Get<ITurnbasedManager>()), in.Get<TurnbasedManager>());
    EXPECT_TRUE(logger->Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace cv
