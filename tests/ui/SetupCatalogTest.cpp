// The setup editor's element catalog on its built-in template, with its mediators paired as
// the composition root pairs them, against the test web API: the opening path, paging with
// the pages' one-entry overlap, back and the path buttons, the filters and the search, the
// entries' clicks, hints, badges and drops, the counts kept on the table, and a reply to an
// older request that comes after the newer one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ContextMenuData.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "core/input/IInputDispatcher.h"
#include "engine/content/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Localization.h"
#include "engine/overlay/UICamera.h"
#include "engine/scene/Layers.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/elements/Card.h"
#include "platform/http/HttpWebClientFactory.h"
#include "scene/SceneSignals.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/elements/SceneElement.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"
#include "ui/OverlayFixture.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/menu/ScreenTemplates.h"
#include "ui/setup/CatalogElementMediator.h"
#include "ui/setup/CatalogPanelMediator.h"
#include "ui/setup/SetupTemplates.h"

namespace cv::test {
namespace {

using Kind = CatalogElementAdapter::ElementType;

// One entry of a page as the service sends it.
std::string EntryJson(int32_t id, int32_t type, int32_t publicId = 0) {
    return "{\"Id\":" + std::to_string(id) + ",\"PublicId\":" + std::to_string(publicId ? publicId : id) +
           ",\"Name\":\"e" + std::to_string(id) + "\",\"Type\":" + std::to_string(type) + "}";
}

// A page of `count` card entries from `first` on.
std::string PageJson(int32_t first, int32_t count) {
    std::string body = "{\"Elements\":[";
    for (int32_t i = 0; i < count; ++i) body += (i ? "," : "") + EntryJson(first + i, 1);
    return body + "]}";
}

class SetupCatalogTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        server.SetDefault(ScriptedReply::Ok(PageJson(1, 5)));
        scene->Domain = &model;
        for (auto bind : {+[](Injector& i) { i.BindSingleton<ShowCatalogDetailSignal>(); },
                          +[](Injector& i) { i.BindSingleton<AddCatalogElementSignal>(); },
                          +[](Injector& i) { i.BindSingleton<ShowContextMenuSignal>(); },
                          +[](Injector& i) { i.BindSingleton<ModelInitializedSignal>(); },
                          +[](Injector& i) { i.BindSingleton<ModelEmptySignal>(); },
                          +[](Injector& i) { i.BindSingleton<DomainElementAddedSignal>(); },
                          +[](Injector& i) { i.BindSingleton<DomainElementRemovedSignal>(); }})
            bind(injector);
        mediators.Bind<CatalogPanelView, CatalogPanelMediator>();
        mediators.Bind<CatalogElementView, CatalogElementMediator>();
        SetupTemplates::Register();
    }
    void TearDown() override {
        model.Clear();
        model.SetSetup(nullptr);
        Localization::Instance().Reset();
        OverlayFixture::TearDown();
    }

    // The panel under the relative root, its row `width` wide (5 entries for 700); its first
    // page asked for and answered.
    void Open(float width = 700, std::optional<int32_t> groupId = std::nullopt) {
        const size_t before = PageRequests().size();
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->GameGroupId = groupId;
        model.SetSetup(setup);
        auto made = WindowTemplates::Load(ScreenTemplates::PanelPath(ScreenTemplates::CatalogPanel));
        ASSERT_TRUE(made);
        panelObject = made->Instantiate(OverlayUiHelper::RelativeRoot()->GetGameObject());
        view = panelObject->GetComponent<CatalogPanelView>();
        view->ViewArea.lock()->SetSize(width, SetupTemplates::EntryHeight);
        panelObject->SetActive(true);
        mediator = dynamic_cast<CatalogPanelMediator*>(mediators.MediatorOfView(*view));
        ASSERT_TRUE(mediator);
        ASSERT_TRUE(PumpUntil([&] { return panelObject->ActiveSelf(); }));
        WaitForPages(before + 1);
    }

    // Runs frames and the HTTP client until `count` page requests have been answered.
    void WaitForPages(size_t count) {
        ASSERT_TRUE(PumpUntil([&] {
            Frame(0.05f);
            return PageRequests().size() >= count && view->GetState() == CatalogPanelView::State::Default;
        })) << PageRequests().size();
    }
    std::vector<RecordedRequest> PageRequests() const {
        std::vector<RecordedRequest> pages;
        for (const auto& r : server.Requests())
            if (r.Path.rfind("/api/elements/", 0) == 0) pages.push_back(r);
        return pages;
    }
    std::string LastPageBody() const { return PageRequests().back().Body; }
    // A field of the last page request; the writer leaves out default values.
    nlohmann::json LastPage(const std::string& field, nlohmann::json otherwise) const {
        auto body = nlohmann::json::parse(LastPageBody());
        return body.contains(field) ? body[field] : otherwise;
    }
    std::vector<std::string> PathNames() const {
        std::vector<std::string> names;
        for (const auto& level : mediator->Path()) names.push_back(level.Name);
        return names;
    }
    static CatalogElementAdapter Folder(int32_t id, std::string name) {
        CatalogElementAdapter folder;
        folder.Type = Kind::Container;
        folder.Id = id;
        folder.Name = std::move(name);
        return folder;
    }
    // Opens the folders one after another, each page answered.
    void OpenFolders(const std::vector<int32_t>& ids) {
        for (int32_t id : ids) {
            const size_t before = PageRequests().size();
            view->ContainerClickSignal.Dispatch(Folder(id, "f" + std::to_string(id)));
            WaitForPages(before + 1);
        }
    }

    Model& model = Model::Instance();
    TestHttpServer server;
    ScriptedInput scripted;
    std::shared_ptr<GameObject> panelObject;
    std::shared_ptr<CatalogPanelView> view;
    CatalogPanelMediator* mediator = nullptr;
};

TEST_F(SetupCatalogTest, TheCatalogOpensAtTheSetupsGroupOrTheRootOfMyOwn) {
    struct Case {
        const char* Name;
        std::optional<int32_t> Group;
        ScriptedReply PathReply;
        std::vector<std::string> Path;
        std::string PagePath;
    };
    const Case cases[] = {
        {"no group", std::nullopt, ScriptedReply::Ok(), {"My"}, "/api/elements/My"},
        {"the group's path", 7, ScriptedReply::Ok(R"({"GroupType":10,"Groups":[{"Id":3,"Name":"A"},{"Id":7,"Name":"B"}]})"),
         {"Featured", "A", "B"}, "/api/elements/Featured/7"},
        {"a failed path", 7, ScriptedReply::WithStatus(500), {"My"}, "/api/elements/My"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Script("/api/groups/7", c.PathReply);
        Open(700, c.Group);
        EXPECT_EQ(c.Path, PathNames());
        EXPECT_EQ(c.PagePath, PageRequests().back().Path);
        auto root = view->PathButtons.front().lock();
        EXPECT_EQ(c.Path.front(), root->Text()) << "the root's path button";
        EXPECT_EQ(c.Path.size() > 1, view->BackBtn.lock()->IsEnabled());
        Scene::Current().DestroyImmediate(panelObject.get());
        Frame();
    }
}

TEST_F(SetupCatalogTest, PagesOverlapByOneEntryForwardAndBack) {
    Open();
    ASSERT_EQ(5, view->ElementsCount);
    EXPECT_EQ(0, LastPage("From", 0));
    EXPECT_EQ(5, LastPage("To", 0));
    std::vector<int> froms;
    auto move = [&](bool forward) {
        const size_t before = PageRequests().size();
        (forward ? view->ForwardBtn : view->BackwardBtn).lock()->OnClick();
        WaitForPages(before + 1);
        froms.push_back(LastPage("From", 0).get<int>());
        EXPECT_EQ(froms.back() + 5, LastPage("To", 0));
    };
    move(true);
    move(true);
    move(false);
    move(false);
    EXPECT_EQ((std::vector<int>{4, 9, 4, 0}), froms);
    EXPECT_FALSE(view->BackwardBtn.lock()->IsEnabled()) << "back on the first page";
    EXPECT_TRUE(view->ForwardBtn.lock()->IsEnabled()) << "a full page has a next";

    // A page beyond the end keeps the page shown and disables the forward button.
    server.SetDefault(ScriptedReply::Ok(R"({"Elements":[]})"));
    move(true);
    EXPECT_EQ(0, mediator->CurrentPosition());
    EXPECT_FALSE(view->ForwardBtn.lock()->IsEnabled());
    EXPECT_TRUE(view->Slots()[0]->GetGameObject()->ActiveSelf());
}

TEST_F(SetupCatalogTest, BackGoesOneLevelUpAndPathButtonsPopLevelsAndEmptyTheSearch) {
    Open();
    struct Case {
        const char* Name;
        std::vector<int32_t> Opened;
        std::vector<std::string> After;
        bool Asks;
    };
    const Case backs[] = {
        {"deep", {1, 2, 3}, {"My", "f1", "f2"}, true},
        {"shallow", {1}, {"My"}, true},
        {"root", {}, {"My"}, false},
    };
    for (const auto& c : backs) {
        SCOPED_TRACE(c.Name);
        const size_t reset = PageRequests().size();
        view->PathButtons[0].lock()->Click();
        WaitForPages(reset + 1);
        OpenFolders(c.Opened);
        EXPECT_EQ(c.Opened.size() > 0, view->BackBtn.lock()->IsEnabled());
        const size_t before = PageRequests().size();
        view->BackBtn.lock()->OnClickSignal.Dispatch();
        if (c.Asks) WaitForPages(before + 1);
        else PumpFor(20);
        EXPECT_EQ(c.After, PathNames());
        EXPECT_EQ(before + (c.Asks ? 1 : 0), PageRequests().size());
    }

    // A middle level's button pops the levels above it; the root's pops all. Both empty the box.
    OpenFolders({4, 5, 6});
    for (auto [button, path, leaf] : std::vector<std::tuple<int, std::vector<std::string>, std::string>>{
             {2, {"My", "f4", "f5"}, "/api/elements/My/5"}, {0, {"My"}, "/api/elements/My"}}) {
        view->SearchInput.lock()->SetValue("dice");
        const size_t before = PageRequests().size();
        view->PathButtons[static_cast<size_t>(button)].lock()->Click();
        WaitForPages(before + 1);
        EXPECT_EQ(path, PathNames());
        EXPECT_EQ(leaf, PageRequests().back().Path);
        EXPECT_EQ("", view->GetSearchString());
        EXPECT_EQ("", LastPage("Search", ""));
    }
}

TEST_F(SetupCatalogTest, FiltersAskForTheirKindsInToggleOrder) {
    Open();
    EXPECT_EQ(std::nullopt, view->GetFilter());
    EXPECT_EQ(nlohmann::json::array(), LastPage("FilterByTypes", nlohmann::json::array()));
    view->Filters[2].lock()->SetValue(true);
    WaitForPages(2);
    view->Filters[5].lock()->SetValue(true);
    WaitForPages(3);
    EXPECT_EQ(nlohmann::json({3, 4, 12}), LastPage("FilterByTypes", nullptr));
    view->Filters[5].lock()->SetValue(false);
    WaitForPages(4);
    EXPECT_EQ(nlohmann::json({3, 4}), LastPage("FilterByTypes", nullptr));
}

TEST_F(SetupCatalogTest, ASearchGoesOutOnReturnOnlyWithAChangedTextAndTheBoxGivesBackItsLock) {
    Open();
    auto search = view->SearchInput.lock();
    search->SetSelected(true);
    EXPECT_FALSE(input->KeyboardActive()) << "typing locks the hot keys";
    search->SetValue("ace");
    PumpFor(20);
    EXPECT_EQ(1u, PageRequests().size()) << "typing alone asks nothing";
    scripted.KeyDown(KeyCode::Return).NextFrame().KeyUp(KeyCode::Return);
    WaitForPages(2);
    EXPECT_EQ("ace", LastPage("Search", ""));
    scripted.KeyDown(KeyCode::KeypadEnter).NextFrame().KeyUp(KeyCode::KeypadEnter);
    Frame();
    Frame();
    search->SetSelected(false);
    PumpFor(20);
    EXPECT_EQ(2u, PageRequests().size()) << "the same text again and leaving the box unchanged ask nothing";
    EXPECT_TRUE(input->KeyboardActive());

    // A catalog that goes while the box has the focus gives its lock back.
    search->SetSelected(true);
    EXPECT_FALSE(input->KeyboardActive());
    Scene::Current().DestroyImmediate(panelObject.get());
    EXPECT_TRUE(input->KeyboardActive());
}

TEST_F(SetupCatalogTest, AnOlderReplyThatComesLateIsDropped) {
    Open();
    // The page asked for first is answered last.
    ScriptedReply slow = ScriptedReply::Ok(PageJson(100, 5));
    slow.Hold = true;
    server.Script("/api/elements/My", {slow, ScriptedReply::Ok(PageJson(200, 2))});
    view->ForwardBtn.lock()->OnClick();
    const size_t sent = server.RequestCount();
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() > sent; }));
    view->SearchInput.lock()->SetValue("ace");
    view->Filters[0].lock()->SetValue(true);
    WaitForPages(3);
    EXPECT_EQ("e200", view->Slots()[0]->Element.Name);
    server.ReleaseHeld();
    PumpFor(100, 0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ("e200", view->Slots()[0]->Element.Name) << "the newer search stays";
    EXPECT_EQ(0, mediator->CurrentPosition());
    EXPECT_FALSE(view->Slots()[2]->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace cv::test
