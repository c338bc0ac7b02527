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
#include "support/RecordingResources.h"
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
    // An omitted publicId of 0 falls back to the id: EntryJson(11, 1, 21) sends PublicId 21,
    // EntryJson(50, 100) sends 50. The name is "e" plus the id, which lets a test tell from a
    // slot's name which entry filled it.
    return "{\"Id\":" + std::to_string(id) + ",\"PublicId\":" + std::to_string(publicId ? publicId : id) +
           ",\"Name\":\"e" + std::to_string(id) + "\",\"Type\":" + std::to_string(type) + "}";
}

// A page of `count` card entries from `first` on.
std::string PageJson(int32_t first, int32_t count) {
    std::string body = "{\"Elements\":[";
    // The comma goes before every entry but the first, so a count of 0 still gives a valid empty
    // array. PageJson(100, 5) holds e100 to e104.
    for (int32_t i = 0; i < count; ++i) body += (i ? "," : "") + EntryJson(first + i, 1);
    return body + "]}";
}

// Drives a real panel and its mediators against a local HTTP server. What leaves the catalog is
// caught in two ways: page requests are read back from the server, while previews, context menus
// and added elements are collected by signal listeners. A test must call Open before it uses view
// or mediator.
class SetupCatalogTest : public OverlayFixture {
protected:
    void SetUp() override {
        // The base comes first because the lines below already use its scene, injector and
        // mediator bindings.
        OverlayFixture::SetUp();
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        // The configuration is a process-wide singleton, but the server belongs to one test's
        // fixture, so the address has to be set again for each test.
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        // Five entries fill the row of a 700 wide panel, so a test that scripts nothing else gets
        // a full page for every request.
        server.SetDefault(ScriptedReply::Ok(PageJson(1, 5)));
        scene->Domain = &model;
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the lambdas would have different types and the loop could not deduce one element type
        // for the list.
        for (auto bind : {+[](Injector& i) { i.BindSingleton<ShowCatalogDetailSignal>(); },
                          +[](Injector& i) { i.BindSingleton<AddCatalogElementSignal>(); },
                          +[](Injector& i) { i.BindSingleton<ShowContextMenuSignal>(); },
                          +[](Injector& i) { i.BindSingleton<ModelInitializedSignal>(); },
                          +[](Injector& i) { i.BindSingleton<ModelEmptySignal>(); },
                          +[](Injector& i) { i.BindSingleton<DomainElementAddedSignal>(); },
                          +[](Injector& i) { i.BindSingleton<DomainElementRemovedSignal>(); }})
            bind(injector);
        // Pictures are requested from a recorder, so nothing is downloaded, and a test decides
        // when, and in which order, each picture is answered.
        injector.BindValue<IResourceManager>(pictures);
        injector.Get<ShowCatalogDetailSignal>()->AddListener([this](const std::string& url) { previews.push_back(url); });
        injector.Get<ShowContextMenuSignal>()->AddListener([this](const std::shared_ptr<ContextMenuData>& menu) { menus.push_back(menu); });
        injector.Get<AddCatalogElementSignal>()->AddListener(
            [this](int32_t id, const std::shared_ptr<Texture2D>& texture, const glm::vec3& size) { added.push_back({id, texture, size}); });
        mediators.Bind<CatalogPanelView, CatalogPanelMediator>();
        mediators.Bind<CatalogElementView, CatalogElementMediator>();
        SetupTemplates::Register();
    }
    void TearDown() override {
        // The model and the localization are singletons that outlive the fixture. Elements, setup
        // or texts left in them would reach the next test.
        model.Clear();
        model.SetSetup(nullptr);
        Localization::Instance().Reset();
        OverlayFixture::TearDown();
    }

    // The panel under the relative root, its row `width` wide (5 entries for 700); its first
    // page asked for and answered.
    void Open(float width = 700, std::optional<int32_t> groupId = std::nullopt) {
        // Counted before the panel exists, so that a second Open in the same test waits for its
        // own page and is not satisfied by the pages of an earlier panel.
        const size_t before = PageRequests().size();
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->GameGroupId = groupId;
        // The setup goes into the model before the panel is activated, since the opening path
        // depends on its group.
        model.SetSetup(setup);
        auto made = WindowTemplates::Load(ScreenTemplates::PanelPath(ScreenTemplates::CatalogPanel));
        // A failed ASSERT in this helper leaves only the helper, not the test that called it, so
        // the test goes on with whatever view and mediator hold then.
        ASSERT_TRUE(made);
        panelObject = made->Instantiate(OverlayUiHelper::RelativeRoot()->GetGameObject());
        view = panelObject->GetComponent<CatalogPanelView>();
        // The width decides how many entries a page has, so it is set before activation; otherwise
        // the first request would ask for a different range.
        view->ViewArea.lock()->SetSize(width, SetupTemplates::EntryHeight);
        panelObject->SetActive(true);
        // The cast gives null when the view is paired with another mediator type, which the next
        // line reports.
        mediator = dynamic_cast<CatalogPanelMediator*>(mediators.MediatorOfView(*view));
        ASSERT_TRUE(mediator);
        ASSERT_TRUE(PumpUntil([&] { return panelObject->ActiveSelf(); }));
        WaitForPages(before + 1);
    }

    // Runs frames and the HTTP client until `count` page requests have been answered.
    void WaitForPages(size_t count) {
        // The count is the total since the test began, not the number of new pages, hence the
        // callers' "before + 1". The server knows a request before its reply has been applied, so
        // the view's return to Default is needed as well; with the count alone a test could read
        // the old slots.
        ASSERT_TRUE(PumpUntil([&] {
            Frame(0.05f);
            return PageRequests().size() >= count && view->GetState() == CatalogPanelView::State::Default;
        })) << PageRequests().size();
    }
    std::vector<RecordedRequest> PageRequests() const {
        std::vector<RecordedRequest> pages;
        // Only a match at position 0 counts, so requests for a group's path under /api/groups/ are
        // not taken for pages.
        for (const auto& r : server.Requests())
            if (r.Path.rfind("/api/elements/", 0) == 0) pages.push_back(r);
        return pages;
    }
    // Needs at least one page request: back() on an empty list is undefined, so this is for use
    // after Open.
    std::string LastPageBody() const { return PageRequests().back().Body; }
    // A field of the last page request; the writer leaves out default values.
    nlohmann::json LastPage(const std::string& field, nlohmann::json otherwise) const {
        auto body = nlohmann::json::parse(LastPageBody());
        // The fallback is the value the caller takes an absent field to mean. A first page sent
        // without From reads as 0 through LastPage("From", 0), and a cleared search as "".
        return body.contains(field) ? body[field] : otherwise;
    }
    std::vector<std::string> PathNames() const {
        std::vector<std::string> names;
        for (const auto& level : mediator->Path()) names.push_back(level.Name);
        return names;
    }
    // Stands in for a clicked entry, so a test can open a folder that no served page contains.
    static CatalogElementAdapter Folder(int32_t id, std::string name) {
        CatalogElementAdapter folder;
        folder.Type = Kind::Container;
        folder.Id = id;
        folder.Name = std::move(name);
        return folder;
    }
    // Opens the folders one after another, each page answered.
    void OpenFolders(const std::vector<int32_t>& ids) {
        // Each folder is opened from the page of the one before, so the order of the ids is the
        // order of the levels: {1, 2, 3} from the root leads to My, f1, f2, f3.
        for (int32_t id : ids) {
            const size_t before = PageRequests().size();
            view->ContainerClickSignal.Dispatch(Folder(id, "f" + std::to_string(id)));
            WaitForPages(before + 1);
        }
    }

    // The centre of a widget on the screen.
    static Vec2 ScreenOf(const Widget& widget) {
        // Corners 0 and 2 are diagonally opposite, so half their sum is the middle of the widget,
        // also when it is scaled or rotated.
        const auto corners = widget.WorldCorners();
        return OverlayUiHelper::WorldToScreenSpace((corners[0] + corners[2]) * 0.5f, RenderCamera::Relative);
    }
    // Clicks the mouse `button` (0 left, 1 right) over the entry's picture, `times` in a row.
    void ClickEntry(size_t slot, int button, int times = 1) {
        // The move gets a frame of its own, so the pointer already rests on the entry when the
        // button goes down.
        scripted.MoveMouse(ScreenOf(*view->Slots()[slot]->PreviewTexture.lock()));
        Frame();
        for (int i = 0; i < times; ++i) {
            // Press and release are scripted into successive frames, and the two Frame calls below
            // play them. With times at 2 the second click follows at once, which makes it a double
            // click.
            scripted.MouseDown(button).NextFrame().MouseUp(button);
            Frame();
            Frame();
        }
    }
    // The object is a Card whatever the type argument says; only the manifest carries the type.
    // Two calls with the same publicId and different elementIds, such as (30, 22) and (32, 22),
    // describe an older and a newer copy of one element.
    static std::shared_ptr<Element> CardOf(int32_t elementId, int64_t publicId, GameElementType type = GameElementType::Cards) {
        auto card = std::make_shared<Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = type;
        manifest->ElementId = elementId;
        manifest->PublicElementId = publicId;
        card->SetManifest(manifest);
        return card;
    }

    // One dispatch of the add signal. Holding the texture by shared pointer keeps it alive for the
    // comparison after the slot has changed.
    struct Added {
        int32_t Id;
        std::shared_ptr<Texture2D> Texture;
        glm::vec3 Size;
    };
    Model& model = Model::Instance();
    std::shared_ptr<RecordingResources> pictures = std::make_shared<RecordingResources>();
    std::vector<std::string> previews;
    std::vector<std::shared_ptr<ContextMenuData>> menus;
    std::vector<Added> added;
    TestHttpServer server;
    ScriptedInput scripted;
    std::shared_ptr<GameObject> panelObject;
    std::shared_ptr<CatalogPanelView> view;
    // Not owned. It is valid only while the panel lives, so it must not be used after panelObject
    // is destroyed and before the next Open.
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
    // In the second case the service lists the levels from the outermost to the group itself. All
    // of them become path levels, but only the last id, 7, goes into the page address. A failed
    // lookup ends in the same state as having no group.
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
        // Back is offered only below the root, that is when the path has more than one level.
        EXPECT_EQ(c.Path.size() > 1, view->BackBtn.lock()->IsEnabled());
        // Removed at once, so the next case's panel does not share the overlay with this one.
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
    // Makes one paging step and notes where the page it asked for begins. The range always spans
    // the row's five entries, so To is checked against From + 5 on every step.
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
    // The request did go out with a later From, but an empty answer does not move the position, so
    // it is still that of the page on screen.
    EXPECT_EQ(0, mediator->CurrentPosition());
    EXPECT_FALSE(view->ForwardBtn.lock()->IsEnabled());
    EXPECT_TRUE(view->Slots()[0]->GetGameObject()->ActiveSelf());
}

TEST_F(SetupCatalogTest, ALayoutChangeMakesTheSlotsAgainInTheRowAndReloadsThePage) {
    Open();
    // A cell is a tenth wider than an entry, which leaves the gap between neighbours.
    const float cell = 1.1f * SetupTemplates::EntryWidth;
    auto xs = [&] {
        std::vector<float> at;
        for (const auto& slot : view->Slots()) at.push_back(slot->GetTransform().LocalPosition().x);
        return at;
    };
    const auto before = xs();
    ASSERT_EQ(5u, before.size());
    EXPECT_FLOAT_EQ(0, before[0]);
    EXPECT_FLOAT_EQ(cell, before[1]);
    view->ViewArea.lock()->SetSize(300, SetupTemplates::EntryHeight);
    // The new width takes effect through this layout pass: a 300 wide row has room for two entries
    // instead of five, and the page is asked for again with To at 2.
    view->UpdateLayout({1280, 720});
    WaitForPages(2);
    ASSERT_EQ(2, view->ElementsCount);
    EXPECT_EQ(2, LastPage("To", 0));
    const auto after = xs();
    EXPECT_EQ((std::vector<float>{0, cell}), after) << "the first cells, not those after the slots that go";
    // The area is centred on 0, so its left edge is at -300 / 2 = -150. The grid's origin is the
    // centre of the first cell, hence the half cell added.
    EXPECT_FLOAT_EQ(-150 + cell / 2, view->ElementsGrid.lock()->GetTransform().LocalPosition().x)
        << "the row starts at the area's left edge";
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
        // The root's button asks for a page even when the root is already shown, as in the first
        // case, so there is always one to wait for. It gives every case the same starting path.
        view->PathButtons[0].lock()->Click();
        WaitForPages(reset + 1);
        OpenFolders(c.Opened);
        EXPECT_EQ(c.Opened.size() > 0, view->BackBtn.lock()->IsEnabled());
        const size_t before = PageRequests().size();
        // Dispatches the signal itself and not OnClick, because at the root the button is disabled
        // and a press would not get through. This way the handler is also tried with nothing left
        // to pop.
        view->BackBtn.lock()->OnClickSignal.Dispatch();
        // Where no request is expected there is nothing to wait for, so some pumping gives a stray
        // one the time to show up in the count below.
        if (c.Asks) WaitForPages(before + 1);
        else PumpFor(20);
        EXPECT_EQ(c.After, PathNames());
        EXPECT_EQ(before + (c.Asks ? 1 : 0), PageRequests().size());
    }

    // A middle level's button pops the levels above it; the root's pops all. Both empty the box.
    OpenFolders({4, 5, 6});
    // The path is My, f4, f5, f6 here. Button 2 belongs to f5, so only f6 goes; button 0 then
    // drops f4 and f5 as well.
    for (auto [button, path, leaf] : std::vector<std::tuple<int, std::vector<std::string>, std::string>>{
             {2, {"My", "f4", "f5"}, "/api/elements/My/5"}, {0, {"My"}, "/api/elements/My"}}) {
        // The text is set but not submitted, so it sits in the box when the path button is
        // clicked. It has to be emptied before the page is asked for, or "dice" would go out with
        // the request.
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
    // One toggle may stand for several types: number 2 brings 3 and 4, number 5 brings 12. Each
    // change of a toggle sends a request of its own, so the awaited total rises by one every time.
    view->Filters[2].lock()->SetValue(true);
    WaitForPages(2);
    view->Filters[5].lock()->SetValue(true);
    WaitForPages(3);
    EXPECT_EQ(nlohmann::json({3, 4, 12}), LastPage("FilterByTypes", nullptr));
    view->Filters[5].lock()->SetValue(false);
    WaitForPages(4);
    // Switching a toggle off takes away only its own types. The braced pair is a JSON array here,
    // since the library makes an object only from pairs that begin with a string.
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
    // Submitting is what sends the text. The search remembers it, so the keypad's Enter below,
    // with "ace" unchanged, sends nothing.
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
    // No frame runs between this and the next check, so the lock has to be released by the
    // destruction itself and not by a later update.
    Scene::Current().DestroyImmediate(panelObject.get());
    EXPECT_TRUE(input->KeyboardActive());
}

TEST_F(SetupCatalogTest, AnOlderReplyThatComesLateIsDropped) {
    Open();
    // The page asked for first is answered last.
    ScriptedReply slow = ScriptedReply::Ok(PageJson(100, 5));
    // The server takes the request but keeps the reply back until ReleaseHeld.
    slow.Hold = true;
    // Replies are handed out in order of arrival: the forward page gets the held one with e100 to
    // e104, the next request gets e200 and e201.
    server.Script("/api/elements/My", {slow, ScriptedReply::Ok(PageJson(200, 2))});
    view->ForwardBtn.lock()->OnClick();
    const size_t sent = server.RequestCount();
    // The forward request must have reached the server before the next one is made. Otherwise the
    // filtered request could arrive first and take the held reply.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() > sent; }));
    view->SearchInput.lock()->SetValue("ace");
    // The toggle is what sends the request; the text set above goes along with it. The three pages
    // awaited are the opening one, the held forward page and this one.
    view->Filters[0].lock()->SetValue(true);
    WaitForPages(3);
    EXPECT_EQ("e200", view->Slots()[0]->Element.Name);
    server.ReleaseHeld();
    PumpFor(100, 0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ("e200", view->Slots()[0]->Element.Name) << "the newer search stays";
    // Had the late reply been applied, the position would have moved on with the forward page.
    EXPECT_EQ(0, mediator->CurrentPosition());
    // The newer page has two entries, so the third slot is hidden; the late page of five would
    // have filled it.
    EXPECT_FALSE(view->Slots()[2]->GetGameObject()->ActiveSelf());
}

TEST_F(SetupCatalogTest, TheSizeHintNamesTheKindWithItsSizeOrThePlainKind) {
    // The token's text equals its key, which counts as untranslated, and MusicDisc has no text at
    // all. Both fall back to the name of the kind.
    Localization::Instance().Load("English", {{"element_card", "Karte"}, {"element_token", "element_token"}});
    struct Case {
        Kind Type;
        std::optional<Vector3> Box;
        std::string Hint;
    };
    // Only the first two dimensions are shown, each rounded to one decimal: 12.34 becomes 12.3 and
    // 8.85 becomes 8.9. The last case has a translation available and still gives "Card", because
    // without a box the plain name is returned.
    const Case cases[] = {
        {Kind::MusicDisc, Vector3(12.34f, 5, 1), "MusicDisc 12.3 x 5.0 cm"},  // no translation
        {Kind::Card, Vector3(6.3f, 8.85f, 0), "Karte 6.3 x 8.9 cm"},
        {Kind::Token, Vector3(1, 2, 3), "Token 1.0 x 2.0 cm"},  // a text that is still its key
        {Kind::Card, std::nullopt, "Card"},                     // without a box, never localised
    };
    for (const auto& c : cases) EXPECT_EQ(c.Hint, CatalogElementView::SizeHint(c.Type, c.Box)) << c.Hint;
}

TEST_F(SetupCatalogTest, EntriesShowTheirBadgesAndAskForPreviewsOverHttpOnly) {
    Open();
    auto& slot = *view->Slots()[0];
    struct Case {
        int32_t Total;
        int32_t OnTable;
        bool NeedUpdate;
        bool GroupBadge, TableBadge;
    };
    // The two badges start at different numbers: a group of 1 shows none and a group of 2 does,
    // while on the table 0 shows none and 3 does.
    for (const Case c : {Case{1, 0, false, false, false}, Case{2, 3, true, true, true}}) {
        CatalogElementAdapter entry;
        entry.Type = Kind::Card;
        entry.TotalInGroup = c.Total;
        entry.CountOnTable = c.OnTable;
        entry.NeedUpdate = c.NeedUpdate;
        slot.SetElement(entry);
        EXPECT_EQ(c.GroupBadge, slot.CountInCatalog.lock()->ActiveSelf()) << c.Total;
        EXPECT_EQ(c.TableBadge, slot.CountOnTable.lock()->ActiveSelf()) << c.OnTable;
        EXPECT_EQ(c.NeedUpdate, slot.RefreshSign.lock()->ActiveSelf());
        if (c.GroupBadge) { EXPECT_EQ("2", slot.CountInCatalogLabel.lock()->Text()); }
        if (c.TableBadge) { EXPECT_EQ("3", slot.CountOnTableLabel.lock()->Text()); }
    }

    // The same slot gets four entries in turn, so each address replaces the previous one while its
    // picture is still unanswered.
    const size_t before = pictures->Requests.size();
    for (const char* url : {"https://cdn/p.png?v=2", "http://cdn/q.png", "ftp://cdn/r.png", "file:///etc/passwd"}) {
        CatalogElementAdapter entry;
        entry.Type = Kind::Card;
        entry.Url = url;
        slot.SetElement(entry);
    }
    ASSERT_EQ(before + 2, pictures->Requests.size()) << "only http and https are fetched";
    // The size parameters are joined with "&" when the address already has a query and with "?"
    // when it has none.
    EXPECT_EQ("https://cdn/p.png?v=2&width=100&height=100&auto_optimize=low", pictures->Requests[before].Url);
    EXPECT_EQ("http://cdn/q.png?width=100&height=100&auto_optimize=low", pictures->Requests[before + 1].Url);

    // A picture that comes after the slot has moved on is dropped; the current one is shown.
    auto late = std::make_shared<Texture2D>(8, 8);
    // Answers the first request, whose entry has since been replaced three times. The slot must
    // match an answer to its current entry, or a slow download would show the wrong picture.
    pictures->Requests[before].Answer->Raise(late);
    EXPECT_EQ(nullptr, slot.PreviewTexture.lock()->MainTexture());
    CatalogElementAdapter entry;
    entry.Type = Kind::Card;
    entry.Url = "http://cdn/s.png";
    slot.SetElement(entry);
    EXPECT_TRUE(slot.LoadingStub.lock()->ActiveSelf());
    auto shown = std::make_shared<Texture2D>(16, 8);
    pictures->Requests.back().Answer->Raise(shown);
    EXPECT_EQ(shown, slot.PreviewTexture.lock()->MainTexture());
    EXPECT_EQ(16, slot.PreviewTexture.lock()->Width());
    EXPECT_FALSE(slot.LoadingStub.lock()->ActiveSelf());
}

TEST_F(SetupCatalogTest, ClicksOpenFoldersPreviewsAndContextMenus) {
    server.SetDefault(ScriptedReply::Ok("{\"Elements\":[" + EntryJson(11, 1, 21) + "," + EntryJson(50, 100) + "]}"));
    Open();
    struct Case {
        const char* Name;
        size_t Slot;
        int Button;
        int Times;
        size_t Previews, Menus;
    };
    // The counts are totals, as the lists are not emptied between cases. The double click adds the
    // one preview, the right click on the element adds the one menu, and the folder's right click
    // leaves both as they were.
    const Case cases[] = {
        {"a left click on an element", 0, 0, 1, 0, 0},
        {"a double click on an element", 0, 0, 2, 1, 0},
        {"a right click on an element", 0, 1, 1, 1, 1},
        {"a right click on a folder", 1, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ClickEntry(c.Slot, c.Button, c.Times);
        EXPECT_EQ(c.Previews, previews.size());
        EXPECT_EQ(c.Menus, menus.size());
        EXPECT_EQ(1u, PageRequests().size());
    }
    ASSERT_EQ(1u, menus.size());
    EXPECT_EQ(ContextMenus::CatalogMenu, menus[0]->Target);
    // any_cast wants the exact type and throws for an int32_t, so the context has to be stored as
    // int64_t. The value is the entry's Id, 11, not its PublicId, 21.
    EXPECT_EQ(int64_t{11}, std::any_cast<int64_t>(menus[0]->Context));

    // A single left click is enough to open a folder, while an element needs a double click for
    // its preview.
    ClickEntry(1, 0);
    WaitForPages(2);
    EXPECT_EQ((std::vector<std::string>{"My", "e50"}), PathNames());
    EXPECT_EQ("/api/elements/My/50", PageRequests().back().Path);
}

TEST_F(SetupCatalogTest, RestingOnAnEntryHighlightsItAfterTheHoverDelay) {
    Open();
    ASSERT_EQ(Kind::Card, view->Slots()[0]->Element.Type);
    auto& slot = *view->Slots()[0];
    slot.OnHoverOver();
    slot.OnHoverOut();
    slot.OnHoverOver();  // two hovers add up to two seconds
    // Seven frames of 0.25 s make 1.75 s, and the eighth reaches 2 s. A quarter is exact in
    // binary, so the sum carries no rounding error that could shift the frame in which the
    // highlight appears.
    for (int i = 0; i < 7; ++i) Frame(0.25f);
    EXPECT_FALSE(slot.Hover.lock()->ActiveSelf()) << "0.25 s short";
    Frame(0.25f);
    EXPECT_TRUE(slot.Hover.lock()->ActiveSelf());
    EXPECT_EQ(CatalogElementView::HoveredColor, slot.NameLabel.lock()->Color());
    scripted.KeyDown(KeyCode::Space).NextFrame().KeyUp(KeyCode::Space);
    Frame();
    Frame();
    EXPECT_EQ(1u, previews.size()) << "Space on a resting entry acts as a click";
    slot.OnHoverOut();
    EXPECT_FALSE(slot.Hover.lock()->ActiveSelf());
    EXPECT_EQ(CatalogElementView::NormalColor, slot.NameLabel.lock()->Color());
}

TEST_F(SetupCatalogTest, ADropOnTheTableAddsAnElementWithAnIdAndTheTableCountsIt) {
    Open();
    auto& slot = *view->Slots()[0];
    CatalogElementAdapter card;
    card.Type = Kind::Card;
    card.Id = 31;
    card.PubilcId = 21;
    card.BoundingBox = Vector3(6, 9, 0.5f);
    slot.SetElement(card);
    auto picture = std::make_shared<Texture2D>(4, 4);
    slot.PreviewTexture.lock()->SetMainTexture(picture);
    // The two targets differ in their layer, which is what tells a drop on an overlay control from
    // a drop on the scene.
    auto control = GameObject::Create("control");
    control->SetLayer(Layers::UI);
    auto ground = GameObject::Create("ground");
    ground->SetLayer(Layers::Scene);

    // A drag of the picture let go over nothing (the table) asks for the element.
    const Vec2 from = ScreenOf(*slot.PreviewTexture.lock());
    // The movement is spread over several frames between press and release, so it is taken as a
    // drag and not as a click. The five frames below play the whole script.
    scripted.MoveMouse(from).MouseDown(0).NextFrame().MoveMouse(from + Vec2(40, 300)).NextFrame().MoveMouse(from + Vec2(80, 600))
        .NextFrame().MouseUp(0);
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(1u, added.size()) << "a drag onto the table";
    EXPECT_EQ(31, added[0].Id);
    EXPECT_TRUE(slot.GetGameObject()->ActiveSelf()) << "the entry stays in its slot";
    // Emptied so that the direct releases below are counted from 0.
    added.clear();

    slot.OnDragRelease(control.get());
    EXPECT_TRUE(added.empty()) << "a drop on an overlay control";
    slot.OnDragRelease(ground.get());
    // A release over nothing counts as a drop on the table, just like one over a scene object, so
    // these two calls give two additions.
    slot.OnDragRelease(nullptr);
    ASSERT_EQ(2u, added.size());
    EXPECT_EQ(31, added[0].Id);
    EXPECT_EQ(picture, added[0].Texture);
    EXPECT_EQ(glm::vec3(6, 9, 0.5f), added[0].Size);

    CatalogElementAdapter withoutId = card;
    withoutId.Id.reset();
    slot.SetElement(withoutId);
    // The same release over nothing was accepted above, so the missing id alone is what stops this
    // one.
    slot.OnDragRelease(nullptr);
    EXPECT_EQ(2u, added.size()) << "an entry without an id is never added";

    // The scene adds the dropped card: its scene element raises the count once the model is loaded.
    slot.SetElement(card);
    auto sceneCard = GameObject::Create("card")->AddComponent<SceneElement>();
    sceneCard->InitElement(CardOf(31, 21), nullptr);
    scene->ElementAdded.Dispatch(sceneCard);
    EXPECT_EQ(0, slot.Element.CountOnTable) << "an empty model counts nothing";
    // Marks the model as loaded, from which moment scene elements are counted. It also reloads the
    // page, which is the second request awaited below.
    injector.Get<ModelInitializedSignal>()->Dispatch();
    WaitForPages(2);
    // The reload has put a served entry back into the slot, so the card must be set again before
    // the scene element can match it.
    slot.SetElement(card);
    scene->ElementAdded.Dispatch(sceneCard);
    EXPECT_EQ(1, slot.Element.CountOnTable);
    EXPECT_TRUE(slot.CountOnTable.lock()->ActiveSelf());
}

TEST_F(SetupCatalogTest, TablesSkyboxesAndSurfacesAreCountedFromTheModelOthersFromTheScene) {
    server.SetDefault(ScriptedReply::Ok("{\"Elements\":[" + EntryJson(31, 48, 21) + "," + EntryJson(32, 1, 22) + "]}"));
    Open();
    injector.Get<ModelInitializedSignal>()->Dispatch();
    WaitForPages(2);
    auto& surfaceSlot = *view->Slots()[0];
    auto& cardSlot = *view->Slots()[1];
    // Has the ids of the first entry, so adding and removing it moves that slot's count from 0 to
    // 1 and back without any scene element.
    auto surface = CardOf(31, 21, GameElementType::Surfaces);
    injector.Get<DomainElementAddedSignal>()->Dispatch(surface);
    injector.Get<DomainElementAddedSignal>()->Dispatch(CardOf(32, 22));
    EXPECT_EQ(1, surfaceSlot.Element.CountOnTable);
    EXPECT_EQ(0, cardSlot.Element.CountOnTable) << "a card is counted by its scene element";
    injector.Get<DomainElementRemovedSignal>()->Dispatch(surface);
    EXPECT_EQ(0, surfaceSlot.Element.CountOnTable);

    // A removed card's entry is checked for an older copy on the table before its count drops.
    auto older = CardOf(30, 22);
    // Shares public id 22 with the entry but has element id 30 instead of 32, which makes it
    // another copy of the same element.
    model.AddElementInternal(older, nullptr);
    auto sceneCard = GameObject::Create("card")->AddComponent<SceneElement>();
    sceneCard->InitElement(CardOf(32, 22), nullptr);
    scene->ElementAdded.Dispatch(sceneCard);
    EXPECT_EQ(1, cardSlot.Element.CountOnTable);
    EXPECT_FALSE(cardSlot.RefreshSign.lock()->ActiveSelf());
    // The count falls from 1 to 0, and the copy with id 30 is found in the model. The entry is
    // therefore marked as needing an update, and its refresh sign comes on although its own count
    // is 0.
    scene->ElementRemoved.Dispatch(sceneCard);
    EXPECT_EQ(0, cardSlot.Element.CountOnTable);
    EXPECT_TRUE(cardSlot.Element.NeedUpdate);
    EXPECT_TRUE(cardSlot.RefreshSign.lock()->ActiveSelf());
}

}  // namespace
}  // namespace cv::test
