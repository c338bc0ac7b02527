// The scene initialisation of each mode on the scene's real bindings: the scene's frame built by
// its commands, then the mode's command; what it leaves on the table camera and whether idle
// detection runs.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppContext.h"
#include "engine/content/ComponentKinds.h"
#include "game/modes/InitSceneCommand.h"
#include "model/Model.h"
#include "model/elements/Card.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/SceneBindings.h"
#include "scene/build/CreateSceneCameraCommand.h"
#include "scene/build/CreateSceneLightCommand.h"
#include "scene/build/CreateSceneRootCommand.h"
#include "scene/build/CreateSceneViewCommand.h"
#include "scene/build/CreateSelectionFrameCommand.h"
#include "scene/build/CreateTableCommand.h"
#include "scene/camera/ISceneCameraView.h"
#include "scene/camera/SceneCamera.h"
#include "scene/camera/SceneCameraView.h"
#include "scene/controllers/AfkDetectorController.h"
#include "service/records/ManifestInfo.h"
#include "support/AppContextFixture.h"

namespace cv {
namespace {

// These tests run a mode's scene command against a mapped application context and check the camera
// and idle detection it leaves. This subclass exposes the mapping step, so the fixture can run it
// between capturing and building the scene. The frame commands then execute against the context's
// injector, and a test adds a first element if it needs one before running its mode's command
// through Init. Results are read back through the same injector.
class MappedContext : public AppContext {
public:
    using AppContext::AppContext;
    void Map() { MapBindings(); }
};

class SceneInitTest : public test::AppContextFixture {
protected:
    void SetUp() override {
        AppContextFixture::SetUp();
        // Component kinds and scene bindings are set up before the context is created and mapped,
        // and so before any scene command is constructed.
        ComponentKinds::RegisterEngineKinds();
        SceneBindings::Provide();
        context = std::make_unique<MappedContext>(*view, environment);
        Capture();
        context->Map();
        Injector& injector = context->Injections();
        // Each command is constructed only after the one before it has executed, so it can be
        // given what earlier steps left in the injector. Constructing all of them first would lose
        // that.
        Injector::Construct<CreateSceneRootCommand>(injector)->Execute();
        Injector::Construct<CreateSceneLightCommand>(injector)->Execute();
        Injector::Construct<CreateTableCommand>(injector)->Execute();
        Injector::Construct<CreateSelectionFrameCommand>(injector)->Execute();
        Injector::Construct<CreateSceneCameraCommand>(injector)->Execute();
        Injector::Construct<CreateSceneViewCommand>(injector)->Execute();
    }
    void TearDown() override {
        // The model is a singleton that outlives the fixture, so its elements are removed here or
        // the next test would start with them. The context goes before the base teardown because
        // it was built on the base fixture's view and environment.
        Model::Instance().ClearElements();
        context.reset();
        AppContextFixture::TearDown();
    }

    // Gives the model an element whose manifest carries only a kind. The id is fixed at 1, so a
    // second call in one test needs ClearElements first.
    void FirstElement(GameElementType kind) {
        auto card = std::make_shared<Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = kind;
        card->SetManifest(manifest);
        card->SetId(1);
        Model::Instance().AddElementInternal(card, nullptr);
    }
    template <class C>
    void Init() {
        Injector::Construct<C>(context->Injections())->Execute();
    }
    // Resolved afresh on each call and cast to the concrete camera, whose angle, zoom and rotation
    // the tests read. It needs the camera that SetUp builds.
    SceneCamera& Camera() { return *dynamic_cast<SceneCamera*>(context->Injections().Get<IGameScene>()->Camera()); }
    const SceneCameraView& Rig() {
        return *std::dynamic_pointer_cast<SceneCameraView>(context->Injections().Get<ISceneCameraView>());
    }
    // Idle detection counts as running when the controller holds a detector; a null one means it
    // was not started.
    bool IdleDetection() { return context->Injections().Get<AfkDetectorController>()->Detector() != nullptr; }

    std::unique_ptr<MappedContext> context;
};

TEST_F(SceneInitTest, TheGameSceneStartsTheCameraAtTheRigsDefaultsWithIdleDetection) {
    FirstElement(GameElementType::GameTables);
    Init<InitGameSceneCommand>();
    EXPECT_FLOAT_EQ(Rig().DEFAULT_ANGLE(), Camera().Angle());
    EXPECT_FLOAT_EQ(Rig().DEFAULT_ZOOM(), Camera().Zoom());
    EXPECT_TRUE(IdleDetection());
    // The streamed message is evaluated only when the expectation fails, so front() is reached
    // only with at least one error in the list.
    EXPECT_TRUE(logger->Texts(LogLevel::Error).empty()) << logger->Texts(LogLevel::Error).front();
}

TEST_F(SceneInitTest, TheSetupSceneHasNoIdleDetection) {
    Init<InitSetupSceneCommand>();
    EXPECT_FLOAT_EQ(Rig().DEFAULT_ANGLE(), Camera().Angle());
    EXPECT_FALSE(IdleDetection());
}

// The preview corrects the normal start for its first element, within the camera's limits;
// the rotation stays the normal default.
TEST_F(SceneInitTest, ThePreviewLooksFromTheLowerAngleLimitAtATableAndCloserAtAStandee) {
    struct Case {
        GameElementType First;
        float Zoom;
    };
    // Both kinds run through one scene, so the second pass also shows that the command replaces
    // the view left by the first.
    for (const Case& c : {Case{GameElementType::GameTables, 0.25f}, Case{GameElementType::VerticalTokens, 1.5f}}) {
        Model::Instance().ClearElements();
        FirstElement(c.First);
        // Turns the camera away beforehand; without this the rotation check could pass on a value
        // the command never set.
        Camera().SetRotation(33);
        Init<InitPreviewSceneCommand>();
        EXPECT_FLOAT_EQ(Rig().ANGLE_LIMIT_MIN(), Camera().Angle()) << EnumName(c.First);
        // The expected zoom is raised to the rig's lower limit. With a limit of 0.5, for example,
        // the table's 0.25 would become 0.5 while 1.5 would stand.
        EXPECT_FLOAT_EQ(std::max(c.Zoom, Rig().DEFAULT_ZOOM_LIMIT_MIN()), Camera().Zoom()) << EnumName(c.First);
        EXPECT_FLOAT_EQ(Rig().DEFAULT_ROTATION(), Camera().Rotation()) << EnumName(c.First);
    }
    EXPECT_FALSE(IdleDetection());
}

}  // namespace
}  // namespace cv
