// The element resource loading actions: which URLs are fetched for which resources, how the
// files are grouped into tasks, and when the action completes.
#include <gtest/gtest.h>

#include "app/actions/LoadBundledElementResourcesAction.h"
#include "app/actions/LoadElementResourcesAction.h"
#include "app/content/PreloadResourceTask.h"
#include "base/Errors.h"
#include "core/resources/TaskQueue.h"
#include "model/elements/Card.h"
#include "service/records/ManifestInfo.h"
#include "support/RecordingResources.h"

namespace cv {
namespace {

std::shared_ptr<ResourceInfo> Resource(std::string id, std::string uri, ResourceType type, ContentType content) {
    auto r = std::make_shared<ResourceInfo>();
    r->Id = std::move(id);
    r->Uri = std::move(uri);
    r->Type = type;
    r->Content = content;
    return r;
}

// Builds a card whose manifest lists the given files. The element id is the part that matters for
// repeats: two cards made with the same id count as one element for the loading actions.
std::shared_ptr<Element> CardWith(int64_t elementId, std::vector<AtlasInfo> atlases, std::vector<SoundInfo> sounds = {},
                                  std::shared_ptr<ResourceInfo> prefab = nullptr) {
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementId = elementId;
    manifest->ElementType = GameElementType::Cards;
    manifest->Atlases = std::move(atlases);
    // With no sounds given, the manifest's field keeps its initial state and is not set to an
    // empty list.
    if (!sounds.empty()) manifest->Sounds = std::move(sounds);
    manifest->Prefab = std::move(prefab);
    auto card = std::make_shared<Card>();
    card->SetManifest(manifest);
    return card;
}

// The size defaults to zero for tests in which the texture's dimensions play no part.
AtlasInfo Atlas(std::shared_ptr<ResourceInfo> resource, int32_t w = 0, int32_t h = 0) {
    AtlasInfo a;
    a.Resource = std::move(resource);
    a.Width = w;
    a.Height = h;
    return a;
}

// Keeps the order of the records, so comparing the result also checks the order in which files are
// collected.
std::vector<std::string> Urls(const std::vector<LocalResourceInfo>& infos) {
    std::vector<std::string> urls;
    for (const auto& info : infos) urls.push_back(info.Uri());
    return urls;
}

constexpr auto Sep = ResourceType::Separated;
constexpr auto Bun = ResourceType::Bundled;

// Each row feeds the same single resource to both actions and compares the URLs they derive.
// CollectResources is called without Execute, so nothing is requested.
TEST(ElementResourcesActionTest, EachActionExtendsPictureUrlsByItsOwnRule) {
    struct Case {
        const char* Name;
        std::string Uri;
        ContentType Content;
        int32_t W, H;
        std::string Single;   // LoadElementResourcesAction
        std::string Bundled;  // LoadBundledElementResourcesAction
    };
    // The single action adds a fixed size and optimisation query, unless the query already
    // contains "width"; then it adds just "&". That text is also found inside "maxwidth". The
    // bundled action adds its limits unless "maxwidth" is present, and for a texture also a
    // stretch to powers of two: 1000 by 600 becomes 1024 by 512. With "maxwidth" present it leaves
    // the URL alone, even for a texture.
    const std::vector<Case> cases = {
        {"no query", "http://h/p.png", ContentType::Image, 0, 0, "http://h/p.png?width=4096&height=4096&auto_optimize=low",
         "http://h/p.png?maxwidth=4096&maxheight=4096"},
        {"separate atlas texture", "http://h/p.png", ContentType::Texture, 1000, 600,
         "http://h/p.png?width=4096&height=4096&auto_optimize=low",
         "http://h/p.png?maxwidth=4096&maxheight=4096&width=1024&height=512&mode=stretch&scale=both"},
        {"query w=1", "http://h/p.png?w=1", ContentType::Image, 0, 0,
         "http://h/p.png?w=1&width=4096&height=4096&auto_optimize=low", "http://h/p.png?w=1&maxwidth=4096&maxheight=4096"},
        {"query holding width", "http://h/p.png?width=5", ContentType::Image, 0, 0, "http://h/p.png?width=5&",
         "http://h/p.png?width=5&maxwidth=4096&maxheight=4096"},
        {"query holding maxwidth", "http://h/p.png?maxwidth=5", ContentType::Texture, 1000, 600,
         "http://h/p.png?maxwidth=5&", "http://h/p.png?maxwidth=5"},
    };
    for (const auto& c : cases) {
        auto element = CardWith(1, {Atlas(Resource("a", c.Uri, Sep, c.Content), c.W, c.H)});
        auto resources = std::make_shared<test::RecordingResources>();
        LoadElementResourcesAction single(resources, {element}, std::make_shared<TaskQueue>());
        LoadBundledElementResourcesAction bundled(resources, "http://h/bundle", {element}, std::make_shared<TaskQueue>());
        EXPECT_EQ(std::vector<std::string>{c.Single}, Urls(single.CollectResources())) << c.Name;
        EXPECT_EQ(std::vector<std::string>{c.Bundled}, Urls(bundled.CollectResources())) << c.Name;
    }
}

TEST(ElementResourcesActionTest, GetPowerOfTwoIsTheNearestOnALogScaleAndBounded) {
    // The exponent is rounded, not the size: log2 of 700 is about 9.45, giving 2^9 = 512, while
    // 800 has about 9.64 and gives 2^10 = 1024. 1448 lies just under 1024 times the square root of
    // two, so it still goes down. Sizes below one give 0, and 3e9 stops at 2^30, because 2^31 does
    // not fit an int32_t.
    const std::vector<std::pair<float, int32_t>> cases = {{700, 512}, {800, 1024}, {1448, 1024}, {1, 1},
                                                          {0, 0},     {-5, 0},     {0.5f, 0},    {3e9f, 1 << 30}};
    for (auto [size, expected] : cases)
        EXPECT_EQ(expected, LoadBundledElementResourcesAction::GetPowerOfTwo(size)) << size;
}

TEST(ElementResourcesActionTest, SeparateSoundsOnlyInThePlayedFormatAndSharedFilesOnce) {
    auto sound = [](std::string id, std::string uri, ResourceType type) {
        return SoundInfo{Resource(std::move(id), std::move(uri), type, ContentType::Audio), "Drop"};
    };
    // The separated OGG sound is left out although its extension is in capitals, and the separated
    // MP3 is kept. The third sound is also OGG but bundled, and the format rule does not apply to
    // it.
    auto first = CardWith(1, {Atlas(Resource("a", "http://h/a.png", Sep, ContentType::Texture), 8, 8)},
                          {sound("s1", "http://h/s.OGG", Sep), sound("s2", "http://h/s.mp3", Sep),
                           sound("s3", "http://h/t.ogg", Bun)},
                          Resource("p", "http://h/die.prefab", Sep, ContentType::Prefab));
    // The same element id again: its description is not read a second time.
    auto second = CardWith(1, {Atlas(Resource("b", "http://h/b.png", Sep, ContentType::Texture), 8, 8)});
    // The expected order is pictures, then sounds, then the prefab. b.png is missing from it
    // because the second card repeats element id 1.
    LoadElementResourcesAction action(std::make_shared<test::RecordingResources>(), {first, second},
                                      std::make_shared<TaskQueue>());
    EXPECT_EQ((std::vector<std::string>{"http://h/a.png?width=4096&height=4096&auto_optimize=low", "http://h/s.mp3",
                                         "http://h/t.ogg", "http://h/die.prefab"}),
              Urls(action.CollectResources()));
}

// Bundled resources are grouped under the bundle's URL, whatever their own URIs and content types
// are: three resources make one task, one request and three items.
TEST(ElementResourcesActionTest, BundledResourcesMeetInOneTaskThroughTheBundleUrl) {
    auto element = CardWith(1, {Atlas(Resource("a", "x/a", Bun, ContentType::Texture)),
                                Atlas(Resource("b", "x/b", Bun, ContentType::Texture)),
                                Atlas(Resource("c", "x/c", Bun, ContentType::Image))});
    auto resources = std::make_shared<test::RecordingResources>();
    auto queue = std::make_shared<TaskQueue>();
    LoadBundledElementResourcesAction action(resources, "http://h/table.bundle", {element}, queue);
    int completed = 0;
    action.OnComplete()->AddListener([&] { ++completed; });
    // Execute hands back the very queue that was passed to the constructor.
    EXPECT_EQ(queue, action.Execute());
    ASSERT_EQ(1u, queue->Count());
    ASSERT_EQ(1u, resources->Requests.size());
    EXPECT_EQ("http://h/table.bundle", resources->Requests[0].Url);
    EXPECT_EQ(3u, resources->Requests[0].Items.size());
    // The request is out but unanswered, and completion has to wait for the answer.
    EXPECT_EQ(0, completed);
    resources->Answer(0);
    EXPECT_EQ(1, completed);
    // The listener captures a local by reference, and the action lets go of it once it has fired,
    // so completion cannot be reported twice through it.
    EXPECT_EQ(0u, action.OnComplete()->ListenerCount()) << "disposed after it fired";
}

TEST(ElementResourcesActionTest, NothingToLoadCompletesAtOnceWithoutStartingTheQueue) {
    auto queue = std::make_shared<TaskQueue>();
    // One card has an empty manifest and the other element is null; the null must be skipped, not
    // read.
    LoadElementResourcesAction action(std::make_shared<test::RecordingResources>(), {CardWith(1, {}), nullptr}, queue);
    int completed = 0;
    // Has to be added before Execute, since with nothing to load the completion fires inside that
    // call.
    action.OnComplete()->AddListener([&] { ++completed; });
    action.Execute();
    EXPECT_EQ(1, completed);
    EXPECT_EQ(0u, queue->Count());
    EXPECT_FALSE(queue->IsRunning());
}

// A failed download still finishes its task; otherwise the queue would stop at the first failure
// and the action would never complete.
TEST(ElementResourcesActionTest, TheQueueRunsEveryFileAndEndsEvenWhenDownloadsFail) {
    auto element = CardWith(1, {Atlas(Resource("a", "http://h/a.png", Sep, ContentType::Texture), 8, 8),
                                Atlas(Resource("b", "http://h/b.png", Sep, ContentType::Texture), 8, 8)});
    auto resources = std::make_shared<test::RecordingResources>();
    auto queue = std::make_shared<TaskQueue>();
    LoadElementResourcesAction action(resources, {element}, queue);
    int completed = 0;
    action.OnComplete()->AddListener([&] { ++completed; });
    action.Execute();
    // Both tasks are counted although one is already running, so Count covers the running task as
    // well as the waiting one.
    EXPECT_EQ(2u, queue->Count());
    ASSERT_EQ(1u, resources->Requests.size()) << "one task after another";
    // The second request is made only when the first has been answered, so this call must also
    // answer requests that appear while it is working.
    resources->AnswerAll();  // empty answers: failed downloads
    EXPECT_EQ(2u, resources->Requests.size());
    EXPECT_EQ(1, completed);
}

TEST(PreloadResourceTaskTest, CompletesOnceForEveryKindOfRecord) {
    struct Case {
        const char* Name;
        LocalResourceInfo Info;
        size_t Requests;
        bool CompletesAtOnce;
    };
    // Works on its own copy of the record and returns it, which lets the table below be built in
    // single expressions. The running number gives the items different ids, so none is dropped as
    // a repeat.
    auto withItems = [](LocalResourceInfo info, std::vector<ContentType> contents) {
        int n = 0;
        for (auto content : contents)
            info.AddItem(std::make_shared<ResourceItem>(ResourceItem{"id" + std::to_string(n++), "", content}));
        return info;
    };
    // The first three rows have nothing to request and finish inside Start: no address, a prefab
    // that is not loaded as a separate file, and an unknown type. Separated items need one request
    // each, two here, while a bundle needs one request however many items it holds.
    const std::vector<Case> cases = {
        {"no URI", withItems(LocalResourceInfo(), {ContentType::Texture}), 0, true},
        {"separated, nothing to load", withItems(LocalResourceInfo("http://h/x", Sep), {ContentType::Prefab}), 0, true},
        {"unknown type", withItems(LocalResourceInfo("http://h/x", ResourceType::Unknown), {ContentType::Texture}), 0, true},
        {"separated picture and sound", withItems(LocalResourceInfo("http://h/x", Sep), {ContentType::Image, ContentType::Audio}),
         2, false},
        {"bundle", withItems(LocalResourceInfo("http://h/b", Bun), {ContentType::Texture, ContentType::Prefab}), 1, false},
    };
    for (const auto& c : cases) {
        auto resources = std::make_shared<test::RecordingResources>();
        auto task = std::make_shared<PreloadResourceTask>(resources, c.Info);
        int completed = 0;
        // Attached before Start, or the rows that complete at once would go unnoticed.
        task->OnComplete()->Add([&](const std::shared_ptr<ITask>&) { ++completed; });
        task->Start();
        EXPECT_EQ(c.Requests, resources->Requests.size()) << c.Name;
        EXPECT_EQ(c.CompletesAtOnce ? 1 : 0, completed) << c.Name;
        // For the rows without requests there is nothing to answer, and the count stays at the one
        // completion from Start. For the picture and sound, two answers arrive and only the first
        // counts.
        resources->AnswerAll();
        EXPECT_EQ(1, completed) << c.Name << ": the first answer completes, the others add nothing";
    }
    // Cancelling is refused with an exception. The task is not started, so the null resources are
    // not used.
    PreloadResourceTask task(nullptr, LocalResourceInfo());
    EXPECT_THROW(task.Cancel(), ApplicationException);
}

// An item is identified by its id and content type together. The second entry differs in its
// middle field alone and is dropped, the third has another content type and stays, and the null is
// ignored: four calls leave two items.
TEST(PreloadResourceTaskTest, AnItemListedTwiceIsLoadedOnce) {
    LocalResourceInfo info("http://h/a.png", Sep);
    info.AddItem(std::make_shared<ResourceItem>(ResourceItem{"a", "", ContentType::Texture}));
    info.AddItem(std::make_shared<ResourceItem>(ResourceItem{"a", "other", ContentType::Texture}));
    info.AddItem(std::make_shared<ResourceItem>(ResourceItem{"a", "", ContentType::Audio}));
    info.AddItem(nullptr);
    EXPECT_EQ(2u, info.Items().size());
}

}  // namespace
}  // namespace cv
