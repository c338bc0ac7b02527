// The room of skybox walls dressed from the model's skybox element, and the scene build's
// task in the loading queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppElement.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "model/Model.h"
#include "model/elements/GameSkybox.h"
#include "platform/compose/Injector.h"
#include "scene/SceneSignals.h"
#include "scene/build/BuildElementTask.h"
#include "scene/ElementTestSupport.h"
#include "scene/build/SceneTemplates.h"
#include "scene/build/UpdateSkyboxCommand.h"
#include "scene/view/RoomScript.h"
#include "service/records/ManifestInfo.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

class SkyboxTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        room = Templates::Instantiate(SceneTemplates::NearSkyboxPath)->GetComponent<RoomScript>();
        // The model is a singleton that no shared pointer owns. The empty deleter keeps the
        // injector from destroying it when the binding goes.
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        injector.BindValue<IResourceManager>(resources);
    }

    // A skybox element of `atlases` pictures "sky-0", "sky-1", ..., each stored.
    void AddSkybox(int atlases) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Skyboxes;
        // The atlas list is optional and has to exist before the helper fills it.
        manifest->Atlases.emplace();
        test::AddStoredAtlases(*manifest, *storage, "sky-", atlases);
        auto skybox = std::make_shared<GameSkybox>();
        skybox->SetManifest(manifest);
        Model::Instance().AddElementInternal(skybox, nullptr);
    }
    // A new command is built for every update, so nothing carries over from one call to the next
    // except what the room and the model hold.
    void Update() { Injector::Construct<UpdateSkyboxCommand>(injector)->Execute(); }
    // The picture a wall shows, or "" for none; "hidden" while the wall is hidden.
    static std::string Shows(MeshRenderer* wall) {
        // Hidden is checked first, so an empty string can only mean a wall that is shown without a
        // picture.
        if (!wall->Enabled()) return "hidden";
        auto texture = wall->SharedMaterial()->MainTexture();
        return texture ? texture->Name() : "";
    }
    std::vector<std::string> Walls() const {
        // Expected lists follow this order: front, back, right, left, floor. The third entry is
        // the right wall.
        return {Shows(room->Front()), Shows(room->Back()), Shows(room->Right()), Shows(room->Left()), Shows(room->Floor())};
    }

    std::shared_ptr<RoomScript> room;
    Injector injector;
};

using WallPictures = std::vector<std::string>;

TEST_F(SkyboxTest, TheRoomShowsTheSkyboxPicturesAsItSeesThemFromInside) {
    EXPECT_EQ(WallPictures(5, "hidden"), Walls());
    Update();
    EXPECT_EQ(WallPictures(5, "hidden"), Walls()) << "no skybox element: nothing changes";
    AddSkybox(6);
    Update();
    // Front, back, the left picture on the right wall and the right one on the left, floor;
    // the up picture is not used.
    EXPECT_EQ(WallPictures({"sky-0", "sky-1", "sky-3", "sky-2", "sky-5"}), Walls());
    // Clamping keeps texture filtering at a picture's border from blending in the opposite edge,
    // which would draw seams where walls meet.
    EXPECT_EQ(TextureWrapMode::Clamp, room->Front()->SharedMaterial()->MainTexture()->WrapMode());
}

TEST_F(SkyboxTest, TooFewAtlasesLeaveTheRoomAndAMissingPictureLeavesOneWallBare) {
    // Five pictures end at sky-4, but the floor needs sky-5. The count is refused as a whole, and
    // no wall is dressed even in part.
    AddSkybox(5);
    Update();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Skybox atlases info is null or has wrong size"));
    EXPECT_EQ(WallPictures(5, "hidden"), Walls());

    // Cleared so that the next message can only come from the second update.
    log->Clear();
    AddSkybox(6);
    // Removed after AddSkybox, which is what stores it. The back wall is then shown bare rather
    // than hidden, and the other four are dressed as usual.
    storage->Remove("sky-1");
    Update();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Skybox resource sky-1 not found.  Silent skip."));
    EXPECT_EQ(WallPictures({"sky-0", "", "sky-3", "sky-2", "sky-5"}), Walls());
}

class BuildTaskTest : public test::SceneFixture {
protected:
    std::shared_ptr<BuildElementTask> Start(int32_t total) {
        auto task = std::make_shared<BuildElementTask>(gameScene, total);
        // Both listeners go on before Start, because a task with a total of 0 completes inside
        // Start and would otherwise be missed.
        task->OnProgress()->Add([this](float p) { progress.push_back(p); });
        task->OnComplete()->Add([this](std::shared_ptr<ITask>) { ++completed; });
        task->Start();
        return task;
    }
    // The element sent is null: the task only counts the signals and does not need the element.
    void Add() { gameScene->OnElementAdded().Dispatch(nullptr); }

    std::vector<float> progress;
    int completed = 0;
};

TEST_F(BuildTaskTest, CountsToItsTotalThenStopsListening) {
    // Taken before the task starts, so that the comparison after completion shows the task removed
    // exactly what it had added.
    const size_t listeners = gameScene->OnElementAdded().ListenerCount();
    auto task = Start(3);
    Add();
    Add();
    EXPECT_EQ(0, completed);
    Add();
    EXPECT_EQ((std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}), progress);
    EXPECT_EQ(1, completed);
    EXPECT_EQ(listeners, gameScene->OnElementAdded().ListenerCount());
    // Neither a late element nor the end of the queue may complete the task a second time or
    // report more progress.
    Add();
    gameScene->OnElementsQueueComplete().Dispatch();
    EXPECT_EQ(1, completed);
    EXPECT_EQ(3u, progress.size());
}

TEST_F(BuildTaskTest, CompletesWhenTheCreationQueueRunsDryOrAtOnceForNothing) {
    // The table element never gets an object of its own: the count stops short of the total.
    auto task = Start(3);
    Add();
    Add();
    // Two of three elements have arrived. The end of the queue completes the task anyway, and it
    // stops listening to this signal as well.
    gameScene->OnElementsQueueComplete().Dispatch();
    EXPECT_EQ(1, completed);
    EXPECT_EQ(0u, gameScene->OnElementsQueueComplete().ListenerCount());

    completed = 0;
    progress.clear();
    // Kept in a variable so that the task is still alive below: the missing listener is then due
    // to its completion, not its destruction.
    auto empty = Start(0);
    EXPECT_EQ(1, completed);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(0u, gameScene->OnElementAdded().ListenerCount());
}

TEST_F(BuildTaskTest, ABuildCannotBeCancelledAndADisposedTaskNoLongerListens) {
    auto task = Start(2);
    // EXPECT_THROW swallows the exception, so the message is checked in an inner handler that
    // throws it on.
    EXPECT_THROW(
        try { task->Cancel(); } catch (const std::exception& error) {
            EXPECT_STREQ("Cancel build exception.", error.what());
            throw;
        },
        std::exception);
    // The task is still held here, so the listener has to go through Dispose itself. The two
    // elements added next would have reached its total of 2.
    task->Dispose();
    EXPECT_EQ(0u, gameScene->OnElementAdded().ListenerCount());
    Add();
    Add();
    EXPECT_EQ(0, completed);
    // A task dropped by its queue leaves no listener behind.
    Start(2).reset();
    // The reset above gave up the test's only pointer to the task without a Dispose call, so its
    // destruction has to detach the listener.
    EXPECT_EQ(0u, gameScene->OnElementAdded().ListenerCount());
}

}  // namespace
}  // namespace cv
