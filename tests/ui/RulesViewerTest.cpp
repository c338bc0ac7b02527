// The rule-book viewer on its built-in template against a test server that serves the pages,
// and the rule preloader: the width pages are asked for, their order, the counter, paging,
// the remembered position, the margins, a failed page, and the preload's stop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/signals/DomainSignals.h"
#include "core/resources/UrlLoader.h"
#include "engine/content/Texture2D.h"
#include "engine/input/ScriptedInput.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Game.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/TableRecords.h"
#include "support/FramePump.h"
#include "support/JpegPicture.h"
#include "support/TestHttpServer.h"
#include "ui/OverlayFixture.h"
#include "ui/menu/GameRulesMediator.h"
#include "ui/menu/GameRulesView.h"
#include "ui/menu/MenuTemplates.h"
#include "ui/menu/RulesManager.h"

namespace cv::test {
namespace {

// Two books of three pages each, "/a1.jpg" to "/b3.jpg".
std::shared_ptr<GameRulesInfo> TwoBooks(const TestHttpServer& server) {
    auto info = std::make_shared<GameRulesInfo>();
    info->Rules.emplace();
    for (const char* book : {"a", "b"}) {
        GameRuleInfo rule;
        rule.Name = book;
        for (int page = 1; page <= 3; ++page)
            rule.Pages.push_back({server.Url("/" + std::string(book) + std::to_string(page) + ".jpg"), page});
        info->Rules->push_back(rule);
    }
    return info;
}

class RulesViewerTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        Config::Instance().SetIsMobile(false);
        HttpWebClientFactory::Install();
        GameRulesView::ForgetLastPosition();
        injector.BindValue<IWindowsManager>(manager);
        mediators.Bind<GameRulesView, GameRulesMediator>();
        MenuTemplates::Register();
        MenuTemplates::AddTo(*storage);
        server.SetDefault(ScriptedReply::Ok(JpegPicture(400, 800)));
    }
    void TearDown() override {
        GameRulesView::ForgetLastPosition();
        OverlayFixture::TearDown();
    }

    std::shared_ptr<GameRulesView> Open(const std::string& gameName, std::shared_ptr<GameRulesInfo> info = nullptr) {
        auto view = manager->Show<GameRulesView>(GUIElements::GameRules, ShowMethod::ModalNoVisualization,
                                                 RenderCamera::PixelPerfect);
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        view->Init(nullptr, resources, input, info ? info : TwoBooks(server), gameName);
        return view;
    }
    // Frames until every page has its outcome and the list has been laid out after the last.
    void LoadAll(const std::shared_ptr<GameRulesView>& view, size_t requests = 6) {
        ASSERT_TRUE(RunFramesUntil([&] { return server.RequestCount() >= requests; }));
        ASSERT_TRUE(RunFramesUntil([&] {
            for (const auto& item : view->Items())
                if (item->Texture.lock()->MainTexture() == nullptr && !item->ErrorSign.lock()->ActiveSelf()) return false;
            return true;
        }));
        RunFrames(40);
    }
    std::string Count(const std::shared_ptr<GameRulesView>& view) { return view->CountLabel.lock()->Text(); }
    void Press(KeyCode key) {
        scripted.KeyDown(key).NextFrame().KeyUp(key).NextFrame();
        // The glide and the delayed counter take their time.
        RunFrames(90);
    }
    void Close(const std::shared_ptr<GameRulesView>& view) {
        view->HandleCloseButtonClick();
        Frame();
        Frame();
    }

    TestHttpServer server;
    ScriptedInput scripted;
};

// Pages go one at a time in book and page order, each asking for at most 80% of the 1920-wide
// screen; the counter starts at the first page and Page Down pages forward. The page list keeps
// its ends: Page Up on the first and Page Down on the last page stay where they are.
TEST_F(RulesViewerTest, PagesLoadInOrderOneAtATimeAndPageKeysStayWithinTheBooks) {
    server.Script("/a1.jpg", [] {
        auto reply = ScriptedReply::Ok(JpegPicture(400, 800));
        reply.Hold = true;
        return reply;
    }());
    auto view = Open("Chess");
    ASSERT_TRUE(RunFramesUntil([&] { return server.RequestCount() >= 1; }));
    RunFrames(20);
    EXPECT_EQ(1u, server.RequestCount());  // the next page waits for the first
    server.ReleaseHeld();
    LoadAll(view);

    const auto requests = server.Requests();
    std::vector<std::string> paths;
    for (const auto& request : requests) {
        paths.push_back(request.Path);
        EXPECT_EQ("maxwidth=1536&maxheight=4096", request.Query);
    }
    EXPECT_EQ((std::vector<std::string>{"/a1.jpg", "/a2.jpg", "/a3.jpg", "/b1.jpg", "/b2.jpg", "/b3.jpg"}), paths);
    EXPECT_EQ(1536, view->RequestWidth());
    EXPECT_EQ("1 / 6", Count(view));

    Press(KeyCode::PageUp);
    EXPECT_EQ("1 / 6", Count(view));
    Press(KeyCode::PageDown);
    Press(KeyCode::PageDown);
    EXPECT_EQ("3 / 6", Count(view));
    Press(KeyCode::End);
    Press(KeyCode::PageDown);
    EXPECT_EQ(5, view->GetPage());
    Press(KeyCode::Home);
    EXPECT_EQ(0, view->GetPage());
}

// A page whose request fails shows its error sign and is logged; the page after it still loads.
TEST_F(RulesViewerTest, AFailedPageShowsItsErrorAndTheNextPageStillLoads) {
    server.Script("/a2.jpg", ScriptedReply::WithStatus(404));
    server.Script("/b1.jpg", ScriptedReply::Ok("not a picture"));
    auto view = Open("Chess");
    LoadAll(view);
    ASSERT_EQ(6u, view->Items().size());
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool failed = i == 1 || i == 3;
        auto item = view->Items()[i];
        EXPECT_EQ(failed, item->ErrorSign.lock()->ActiveSelf());
        EXPECT_FALSE(item->LoadingStub.lock()->ActiveSelf());
        EXPECT_EQ(!failed, item->Texture.lock()->MainTexture() != nullptr);
    }
    EXPECT_TRUE(log->ContainsAny("Loaded image is null, url: " + server.Url("/b1.jpg")));
    EXPECT_FALSE(log->Texts(LogLevel::Error).empty());
}

// Reopening the same game's rules returns to where they were closed; another game's rules
// start at the top, and then the first game's too.
TEST_F(RulesViewerTest, ThePositionIsKeptForTheSameGameAndForgottenForAnother) {
    auto first = Open("Chess");
    LoadAll(first);
    Press(KeyCode::PageDown);
    Press(KeyCode::PageDown);
    ASSERT_EQ(2, first->GetPage());
    Close(first);

    auto again = Open("Chess");
    LoadAll(again, 12);
    EXPECT_EQ(2, again->GetPage());
    EXPECT_EQ("3 / 6", Count(again));
    Close(again);

    auto other = Open("Go");
    LoadAll(other, 18);
    EXPECT_EQ(0, other->GetPage());
    Close(other);
    auto back = Open("Chess");
    LoadAll(back, 24);
    EXPECT_EQ(0, back->GetPage());
}

// The page area's margins: half of what the panel is wider than 1440, plus 50. Pages follow a
// change of width keeping their aspect.
TEST_F(RulesViewerTest, MarginsFollowThePanelWidthAndPagesKeepTheirAspect) {
    struct Case {
        int32_t ScreenWidth;
        float Margin;
    };
    for (const Case c : {Case{1600, 130}, Case{1200, 50}}) {
        SCOPED_TRACE(c.ScreenWidth);
        Screen::SetSize(c.ScreenWidth, 900);
        overlay.PerfectRoot->Refresh();
        auto view = Open("Chess");
        auto content = view->ContentPanel.lock();
        EXPECT_FLOAT_EQ(c.Margin, content->AnchorOffsets().x);
        EXPECT_FLOAT_EQ(-c.Margin, content->AnchorOffsets().z);
        Close(view);
    }
    Screen::SetSize(1600, 900);
    overlay.PerfectRoot->Refresh();
    auto view = Open("Chess");
    LoadAll(view);
    auto picture = view->Items()[0]->Texture.lock();
    const float width = view->ContentPanel.lock()->Width();
    EXPECT_FLOAT_EQ(1600 - 2 * 130, width);
    EXPECT_FLOAT_EQ(std::floor(800 * (width / 400)), picture->Height());
}

// The keys that close it, and the close button's click sound and the scene's detail flag.
TEST_F(RulesViewerTest, EscapeClosesTheViewerWithAClickAndTheDetailFlagCleared) {
    scene->Detail = true;
    auto view = Open("Chess");
    LoadAll(view);
    std::weak_ptr<GameRulesView> weak = view;
    view.reset();
    const int clicks = Clicks();
    scripted.KeyDown(KeyCode::Escape).NextFrame().KeyUp(KeyCode::Escape).NextFrame();
    RunFrames(4);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(clicks + 1, Clicks());
    EXPECT_FALSE(scene->Detail);
}

class RulesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        Screen::SetSize(1920, 1080);
        Config::Instance().SetIsMobile(false);
        manager = std::make_shared<RulesManager>(empty, resources, &model, initialized);
        manager->Initialize();
        server.SetDefault(ScriptedReply::Ok(JpegPicture(40, 80)));
    }
    void TearDown() override {
        manager.reset();
        model.Clear();
        Log::Install(nullptr);
    }
    void Rules(std::shared_ptr<GameRulesInfo> info) {
        model.InitializeGame(nullptr, nullptr, std::move(info), std::nullopt, GamePartyStatus::Unknown, DateTime(), {});
    }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    TestHttpServer server;
    std::shared_ptr<ResourceStorage> storage = std::make_shared<ResourceStorage>();
    std::shared_ptr<ResourceManager> resources =
        std::make_shared<ResourceManager>(nullptr, nullptr, nullptr, storage, nullptr, nullptr);
    std::shared_ptr<ModelEmptySignal> empty = std::make_shared<ModelEmptySignal>();
    std::shared_ptr<ModelInitializedSignal> initialized = std::make_shared<ModelInitializedSignal>();
    Model& model = Model::Instance();
    std::shared_ptr<RulesManager> manager;
};

TEST_F(RulesManagerTest, ThePageWidthIsFourFifthsOfTheScreenAtMost2048) {
    for (auto [screen, width] : {std::pair{1920, 1536}, std::pair{3000, 2048}, std::pair{100, 80}}) {
        Screen::SetSize(screen, 1080);
        EXPECT_EQ(width, RulesManager::GetPageWidth()) << screen;
    }
}

// Pages without a game, a game without rules, books without pages all count -1.
TEST_F(RulesManagerTest, NoPagesCountMinusOneAndPreloadNothing) {
    EXPECT_EQ(-1, manager->GetRulesCount());
    Rules(nullptr);
    EXPECT_EQ(-1, manager->GetRulesCount());
    auto bare = std::make_shared<GameRulesInfo>();
    bare->Rules = std::vector<GameRuleInfo>{GameRuleInfo{"a", "en", {}}};
    Rules(bare);
    EXPECT_EQ(-1, manager->GetRulesCount());
    manager->PreloadRules();
    EXPECT_EQ(0u, manager->Queued() + manager->Running());
    Rules(TwoBooks(server));
    EXPECT_EQ(6, manager->GetRulesCount());
}

// Preloading starts once the model has loaded; the pages come one after another into the
// store under their URL with the width query, a failed one included in the walk. An emptied
// model stops the running download and drops the rest; a later preload starts afresh.
TEST_F(RulesManagerTest, ALoadedModelPreloadsEveryPageAndAnEmptiedOneStopsIt) {
    server.Script("/a2.jpg", ScriptedReply::WithStatus(500));
    Rules(TwoBooks(server));
    initialized->Dispatch();
    EXPECT_EQ(1u, manager->Running());
    EXPECT_EQ(5u, manager->Queued());
    ASSERT_TRUE(RunFramesUntil([&] { return manager->Running() + manager->Queued() == 0; }));
    const std::string query = "?maxwidth=1536&maxheight=4096";
    for (const char* page : {"/a1.jpg", "/a3.jpg", "/b1.jpg", "/b2.jpg", "/b3.jpg"})
        EXPECT_TRUE(storage->Contains(server.Url(page) + query)) << page;
    EXPECT_FALSE(storage->Contains(server.Url("/a2.jpg") + query));
    EXPECT_TRUE(log->ContainsAny("Loaded image is null, url: " + server.Url("/a2.jpg") + query));

    const size_t before = server.RequestCount();
    server.SetDefault([] {
        auto reply = ScriptedReply::Ok(JpegPicture(40, 80));
        reply.Hold = true;
        return reply;
    }());
    manager->PreloadRules();
    ASSERT_TRUE(RunFramesUntil([&] { return server.RequestCount() >= before + 1; }));
    empty->Dispatch();
    EXPECT_EQ(0u, manager->Running() + manager->Queued());
    server.ReleaseHeld();
    RunFrames(30);
    EXPECT_EQ(before + 1, server.RequestCount());
    manager->PreloadRules();
    EXPECT_EQ(6u, manager->Running() + manager->Queued());
}

}  // namespace
}  // namespace cv::test
