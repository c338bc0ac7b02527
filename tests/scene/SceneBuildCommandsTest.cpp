// The commands that build the scene's scaffolding: root, light, table object, selection
// frame, camera rig, scene view and screenshot camera, each alone and as a sequence, with
// their missing templates and components.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppElement.h"
#include "core/input/InputReciever.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/ContextKeys.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"
#include "scene/SceneSignals.h"
#include "scene/build/CreateSceneCameraCommand.h"
#include "scene/build/CreateSceneLightCommand.h"
#include "scene/build/CreateSceneRootCommand.h"
#include "scene/build/CreateSceneViewCommand.h"
#include "scene/build/CreateScreenshotCameraCommand.h"
#include "scene/build/CreateSelectionFrameCommand.h"
#include "scene/build/CreateTableCommand.h"
#include "scene/build/SceneTemplates.h"
#include "scene/camera/ISceneCameraView.h"
#include "scene/camera/SceneCameraView.h"
#include "scene/camera/ScreenshotCamera.h"
#include "scene/elements/SceneSurface.h"
#include "scene/table/GameTableView.h"
#include "scene/view/ISceneView.h"
#include "scene/view/SceneView.h"
#include "scene/view/SelectionFrameView.h"
#include "scene/view/RoomScript.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

// A signal private to these tests, so that the last one can bind commands to it without touching a
// signal of the application. Its name turns up in the text of the logged failure.
class BuildSignal : public Signal<> {};

// Runs the build commands against a bare injector instead of a mapped context. A command finds
// what it needs through the injector and leaves its results there, so the order of the Run calls
// in a test is the order of the dependencies: the root comes first, since the others hang their
// objects under the scene it binds.
class SceneBuildCommandsTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        contextView = GameObject::Create("AppContext");
        // The factory captures the fixture and reads contextView when it is called, so the member
        // has to be set by then. The root command makes its scene object under this one.
        injector.BindFactory<GameObject>([this](Injector&) { return contextView; }, false, ContextKeys::CONTEXT_VIEW);
    }

    template <class C>
    void Run() {
        // Builds the command from the injector and executes it at once, with no signal or sequence
        // in between. Its bindings must therefore exist before Run, and its results can be checked
        // straight after.
        Injector::Construct<C>(injector)->Execute();
    }
    std::vector<std::shared_ptr<GameObject>> ChildrenNamed(const GameObject& parent, const std::string& name) const {
        std::vector<std::shared_ptr<GameObject>> out;
        // Looks at direct children alone, so an object of the same name deeper down is not
        // counted. The result is empty when nothing matches, which lets the tests assert an exact
        // count.
        for (const auto& child : parent.Children())
            if (child->Name() == name) out.push_back(child);
        return out;
    }
    // The root command must have run. The reference outlives the temporary pointer it is taken
    // from, and stays valid as long as the scene object has another owner.
    GameObject& Scene() { return *injector.Get<GameObject>(AppElement::SCENE); }
    // A camera bound as the start-up camera, under the context's root view.
    std::shared_ptr<GameObject> BindStartupCamera() {
        auto startup = GameObject::Create("StartupCamera", contextView.get());
        // What is bound is the Camera component, not its object, so the camera command has to go
        // from the component to the object to switch it off.
        injector.BindValue(startup->AddComponent<Camera>(), AppElement::APP_STARTUP_CAMERA);
        return startup;
    }

    // The rigs that SceneCameraCreatedSignal announces.
    std::shared_ptr<std::vector<std::shared_ptr<ISceneCameraView>>> RecordRigs() {
        // The list is shared with the listener, which captures it by value, so it lives on after
        // this helper returns. Call the helper before the command runs, or the announcement is
        // missed.
        auto rigs = std::make_shared<std::vector<std::shared_ptr<ISceneCameraView>>>();
        SignalOf<SceneCameraCreatedSignal>(injector)->AddListener(
            [rigs](const std::shared_ptr<ISceneCameraView>& view) { rigs->push_back(view); });
        return rigs;
    }
    // The rig under the scene object, its camera and rig component bound and announced once.
    void ExpectRigBound(const std::vector<std::shared_ptr<ISceneCameraView>>& announced) {
        auto rig = injector.Get<GameObject>(AppElement::SCENE_CAMERA_VIEW_ROOT);
        EXPECT_EQ(&Scene(), rig->Parent());
        auto camera = injector.Get<Camera>(AppElement::SCENE_CAMERA);
        // The camera may sit at some depth below the rig, so this asks for descent and not for a
        // direct parent.
        EXPECT_TRUE(camera->GetGameObject()->IsChildOf(*rig));
        auto view = injector.Get<ISceneCameraView>();
        // A failed assertion ends this helper but not the test that called it. It still guards the
        // dereference on the next line.
        ASSERT_NE(nullptr, view->CameraObject());
        EXPECT_EQ(camera->GetGameObject(), view->CameraObject()->GetGameObject());
        // The count is asserted before the first entry is read, and it also shows that the rig was
        // not announced twice.
        ASSERT_EQ(1u, announced.size());
        EXPECT_EQ(view, announced[0]);
    }

    std::shared_ptr<GameObject> contextView;
    // Declared after contextView and so destroyed before it; the factory it holds points back at
    // this fixture.
    Injector injector;
};

TEST_F(SceneBuildCommandsTest, TheRootTwiceGivesOneSceneOneElementsRootAndOneGroundPlane) {
    Run<CreateSceneRootCommand>();
    // The second run has to find the bound scene and reuse it. The counts of one below would
    // become two if it built its objects afresh.
    Run<CreateSceneRootCommand>();
    const auto scenes = ChildrenNamed(*contextView, "SCENE");
    ASSERT_EQ(1u, scenes.size());
    EXPECT_EQ(scenes[0], injector.Get<GameObject>(AppElement::SCENE));
    const auto roots = ChildrenNamed(*scenes[0], "elements-root");
    ASSERT_EQ(1u, roots.size());
    EXPECT_EQ(roots[0], injector.Get<GameObject>(AppElement::SCENE_ROOT));
    const auto surfaces = scenes[0]->GetComponentsInChildren<SceneSurface>(true);
    ASSERT_EQ(1u, surfaces.size());
    EXPECT_EQ(surfaces[0], injector.Get<SceneSurface>(AppElement::SCENE_SURFACE));
    // On the layer "Scene", its input receiver linked both ways.
    GameObject& ground = *surfaces[0]->GetGameObject();
    EXPECT_EQ(Layers::Scene, ground.Layer());
    auto receiver = ground.GetComponent<InputReciever>();
    ASSERT_NE(nullptr, receiver);
    EXPECT_EQ(receiver.get(), surfaces[0]->InputReciever());
    // The receiver keeps its owner as the base type Component, so the surface is cast to that
    // before the pointers are compared.
    EXPECT_EQ(std::static_pointer_cast<Component>(surfaces[0]), receiver->SceneObject());
    EXPECT_EQ(InputRecieverType::SceneObject, receiver->RecieverType());
    // The room of skybox walls stands ready, its walls hidden.
    ASSERT_EQ(1u, ChildrenNamed(*scenes[0], "NearSkybox").size());
    EXPECT_FALSE(scenes[0]->GetComponentInChildren<RoomScript>()->Front()->Enabled());
}

TEST_F(SceneBuildCommandsTest, ARootWithoutItsGroundPlaneTemplateStillMakesTheScene) {
    // The reset empties the templates and the component kinds with them, so the engine's own kinds
    // are registered again. What stays away is the content the scene adds, among it the ground
    // plane.
    Templates::ResetForTests();
    ComponentKinds::RegisterEngineKinds();
    Run<CreateSceneRootCommand>();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Couldn`t load table surface prefab from resources"));
    // The scene and its elements root are bound even though the surface fails, so commands that
    // need just these two can go on.
    EXPECT_TRUE(injector.HasBinding<GameObject>(AppElement::SCENE));
    EXPECT_TRUE(injector.HasBinding<GameObject>(AppElement::SCENE_ROOT));
    EXPECT_FALSE(injector.HasBinding<SceneSurface>(AppElement::SCENE_SURFACE));
}

TEST_F(SceneBuildCommandsTest, TheLightSetsTheThreeAmbientColours) {
    Run<CreateSceneRootCommand>();
    Run<CreateSceneLightCommand>();
    const auto& settings = RenderSettings::Current();
    EXPECT_EQ(AmbientMode::Trilight, settings.AmbientMode);
    EXPECT_FLOAT_EQ(1.1f, settings.AmbientIntensity);
    // The divisor is a float: 225 / 255.0f is about 0.88, while integer division would give 0 and
    // a black colour. The sky's 161 gives about 0.63.
    EXPECT_EQ(Vec4(225 / 255.0f, 225 / 255.0f, 225 / 255.0f, 1), settings.AmbientEquatorColor);
    EXPECT_EQ(Vec4(161 / 255.0f, 161 / 255.0f, 161 / 255.0f, 1), settings.AmbientSkyColor);
    EXPECT_EQ(Vec4(0, 0, 0, 1), settings.AmbientGroundColor);
    auto light = injector.Get<GameObject>(AppElement::SCENE_LIGHT);
    EXPECT_EQ(&Scene(), light->Parent());
    EXPECT_NE(nullptr, light->GetComponent<Light>());
}

TEST_F(SceneBuildCommandsTest, TheTableObjectIsMadeEmpty) {
    Run<CreateSceneRootCommand>();
    Run<CreateTableCommand>();
    auto table = injector.Get<GameTableView>(AppElement::SCENE_TABLE_CONTAINER);
    EXPECT_EQ("table-container", table->GetGameObject()->Name());
    EXPECT_EQ(&Scene(), table->GetGameObject()->Parent());
    EXPECT_EQ(0u, table->GetGameObject()->ChildCount());
    // The object has no children, so these bounds are what the table reports before any content
    // sets a size.
    EXPECT_EQ(Vec3(120, 5, 80), table->GetBounds().Size());
}

TEST_F(SceneBuildCommandsTest, TheCameraRigTakesOverFromTheStartUpCamera) {
    Run<CreateSceneRootCommand>();
    auto startup = BindStartupCamera();
    // Recording starts before the command, since the rig is announced while the command runs.
    const auto created = RecordRigs();
    Run<CreateSceneCameraCommand>();
    ExpectRigBound(*created);
    // The table's camera leaves the overlay's layer to the UI cameras.
    EXPECT_EQ(Camera::EverythingMask & ~Layers::MaskOf(Layers::UI), injector.Get<Camera>(AppElement::SCENE_CAMERA)->CullingMask());
    // The old camera is inactive as soon as the command returns, but its destruction is deferred:
    // the object counts as destroyed after a frame has run.
    EXPECT_FALSE(startup->ActiveSelf());
    RunFrames(1);
    EXPECT_TRUE(startup->IsDestroyed());
}

TEST_F(SceneBuildCommandsTest, WithoutAStartUpCameraTheRigIsMadeAllTheSame) {
    Run<CreateSceneRootCommand>();
    const auto created = RecordRigs();
    // No start-up camera is bound here, so the command has to treat it as optional and not resolve
    // it as a requirement.
    Run<CreateSceneCameraCommand>();
    ExpectRigBound(*created);
}

TEST_F(SceneBuildCommandsTest, ARigTemplateMissingOrWithoutItsRigEndsTheCommandAlone) {
    Run<CreateSceneRootCommand>();
    auto startup = BindStartupCamera();
    const auto created = RecordRigs();
    // A copy without the rig component: the start-up camera is switched off but kept.
    ObjectTemplate plain;
    plain.Name = "SceneCamera";
    // Registering under the same path puts this template in place of the full one. It has a name
    // and no components, so instantiating works and the search for the rig fails.
    Templates::Register(SceneTemplates::CameraPath, plain);
    Run<CreateSceneCameraCommand>();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Can`t find required script with interface: ISceneCameraView"));
    EXPECT_FALSE(injector.HasBinding<ISceneCameraView>());
    EXPECT_TRUE(created->empty());
    // Destruction takes effect with a frame, so one has to pass before the check that the start-up
    // camera was kept means anything.
    RunFrames(1);
    EXPECT_FALSE(startup->IsDestroyed());
    EXPECT_FALSE(startup->ActiveSelf());

    // No template at all: the start-up camera is left as it is.
    startup->SetActive(true);
    Templates::ResetForTests();
    Run<CreateSceneCameraCommand>();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Couldn`t load scene camera prefab from resources"));
    // Still active, so the command looks for the template before it touches the old camera.
    // Turning those steps round would leave the screen without a camera when the template is
    // missing.
    EXPECT_TRUE(startup->ActiveSelf());
    EXPECT_TRUE(created->empty());
}

TEST_F(SceneBuildCommandsTest, TheSelectionFrameAndSceneViewComeWithTheirKinds) {
    Run<CreateSceneRootCommand>();
    Run<CreateSelectionFrameCommand>();
    auto frames = ChildrenNamed(Scene(), "SelectionFrame");
    ASSERT_EQ(1u, frames.size());
    EXPECT_TRUE(frames[0]->GetComponent<SelectionFrameView>());
    // The absent warning shows that the view's kind was registered, so the frame got its view and
    // not just an object of that name.
    EXPECT_FALSE(log->Contains(LogLevel::Warn, "The selection frame has no view yet"));
    auto announced = SignalOf<SceneViewCreatedSignal>(injector);
    int views = 0;
    // Added before the command runs, so that the one announcement is counted.
    announced->AddListener([&](const std::shared_ptr<ISceneView>&) { ++views; });
    Run<CreateSceneViewCommand>();
    // The view is added to the scene object, bound and announced; elements go under its root.
    auto view = std::dynamic_pointer_cast<SceneView>(injector.Get<ISceneView>());
    ASSERT_TRUE(view);
    EXPECT_EQ(view, Scene().GetComponent<SceneView>());
    // The view must use the root made by the root command. If it made one of its own, elements
    // would be put under a different object from the one bound as SCENE_ROOT.
    EXPECT_EQ(view->SceneRoot(), Scene().Find("elements-root").get());
    EXPECT_EQ(1, views);

    // Without the kind nothing is added or bound.
    Templates::ResetForTests();
    Run<CreateSceneViewCommand>();
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "The scene has no view yet"));
}

TEST_F(SceneBuildCommandsTest, TwoScreenshotRequestsInOneFrameGiveOneShotReadAtTheEndOfTheFrame) {
    Run<CreateSceneRootCommand>();
    Run<CreateScreenshotCameraCommand>();
    auto shooter = injector.Get<ScreenshotCamera>();
    ASSERT_NE(nullptr, shooter->CurrentCamera());
    // The camera stays disabled between shots, so it does not draw in ordinary frames.
    EXPECT_FALSE(shooter->CurrentCamera()->Enabled());
    std::vector<std::shared_ptr<Texture2D>> shots;
    // The listener captures locals by reference and is called while frames run inside this test.
    // It checks the camera from within the call, so the camera must be switched off before the
    // picture is handed out and not after.
    shooter->OnScreenshotReady().AddListener([&](const std::shared_ptr<Texture2D>& shot) {
        shots.push_back(shot);
        EXPECT_FALSE(shooter->CurrentCamera()->Enabled());
    });
    RunFrames(1);
    shooter->TakeScreenshot();
    // The second request joins the pending one. Both log texts are expected once below, so it is
    // dropped before it logs an attempt, not merely before it draws.
    shooter->TakeScreenshot();
    RunFrames(1);
    ASSERT_EQ(1u, shots.size());
    const auto debug = log->Texts(LogLevel::Debug);
    EXPECT_EQ(1, std::count(debug.begin(), debug.end(), "Attempt to MakeScreenshot"));
    EXPECT_EQ(1, std::count(debug.begin(), debug.end(), "MakeScreenshot"));
    // The camera drew into its own texture, cleared to the template's background.
    EXPECT_EQ(512, shots[0]->Width());
    // The middle of the 512-pixel width. 0x2E is 46, so red is about 0.180, and 0x33 is 51, so
    // blue is 0.2. The tolerance of 0.001 is less than one step of an 8-bit channel, about 0.004.
    const Vec4 pixel = shots[0]->GetPixel(256, 256);
    EXPECT_NEAR(0x2E / 255.0f, pixel.r, 1e-3);
    EXPECT_NEAR(0x33 / 255.0f, pixel.b, 1e-3);
    EXPECT_FALSE(shooter->CurrentCamera()->Enabled());
    // Two frames without a request bring no further picture, so a served request does not linger.
    RunFrames(2);
    EXPECT_EQ(1u, shots.size());
    // The next shot is written into the same texture.
    shooter->TakeScreenshot();
    RunFrames(1);
    ASSERT_EQ(2u, shots.size());
    // Both entries are one texture, so the second shot has overwritten the first. A receiver that
    // wants to keep a picture has to copy it before the next request.
    EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(SceneBuildCommandsTest, AScreenshotCameraTemplateMissingOrWithoutItsComponentBindsNothing) {
    Run<CreateSceneRootCommand>();
    ObjectTemplate plain;
    plain.Name = "ScreenshotCamera";
    // The template loads but lacks the component, which is a different failure, with its own
    // message, from having no template.
    Templates::Register(SceneTemplates::ScreenshotCameraPath, plain);
    Run<CreateScreenshotCameraCommand>();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Can`t find required script with interface: ScreenshotCamera"));
    Templates::ResetForTests();
    Run<CreateScreenshotCameraCommand>();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Couldn`t load setup camera prefab from resources"));
    // Checked after both failures, so neither path leaves a half-made camera for others to
    // resolve.
    EXPECT_FALSE(injector.HasBinding<ScreenshotCamera>());
}

TEST_F(SceneBuildCommandsTest, InSequenceAMissingTemplateEndsOnlyItsCommandAndAMissingSceneFailsItsConsumer) {
    CommandBinder binder(injector);
    binder.Bind<BuildSignal>().To<CreateSceneLightCommand>().InSequence();
    // Without the scene object the light cannot be made: a logged failure, nothing changed.
    RenderSettings::Current().AmbientIntensity = 1;
    // The ambient intensity was set to 1 just before, because the light command would set 1.1. The
    // unchanged value shows that the command failed before it wrote any of its settings.
    injector.Get<BuildSignal>()->Dispatch();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Command CreateSceneLightCommand of BuildSignal failed"));
    EXPECT_FLOAT_EQ(1, RenderSettings::Current().AmbientIntensity);

    // The root without its ground plane logs and ends; the table command after it runs.
    binder.Unbind<BuildSignal>();
    // The light command was unbound first, otherwise the signal would still be tied to it. The
    // order of To is the order of running: the table needs the scene bound by the root command.
    binder.Bind<BuildSignal>().To<CreateSceneRootCommand>().To<CreateTableCommand>().InSequence();
    Templates::ResetForTests();
    ComponentKinds::RegisterEngineKinds();
    injector.Get<BuildSignal>()->Dispatch();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Couldn`t load table surface prefab from resources"));
    EXPECT_TRUE(injector.HasBinding<GameTableView>(AppElement::SCENE_TABLE_CONTAINER));
    // The sequence has run to its end. A missing template that left it waiting would show here as
    // one still running.
    EXPECT_EQ(0u, binder.RunningSequences());
}

}  // namespace
}  // namespace cv
