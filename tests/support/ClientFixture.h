#pragma once
// The whole client in one test process, as src/client/main.cpp builds it: the shell, scene,
// game and interface layers' bindings on an application context, webd serving the demo table
// and roomd as the room server, a persistent-data folder of the process's own (removed at the
// end) and the overlay scene. `Boot` starts the context, with or without the start table that
// `corvana --table 1` opens (the demo table as a hot-seat game). webd can keep a record of the
// requests it answered, in the data folder.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "app/signals/StartupSignals.h"
#include "app/startup/StartupCamera.h"
#include "engine/render/Camera.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/ContentFolders.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameBindings.h"
#include "mobile/Main.h"
#include "mobile/MobileShell.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "scene/SceneBindings.h"
#include "support/AppContextFixture.h"
#include "support/FramePump.h"
#include "support/RoomdProcess.h"
#include "support/WebdProcess.h"
#include "ui/UiBindings.h"
#include "ui/framework/OverlayScene.h"

namespace cv::test {

class ClientFixture : public AppContextFixture {
protected:
    // `folderName` names the data folder (the process id is added to it).
    explicit ClientFixture(const std::string& folderName, bool recordRequests = false)
        : data(MakeDataFolder(folderName)),
          record(recordRequests ? data + "/webd-requests.jsonl" : std::string()),
          webd(CV_DEMO_DIR, record) {}

    void SetUp() override {
        AppContextFixture::SetUp();
        Main::ApiUrl = webd.Url("/api/");
        Config::Instance().SetPhotonAddress(roomd.Address());
    }
    void TearDown() override {
        // The scene's objects, the runtime's behaviours and the event bus's subscribers belong to
        // the process, not to the context: left standing, the next test's frames and events would
        // run this table's controllers on what the context freed. They go first, while what they
        // reach still stands, as the client's quit takes its scene down before its context.
        Scene::Current().ResetForTests();
        Tweens::KillAllTweens();
        Runtime::Instance().ResetForTests();
        EventManager::Instance().Clear();
        context.reset();
        PointerEventSystem::Instance().ResetForTests();
        std::error_code error;
        std::filesystem::remove_all(data, error);
        AppContextFixture::TearDown();
    }

    // The demo table from webd's content host, for two players.
    Main::StartTable DemoTable() const { return Main::StartTable{1, 2, webd.Url("/content/")}; }

    void Boot(std::optional<Main::StartTable> table) {
        environment.Resources.Set("versions_ios", "{}");
        environment.DataFolder = data;
        ComponentKinds::RegisterEngineKinds();
        MobileShell::Provide(std::move(table));
        SceneBindings::Provide();
        GameBindings::Provide();
        UiBindings::Provide();
        // The start scene's camera, as main.cpp puts it under the entry object.
        if (!view->GetComponentInChildren<Camera>(true)) StartupCamera::AddTo(*view);
        Provided();
        context = std::make_unique<AppContext>(*view, environment);
        Capture();
        // The tables are mapped when the context starts; the chain then waits for its first
        // replies, long before the table opens.
        context->Start();
        SignalOf<SceneLoadedSignal>(context->Injections())->AddListener([this] { ++scenesLoaded; });
    }

    // Runs once every layer has supplied its rows and steps, before the context is made.
    virtual void Provided() {}

    // The screen point of the centre of the overlay object at `path` (or of that name), where a
    // script's click presses; none for a missing object or one without a widget.
    static std::optional<Vec2> CentreOf(const std::string& path) {
        auto object = Scene::Current().Find(path);
        if (!object) return std::nullopt;
        auto widget = object->GetComponent<Widget>();
        if (!widget) return std::nullopt;
        return widget->ScreenCentre();
    }

    // Until the client has loaded `count` table scenes, and `settle` frames more.
    void WaitForScene(int count, int settle = 10) {
        ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded >= count; })) << Dump();
        test::RunFrames(settle);
    }

    // The log, for a failure's message.
    std::string Dump() const {
        std::string all;
        for (const auto& line : logger->Lines()) all += line.Text + "\n";
        return all;
    }

    std::string data;
    std::string record;
    WebdProcess webd;
    RoomdProcess roomd;
    OverlayScene overlay = OverlayScene::Build();
    std::unique_ptr<AppContext> context;
    int scenesLoaded = 0;

private:
    static std::string MakeDataFolder(const std::string& name) {
        auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        ContentFolders::SetStreamingAssetsPath(CV_BUILD_STREAMING_ASSETS);
        ContentFolders::SetPersistentDataPath(path.string());
        return path.string();
    }
};

}  // namespace cv::test
