// The scene build's preload command: the host receiver, the preload of the table's supported
// elements through the setup's bundle, the queues handed to the loading dialog, and when the
// command lets the sequence go on.
#include <gtest/gtest.h>

#include "app/AppElement.h"
#include "app/LoadingDialogStartProgressSignal.h"
#include "app/host/StartApplicationReceiverCommand.h"
#include "core/resources/TaskQueue.h"
#include "game/PreloadResourcesCommand.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/elements/Card.h"
#include "platform/compose/Injector.h"
#include "scene/build/BuildElementTask.h"
#include "service/records/ManifestInfo.h"
#include "support/FakeGameScene.h"
#include "support/RecordingResources.h"

namespace cv {
namespace {

// The fixture puts the command together from hand-bound parts: the Model singleton, recorded
// resource requests, a fake scene and a queue bound under SCENE_INIT_QUEUE. A test fills the model
// through AddCard, then Run constructs the command from the injector and executes it, so bindings
// and elements have to be in place first. The outcome is read from the command's state, the
// scene's loading status, the recorded requests and the queues caught from the start signal.
class PreloadResourcesCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->BundleUrl = "http://h/table.bundle";
        model.SetSetup(setup);
        scene->Domain = &model;
        // Model::Instance() hands out a reference that this pointer must not own, so the deleter
        // does nothing; a default deleter would destroy the singleton when the injector lets go.
        injector.BindValue<Model>(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IResourceManager>(resources);
        // The test keeps the same pointer it binds under this key, which lets it compare the first
        // handed queue by identity.
        injector.BindValue(preloadQueue, AppElement::SCENE_INIT_QUEUE);
        injector.BindValue<IGameScene>(scene);
        injector.BindValue(onStart);
        injector.BindValue(receiver);
        // Copies the queues out of the signal. If the signal does not fire, the vector stays
        // empty, and the nothing-to-load test relies on that.
        onStart->AddListener([this](const auto& queues) { handed = queues; });
        receiver->AddListener([this] { ++receivers; });
    }

    void AddCard(int32_t id, GameElementType type, std::vector<std::string> uris) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = id;
        manifest->ElementType = type;
        // Creates the atlas list before the loop, so an empty uris argument still gives a manifest
        // with a list, just one without entries.
        auto& atlases = manifest->Atlases.emplace();
        for (auto& uri : uris) {
            AtlasInfo atlas;
            atlas.Resource = std::make_shared<ResourceInfo>();
            // The size is read before the push, so two equal URIs get the ids "...#0" and "...#1":
            // separate resources that share one URL.
            atlas.Resource->Id = uri + "#" + std::to_string(atlases.size());
            atlas.Resource->Uri = uri;
            atlas.Resource->Type = ResourceType::Separated;
            atlas.Resource->Content = ContentType::Texture;
            atlas.Width = atlas.Height = 256;
            atlases.push_back(atlas);
        }
        auto card = std::make_shared<Card>();
        card->SetManifest(manifest);
        card->SetId(id);
        model.AddElementInternal(card, nullptr);
    }

    std::shared_ptr<PreloadResourcesCommand> Run() {
        // Returned to the caller because the command may still be retained after Execute, and its
        // state is checked again once a request is answered.
        auto command = Injector::Construct<PreloadResourcesCommand>(injector);
        command->Execute();
        return command;
    }

    Model& model = Model::Instance();
    Injector injector;
    std::shared_ptr<test::RecordingResources> resources = std::make_shared<test::RecordingResources>();
    std::shared_ptr<TaskQueue> preloadQueue = std::make_shared<TaskQueue>();
    std::shared_ptr<test::FakeGameScene> scene = std::make_shared<test::FakeGameScene>();
    std::shared_ptr<LoadingDialogStartProgressSignal> onStart = std::make_shared<LoadingDialogStartProgressSignal>();
    std::shared_ptr<StartApplicationReceiverSignal> receiver = std::make_shared<StartApplicationReceiverSignal>();
    std::vector<std::shared_ptr<TaskQueue>> handed;
    int receivers = 0;
};

TEST_F(PreloadResourcesCommandTest, HoldsTheSequenceUntilThePreloadQueueHasRunDry) {
    AddCard(1, GameElementType::Cards, {"http://h/atlas.png", "http://h/atlas.png"});
    // This element has an atlas too, so its absence from the preload queue comes from its kind and
    // not from having nothing to load.
    AddCard(2, GameElementType::Accessories, {"http://h/unsupported.png"});
    auto command = Run();
    EXPECT_EQ(1, receivers);
    EXPECT_EQ(CommandState::Retained, command->State());
    EXPECT_EQ(LoadingStatus::ResourceLoading, scene->LoadingStatus());
    ASSERT_EQ(1u, preloadQueue->Count()) << "two atlases of one URL, one task; the unsupported kind is left out";
    ASSERT_EQ(2u, resources->Requests.size()) << "its two items";
    // The width and height of 256 in the query are the atlas size set by AddCard.
    EXPECT_EQ("http://h/atlas.png?maxwidth=4096&maxheight=4096&width=256&height=256&mode=stretch&scale=both",
              resources->Requests[0].Url);
    ASSERT_EQ(2u, handed.size());
    EXPECT_EQ(preloadQueue, handed[0]) << "the preload queue first";
    ASSERT_EQ(1u, handed[1]->Count()) << "then the scene build's";
    auto build = std::dynamic_pointer_cast<BuildElementTask>(handed[1]->Tasks()[0]);
    ASSERT_NE(nullptr, build);
    // Both cards count here, including the accessory that the preload skipped: one preload task
    // against two build steps.
    EXPECT_EQ(2, build->TotalStepsCount()) << "every model element";
    // The build queue is handed over idle; executing the command does not start it.
    EXPECT_FALSE(handed[1]->IsRunning());
    // Answers only the first of the two requests. The second stays open, yet the command is
    // released.
    resources->Answer(0);
    EXPECT_EQ(CommandState::Released, command->State()) << "the first item of the separated record completes it";
}

TEST_F(PreloadResourcesCommandTest, NothingToLoadReleasesAtOnceAndHandsTheDialogNothing) {
    // No URIs means no atlases, so a supported kind still contributes nothing to preload.
    AddCard(1, GameElementType::Cards, {});
    auto command = Run();
    EXPECT_EQ(CommandState::Released, command->State());
    // The receiver signal fires on this path as well, so it does not depend on there being
    // something to load.
    EXPECT_EQ(1, receivers);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(LoadingStatus::Unknown, scene->LoadingStatus());
}

}  // namespace
}  // namespace cv
