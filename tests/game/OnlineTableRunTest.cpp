// The online table as the client runs it, through the real bindings: the shell's start table
// opened online from the start (a guest signed in at webd under its name, the table loaded
// in mode Game and its room joined), the other player a scripted peer of the room.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/ContentFolders.h"
#include "game/GameBindings.h"
#include "mobile/Main.h"
#include "mobile/MobileShell.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "scene/SceneBindings.h"
#include "service/connection/GameConnectionFactory.h"
#include "support/AppContextFixture.h"
#include "support/FramePump.h"
#include "support/ScriptedRoom.h"
#include "support/WebdProcess.h"
#include "ui/UiBindings.h"
#include "ui/framework/OverlayScene.h"

namespace cv {
namespace {

// The room the table's load joins: the scripted one, made when the load asks for its
// connection (joined at once).
class ScriptedRoomFactory : public GameConnectionFactory {
public:
    std::shared_ptr<GameConnection> Create(Model* model) override {
        Room = std::make_unique<test::ScriptedRoom>(model);
        return model->Connection();
    }
    std::unique_ptr<test::ScriptedRoom> Room;
};

class OnlineTableRunTest : public test::AppContextFixture {
protected:
    void SetUp() override {
        AppContextFixture::SetUp();
        Main::ApiUrl = webd.Url("/api/");
        Config::Instance().SetConnectionFactory(rooms);
    }
    void TearDown() override {
        context.reset();
        rooms->Room.reset();
        std::error_code error;
        std::filesystem::remove_all(data, error);
        AppContextFixture::TearDown();
    }

    void Boot(const std::string& name) {
        environment.Resources.Set("versions_ios", "{}");
        environment.DataFolder = data;
        ComponentKinds::RegisterEngineKinds();
        Main::StartTable table{1, 2, webd.Url("/content/")};
        table.Online = true;
        table.GuestName = name;
        MobileShell::Provide(table);
        SceneBindings::Provide();
        GameBindings::Provide();
        UiBindings::Provide();
        context = std::make_unique<AppContext>(*view, environment);
        Capture();
        context->Start();
        SignalOf<SceneLoadedSignal>(context->Injections())->AddListener([this] { ++scenesLoaded; });
    }
    // Boots, lists the local player as the room does once the loaded table starts its
    // connection (the scripted room's start lists nobody), and waits for the table's scene.
    void Open(const std::string& name = "Alice") {
        Boot(name);
        ASSERT_TRUE(test::RunFramesUntil([&] { return IndexOf("Connection.Start()") >= 0; })) << Dump();
        const auto& me = Model::Instance().CurrentPlayer();
        Model::Instance().JoinNetworkPlayer(me->Id(), me->DisplayName(), 1, "", ClientPlatformType::Android, true, 0);
        ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 0; })) << Dump();
    }

    int IndexOf(const std::string& part, int from = 0) const {
        const auto& all = logger->Lines();
        for (size_t i = static_cast<size_t>(from); i < all.size(); ++i)
            if (all[i].Text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    std::string Dump() const {
        std::string all;
        for (const auto& line : logger->Lines()) all += line.Text + "\n";
        return all;
    }
    // The paths of the requests webd received, in order, without their queries.
    std::vector<std::string> RequestPaths() const {
        std::vector<std::string> paths;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find("\"Path\":\"");
            if (at == std::string::npos) continue;
            const auto start = at + 8;
            const std::string target = line.substr(start, line.find('"', start) - start);
            paths.push_back(target.substr(0, target.find('?')));
        }
        return paths;
    }
    static bool Has(const std::vector<std::string>& paths, const std::string& path) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }

    std::string data = [] {
        auto path = std::filesystem::temp_directory_path() / ("cv-online-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        ContentFolders::SetStreamingAssetsPath(CV_BUILD_STREAMING_ASSETS);
        ContentFolders::SetPersistentDataPath(path.string());
        return path.string();
    }();
    std::string record = data + "/webd-requests.jsonl";
    test::WebdProcess webd{CV_DEMO_DIR, record};
    std::shared_ptr<ScriptedRoomFactory> rooms = std::make_shared<ScriptedRoomFactory>();
    OverlayScene overlay = OverlayScene::Build();
    std::unique_ptr<AppContext> context;
    int scenesLoaded = 0;
};

TEST_F(OnlineTableRunTest, TheStartTableOpensOnlineAsTheGuestSignedInUnderItsName) {
    Open("Alice");
    auto& model = Model::Instance();
    const auto& me = model.CurrentPlayer();
    EXPECT_GT(me->Id(), 0);
    EXPECT_EQ("Alice", me->DisplayName());
    EXPECT_EQ(ModelMode::Game, model.Mode());
    EXPECT_EQ(PlayMode::Online, Config::Instance().PlayMode());
    EXPECT_EQ(1, model.ContentId().value_or(0));
    ASSERT_NE(nullptr, rooms->Room);
    // The guest is registered and signed in before the table's description is read.
    const auto paths = RequestPaths();
    const auto at = [&](const std::string& path) { return std::find(paths.begin(), paths.end(), path) - paths.begin(); };
    ASSERT_TRUE(Has(paths, "/api/users/registerdemo")) << Dump();
    EXPECT_LT(at("/api/users/registerdemo"), at("/api/auth"));
    EXPECT_LT(at("/api/auth"), at("/api/tables/1/party/current/manifest"));
    EXPECT_GE(IndexOf(">>> Model initialized."), IndexOf("Opening online table 1"));
}

}  // namespace
}  // namespace cv
