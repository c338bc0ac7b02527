// The commands that open what a player asks to look at, on the headless overlay: the element
// popup chosen by the element's kind and the player's rights (and the face it shows), the
// help overlay for a request (its window by locale and kind, its usage report, and a help with
// nothing to show closed through the window's own close handling alone), the radial menus (not
// while elements move; the click only for a menu that opened), the rules through the shell and
// the catalog preview fetched from the test server.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ContextMenuData.h"
#include "app/HelpRequests.h"
#include "app/IMobileAppManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "core/IAnalytics.h"
#include "core/screen/ScreenManager.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/UITexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ShowGameRulesCommand.h"
#include "model/Model.h"
#include "model/elements/Card.h"
#include "model/elements/Counter.h"
#include "model/elements/PictureCounter.h"
#include "platform/http/HttpWebClientFactory.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "service/records/ManifestInfo.h"
#include "service/web/WebClientFactory.h"
#include "support/FixedTexts.h"
#include "support/FramePump.h"
#include "support/JpegPicture.h"
#include "support/TestHttpServer.h"
#include "ui/OverlayFixture.h"
#include "ui/catalog/CatalogDetailView.h"
#include "ui/catalog/ShowCatalogDetailCommand.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/hand/CounterPanelMediator.h"
#include "ui/hand/ElementDetailMediator.h"
#include "ui/hand/ElementPopupTemplates.h"
#include "ui/hand/PictureCounterPanelMediator.h"
#include "ui/hand/ShowElementDetailCommand.h"
#include "ui/menu/SceneHelperMediator.h"
#include "ui/menu/SceneHelperTemplates.h"
#include "ui/menu/ShowSceneHelpCommand.h"
#include "ui/menus/ContextMenuBase.h"
#include "ui/menus/IRadialMenus.h"
#include "ui/menus/ShowContextMenuCommand.h"

namespace cv::test {
namespace {

class RecordingHelpAnalytics : public IAnalytics {
public:
    void SendHotkeyUIHelpPressed(bool asTooltip) override { Sent.push_back(asTooltip ? "ui tooltip" : "ui"); }
    void SendHotkeyElementHelpPressed() override { Sent.push_back("element"); }
    void SendError(const std::string&, const std::string&) override {}
    std::vector<std::string> Sent;
};

// Radial menus that record what they were asked to build; a catalog menu builds nothing.
class FakeRadialMenus : public IRadialMenus {
public:
    class Menu : public ContextMenuBase {
    public:
        explicit Menu(FakeRadialMenus& owner) : _owner(owner) {}
        bool Build(const std::shared_ptr<ContextMenuData>& request, const std::shared_ptr<MenuService>&,
                   const std::shared_ptr<ILocalizer>&) override {
            _owner.Built.push_back(EnumName(request->Target));
            return request->Target != ContextMenus::CatalogMenu;
        }

    private:
        FakeRadialMenus& _owner;
    };
    std::unique_ptr<ContextMenuBase> Create(ContextMenus target) override {
        if (target == ContextMenus::Undefined) return nullptr;
        return std::make_unique<Menu>(*this);
    }
    std::vector<std::string> Built;
};

class RecordingShell : public IMobileAppManager {
public:
    void Init() override {}
    void ShowMainMenu() override {}
    void ShowGamePage() override {}
    void ShowRules() override { ++Rules; }
    void NotifyCameraLocked() override {}
    int Rules = 0;
};

std::shared_ptr<ManifestInfo> Manifest(GameElementType type, RepresentationType representation, int atlases) {
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementName = "Piece";
    manifest->ElementType = type;
    manifest->Representation = representation;
    manifest->BoundingBox = std::make_shared<Vector3>(1, 2, 0.1f);
    manifest->CounterFontSize = 0.25f;
    if (atlases > 0) {
        auto& list = manifest->Atlases.emplace();
        for (int i = 0; i < atlases; ++i) {
            AtlasInfo atlas;
            atlas.Resource = std::make_shared<ResourceInfo>();
            atlas.Resource->Id = "atlas" + std::to_string(i);
            Rectangle sprite;
            sprite.Width = 200;
            sprite.Height = 400;
            atlas.Sprites.push_back(sprite);
            list.push_back(atlas);
        }
    }
    if (type == GameElementType::PictureCounters) {
        manifest->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
        manifest->PictureCounterInfo->Slides.push_back({"s0", 0, 0});
    }
    return manifest;
}

class DetailCommandsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        ElementPopupTemplates::Register();
        ElementPopupTemplates::AddTo(*storage);
        SceneHelperTemplates::Register();
        SceneHelperTemplates::AddTo(*storage);
        injector.BindValue<IWindowsManager>(manager);
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue(screens);
        injector.BindValue<ILocalizer>(texts);
        injector.BindValue<IAnalytics>(analytics);
        injector.BindValue<IRadialMenus>(menus);
        mediators.Bind<CounterPanelView, CounterPanelMediator>();
        mediators.Bind<PictureCounterPanelView, PictureCounterPanelMediator>();
        mediators.Bind<ElementDetailView, ElementDetailMediator>();
        mediators.Bind<SceneHelperView, SceneHelperMediator>();
        model.SetMode(ModelMode::Setup);
    }
    void TearDown() override {
        OverlayFixture::TearDown();
        model.Clear();
    }

    // The element's scene object with the mesh its build would have made (none: a build that
    // made no mesh).
    std::shared_ptr<SceneElement> OnTable(std::shared_ptr<Element> element, bool withMesh = true) {
        auto object = GameObject::Create("Piece");
        auto view = object->AddComponent<ElementView>();
        auto sceneElement = object->AddComponent<SceneElement>();
        // Without a scene the view builds nothing: the mesh is put in by hand below.
        sceneElement->InitElement(std::move(element), nullptr);
        // On the table the element's object is active (the failed build switched it off).
        object->SetActive(true);
        if (withMesh) {
            auto meshObject = GameObject::Create("Mesh", object.get());
            meshObject->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
            auto material = std::make_shared<Material>();
            material->SetTexture(Material::MainTextureProperty, picture);
            meshObject->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
            view->SetMeshContainer(&meshObject->GetTransform());
        }
        log->Clear();
        return sceneElement;
    }
    static std::shared_ptr<Element> Of(std::shared_ptr<ManifestInfo> manifest) {
        std::shared_ptr<Element> element;
        if (manifest->ElementType == GameElementType::Counters) element = std::make_shared<Counter>();
        else if (manifest->ElementType == GameElementType::PictureCounters) element = std::make_shared<PictureCounter>();
        else element = std::make_shared<Card>();
        element->SetManifest(std::move(manifest));
        return element;
    }
    // The popup window open now, if any.
    std::optional<GUIElements> OpenPopup() const {
        for (auto gui : {GUIElements::ElementDetail, GUIElements::MobileCounterPanel, GUIElements::MobilePictureCounterPanel})
            if (manager->IsOpened(gui)) return gui;
        return std::nullopt;
    }
    void CloseAll() {
        for (auto gui : {GUIElements::ElementDetail, GUIElements::MobileCounterPanel, GUIElements::MobilePictureCounterPanel})
            for (const auto& window : manager->GetOpened(gui)) window->GetComponent<ElementViewBase>()->CloseSignal.Dispatch();
        Frame();
    }
    void Help(std::shared_ptr<HelpRequestBase> request) {
        ShowSceneHelpCommand command(injector);
        command.Execute(std::move(request));
    }
    std::shared_ptr<SceneHelperView> OpenHelp() const {
        for (auto gui : {GUIElements::SceneHelper, GUIElements::SceneHelper_de})
            for (const auto& window : manager->GetOpened(gui)) return window->GetComponent<SceneHelperView>();
        return nullptr;
    }

    Model& model = Model::Instance();
    std::shared_ptr<ScreenManager> screens = std::make_shared<ScreenManager>(std::make_shared<ScreenResolutionChangedSignal>());
    std::shared_ptr<FixedTexts> texts = std::make_shared<FixedTexts>();
    std::shared_ptr<RecordingHelpAnalytics> analytics = std::make_shared<RecordingHelpAnalytics>();
    std::shared_ptr<FakeRadialMenus> menus = std::make_shared<FakeRadialMenus>();
    std::shared_ptr<Texture2D> picture = std::make_shared<Texture2D>(200, 100);
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("piece");
};

// Which popup an element opens, and the face it shows: the element lying on face 0 shows
// face 1 (turned over) and the reverse; a vertical token always shows face 1. Decks, flat
// elements without pictures, models, and counters for a player who may not act open nothing,
// and neither does an element whose build made no mesh.
TEST_F(DetailCommandsTest, AnElementOpensThePopupOfItsKind) {
    struct Case {
        const char* Name;
        GameElementType Type;
        RepresentationType Representation;
        int Atlases;
        bool MayAct;  // the current player may act on the table
        int32_t Face;
        bool Mesh;
        std::optional<GUIElements> Opens;
        bool Turned;
    };
    using E = GameElementType;
    constexpr auto Flat = RepresentationType::FlatReconstruction;
    const Case cases[] = {
        {"card on face 0", E::Cards, Flat, 1, true, 0, true, GUIElements::ElementDetail, true},
        {"card on face 1", E::Cards, Flat, 1, true, 1, true, GUIElements::ElementDetail, false},
        {"card on face 2", E::Cards, Flat, 1, true, 2, true, GUIElements::ElementDetail, false},
        {"card, player may not act", E::Cards, Flat, 2, false, 0, true, GUIElements::ElementDetail, true},
        {"deck", E::Decks, Flat, 1, true, 0, true, std::nullopt, false},
        {"flat card without atlases", E::Cards, Flat, 0, true, 0, true, std::nullopt, false},
        {"model piece", E::GamePieces, RepresentationType::Prefab, 1, true, 0, true, std::nullopt, false},
        {"counter", E::Counters, Flat, 1, true, 0, true, GUIElements::MobileCounterPanel, true},
        {"counter, player may not act", E::Counters, Flat, 1, false, 0, true, std::nullopt, false},
        {"picture counter", E::PictureCounters, Flat, 1, true, 1, true, GUIElements::MobilePictureCounterPanel, false},
        {"picture counter, player may not act", E::PictureCounters, Flat, 1, false, 0, true, std::nullopt, false},
        {"card without mesh", E::Cards, Flat, 1, true, 0, false, std::nullopt, false},
        {"counter without mesh", E::Counters, Flat, 1, true, 0, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A player without a seat at a demo table may not act on it.
        model.SetMode(c.MayAct ? ModelMode::Setup : ModelMode::Demo);
        model.UpdateCurrentPlayerId(7);
        scene->Detail = false;
        auto element = OnTable(Of(Manifest(c.Type, c.Representation, c.Atlases)), c.Mesh);
        ShowElementDetailCommand command(injector);
        command.Execute(element, c.Face);
        EXPECT_EQ(c.Opens, OpenPopup());
        EXPECT_EQ(c.Opens.has_value(), scene->Detail);
        if (c.Opens) {
            auto view = manager->GetOpened(*c.Opens).back()->GetComponent<ElementViewBase>();
            auto renderer = view->MeshRenderer.lock();
            ASSERT_TRUE(renderer);
            EXPECT_EQ(picture, renderer->SharedMaterial()->GetTexture(Material::MainTextureProperty));
            EXPECT_EQ(c.Turned, Approximately(renderer->GetTransform().LocalEulerAngles().y, 180.0f));
        }
        if (!c.Mesh) { EXPECT_TRUE(log->Contains(LogLevel::Warn, "it has no mesh")); }
        CloseAll();
    }
}

TEST_F(DetailCommandsTest, AVerticalTokenShowsFaceOne) {
    model.UpdateCurrentPlayerId(7);
    auto manifest = Manifest(GameElementType::Tokens, RepresentationType::FlatReconstruction, 1);
    manifest->TokenType = TokenType::Vertical;
    ShowElementDetailCommand command(injector);
    command.Execute(OnTable(Of(manifest)), 1);  // face 1 would show face 0 on another element
    auto view = manager->GetOpened(GUIElements::ElementDetail).back()->GetComponent<ElementDetailView>();
    EXPECT_TRUE(Approximately(view->MeshRenderer.lock()->GetTransform().LocalEulerAngles().y, 180.0f));
}

// The help window by locale and show method, what it reports and whether it hides the
// tutorial's third step.
TEST_F(DetailCommandsTest, HelpOpensByLocaleAndKind) {
    struct Case {
        const char* Name;
        const char* Locale;
        std::function<std::shared_ptr<HelpRequestBase>()> Request;
        GUIElements Window;
        bool Modal;
        std::vector<std::string> Reported;
        bool HidesTutorial;
    };
    const Case cases[] = {
        {"element help", "English", [] { return std::make_shared<SceneHelpRequest>(GameElementType::Cards); },
         GUIElements::SceneHelper, true, {"element"}, true},
        {"element help in Dutch", "Dutch", [] { return std::make_shared<SceneHelpRequest>(GameElementType::Cards); },
         GUIElements::SceneHelper_de, true, {"element"}, true},
        {"control help", "English",
         [] { return std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), UIHelp::Hand, false); },
         GUIElements::SceneHelper, true, {"ui"}, true},
        {"control tooltip", "English",
         [] { return std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), UIHelp::Hand, true); },
         GUIElements::SceneHelper, false, {"ui tooltip"}, false},
        {"tutorial window", "English", [] { return std::make_shared<TutorialRequest>(TutorialType::Tutorial2); },
         GUIElements::SceneHelper, false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        texts->SetLocale(c.Locale);
        analytics->Sent.clear();
        std::vector<std::string> hidden;
        const ListenerId hide = SignalOf<TutorialHideSignal>(injector)->AddListener(
            [&](TutorialType t, bool shown) { hidden.push_back(Format("{0} {1}", t, shown)); });
        Help(c.Request());
        SignalOf<TutorialHideSignal>(injector)->RemoveListener(hide);
        auto view = OpenHelp();
        ASSERT_TRUE(view);
        EXPECT_TRUE(manager->IsOpened(c.Window));
        EXPECT_EQ(c.Modal, !input->KeyboardActive());
        EXPECT_EQ(c.Reported, analytics->Sent);
        EXPECT_EQ(c.HidesTutorial ? std::vector<std::string>{"Tutorial3 False"} : std::vector<std::string>{}, hidden);
        if (c.Modal) view->CloseSignal.Dispatch();
        else Scene::Current().Destroy(view->GetGameObject());
        Frame();
        ASSERT_FALSE(OpenHelp());
    }
}

// Help with nothing to show closes at once. Only the window's close handling gives back what
// the modal show took, so a keyboard lock and a scroll switch of another holder stay as they
// were, for a modal help and for a tooltip (which took none); the report is still sent.
TEST_F(DetailCommandsTest, HelpWithNothingToShowUndoesOnlyItsOwnLocks) {
    struct Case {
        const char* Name;
        bool Tooltip;
    };
    for (const Case c : {Case{"modal", false}, Case{"tooltip", true}}) {
        SCOPED_TRACE(c.Name);
        input->LockKeyboard();  // another holder's lock
        scene->Scroll = true;
        analytics->Sent.clear();
        // A control without a help picture.
        Help(std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), static_cast<UIHelp>(99), c.Tooltip));
        Frame();
        EXPECT_FALSE(OpenHelp());
        EXPECT_FALSE(input->KeyboardActive());
        EXPECT_TRUE(scene->Scroll);
        EXPECT_EQ(1u, analytics->Sent.size());
        input->UnlockKeyboard();
        EXPECT_TRUE(input->KeyboardActive());
    }
}

// A context menu: none while an element moves, none for a target without a menu, and the
// click only when the builder opened one.
TEST_F(DetailCommandsTest, AContextMenuOpensUnlessElementsMove) {
    struct Case {
        const char* Name;
        bool Moving;
        ContextMenus Target;
        std::vector<std::string> Built;
        int Clicks;
    };
    const Case cases[] = {
        {"element menu", false, ContextMenus::ElementMenu, {"ElementMenu"}, 1},
        {"while elements move", true, ContextMenus::ElementMenu, {}, 0},
        {"a builder that builds nothing", false, ContextMenus::CatalogMenu, {"CatalogMenu"}, 0},
        {"no menu for the target", false, ContextMenus::Undefined, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        scene->Moving = c.Moving;
        menus->Built.clear();
        const int before = Clicks();
        ShowContextMenuCommand command(injector);
        command.Execute(std::make_shared<ContextMenuData>(c.Target, Vec2(100, 200), std::any()));
        EXPECT_EQ(c.Built, menus->Built);
        EXPECT_EQ(c.Clicks, Clicks() - before);
    }
}

TEST_F(DetailCommandsTest, TheRulesNeedASceneWithAModel) {
    auto shell = std::make_shared<RecordingShell>();
    injector.BindValue<IMobileAppManager>(shell);
    scene->Domain = nullptr;
    ShowGameRulesCommand(injector).Execute();
    EXPECT_EQ(0, shell->Rules);
    scene->Domain = &model;
    ShowGameRulesCommand(injector).Execute();
    EXPECT_EQ(1, shell->Rules);
}

// The catalog preview's request: 0.9 of the screen, the size joined to a query with "&", and
// only http and https fetched.
TEST_F(DetailCommandsTest, TheCatalogPreviewsRequestUrl) {
    struct Case {
        const char* Url;
        std::optional<std::string> Request;
    };
    const Case cases[] = {
        {"https://cdn/a.png", "https://cdn/a.png?width=1728&height=972&auto_optimize=low"},
        {"HTTP://cdn/a.png?v=2", "HTTP://cdn/a.png?v=2&width=1728&height=972&auto_optimize=low"},
        {"file:///etc/passwd", std::nullopt},
        {"ftp://cdn/a.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Url);
        EXPECT_EQ(c.Request, ShowCatalogDetailCommand::RequestUrl(c.Url, 1728, 972));
    }
}

class CatalogDetailTest : public DetailCommandsTest {
protected:
    void SetUp() override {
        DetailCommandsTest::SetUp();
        WebClientFactory::ResetForTests();
        HttpWebClientFactory::Install();
        // The preview window: its view with a stub and a picture.
        storage->Add("CatalogDetail", std::make_shared<WindowTemplate>("CatalogDetail", [](GameObject* parent) {
                         auto root = GameObject::Create("CatalogDetail", parent);
                         root->SetActive(false);
                         root->AddComponent<ClipPanel>();
                         root->AddComponent<Widget>()->SetSize(400, 300);
                         auto view = root->AddComponent<CatalogDetailView>();
                         view->LoadingStub = GameObject::Create("Stub", root.get());
                         view->Picture = GameObject::Create("Picture", root.get())->AddComponent<UITexture>();
                         return root;
                     }),
                     true);
        mediators.Bind<CatalogDetailView, PlainWindowMediatorOf>();
    }
    void TearDown() override {
        DetailCommandsTest::TearDown();
        WebClientFactory::ResetForTests();
    }
    struct PlainWindowMediatorOf final : GuiMediatorOf<CatalogDetailView> {
        explicit PlainWindowMediatorOf(Injector& injector) : GuiMediatorOf(injector) {}
    };
    std::shared_ptr<ShowCatalogDetailCommand> Open(const std::string& url) {
        auto command = std::make_shared<ShowCatalogDetailCommand>(injector);
        command->Execute(url);
        return command;
    }
    std::string Url(const std::string& path) const { return server.Url(path); }

    TestHttpServer server;
};

// Loaded: the stub goes and the picture shows at 0.9 of the root's height, its width by the
// picture's aspect; the command is released. Failed: logged, the stub stays. Closed first: the
// command is released at once and a late picture changes nothing.
TEST_F(CatalogDetailTest, ThePreviewLoadsFailsOrIsClosedFirst) {
    server.Script("/a.png", ScriptedReply::Ok(JpegPicture(400, 200)));
    auto loaded = Open(Url("/a.png"));
    auto view = loaded->View;
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->LoadingStub.lock()->ActiveSelf());
    EXPECT_EQ(CommandState::Retained, loaded->State());
    ASSERT_TRUE(RunFramesUntil([&] { return loaded->State() != CommandState::Retained; }));
    EXPECT_EQ(CommandState::Released, loaded->State());
    EXPECT_FALSE(view->LoadingStub.lock()->ActiveSelf());
    ASSERT_TRUE(view->Texture());
    const float height = 0.9f * OverlayUiHelper::GetRootSize(RenderCamera::Relative).y / 1080 * 200;
    EXPECT_EQ(static_cast<int32_t>(height), static_cast<int32_t>(view->Picture.lock()->Height()));
    EXPECT_EQ(static_cast<int32_t>(2 * height), static_cast<int32_t>(view->Picture.lock()->Width()));
    ASSERT_EQ(1u, server.RequestsTo("/a.png").size());
    EXPECT_EQ("width=1728&height=972&auto_optimize=low", server.RequestsTo("/a.png")[0].Query);

    server.Script("/b.png", ScriptedReply::WithStatus(404));
    auto failed = Open(Url("/b.png"));
    ASSERT_TRUE(RunFramesUntil([&] { return failed->State() != CommandState::Retained; }));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to load catalog element preview. Error: "));
    EXPECT_TRUE(failed->View->LoadingStub.lock()->ActiveSelf());

    server.Script("/c.png", [] {
        auto reply = ScriptedReply::Ok(JpegPicture(400, 200));
        reply.Hold = true;
        return reply;
    }());
    auto closed = Open(Url("/c.png"));
    RunFrames(5);
    closed->View->CloseSignal.Dispatch();
    EXPECT_EQ(CommandState::Released, closed->State());
    server.ReleaseHeld();
    ASSERT_TRUE(RunFramesUntil([&] { return server.Requests().size() >= 3; }));
    RunFrames(20);
    EXPECT_FALSE(closed->View->Texture());

    log->Clear();
    auto refused = Open("file:///etc/passwd");
    EXPECT_EQ(CommandState::Released, refused->State());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "not an http or https address"));
    EXPECT_EQ(3u, server.Requests().size());
}

}  // namespace
}  // namespace cv::test
