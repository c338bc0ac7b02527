// The client modes through the real bindings, as the client runs them: the application
// context with the scene, game, interface and shell layers, webd serving the demo table and
// roomd as the room server, the demo table opened by the shell as a hot-seat game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/IConfig.h"
#include "app/IMobileShell.h"
#include "app/LoadingDialogStartProgressSignal.h"
#include "app/mvcs/Config.h"
#include "app/session/SessionSignals.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "app/signals/StartupSignals.h"
#include "app/startup/StartupProgress.h"
#include "base/Log.h"
#include "core/resources/TaskQueue.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/ContentFolders.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/GameBindings.h"
#include "mobile/Main.h"
#include "mobile/MobileAppManager.h"
#include "mobile/MobileShell.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/CommandBinder.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/SceneBindings.h"
#include "scene/controllers/AfkDetectorController.h"
#include "support/ClientFixture.h"
#include "support/FramePump.h"
#include "support/RoomdProcess.h"
#include "support/WebdProcess.h"
#include "ui/UiBindings.h"
#include "ui/framework/OverlayScene.h"

namespace cv {
namespace {

class DemoModeRunTest : public test::ClientFixture {
protected:
    DemoModeRunTest() : ClientFixture("cv-demo-run") {}

    void Boot(bool withTable) {
        std::optional<Main::StartTable> table;
        if (withTable) table = DemoTable();
        ClientFixture::Boot(table);
        auto& injector = context->Injections();
        SignalOf<ShowLoadingDialogSignal>(injector)->AddListener([this] { lines.push_back("loading dialog"); });
        SignalOf<LoadingDialogStartProgressSignal>(injector)->AddListener(
            [this](const std::vector<std::shared_ptr<TaskQueue>>& queues) { progress.push_back(queues.size()); });
        SignalOf<StartGameTimerSignal>(injector)->AddListener([this] { ++gameTimers; });
    }

    int IndexOf(const std::string& part, int from = 0) const {
        const auto& all = logger->Lines();
        for (size_t i = static_cast<size_t>(from); i < all.size(); ++i)
            if (all[i].Text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& line : logger->Lines()) n += line.Text.find(part) != std::string::npos;
        return n;
    }
    std::shared_ptr<IGameScene> Scene() { return context->Injections().Get<IGameScene>(); }
    std::shared_ptr<MobileAppManager> Shell() { return context->Injections().Get<MobileAppManager>(); }
    void OpenDemoTable() { Shell()->LoadSetup("1.0.0.2", 1, 2, false, true); }

    std::vector<std::string> lines;
    std::vector<size_t> progress;
    int gameTimers = 0;
};

TEST_F(DemoModeRunTest, TheDemoTableIsBuiltInTheDemoOrderClearedAndRebuiltForTheNextTable) {
    Boot(true);
    ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 0; })) << Dump();
    // The shell's load shows the loading dialog, which follows the preload and then the build
    // (after the start-up bundles' queue of the start-up chain).
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("loading dialog", lines.front());
    EXPECT_EQ((std::vector<size_t>{1, 2}), progress);
    int at = 0;
    for (const char* step : {">>> Model initialized.", "Preload resources command starting...", "resources ready!",
                             "Initializing game scene", "RUN GAME MODE COMMAND", "Cleaning up game scene",
                             "RunGameModeCommand. Join Player: Current."}) {
        const int found = IndexOf(step, at);
        EXPECT_GE(found, at) << step;
        if (found >= 0) at = found;
    }
    EXPECT_EQ(0, gameTimers);
    // The table camera's controller drives the rig the scene build made.
    EXPECT_EQ(-1, IndexOf("Couldn`t find SceneCameraView component"));
    // The run command stays for the application's life; the clean-up after it ran all the same.
    EXPECT_EQ(1u, context->Commands().RetainedForLife());
    EXPECT_EQ(0u, context->Commands().RunningSequences());
    EXPECT_TRUE(context->Commands().BindingsOf<ModelInitCompleteSignal>().empty());
    auto scene = Scene();
    EXPECT_TRUE(scene->IsActive());
    EXPECT_TRUE(scene->IsLoaded());
    EXPECT_NE(nullptr, context->Injections().Get<AfkDetectorController>()->Detector());

    // A second join of the current player shows the cursor again and starts nothing anew.
    SignalOf<PlayerJoinedSignal>(context->Injections())->Dispatch(Model::Instance().CurrentPlayer());
    EXPECT_EQ(2, Count("RunGameModeCommand. Join Player: Current."));

    // Leaving the table empties the model and the scene.
    Shell()->ShowMainMenu();
    ASSERT_TRUE(test::RunFramesUntil([&] { return !scene->IsLoaded(); }));
    EXPECT_EQ(0u, scene->Elements()->Count());

    // The next table rebuilds the scene through the run command, not the spent chain.
    const size_t dialogs = progress.size();
    OpenDemoTable();
    ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 1; }));
    EXPECT_GE(IndexOf("Restart scene"), 0);
    EXPECT_EQ(1, Count("Initializing game scene"));
    EXPECT_EQ(dialogs + 1, progress.size());
    EXPECT_EQ(2u, progress.back());
    EXPECT_GT(scene->Elements()->Count(), 0u);
    EXPECT_EQ(0, gameTimers);
}

// The demo game configures its mode once its automatic log-in has signed in a guest (here in
// a client whose chain has ended without a table).
TEST_F(DemoModeRunTest, TheDemoGameStartsAfterItsAutomaticLogIn) {
    Boot(false);
    // The chain's own read of the current user has answered, so only the log-in's counts.
    ASSERT_TRUE(test::RunFramesUntil([&] {
        return context->Injections().Get<StartupProgress>()->Completed() && IndexOf("Current user:") >= 0;
    }));
    context->AppConfig()->SetMode(ClientMode::DemoGame);
    // Nobody is signed in yet: the guest account is made and signed in at webd.
    Model::Instance().CurrentPlayer()->SetId(0);
    SignalOf<AutoLoginSignal>(context->Injections())->Dispatch();
    ASSERT_TRUE(test::RunFramesUntil([&] { return !context->Commands().BindingsOf<SceneLoadedSignal>().empty(); })) << Dump();
    EXPECT_GE(IndexOf("Auto login successed, starting client"), 0);

    // The game set: the scene sequence ends with the run command, and the game screen and the
    // clean-up wait for the scene's load; the game mode's start command waits for a table.
    // (The chain's own configuration, in the demo mode, still waits for its table beside it.)
    const auto scene = context->Commands().BindingsOf<ModelInitCompleteSignal>();
    ASSERT_EQ(2u, scene.size());
    EXPECT_EQ("CleanupGameSceneCommand", scene[0].Steps.back());
    EXPECT_EQ("RunGameModeCommand", scene[1].Steps.back());
    EXPECT_EQ((std::vector<std::string>{"ShowGameScreenCommand", "CleanupGameSceneCommand"}),
              context->Commands().BindingsOf<SceneLoadedSignal>()[0].Steps);
}

}  // namespace
}  // namespace cv
