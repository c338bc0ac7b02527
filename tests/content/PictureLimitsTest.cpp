// Pictures that cost far more than their bytes suggest are refused by their header, before
// they are decoded: more scans than a progressive picture has, fewer bytes than a JPEG's
// blocks need, more pixels than the client ever asks for, a larger size than the URL asked
// for, more than the table's pictures have left. The loader decodes the rest on a worker and
// answers each request once, in the frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/actions/LoadBundledElementResourcesAction.h"
#include "base/DummyTimer.h"
#include "base/Log.h"
#include "core/resources/ResourceStorage.h"
#include "core/resources/TaskQueue.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/UrlLoader.h"
#include "core/resources/VersionProcessor.h"
#include "content/ContentTestSupport.h"
#include "engine/content/ImageDecoder.h"
#include "engine/content/PictureBudget.h"
#include "engine/content/Texture2D.h"
#include "model/elements/Card.h"
#include "model/Config.h"
#include "model/Model.h"
#include "platform/MainThreadQueue.h"
#include "platform/http/HttpClient.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"
#include "support/CapturingLogger.h"
#include "support/CostRatio.h"
#include "support/Fixtures.h"
#include "support/HostileImages.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

TEST(PictureLimitsTest, CostlyPicturesAreRefusedByTheirHeaderForLessThanAPlainDecode) {
    const auto plain = test::ProgressiveJpeg(512, 512, 1, 512);
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        ImageLimits Limits;
        const char* Why;
    };
    const Case cases[] = {
        {"a progressive picture of 1,000 scans", test::ProgressiveJpeg(512, 512, 1000, 512), {}, "JPEG image of 1000 scans refused, more than 32"},
        {"8,192 x 8,192 from 134 bytes", test::ProgressiveJpeg(8192, 8192, 1, 16), {}, "image of 8192 x 8192 pixels is more than 16777216 pixels"},
        {"4,096 x 4,096 from 134 bytes", test::ProgressiveJpeg(4096, 4096, 1, 16), {}, "JPEG image of 4096 x 4096 pixels in 134 bytes refused: too few for its blocks"},
        {"8,192 x 8,192 from 65 KB", test::ReadBinaryFixture("content/grey-8192.png"), {}, "image of 8192 x 8192 pixels is more than 16777216 pixels"},
        {"larger than asked for", plain, {16, 16}, "image of 512 x 512 pixels is larger than the 16 x 16 asked for"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        EXPECT_FALSE(ImageDecoder::Decode(c.Bytes, 3, &error, c.Limits).has_value());
        EXPECT_EQ(c.Why, error);
        const double ratio = test::CostRatio([&] { ImageDecoder::Decode(c.Bytes, 3, nullptr, c.Limits); },
                                             [&] { ImageDecoder::Decode(plain, 3); }, 1);
        EXPECT_LT(ratio, 1.0);
    }
    // What is taken costs its pixels once a scan.
    const auto ten = ImageDecoder::Decode(test::ProgressiveJpeg(512, 512, 10, 512), 3);
    ASSERT_TRUE(ten.has_value());
    EXPECT_EQ(512 * 512 * 10, ten->Work);
}

// The picture loader over a content host that serves one small picture under several names.
class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        if (!Config::Instance().JsonConverter()) Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        UrlLoaderSettings settings;
        settings.StaticHost = "127.0.0.1:" + std::to_string(host.Port());
        UrlLoader::SetSettings(settings);
        test::ScriptedReply picture = test::ScriptedReply::Ok(test::AsText(test::ReadBinaryFixture("content/red-3x2.png")));
        picture.ContentType = "image/png";
        host.SetDefault(picture);
        PictureBudget::Instance().Reset();
        loader = std::make_shared<CDN::ResourceLoader>(config, &Model::Instance(), versions, nullptr);
    }
    void TearDown() override {
        PictureBudget::Instance().SetLimit(PictureBudget::TablePixels);
        PictureBudget::Instance().Reset();
        UrlLoader::SetSettings({});
        Log::Install(nullptr);
    }

    // The texture a URL gives, once its answer has come; none when refused.
    std::shared_ptr<Texture2D> Load(const std::string& path) {
        bool answered = false;
        std::shared_ptr<Texture2D> texture;
        loader->LoadAsset(host.Url(path), AssetKind::Texture)->Add([&](std::shared_ptr<Asset> asset) {
            EXPECT_FALSE(answered) << "one answer per request";
            answered = true;
            texture = std::dynamic_pointer_cast<Texture2D>(asset);
        });
        EXPECT_TRUE(test::PumpUntil([&] { return answered; }));
        return texture;
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    test::TestHttpServer host;
    std::shared_ptr<test::TestContentConfig> config = std::make_shared<test::TestContentConfig>();
    std::shared_ptr<VersionProcessor> versions = std::make_shared<VersionProcessor>(std::make_shared<JsonConverterService>());
    std::shared_ptr<CDN::ResourceLoader> loader;
};

TEST_F(PictureLoaderTest, APictureIsDecodedOnAWorkerAndAnsweredInTheFrameLoop) {
    bool answered = false;
    std::shared_ptr<Texture2D> texture;
    loader->LoadAsset(host.Url("/content/red.png"), AssetKind::Texture)->Add([&](std::shared_ptr<Asset> asset) {
        answered = true;
        texture = std::dynamic_pointer_cast<Texture2D>(asset);
    });
    // The download ends in the HTTP pump (its timers driven by hand, the queue of the main
    // thread left alone); the picture is not decoded there.
    for (int i = 0; i < 5000 && loader->ActiveCount() > 0; ++i) {
        HttpClient::Instance().Pump();
        DummyTimer::UpdateAll(0.001f);
        HttpClient::Instance().Wait(1);
    }
    ASSERT_EQ(0u, loader->ActiveCount());
    EXPECT_FALSE(answered);
    // The worker hands it back; the frame loop's run of the queue answers.
    ASSERT_TRUE(MainThreadQueue::WaitForWork(5000));
    MainThreadQueue::RunPending();
    ASSERT_TRUE(answered);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(3, texture->Width());
    EXPECT_EQ(2, texture->Height());
}

TEST_F(PictureLoaderTest, APictureLargerThanItsUrlAskedForIsRefusedAndLogged) {
    EXPECT_NE(nullptr, Load("/content/red.png?maxwidth=4096&maxheight=4096&width=4&height=2&mode=stretch"));
    EXPECT_NE(nullptr, Load("/content/red.png?maxwidth=3&maxheight=2"));
    EXPECT_EQ(nullptr, Load("/content/red.png?maxwidth=4096&maxheight=4096&width=2&height=2&mode=stretch"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "is refused: image of 3 x 2 pixels is larger than the 2 x 2 asked for"));
    EXPECT_EQ(nullptr, Load("/content/red.png?maxwidth=2&maxheight=4096"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "larger than the 2 x 4096 asked for"));
}

TEST_F(PictureLoaderTest, ATablesPicturesKeepWithinTheirBudgetUntilItsResourcesAreUnloaded) {
    // Room for three pictures of 3 x 2.
    PictureBudget::Instance().SetLimit(3 * 6);
    for (const char* path : {"/content/a.png", "/content/b.png", "/content/c.png"}) EXPECT_NE(nullptr, Load(path)) << path;
    EXPECT_EQ(nullptr, Load("/content/d.png"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "is refused: the table's pictures would take 24 pixels, more than 18"));
    // A refused picture takes nothing; the next table has the whole budget.
    EXPECT_EQ(18, PictureBudget::Instance().Taken());
    ResourceManager(loader, &Model::Instance(), nullptr, nullptr, nullptr, nullptr).UnloadGameResources();
    EXPECT_NE(nullptr, Load("/content/d.png"));
}

// A table's pictures ask for their atlas's size: one larger than its atlas is refused with
// its reason, the table's preload still ends, and its other pictures are there.
TEST_F(PictureLoaderTest, ATableWhosePictureIsRefusedStillLoadsTheRest) {
    auto storage = std::make_shared<ResourceStorage>();
    auto manager = std::make_shared<ResourceManager>(loader, &Model::Instance(), nullptr, storage, nullptr, nullptr);
    auto card = [&](int64_t id, const std::string& resourceId, int32_t width, int32_t height) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = id;
        manifest->ElementType = GameElementType::Cards;
        AtlasInfo atlas;
        atlas.Width = width;
        atlas.Height = height;
        atlas.Resource = std::make_shared<ResourceInfo>(ResourceInfo{resourceId, "", ResourceType::Separated,
                                                                     ContentType::Texture, host.Url("/" + resourceId + ".png")});
        manifest->Atlases.emplace().push_back(atlas);
        auto element = std::make_shared<Card>();
        element->SetManifest(manifest);
        return std::static_pointer_cast<Element>(element);
    };
    auto queue = std::make_shared<TaskQueue>();
    LoadBundledElementResourcesAction action(manager, "http://h/table.bundle",
                                             {card(1, "front", 4, 2), card(2, "wide", 2, 2)}, queue);
    bool done = false;
    action.OnComplete()->AddListener([&] { done = true; });
    action.Execute();
    ASSERT_TRUE(test::PumpUntil([&] { return done; }));
    EXPECT_NE(nullptr, storage->Get<Texture2D>("front"));
    EXPECT_EQ(nullptr, storage->Get<Texture2D>("wide"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "wide.png?maxwidth=4096&maxheight=4096&width=2&height=2&mode=stretch&scale=both "
                                               "is refused: image of 3 x 2 pixels is larger than the 2 x 2 asked for"));
}

}  // namespace
}  // namespace cv
