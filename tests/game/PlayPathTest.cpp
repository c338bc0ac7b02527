// The play path of the whole client, as a player drives it: the application context with the
// scene, game, interface and shell layers, webd serving the demo table and roomd as the room
// server, the demo table opened by the shell as a hot-seat game; every step goes through the
// pointer and keys (taps at table points, presses on the overlay's buttons).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/GUIElements.h"
#include "app/IWindowsManager.h"
#include "app/signals/SignalOf.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "base/RandomProvider.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/ContentFolders.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/physics/Collider.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/Widget.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameBindings.h"
#include "mobile/Main.h"
#include "mobile/MobileShell.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/SceneBindings.h"
#include "scene/elements/SceneDice.h"
#include "scene/elements/SceneElement.h"
#include "support/AppContextFixture.h"
#include "support/FixedRandom.h"
#include "support/FramePump.h"
#include "support/RoomdProcess.h"
#include "support/WebdProcess.h"
#include "ui/UiBindings.h"
#include "ui/framework/OverlayScene.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/HandPanelView.h"
#include "ui/hud/ActionPanelView.h"
#include "ui/hud/MobileGameScreenView.h"

namespace cv {
namespace {

using Ids = std::vector<int32_t>;

// The demo table's elements (their setup ids).
constexpr int32_t kDeck = 6;
constexpr int32_t kDie = 7;
constexpr int32_t kRedCard = 2;
// The action panel's icon of the deal.
constexpr int32_t kDealIcon = 19;

class PlayPathTest : public test::AppContextFixture {
protected:
    void SetUp() override {
        AppContextFixture::SetUp();
        Main::ApiUrl = webd.Url("/api/");
        Config::Instance().SetPhotonAddress(roomd.Address());
        Screen::SetSize(1280, 720);
        environment.Resources.Set("versions_ios", "{}");
        environment.DataFolder = data;
        ComponentKinds::RegisterEngineKinds();
        MobileShell::Provide(Main::StartTable{1, 2, webd.Url("/content/")});
        SceneBindings::Provide();
        GameBindings::Provide();
        UiBindings::Provide();
        context = std::make_unique<AppContext>(*view, environment);
        Capture();
        context->Start();
        SignalOf<SceneLoadedSignal>(context->Injections())->AddListener([this] { ++scenesLoaded; });
        ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 0; })) << Dump();
        test::RunFrames(10);
    }
    void TearDown() override {
        context.reset();
        std::error_code error;
        std::filesystem::remove_all(data, error);
        AppContextFixture::TearDown();
    }

    std::string Dump() const {
        std::string all;
        for (const auto& line : logger->Lines()) all += line.Text + "\n";
        return all;
    }
    std::shared_ptr<IGameScene> Scene() { return context->Injections().Get<IGameScene>(); }
    std::shared_ptr<IWindowsManager> Windows() { return context->Injections().Get<IWindowsManager>(); }
    Model& model = Model::Instance();

    // The screen point of a table point, through the table's camera.
    static Vec2 OfTable(const Vec3& point) { return Vec2(Camera::Main()->WorldToScreenPoint(point)); }
    void Tap(const Vec2& at, int button = 0) {
        input.MoveMouse(at).NextFrame().MouseDown(button).NextFrame().MouseUp(button).NextFrame();
        test::RunFrames(4);
    }
    void TapElement(int32_t id, int button = 0) {
        auto* element = Scene()->Elements()->GetById(id);
        ASSERT_NE(nullptr, element) << id;
        // The middle of its body: a mesh need not be centred on its element's origin.
        auto collider = element->GetGameObject()->GetComponentInChildren<Collider>();
        Tap(OfTable(collider ? collider->WorldBounds().Center : element->GetGameObject()->GetTransform().Position()), button);
    }

    ActionPanelView* ActionPanel() {
        for (const auto& window : Windows()->GetOpened(GUIElements::MobileGameScreen))
            if (auto screen = window->GetComponent<MobileGameScreenView>())
                if (auto panel = screen->ActionPanel.lock()) return panel.get();
        return nullptr;
    }
    HandPanelView* HandPanel() {
        for (const auto& window : Windows()->GetOpened(GUIElements::MobileHandPanel))
            if (auto panel = window->GetComponentInChildren<HandPanelView>()) return panel.get();
        return nullptr;
    }
    // A press at the centre of the active overlay object of that name or path, as a script's
    // click makes it.
    void Click(const std::string& path) {
        auto object = cv::Scene::Current().Find(path);
        ASSERT_TRUE(object) << "no active " << path;
        auto widget = object->GetComponent<Widget>();
        ASSERT_TRUE(widget) << path;
        const auto corners = widget->WorldCorners();
        auto* root = widget->Root();
        Tap(Vec2(UICamera::WorldToScreenPoint(root ? root->Camera() : nullptr, (corners[0] + corners[2]) * 0.5f)));
    }
    static Ids IdsOf(const std::vector<std::shared_ptr<Element>>& elements) {
        Ids ids;
        for (const auto& element : elements) ids.push_back(element->Id());
        return ids;
    }

    test::WebdProcess webd{CV_DEMO_DIR};
    test::RoomdProcess roomd;
    std::string data = [] {
        auto path = std::filesystem::temp_directory_path() / ("cv-play-path-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        ContentFolders::SetStreamingAssetsPath(CV_BUILD_STREAMING_ASSETS);
        ContentFolders::SetPersistentDataPath(path.string());
        return path.string();
    }();
    OverlayScene overlay = OverlayScene::Build();
    ScriptedInput input;
    std::unique_ptr<AppContext> context;
    int scenesLoaded = 0;
};

// A tap on the deck shows its actions; the deal gives each seat one card, and a second deal
// one more: both hands hold two cards, and the local seat's hand row shows its own.
TEST_F(PlayPathTest, TheDeckDealsACardToEachSeatTwiceThroughTheActionPanel) {
    TapElement(kDeck);
    auto* panel = ActionPanel();
    ASSERT_NE(nullptr, panel) << Dump();
    std::vector<int32_t> icons;
    for (const auto& entry : panel->Entries()) icons.push_back(entry->Icon);
    ASSERT_NE(icons.end(), std::find(icons.begin(), icons.end(), kDealIcon)) << Dump();
    Click("ActionButton19");
    Click("ActionButton19");
    ASSERT_EQ(2u, model.Seats().size());
    Ids dealt;
    for (const auto& seat : model.Seats()) {
        SCOPED_TRACE(static_cast<int>(seat->Color()));
        EXPECT_EQ(2, seat->HandSize()) << Dump();
        for (int32_t id : IdsOf(seat->Elements())) dealt.push_back(id);
    }
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ((Ids{4, 5, 9, 10}), dealt);
    auto deck = std::dynamic_pointer_cast<Deck>(model.LastElementById(kDeck));
    ASSERT_TRUE(deck);
    EXPECT_TRUE(deck->DeckState()->Elements().empty());
    // The device's player sits at the seat whose turn it is: its row shows that seat's hand.
    test::RunFrames(30);
    auto* hand = HandPanel();
    ASSERT_NE(nullptr, hand);
    Ids shown;
    for (const auto& element : hand->Elements) shown.push_back(element->GameElement->Id());
    std::sort(shown.begin(), shown.end());
    Ids own = IdsOf(model.CurrentPlayer()->Seat()->Elements());
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, shown);
}

// A tap on a table card shows its actions; the flip turns it face down and back, and the
// model holds each new face.
TEST_F(PlayPathTest, TheActionPanelFlipsATableCard) {
    auto card = model.LastElementById(kRedCard);
    ASSERT_TRUE(card);
    const int start = card->State()->BottomFace();
    TapElement(kRedCard);
    Click("ActionButton1");
    test::RunFrames(30);
    EXPECT_NE(start, card->State()->BottomFace()) << Dump();
    Click("ActionButton1");
    test::RunFrames(30);
    EXPECT_EQ(start, card->State()->BottomFace());
}

// The die's template comes from its bundle, downloaded with the table's resources: a tap on
// the die shows its roll, and the roll gives the die the face the random source picks.
TEST_F(PlayPathTest, TheActionPanelRollsTheDie) {
    auto* die = Scene()->Elements()->GetById(kDie);
    ASSERT_NE(nullptr, die) << Dump();
    auto domain = model.LastElementById(kDie);
    ASSERT_EQ(0, domain->State()->BottomFace());
    RandomProvider::Install(std::make_shared<test::FixedRandom>(4));
    TapElement(kDie);
    Click("ActionButton0");
    RandomProvider::Install(nullptr);
    test::RunFrames(30);
    EXPECT_EQ(4, domain->State()->BottomFace()) << Dump();
}

}  // namespace
}  // namespace cv
