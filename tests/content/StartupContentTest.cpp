/*
 * Runs the content part of the start-up as a command sequence: load the versions, load the
 * manifest, load the startup bundles, then a marker step that shows the chain got through. Wire
 * builds the configuration from built-in texts, points it at two local test servers and binds what
 * the commands inject, so it has to come before RunSteps, which binds the sequence and dispatches
 * its signal. The tests then pump frames until the marker is set or an error is logged, and
 * compare the log, the request counts, the storage and the queue that the loading dialog was
 * given.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/AppElement.h"
#include "app/BuiltInTexts.h"
#include "app/LoadingDialogStartProgressSignal.h"
#include "app/content/AppContentConfig.h"
#include "app/content/LoadManifestCommand.h"
#include "app/content/LoadStartupBundlesCommand.h"
#include "app/content/LoadVersionsCommand.h"
#include "app/mvcs/Config.h"
#include "base/Log.h"
#include "content/ContentTestSupport.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ResourcesManifest.h"
#include "core/RoutineRunner.h"
#include "core/resources/TaskQueue.h"
#include "core/resources/UrlLoader.h"
#include "core/resources/VersionProcessor.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

// A type of its own keeps the sequence apart from other bindings, and its name appears in the log
// line when a step fails.
class StartupContentSignal : public Signal<> {};

// The step after the content steps: notes that the sequence reached it.
struct Reached {
    bool Value = false;
};
// Being last in the sequence, it runs only once the steps before it have completed. It takes the
// shared Reached object from the injector, where the test can read it.
class NextStepCommand : public Command {
public:
    explicit NextStepCommand(Injector& injector) : _reached(injector.Get<Reached>()) {}
    void Execute() { _reached->Value = true; }

private:
    std::shared_ptr<Reached> _reached;
};

// Binary mode keeps the bundle's bytes unchanged. A file that cannot be opened gives an empty
// string and no error.
std::string BuiltInBundleText(const std::string& name) {
    std::ifstream in(std::string(CV_BUILD_STREAMING_ASSETS) + "/bundles/" + name + ".unity3d", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The content steps wired as the application wires them, against a built-in config text
// whose hosts are a delivery and a static test server.
class StartupContentTest : public ::testing::Test {
protected:
    // The policy goes into the configuration text as asset_policy. With withInitQueue false the
    // named queue stays unbound, which makes the bundle step fail.
    void Wire(const std::string& policy, bool withInitQueue = true) {
        Log::Install(log);
        texts->Set("config", R"({"asset_policy": ")" + policy + R"(", "delivery_host": "127.0.0.1:)" +
                                 std::to_string(delivery.Port()) + R"(", "static_host": "127.0.0.1:)" +
                                 std::to_string(staticHost.Port()) + "\"}");
        // These versions are used by the local versions step; the numbers return in the download
        // names, as in sounds.3.unity3d.
        texts->Set("versions_ios", R"({"bundles/sounds.unity3d": {"version": "3"}, "bundles/locale.unity3d": {"version": "4"},
                                      "bundles/dialog.unity3d": {"version": "5"}})");
        config = std::make_shared<mvcs::Config>(*texts, JsonConverterService());
        config->SetBundlesUrl(delivery.Url("/content/"));
        // The loader settings are static, so they are derived anew from this test's configuration
        // and cleared again in TearDown.
        UrlLoader::SetSettings(AppContentConfig::UrlLoaderSettingsOf(config->Deployment()));

        auto contentConfig = std::make_shared<AppContentConfig>(config);
        auto loader = std::make_shared<CDN::ResourceLoader>(contentConfig, &Model::Instance(), versions, nullptr);
        manager = std::make_shared<ResourceManager>(loader, &Model::Instance(), runner, storage, manifest, nullptr);
        injector.BindValue<IConfig>(config);
        injector.BindValue(versions);
        injector.BindValue(manifest);
        injector.BindValue<IResourceManager>(manager);
        injector.BindValue(texts);
        injector.BindValue(reached);
        if (withInitQueue) injector.BindValue(queue, AppElement::APP_INIT_QUEUE);
        injector.BindValue(onStart);
        // Keeps what the dialog receives and reads the progress at that very moment, because the
        // queue may move on afterwards. A value of -1 means that no queue was passed.
        onStart->AddListener([this](const std::vector<std::shared_ptr<TaskQueue>>& queues) {
            dialogQueues = queues;
            progressAtStart = queues.empty() ? -1 : queues[0]->Progress();
        });
        // Records each progress value in order, so that a test can check the whole course and not
        // just its end.
        queue->OnProgress().Add([this](float p) { progress.push_back(p); });
    }
    void TearDown() override {
        UrlLoader::SetSettings({});
        Log::Install(nullptr);
    }

    // Binds the content steps in the start-up order, then the next step, and starts them.
    template <class VersionsStep>
    void RunSteps() {
        binder.Bind<StartupContentSignal>()
            .template To<VersionsStep>()
            .template To<CDN::LoadManifestCommand>()
            .template To<LoadStartupBundlesCommand>()
            .template To<NextStepCommand>()
            .InSequence();
        // Dispatch runs the steps at once up to the first one that has to wait; the rest follows
        // while frames are run.
        injector.Get<StartupContentSignal>()->Dispatch();
    }

    std::vector<std::string> ExecutedSteps() const {
        std::vector<std::string> steps;
        // The prefix is 8 characters long and the name ends at the comma: in a line starting with
        // Execute LoadManifestCommand, the comma is at position 27, so 27 - 8 = 19 characters are
        // taken.
        for (const auto& line : log->Texts(LogLevel::Debug))
            if (line.starts_with("Execute ")) steps.push_back(line.substr(8, line.find(',') - 8));
        return steps;
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    test::TemporaryFolders folders;
    test::TestHttpServer delivery;
    test::TestHttpServer staticHost;
    std::shared_ptr<BuiltInTexts> texts = std::make_shared<BuiltInTexts>();
    std::shared_ptr<mvcs::Config> config;
    std::shared_ptr<VersionProcessor> versions = std::make_shared<VersionProcessor>(std::make_shared<JsonConverterService>());
    std::shared_ptr<ResourcesManifest> manifest = std::make_shared<ResourcesManifest>();
    std::shared_ptr<ResourceStorage> storage = std::make_shared<ResourceStorage>();
    std::shared_ptr<GameObject> context = GameObject::Create("AppContext");
    std::shared_ptr<RoutineRunner> runner = std::make_shared<RoutineRunner>(context);
    std::shared_ptr<ResourceManager> manager;
    std::shared_ptr<TaskQueue> queue = std::make_shared<TaskQueue>();
    std::shared_ptr<LoadingDialogStartProgressSignal> onStart = std::make_shared<LoadingDialogStartProgressSignal>();
    std::shared_ptr<Reached> reached = std::make_shared<Reached>();
    std::vector<std::shared_ptr<TaskQueue>> dialogQueues;
    float progressAtStart = -1;
    std::vector<float> progress;
    // Declared before the binder, which is constructed from it and is therefore also destroyed
    // before it.
    Injector injector;
    CommandBinder binder{injector};
};

TEST_F(StartupContentTest, DeliveryVersionsThenTheBuiltInManifestThenTheBuiltInStartupBundles) {
    Wire("CDN");
    delivery.Script("/content/versions_ios.json", test::ScriptedReply::Ok(R"({"bundles/x.unity3d": {"version": "2"}})"));
    RunSteps<LoadVersionsCommand>();
    ASSERT_TRUE(test::RunFramesUntil([&] { return reached->Value; }));

    // Only steps that write an Execute line are listed. The bundle step runs too but writes none,
    // so two names are expected here.
    EXPECT_EQ((std::vector<std::string>{"LoadVersionsCommand", "LoadManifestCommand"}), ExecutedSteps());
    EXPECT_EQ("/content/versions_ios.json", delivery.LastRequest().Path);
    // The versions file has relative keys; they are looked up under the bundles address, here the
    // delivery server.
    EXPECT_TRUE(versions->Has(delivery.Url("/content/bundles/x.unity3d")));
    EXPECT_EQ(3u, manifest->Count());
    // Built-in bundles open within the queue's start: the dialog gets the finished queue and
    // no progress moves.
    ASSERT_EQ(1u, dialogQueues.size());
    EXPECT_EQ(queue, dialogQueues[0]);
    EXPECT_FALSE(queue->IsRunning());
    // The listener was attached in Wire, before the start, so an empty list means that no progress
    // was reported at all.
    EXPECT_TRUE(progress.empty());
    for (const char* id : {"Click", "English", "Preloader"}) EXPECT_TRUE(storage->IsPersistent(id)) << id;
    // The startup bundles were opened from the built-in files, without asking the static host.
    EXPECT_EQ(0u, staticHost.RequestCount());
}

TEST_F(StartupContentTest, LocalPolicyDownloadsTheStartupBundlesWithTheirProgress) {
    Wire("Local");
    // The pairs repeat the versions from the built-in text, since the loader asks for
    // name.version.unity3d.
    for (auto [name, version] : {std::pair{"sounds", "3"}, {"locale", "4"}, {"dialog", "5"}}) {
        auto reply = test::ScriptedReply::Ok(BuiltInBundleText(name));
        reply.ContentType = "application/octet-stream";
        // Sending the reply in delayed pieces lets the download report steps between 0 and 1.
        reply.Chunks = 4;
        reply.ChunkDelayMs = 10;
        staticHost.Script(std::string("/content/bundles/") + name + "." + version + ".unity3d", reply);
    }
    delivery.SetDefault(test::ScriptedReply::WithStatus(500));
    RunSteps<LoadLocalVersionsCommand>();
    EXPECT_FALSE(reached->Value);  // the bundle step holds the sequence for its downloads
    ASSERT_TRUE(test::RunFramesUntil([&] { return reached->Value; }));

    // The local versions step writes no Execute line, so the manifest step is the only one listed.
    EXPECT_EQ(std::vector<std::string>{"LoadManifestCommand"}, ExecutedSteps());
    // Three bundles with four failed delivery requests each make 12, after which each is fetched
    // once from the static host.
    EXPECT_EQ(3u * 4u, delivery.RequestCount());
    EXPECT_EQ(3u, staticHost.RequestCount());
    ASSERT_EQ(1u, dialogQueues.size());
    // The dialog gets the queue before anything has been downloaded, so that it can show the
    // progress from the beginning.
    EXPECT_EQ(0.0f, progressAtStart);
    ASSERT_FALSE(progress.empty());
    // The bar in the dialog must not jump back when one bundle ends and the next begins.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(1.0f, progress.back());
    EXPECT_NE(std::string::npos, storage->Get<TextAsset>("English")->Text().find(R"("Loading": "Loading...")"));
}

TEST_F(StartupContentTest, MissingContentIsLoggedAndStartUpGoesOn) {
    Wire("LocalVersions");
    // Replacing the text after Wire is early enough, because the versions step reads it only when
    // the sequence runs.
    texts->Set("versions_ios", "{broken");
    ContentFolders::SetStreamingAssetsPath(folders.Persistent());  // no manifest bundle here
    RunSteps<LoadLocalVersionsCommand>();
    ASSERT_TRUE(test::RunFramesUntil([&] { return reached->Value; }));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "The versions file versions_ios was not read"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Bundle is null .url file://"));
    // Without a manifest there are no startup bundles to queue, yet the sequence still reaches its
    // last step.
    EXPECT_EQ(0u, manifest->Count());
    EXPECT_EQ(1u, dialogQueues.size());  // the empty queue, finished
}

// The init queue is left unbound, so the versions and manifest steps pass and the bundle step is
// the one that fails.
TEST_F(StartupContentTest, AFailingStepStopsTheChainAndNamesItself) {
    Wire("CDN", false);
    delivery.Script("/content/versions_ios.json", test::ScriptedReply::Ok("{}"));
    RunSteps<LoadVersionsCommand>();
    ASSERT_TRUE(test::RunFramesUntil([&] { return log->Contains(LogLevel::Error, "LoadStartupBundlesCommand"); }));
    // The additional frames give the next step a chance to run by mistake before the flag is
    // checked.
    test::RunFrames(10);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Command LoadStartupBundlesCommand of StartupContentSignal failed"));
    EXPECT_FALSE(reached->Value);
    // The failed sequence is dropped and does not stay behind waiting.
    EXPECT_EQ(0u, binder.RunningSequences());
}

TEST(LoadBundleTaskTest, CancelIsNotSupported) {
    // Null arguments are enough, since Cancel is the only method called.
    LoadStartupBundlesCommand::LoadBundleTask task(nullptr, nullptr, nullptr);
    try {
        task.Cancel();
        // Reached only if Cancel returns normally, which would make the test fail.
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_STREQ("Cancel load exception.", error.what());
    }
}

}  // namespace
}  // namespace cv
