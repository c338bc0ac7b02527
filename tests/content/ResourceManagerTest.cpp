/*
 * Runs a real ResourceManager against two local HTTP servers and checks where a resource comes
 * from, how many times its callback fires and what ends up in storage. The fixture points the
 * static loader settings at the servers, fills the version table and the manifest, and shares its
 * storage, runner and unload signal with the manager. Answers arrive while frames are pumped, so a
 * test typically starts a request, runs frames until the callback records something, then reads
 * the storage, the request counters and the captured log. The last two tests drive the same
 * manager through preload actions and a task queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/actions/LoadBundledElementResourcesAction.h"
#include "app/actions/LoadElementResourcesAction.h"
#include "base/Log.h"
#include "core/resources/TaskQueue.h"
#include "engine/content/Texture2D.h"
#include "model/elements/Card.h"
#include "service/records/ManifestInfo.h"
#include "content/ContentTestSupport.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ResourcesManifest.h"
#include "core/RoutineRunner.h"
#include "core/resources/UrlLoader.h"
#include "core/resources/VersionProcessor.h"
#include "engine/content/ContentBundle.h"
#include "engine/scene/GameObject.h"
#include "mobile/GameCatalogModel.h"
#include "model/Config.h"
#include "model/Model.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

// The manifest entry is deliberately unparsable, so a test that lets the manager read it takes the
// refusal path. There is no Gone.txt here although the fixture's manifest lists it, which gives
// the missing asset case.
BundleWriter::Entries BoardBundle() {
    return {
        {"Red.png", test::ReadBinaryFixture("content/red-3x2.png")},
        {"Hello.txt", BundleWriter::Bytes("hello")},
        {"manifest-bundled.txt", BundleWriter::Bytes("{not a manifest list")},
    };
}

// A manager over a delivery host that fails and a static host that serves the bundles.
class ResourceManagerTest : public ::testing::Test {
protected:
    // The servers are members and already have their ports here, so the settings can name them.
    // The manager comes last because it takes the loader, storage and manifest prepared before it.
    void SetUp() override {
        Log::Install(log);
        // Config is shared by the whole process, so the converter is set just once and stays for
        // later tests.
        if (!Config::Instance().JsonConverter()) Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        UrlLoaderSettings settings;
        settings.DeliveryHost = "127.0.0.1:" + std::to_string(delivery.Port());
        settings.StaticHost = "127.0.0.1:" + std::to_string(staticHost.Port());
        UrlLoader::SetSettings(settings);
        // A delivery request without a script of its own gets 502, which forces the loader on to
        // the static host.
        delivery.SetDefault(test::ScriptedReply::WithStatus(502));
        auto bytes = BundleWriter::ToBytes(BoardBundle());
        test::ScriptedReply bundle = test::ScriptedReply::Ok(test::AsText(bytes));
        bundle.ContentType = "application/octet-stream";
        // The number in the file name comes from the version table below: bundles/board.unity3d
        // with version 12 is requested as board.12.unity3d.
        staticHost.Script("/content/bundles/board.12.unity3d", bundle);

        config->Cdn = delivery.Url("/content/");
        versions->Init(R"({"bundles/board.unity3d": {"version": "12"}})", config->Cdn);
        // After JSON unescaping the first key holds one backslash, yet the bundle is requested
        // under bundles/board, so the separator is normalised on the way. bundles/broken has
        // neither a version nor a scripted reply, which makes Lost the id that cannot be loaded.
        manifest->Init(R"({"bundles\\board": {"Content": ["Red.png", "Hello.txt", "Gone.txt"]},
                          "bundles/broken": {"Content": ["Lost.txt"]}})");
        loader = std::make_shared<CDN::ResourceLoader>(config, &Model::Instance(), versions, analytics);
        manager = std::make_unique<ResourceManager>(loader, &Model::Instance(), runner, storage, manifest, unloadResources);
    }
    // The manager goes first, while the signal and the storage it was given still exist. The
    // loader settings, the model mode and the log are process-wide and would otherwise carry over
    // into the next test; the log is removed last so that the steps before it can still write to
    // it.
    void TearDown() override {
        manager.reset();
        UrlLoader::SetSettings({});
        Model::Instance().SetMode(ModelMode::Undefined);
        Log::Install(nullptr);
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    test::TemporaryFolders folders;
    test::TestHttpServer delivery;
    test::TestHttpServer staticHost;
    std::shared_ptr<test::TestContentConfig> config = std::make_shared<test::TestContentConfig>();
    std::shared_ptr<VersionProcessor> versions = std::make_shared<VersionProcessor>(std::make_shared<JsonConverterService>());
    std::shared_ptr<ResourcesManifest> manifest = std::make_shared<ResourcesManifest>();
    std::shared_ptr<ResourceStorage> storage = std::make_shared<ResourceStorage>();
    std::shared_ptr<test::RecordingAnalytics> analytics = std::make_shared<test::RecordingAnalytics>();
    // Must stay above the runner, which is constructed from it: members are initialised in
    // declaration order.
    std::shared_ptr<GameObject> context = GameObject::Create("AppContext");
    std::shared_ptr<RoutineRunner> runner = std::make_shared<RoutineRunner>(context);
    std::shared_ptr<ModelUnloadResourcesSignal> unloadResources = std::make_shared<ModelUnloadResourcesSignal>();
    std::shared_ptr<CDN::ResourceLoader> loader;
    // Sole owner of the manager, so that reset() really destroys it. Tests that need a shared
    // pointer wrap the raw one without passing on ownership.
    std::unique_ptr<ResourceManager> manager;
};

TEST_F(ResourceManagerTest, ABundleFromTheStaticHostIsOpenedAndAllItsAssetsStored) {
    int answers = 0;
    std::shared_ptr<Texture2D> red;
    // An id is the asset's file name without its extension: Red stands for Red.png in the
    // manifest, which leads the manager to the bundle bundles/board.
    manager->GetAsync<Texture2D>("Red")->Add([&](std::shared_ptr<Texture2D> texture) {
        ++answers;
        red = texture;
    });
    ASSERT_TRUE(test::RunFramesUntil([&] { return answers > 0; }));
    // Frames run past the first answer so that a second call of the callback would show up in the
    // count.
    test::RunFrames(5);
    EXPECT_EQ(1, answers);
    ASSERT_NE(nullptr, red);
    // The fixture picture is 3 by 2, so the width shows that the bundle's own bytes were decoded.
    EXPECT_EQ(3, red->Width());
    // The failing delivery host is asked four times for the one bundle before the static host is
    // tried, and that one answers at the first request.
    EXPECT_EQ(4u, delivery.RequestCount());
    EXPECT_EQ(1u, staticHost.RequestCount());
    EXPECT_EQ("/content/bundles/board.12.unity3d", staticHost.LastRequest().Path);
    // Every listed asset of the bundle is stored as persistent; a missing one is left out.
    EXPECT_EQ("hello", manager->Get<TextAsset>("Hello")->Text());
    EXPECT_TRUE(storage->IsPersistent("Red"));
    EXPECT_FALSE(storage->Contains("Gone"));
    // The whole load, with four failed delivery requests and one missing asset, records a single
    // analytics error.
    EXPECT_EQ(1u, analytics->Errors.size());
}

TEST_F(ResourceManagerTest, AStoredIdIsAnsweredOneFrameLaterNeverWithinTheCall) {
    // The third argument marks the entry as persistent; it makes no difference to how the id is
    // answered.
    storage->Add("Hello", std::make_shared<TextAsset>("Hello", "hi"), true);
    storage->Add("Red", std::make_shared<Texture2D>(1, 1), true);
    std::vector<std::string> answers;
    manager->GetAsync<TextAsset>("Hello")->Add([&](std::shared_ptr<TextAsset> text) { answers.push_back(text->Text()); });
    // A stored asset of another kind is answered as none.
    manager->GetAsync<TextAsset>("Red")->Add([&](std::shared_ptr<TextAsset> text) { answers.push_back(text ? "text" : "none"); });
    // Nothing may be answered inside GetAsync, because the caller attaches its callback to the
    // returned signal only after the call has come back.
    EXPECT_TRUE(answers.empty());
    test::RunFrames(1);
    // Both answers come in the same frame and in the order of the requests.
    EXPECT_EQ((std::vector<std::string>{"hi", "none"}), answers);
    test::RunFrames(3);
    EXPECT_EQ(2u, answers.size());
    // The counts are unsigned, so a sum of zero means that neither host was asked.
    EXPECT_EQ(0u, delivery.RequestCount() + staticHost.RequestCount());
}

TEST_F(ResourceManagerTest, UnloadingGameResourcesKeepsThePersistentOnes) {
    auto persistent = std::make_shared<TextAsset>("Menu", "menu");
    auto game = std::make_shared<Texture2D>(2, 2);
    auto clip = std::make_shared<AudioClip>("Roll", std::vector<uint8_t>{1, 2, 3});
    // Menu is stored as persistent and the other two are not; this flag alone decides what the
    // signal removes.
    storage->Add("Menu", persistent, true);
    storage->Add("Board", game, false);
    storage->Add("Roll", clip, false);
    // The unloading happens inside Dispatch: the checks below run without a single frame in
    // between.
    unloadResources->Dispatch();
    EXPECT_TRUE(storage->Contains("Menu"));
    EXPECT_FALSE(persistent->IsDestroyed());
    EXPECT_FALSE(storage->Contains("Board"));
    // The test still holds its own pointers to the assets, so these checks show that the unloading
    // destroys the objects themselves and does not merely drop the storage's references.
    EXPECT_TRUE(game->IsDestroyed());
    EXPECT_FALSE(storage->Contains("Roll"));
    // For a clip the visible effect is that its three bytes are released, even though the object
    // is still referenced here.
    EXPECT_TRUE(clip->Data().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Unload from storage: Board :: Texture2D"));

    // A destroyed manager stops listening; the signal never reaches it.
    manager.reset();
    // The fixture keeps the signal alive beyond the manager, so a listener left behind would be
    // called on a destroyed object at the next dispatch.
    EXPECT_EQ(0u, unloadResources->ListenerCount());
}

TEST_F(ResourceManagerTest, FailuresAnswerOnceWithNoneAndAnErrorLine) {
    // Together with the 502 of the delivery host this leaves no host that could serve
    // bundles/broken.
    staticHost.SetDefault(test::ScriptedReply::WithStatus(404));
    std::vector<bool> answers;
    manager->GetAsync<TextAsset>("Lost")->Add([&](std::shared_ptr<TextAsset> text) { answers.push_back(text != nullptr); });
    // Unknown is in neither the storage nor the manifest. The synchronous call starts no load for
    // it and leaves a warning, while the failed bundle above is logged as an error.
    manager->Get<TextAsset>("Unknown");
    ASSERT_TRUE(test::RunFramesUntil([&] { return !answers.empty(); }));
    test::RunFrames(5);
    // Comparing the whole vector checks two things at once: the answer was null, and it came once.
    EXPECT_EQ(std::vector<bool>{false}, answers);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "LoadBundle error: no bundle \"bundles/broken\""));
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Undefined resource: Unknown, type TextAsset"));

    // A single texture whose download failed still answers.
    answers.clear();
    // An id that is itself a URL needs no manifest entry and is fetched as a single picture.
    manager->GetAsync<Texture2D>(staticHost.Url("/missing.png"))->Add([&](std::shared_ptr<Texture2D> t) {
        answers.push_back(t != nullptr);
    });
    ASSERT_TRUE(test::RunFramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(std::vector<bool>{false}, answers);
}

TEST_F(ResourceManagerTest, ABundleThatUnpacksPastTheBoundIsRefusedLikeABrokenOne) {
    // No entry exceeds the bound for a single entry; it is their sum, two full entries plus one
    // byte, that passes the bound for the whole bundle. This way the check on the total is reached
    // and not the one on the entry.
    const auto bomb = test::BundleOfZeros({ContentBundle::MaxEntryBytes, ContentBundle::MaxEntryBytes, 1});
    test::ScriptedReply reply = test::ScriptedReply::Ok(test::AsText(bomb));
    reply.ContentType = "application/octet-stream";
    // Replaces the good bundle that SetUp scripted under the same path.
    staticHost.Script("/content/bundles/board.12.unity3d", reply);
    std::vector<bool> answers;
    manager->GetAsync<Texture2D>("Red")->Add([&](std::shared_ptr<Texture2D> texture) { answers.push_back(texture != nullptr); });
    ASSERT_TRUE(test::RunFramesUntil([&] { return !answers.empty(); }));
    // The refusal takes the ordinary failure route, so the caller gets one null answer and is not
    // left waiting.
    EXPECT_EQ(std::vector<bool>{false}, answers);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "entries hold more than " + std::to_string(ContentBundle::MaxTotalBytes) + " bytes together"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "LoadBundle error: no bundle"));
    // Red.png belongs to this bundle in the manifest, but a refused bundle must leave nothing
    // behind in the storage.
    EXPECT_FALSE(storage->Contains("Red"));
}

TEST_F(ResourceManagerTest, ABundleRequestLoadsItsItemsOverFramesAndSurvivesABadBundledManifest) {
    // The host is never contacted: the bundle is written below to the local path derived from this
    // URL, where the manager finds it.
    const std::string url = "https://s3.test/games/7/board.unity3d?sig=1";
    auto path = GameCatalogModel::GetLocalPath(url);
    ASSERT_TRUE(path);
    // The local path contains folders taken from the URL, which must exist before the bundle can
    // be written.
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
    ASSERT_TRUE(BundleWriter::Write(*path, BoardBundle()));
    // In game mode the manager also tries the manifest inside the bundle. The unparsable entry
    // from BoardBundle is then refused with an error, and the requested items load all the same.
    Model::Instance().SetMode(ModelMode::Game);
    // The stored text differs from the one in the bundle and is already present, so the request
    // below has to leave this item out.
    storage->Add("Hello", std::make_shared<TextAsset>("Hello", "stored"), true);

    auto item = [](std::string id, std::string name = {}) { return std::make_shared<ResourceItem>(ResourceItem{id, name}); };
    int answers = 0;
    std::shared_ptr<AssetMap> result;
    // The list mixes the awkward cases: a duplicate, a null, an id already stored, an id whose
    // asset has another name, and an id that the bundle lacks. The bad entries must not keep Red
    // and Pic from loading. The true after the list asks for the loaded items to be stored.
    manager->GetAsync(url, {item("Red"), item("Red"), nullptr, item("Hello"), item("Pic", "Red"), item("Nope")}, true, nullptr, false)
        ->Add([&](std::shared_ptr<AssetMap> map) {
            ++answers;
            result = map;
        });
    test::RunFrames(1);
    EXPECT_EQ(0, answers);  // one asset a frame
    ASSERT_TRUE(test::RunFramesUntil([&] { return answers > 0; }));
    test::RunFrames(3);
    EXPECT_EQ(1, answers);
    EXPECT_NE(nullptr, result->Find("Red"));
    EXPECT_NE(nullptr, result->Find("Pic"));  // found by its name in the bundle
    EXPECT_EQ(nullptr, result->Find("Hello"));  // stored already: not requested again
    // Items of a bundle request are stored as non-persistent, so the unload signal would remove
    // them again.
    EXPECT_FALSE(storage->IsPersistent("Red"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Resource with id Nope not found. Silent skip."));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "The bundled manifest was refused"));

    // Everything stored: answered one frame later with an empty object.
    answers = 0;
    // Red was stored by the first request, so filtering leaves nothing to load. The caller still
    // gets a map and not null, and needs no special case.
    manager->GetAsync(url, {item("Red")}, true, nullptr, false)->Add([&](std::shared_ptr<AssetMap> map) {
        ++answers;
        result = map;
    });
    EXPECT_EQ(0, answers);
    test::RunFrames(1);
    EXPECT_EQ(1, answers);
    EXPECT_TRUE(result->Empty());

    // A URL whose path would leave the persistent folder is never opened.
    answers = 0;
    // The sequence %2e is an encoded dot, so the decoded path climbs with two parent steps. The
    // refusal is logged and the caller is still answered after one frame.
    manager->GetAsync("https://s3.test/%2e%2e/%2e%2e/etc/passwd", {item("X")}, true, nullptr, false)
        ->Add([&](std::shared_ptr<AssetMap>) { ++answers; });
    test::RunFrames(1);
    EXPECT_EQ(1, answers);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no local bundle path"));
}

// A bundle not downloaded before is fetched from its URL (one relative to the host from the
// web API's host) and its items load from memory; a bundle that is not there answers empty.
TEST_F(ResourceManagerTest, ABundleNotDownloadedYetIsFetchedFromItsUrl) {
    auto bytes = BundleWriter::ToBytes(BoardBundle());
    test::ScriptedReply bundle = test::ScriptedReply::Ok(test::AsText(bytes));
    bundle.ContentType = "application/octet-stream";
    staticHost.Script("/content/bundles/setup.unity3d", bundle);
    staticHost.Script("/content/bundles/gone.unity3d", test::ScriptedReply::WithStatus(404));
    // The API address is process-wide, so it is kept here and put back at the end of the test.
    const std::string apiUrl = Config::Instance().ApiUrl();
    // A relative URL takes only the host from this address: /content/bundles/setup.unity3d is
    // fetched from the root of the static host and not from below /api/.
    Config::Instance().SetApiUrl(staticHost.Url("/api/"));
    struct Case {
        std::string url;
        bool found;
    };
    // The cases are an absolute URL, the same bundle given relative to the host, and a relative
    // one that answers 404.
    for (const auto& c : {Case{staticHost.Url("/content/bundles/setup.unity3d"), true},
                          Case{"/content/bundles/setup.unity3d", true}, Case{"/content/bundles/gone.unity3d", false}}) {
        SCOPED_TRACE(c.url);
        // The case before may have stored Red. A stored id is not requested again, so the second
        // case would get an empty map and miss its picture.
        storage->Remove("Red");
        std::shared_ptr<AssetMap> result;
        manager->GetAsync(c.url, {std::make_shared<ResourceItem>(ResourceItem{"Red", ""})}, true, nullptr, false)
            ->Add([&](std::shared_ptr<AssetMap> map) { result = map; });
        // Waiting for a non-null map also works for the missing bundle, since a failed download
        // answers with an empty map.
        ASSERT_TRUE(test::RunFramesUntil([&] { return result != nullptr; }));
        EXPECT_EQ(c.found, result->Find("Red") != nullptr);
        EXPECT_EQ(c.found, storage->Contains("Red"));
    }
    // The error names the full address, which confirms how the relative URL was resolved.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "No bundle from " + staticHost.Url("/content/bundles/gone.unity3d")));
    Config::Instance().SetApiUrl(apiUrl);
}

TEST_F(ResourceManagerTest, EditorModesNeverReadTheBundledManifest) {
    const std::string url = "https://s3.test/games/8/board.unity3d";
    auto path = GameCatalogModel::GetLocalPath(url);
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
    ASSERT_TRUE(BundleWriter::Write(*path, BoardBundle()));
    // The bundle on disk is the one that produces a refusal in game mode; what differs here is the
    // mode and the flag in the request, which is now false.
    Model::Instance().SetMode(ModelMode::Setup);
    bool answered = false;
    manager->GetAsync(url, {std::make_shared<ResourceItem>(ResourceItem{"Red", ""})}, false, nullptr, false)
        ->Add([&](std::shared_ptr<AssetMap>) { answered = true; });
    ASSERT_TRUE(test::RunFramesUntil([&] { return answered; }));
    // The bundled manifest is unparsable, so an attempt to read it would leave a line in the log;
    // silence means that it was not touched.
    EXPECT_FALSE(log->ContainsAny("bundled manifest"));
    // With false as the third argument the picture goes to the caller but not into the storage.
    EXPECT_FALSE(storage->Contains("Red"));
}

}  // namespace
}  // namespace cv

namespace cv {
namespace {

// The table's pictures preloaded from the content host: two atlases of one URL are one
// download with two items, and a failed download still ends its task, so the queue ends.
TEST_F(ResourceManagerTest, PreloadingFromTheContentHostEndsEvenWhenADownloadFails) {
    test::ScriptedReply picture = test::ScriptedReply::Ok(test::AsText(test::ReadBinaryFixture("content/red-3x2.png")));
    picture.ContentType = "image/png";
    staticHost.Script("/content/demo/cards.png", picture);
    staticHost.Script("/content/demo/missing.png", test::ScriptedReply::WithStatus(404));
    // Builds a card whose manifest has one atlas per pair of resource id and path, each pointing
    // to a separate texture on the static host.
    auto card = [&](int64_t id, std::vector<std::pair<std::string, std::string>> atlases) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = id;
        manifest->ElementType = GameElementType::Cards;
        // The atlas list is optional in a manifest, so it has to be created before it can be
        // filled.
        auto& list = manifest->Atlases.emplace();
        for (auto& [resourceId, path] : atlases) {
            AtlasInfo atlas;
            atlas.Resource = std::make_shared<ResourceInfo>(
                ResourceInfo{resourceId, "", ResourceType::Separated, ContentType::Texture, staticHost.Url(path)});
            list.push_back(atlas);
        }
        auto element = std::make_shared<Card>();
        element->SetManifest(manifest);
        return std::static_pointer_cast<Element>(element);
    };
    auto queue = std::make_shared<TaskQueue>();
    // The fixture's unique_ptr owns the manager. The empty deleter lets the action hold a shared
    // pointer without deleting the manager a second time.
    LoadElementResourcesAction action(
        std::shared_ptr<IResourceManager>(manager.get(), [](IResourceManager*) {}),
        {card(1, {{"front", "/content/demo/cards.png"}, {"back", "/content/demo/cards.png"}}),
         card(2, {{"lost", "/content/demo/missing.png"}})},
        queue);
    bool done = false;
    action.OnComplete()->AddListener([&] { done = true; });
    action.Execute();
    // Three atlases give two tasks: front and back share cards.png, and lost has missing.png to
    // itself.
    EXPECT_EQ(2u, queue->Count());
    ASSERT_TRUE(test::RunFramesUntil([&] { return done; }));
    // The shared task completes with its first picture, so back may reach the storage only after
    // the queue has ended.
    test::RunFramesUntil([&] { return storage->Contains("back"); });
    EXPECT_NE(nullptr, storage->Get<Texture2D>("front"));
    EXPECT_NE(nullptr, storage->Get<Texture2D>("back"));
    // The 404 ends its task without putting anything under the id.
    EXPECT_EQ(nullptr, storage->Get<Texture2D>("lost"));
}

}  // namespace
}  // namespace cv

namespace cv {
namespace {

// The demo table's content from the content host: the card faces and backs are two atlases of
// one picture, so one task with two items, and that task completes on its first picture.
TEST_F(ResourceManagerTest, TheDemoContentPreloadsFromTheContentHost) {
    const std::string demo = std::string(CV_ASSETS_DIR) + "/demo";
    staticHost.ServeFolder("/content/", demo + "/content");
    test::ScriptedReply cards = test::ScriptedReply::Ok(test::ReadFixture("../../assets/demo/content/cards.png"));
    cards.ContentType = "image/png";
    // A held reply keeps its request open until ReleaseHeld, which freezes the moment between the
    // first and the second picture.
    test::ScriptedReply held = cards;
    held.Hold = true;
    // The replies are given out in order. The task has two items for this one path, so the first
    // request is answered at once and the second waits.
    staticHost.Script("/content/cards.png", {cards, held});
    // The demo manifests name their files relative to the host, as webd serves them too.
    const std::string apiUrl = Config::Instance().ApiUrl();
    Config::Instance().SetApiUrl(staticHost.Url("/api/"));

    std::ifstream file(demo + "/setups/1.json");
    const JsonValue setup = JsonValue::parse(file);
    std::vector<std::shared_ptr<Element>> elements;
    // An element is made as a Card for each entry, whatever type its manifest states; what gets
    // loaded is taken from the manifests.
    for (const auto& item : setup["Manifest"]) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->FromJson(item);
        auto element = std::make_shared<Card>();
        element->SetManifest(manifest);
        elements.push_back(element);
    }
    auto queue = std::make_shared<TaskQueue>();
    LoadBundledElementResourcesAction action(std::shared_ptr<IResourceManager>(manager.get(), [](IResourceManager*) {}),
                                             "", elements, queue);
    // The collection is inspected before Execute so that the grouping is checked apart from the
    // downloading.
    auto resources = action.CollectResources();
    auto atlas = std::find_if(resources.begin(), resources.end(),
                              [](const auto& r) { return r.Uri().starts_with("/content/cards.png?"); });
    ASSERT_NE(resources.end(), atlas);
    EXPECT_EQ(ResourceType::Separated, atlas->Resource());
    // Three cards with a face and a back are six uses of the picture, but they share two ids, and
    // equal ids are merged into one item.
    ASSERT_EQ(2u, atlas->Items().size()) << "the three cards' faces and backs";
    EXPECT_EQ("demo-card-faces", atlas->Items()[0]->Id);
    EXPECT_EQ("demo-card-backs", atlas->Items()[1]->Id);

    bool done = false;
    action.OnComplete()->AddListener([&] { done = true; });
    action.Execute();
    ASSERT_TRUE(test::RunFramesUntil([&] { return done; }));
    // Adding the two flags gives 1 when exactly one picture is stored, without fixing which of
    // them was answered first.
    EXPECT_EQ(1, storage->Contains("demo-card-faces") + storage->Contains("demo-card-backs"))
        << "the queue ended on the first picture while the second is still held";
    auto table = storage->Get<Texture2D>("demo-table");
    ASSERT_NE(nullptr, table) << "the table surface, served from the folder";
    EXPECT_EQ(8, table->Width());
    staticHost.ReleaseHeld();
    // The held picture arrives after the queue has finished and must still be stored under its own
    // id.
    EXPECT_TRUE(test::RunFramesUntil([&] { return storage->Contains("demo-card-faces") && storage->Contains("demo-card-backs"); }));
    Config::Instance().SetApiUrl(apiUrl);
}

}  // namespace
}  // namespace cv
