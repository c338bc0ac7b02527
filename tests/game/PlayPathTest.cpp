// The play path of the whole client, as a player drives it: the application context with the
// scene, game, interface and shell layers, webd serving the demo table and roomd as the room
// server, the demo table opened by the shell as a hot-seat game; every step goes through the
// pointer and keys (taps at table points, presses on the overlay's buttons).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/GUIElements.h"
#include "engine/input/KeyCode.h"
#include "app/IWindowsManager.h"
#include "app/signals/SignalOf.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/StartupSignals.h"
#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/RandomProvider.h"
#include "commands/frame/NotificationCode.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Bounds.h"
#include "engine/overlay/Widget.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "mobile/Main.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "service/records/TurnbasedInfo.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/elements/SceneDice.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "support/ClientFixture.h"
#include "support/FixedRandom.h"
#include "support/FramePump.h"
#include "support/ScriptedRoom.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/HandPanelView.h"
#include "ui/hud/ActionPanelView.h"
#include "ui/hud/MobileGameScreenView.h"
#include "app/NotificationData.h"
#include "ui/notifications/SystemNotificationView.h"

namespace cv {
namespace {

using Ids = std::vector<int32_t>;

// The demo table's elements (their setup ids).
constexpr int32_t kDeck = 6;
constexpr int32_t kDie = 7;
constexpr int32_t kRedCard = 2;
// The action panel's icon of the deal.
constexpr int32_t kDealIcon = 19;

class PlayPathTest : public test::ClientFixture {
protected:
    PlayPathTest() : ClientFixture("cv-play-path") {}

    void SetUp() override {
        ClientFixture::SetUp();
        Screen::SetSize(1280, 720);
        Boot(Table());
        ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 0; })) << Dump();
        test::RunFrames(10);
        ZoomIn();
    }
    // The table the shell opens as a hot-seat game.
    virtual Main::StartTable Table() const { return DemoTable(); }
    // Zooms the view in (the zoom-in key held) until the camera is 50 or less above the table:
    // the demo's cards, deck and die then lie clear of the hand's button in the screen's middle.
    void ZoomIn() {
        for (int frame = 0; frame < 600 && Camera::Main()->GetTransform().Position().y > 50; frame += 10) {
            input.KeyDown(KeyCode::Equals).NextFrame();
            test::RunFrames(10);
            input.KeyUp(KeyCode::Equals).NextFrame();
            test::RunFrames(1);
        }
        ASSERT_LE(Camera::Main()->GetTransform().Position().y, 50);
        test::RunFrames(10);
    }
    // The table point at a screen point, on the plane of the given height.
    static Vec3 TableAt(const Vec2& screen, float height) {
        const auto ray = Camera::Main()->ScreenPointToRay(screen);
        return ray.GetPoint((height - ray.Origin.y) / ray.Direction.y);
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
    using ClientFixture::CentreOf;
    // The screen point of an overlay object's centre.
    static Vec2 CentreOf(const GameObject& object) {
        auto widget = object.GetComponent<Widget>();
        if (!widget) return Vec2(-1);
        return widget->ScreenCentre();
    }
    // Presses at one screen point, moves to the other over some frames and releases there, as a
    // script's drag does.
    void Drag(const Vec2& from, const Vec2& to, int frames = 10) {
        input.MoveMouse(from).NextFrame().MouseDown(0).NextFrame();
        for (int i = 1; i <= frames; ++i) input.MoveMouse(from + (to - from) * (static_cast<float>(i) / frames)).NextFrame();
        input.MouseUp(0).NextFrame();
        test::RunFrames(frames + 10);
    }
    // A press at the centre of the active overlay object of that name or path, as a script's
    // click makes it.
    void Click(const std::string& path) {
        const auto at = CentreOf(path);
        ASSERT_TRUE(at) << "no active " << path;
        Tap(*at);
    }
    // The scene path ("Root/Child/...") of the first active object of that name.
    static std::string PathOf(const std::string& name) {
        auto object = cv::Scene::Current().Find(name);
        if (!object) return name;
        std::string path = object->Name();
        for (GameObject* up = object->Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
        return path;
    }
    static Ids IdsOf(const std::vector<std::shared_ptr<Element>>& elements) {
        Ids ids;
        for (const auto& element : elements) ids.push_back(element->Id());
        return ids;
    }

    ScriptedInput input;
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
    // What goes out to the room from here on.
    test::ScriptedRoom room(&model);
    TapElement(kRedCard);
    Click("ActionButton1");
    test::RunFrames(30);
    EXPECT_NE(start, card->State()->BottomFace()) << Dump();
    EXPECT_EQ(1u, room.SentWith(NotificationCode::ElementsFlipped).size() + room.SentWith(NotificationCode::ElementFlipped).size());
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
    test::ScriptedRoom room(&model);
    TapElement(kDie);
    Click("ActionButton0");
    RandomProvider::Install(nullptr);
    test::RunFrames(30);
    EXPECT_EQ(4, domain->State()->BottomFace()) << Dump();
    EXPECT_EQ(1u, room.SentWith(NotificationCode::DiceLaunched).size());
}

// The end-turn button of the turn-based panel passes the turn: the device's player moves to
// the next seat, whose turn toast stays until its OK, which brings the end-turn button back;
// pressing it again passes the turn back.
TEST_F(PlayPathTest, TheEndTurnButtonPassesTheTurnAndTheNextSeatGetsItsTurnToast) {
    auto turn = [&] { return model.TurnControl()->State()->CurrentPlayerColor; };
    ASSERT_EQ(SeatColor::Blue, turn());
    for (SeatColor next : {SeatColor::Red, SeatColor::Blue}) {
        SCOPED_TRACE(static_cast<int>(next));
        ASSERT_TRUE(Windows()->GetOpened(GUIElements::MobilePlayerNotification).empty());
        Click(PathOf("EndTurnButton"));
        test::RunFrames(10);
        EXPECT_EQ(next, turn()) << Dump();
        EXPECT_EQ(next, model.CurrentPlayer()->Seat()->Color());
        EXPECT_FALSE(cv::Scene::Current().Find(PathOf("EndTurnButton")));
        const auto toasts = Windows()->GetOpened(GUIElements::MobilePlayerNotification);
        ASSERT_EQ(1u, toasts.size());
        auto toast = toasts.front()->GetComponent<SystemNotificationView>();
        ASSERT_TRUE(toast);
        ASSERT_TRUE(toast->Data);
        EXPECT_EQ("notification_turnbased_your_turn", toast->Data->LocaleKey);
        // The local player's turn toast does not go by itself.
        test::RunFrames(400);
        ASSERT_EQ(1u, Windows()->GetOpened(GUIElements::MobilePlayerNotification).size());
        EXPECT_EQ("YOUR TURN", toast->Label.lock()->Text());
        Click(PathOf("OkButton"));
        test::RunFrames(30);
        EXPECT_TRUE(Windows()->GetOpened(GUIElements::MobilePlayerNotification).empty());
    }
}

// After a deal, a card of the local hand dragged onto the table leaves the hand and lies where
// it was dropped (the table takes the pointer's drag over from the hand row); dragged from the
// table back over the hand row, it joins the hand again.
TEST_F(PlayPathTest, AHandCardGoesToTheTableAndBackByDrags) {
    TapElement(kDeck);
    Click("ActionButton19");
    test::RunFrames(30);
    auto seat = model.CurrentPlayer()->Seat();
    ASSERT_EQ(1, seat->HandSize());
    auto* hand = HandPanel();
    ASSERT_NE(nullptr, hand);
    ASSERT_EQ(1u, hand->Elements.size());
    auto card = hand->Elements.front()->GameElement;
    const Vec2 inHand = CentreOf(*hand->Elements.front()->GetGameObject());

    // Well above the hand's drop area (the lower 320 pixels of the overlay).
    const Vec3 spot(0, 0.1f, 0);
    Drag(inHand, OfTable(spot));
    EXPECT_EQ(0, seat->HandSize()) << Dump();
    EXPECT_TRUE(hand->Elements.empty());
    auto* onTable = Scene()->Elements()->GetById(card->Id());
    ASSERT_NE(nullptr, onTable);
    EXPECT_TRUE(onTable->GetGameObject()->ActiveInHierarchy());
    // A dragged element rides 100 pixels left of the pointer and half its length and a unit
    // beyond it, so the finger does not cover it; it is dropped there.
    const Vector3 lies = card->State()->Position();
    const Vec3 left = TableAt(OfTable(spot) - Vec2(100, 0), spot.y);
    const float reach = onTable->View()->Bounds().z / 2 + 1;
    EXPECT_NEAR(left.x, lies.X, 1.0f);
    EXPECT_NEAR(left.z + reach, lies.Z, 1.0f);

    TapElement(kDie);  // nothing selected that could follow
    auto collider = onTable->GetGameObject()->GetComponentInChildren<Collider>();
    ASSERT_TRUE(collider);
    Drag(OfTable(collider->WorldBounds().Center), inHand, 20);
    EXPECT_EQ(1, seat->HandSize()) << Dump();
    EXPECT_EQ(Ids{card->Id()}, IdsOf(seat->Elements()));
}

// A tap on the bare table 20 pixels beside a card goes to the card: it is selected.
TEST_F(PlayPathTest, ATapBesideACardSelectsIt) {
    auto* card = Scene()->Elements()->GetById(kRedCard);
    ASSERT_NE(nullptr, card);
    auto collider = card->GetGameObject()->GetComponentInChildren<Collider>();
    ASSERT_TRUE(collider);
    const Bounds box = collider->WorldBounds();
    // The card's right edge on the screen, and 20 pixels on from it.
    const Vec2 edge = OfTable(Vec3(box.Max().x, box.Center.y, box.Center.z));
    const Vec2 beside = edge + Vec2(20, 0);
    GameObject* under = PointerEventSystem::Instance().Raycast(beside);
    ASSERT_FALSE(under && under->GetComponentInParent<SceneElement>()) << "the tap must land on the bare table";
    Tap(beside);
    test::RunFrames(4);
    auto domain = model.LastElementById(kRedCard);
    ASSERT_TRUE(domain);
    EXPECT_TRUE(domain->SelectedBy() && *domain->SelectedBy() == model.CurrentPlayer()->Id()) << Dump();
}

// With the deck's take count raised to 2 by the wheel, a drag from the deck carries both cards
// to where the drag ends and lets them go: nobody controls them once they rest.
TEST_F(PlayPathTest, ADragFromTheDeckWithTakeCountTwoCarriesBothCardsToItsEnd) {
    auto deck = std::dynamic_pointer_cast<Deck>(model.LastElementById(kDeck));
    ASSERT_TRUE(deck);
    const Ids before = deck->DeckState()->Elements();
    ASSERT_EQ(4u, before.size());
    auto* sceneDeck = Scene()->Elements()->GetById(kDeck);
    ASSERT_NE(nullptr, sceneDeck);
    const Vec3 deckAt = sceneDeck->GetGameObject()->GetTransform().Position();
    const Vec2 from = OfTable(sceneDeck->GetGameObject()->GetComponentInChildren<Collider>()->WorldBounds().Center);
    // Resting on the deck, one wheel step up: take 2.
    input.MoveMouse(from).NextFrame();
    test::RunFrames(40);
    input.Scroll(1).NextFrame();
    test::RunFrames(2);
    input.Scroll(0).NextFrame();
    test::RunFrames(2);
    const Vec3 spot(20, 0.1f, -8);
    Drag(from, OfTable(spot), 20);
    test::RunFrames(400);

    const Ids after = deck->DeckState()->Elements();
    ASSERT_EQ(2u, after.size()) << Dump();
    for (int32_t id : before) {
        if (std::find(after.begin(), after.end(), id) != after.end()) continue;
        SCOPED_TRACE(id);
        auto taken = model.LastElementById(id);
        ASSERT_TRUE(taken);
        const Vector3 at = taken->State()->Position();
        // Nearer the drag's end than the deck it came from, and let go.
        const float toSpot = glm::length(Vec3(at.X, 0, at.Z) - Vec3(spot.x, 0, spot.z));
        const float toDeck = glm::length(Vec3(at.X, 0, at.Z) - Vec3(deckAt.x, 0, deckAt.z));
        EXPECT_LT(toSpot, toDeck) << Dump();
        EXPECT_FALSE(taken->ControlledBy()) << Dump();
        auto* object = Scene()->Elements()->GetById(id);
        ASSERT_NE(nullptr, object);
        EXPECT_FALSE(object->IsMoving());
    }
}

// In hot-seat play each seat's next turn starts at the view the seat left when it ended its
// turn, not at its default view.
TEST_F(PlayPathTest, ASeatsNextTurnStartsAtTheViewItLeft) {
    ISceneCamera* camera = Scene()->Camera();
    ASSERT_NE(nullptr, camera);
    auto endTurn = [&] {
        Click(PathOf("EndTurnButton"));
        test::RunFrames(10);
        Click(PathOf("OkButton"));
        test::RunFrames(60);
    };
    const float blueZoom = camera->Zoom();
    const Vec3 bluePosition = camera->Position();
    endTurn();
    ASSERT_EQ(SeatColor::Red, model.CurrentPlayer()->Seat()->Color());
    // Red looks elsewhere: zoomed out.
    for (int i = 0; i < 3; ++i) {
        input.KeyDown(KeyCode::Minus).NextFrame();
        test::RunFrames(10);
        input.KeyUp(KeyCode::Minus).NextFrame();
        test::RunFrames(1);
    }
    test::RunFrames(30);
    ASSERT_GT(std::abs(camera->Zoom() - blueZoom), 0.05f);
    endTurn();
    ASSERT_EQ(SeatColor::Blue, model.CurrentPlayer()->Seat()->Color());
    test::RunFrames(120);
    EXPECT_NEAR(blueZoom, camera->Zoom(), 0.01f) << Dump();
    EXPECT_NEAR(bluePosition.x, camera->Position().x, 0.01f);
    EXPECT_NEAR(bluePosition.z, camera->Position().z, 0.01f);
}

// The client's test table (assets/demo, table 90): a surface table with a magnetic point
// at (18, 14), a deck, a bag and a loose card.
class TestTablePathTest : public PlayPathTest {
protected:
    static constexpr int32_t kLooseCard = 2;
    static inline const Vec3 kMagnet{18, 0, 14};

    Main::StartTable Table() const override { return Main::StartTable{90, 2, webd.Url("/content/")}; }
    Vec2 BodyOf(SceneElement& element) {
        auto collider = element.GetGameObject()->GetComponentInChildren<Collider>();
        return OfTable(collider ? collider->WorldBounds().Center : element.GetGameObject()->GetTransform().Position());
    }
    void Press(KeyCode key) {
        input.KeyDown(key).NextFrame().KeyUp(key).NextFrame();
        test::RunFrames(4);
    }
};

// A card dropped inside the surface's magnetic circle, off its centre, snaps to the centre;
// dropped on the surface away from the circle, it stays where it fell.
TEST_F(TestTablePathTest, ACardDroppedOnTheSurfacesMagneticPointSnapsToIt) {
    auto* card = Scene()->Elements()->GetById(kLooseCard);
    ASSERT_NE(nullptr, card) << Dump();
    auto lies = [&] {
        const Vector3 at = model.LastElementById(kLooseCard)->State()->Position();
        return Vec3(at.X, 0, at.Z);
    };
    // Away from the circle: the card comes down aside of the pointer, as a dragged card rides.
    const Vec3 away(-15, 0.1f, 10);
    Drag(BodyOf(*card), OfTable(away), 20);
    test::RunFrames(400);
    const Vec3 aside = lies() - Vec3(away.x, 0, away.z);
    ASSERT_GT(glm::length(lies() - kMagnet), 8) << Dump();
    // Released so that it comes down 2 units from the circle's centre, within its radius 4.
    const Vec3 offCentre = kMagnet + Vec3(-1.5f, 0.1f, 1.5f);
    Drag(BodyOf(*card), OfTable(offCentre - aside), 20);
    test::RunFrames(400);
    EXPECT_NEAR(kMagnet.x, lies().x, 0.01f) << Dump();
    EXPECT_NEAR(kMagnet.z, lies().z, 0.01f);
    EXPECT_FALSE(card->IsMoving());
}

// "?" and "/" open the scene's help over the table, and nothing while the pointer is over the
// interface (the end-turn button).
TEST_F(TestTablePathTest, TheHelpKeysOpenHelpOverTheTableOnly) {
    const auto button = CentreOf(PathOf("EndTurnButton"));
    ASSERT_TRUE(button) << "no end-turn button";
    const Vec2 bareTable = OfTable(Vec3(-20, 0.1f, 15));
    ASSERT_FALSE(PointerEventSystem::Instance().Raycast(bareTable) &&
                 PointerEventSystem::Instance().Raycast(bareTable)->GetComponentInParent<SceneElement>());
    for (KeyCode key : {KeyCode::Question, KeyCode::Slash}) {
        SCOPED_TRACE(EnumName(key));
        input.MoveMouse(*button).NextFrame();
        test::RunFrames(4);
        Press(key);
        EXPECT_FALSE(Windows()->IsOpened(GUIElements::SceneHelper)) << "help over the interface";
        input.MoveMouse(bareTable).NextFrame();
        test::RunFrames(4);
        Press(key);
        test::RunFrames(10);
        ASSERT_TRUE(Windows()->IsOpened(GUIElements::SceneHelper)) << Dump();
        // The same key closes it again.
        Press(key);
        test::RunFrames(30);
        ASSERT_FALSE(Windows()->IsOpened(GUIElements::SceneHelper));
    }
}

// The fly time changed by its key is drawn in the view's top-right corner by the GUI pass
// while it shows.
TEST_F(TestTablePathTest, TheFlyTimeLabelIsDrawnWhileItShows) {
    const float right = static_cast<float>(Screen::Width()) - 50;
    auto inCorner = [&] {
        int glyphs = 0;
        for (const ScreenDraw& draw : Renderer::NullBackend().ScreenDraws())
            if (draw.Rect.X >= right && draw.Rect.Y >= 10 && draw.Rect.Y < 60 && draw.Texture) ++glyphs;
        return glyphs;
    };
    // The render and GUI passes as the client hooks them, with the back end that keeps draws.
    Renderer::SetBackend(nullptr);
    test::RunFrames(2);
    ASSERT_EQ(0, inCorner());
    Press(KeyCode::Home);
    // "1.5s" or so: a glyph for each of its characters but none for the blank.
    EXPECT_GE(inCorner(), 3) << Dump();
    test::RunFrames(400);
    EXPECT_EQ(0, inCorner()) << "the label goes after its two seconds";
}

}  // namespace
}  // namespace cv
