// The online table as the client runs it, through the real bindings and its overlay: the
// shell's start table opened online (a guest signed in at webd under its name, the table
// loaded in mode Game and its room joined), seats taken on the players panel, the party
// finished from the game menu and scored, and the master's leave; the other players are
// scripted peers of the room, and the pointer presses the overlay's objects as the client's
// script command "click" does.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/NotificationData.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "app/HelpRequests.h"
#include "app/TutorialType.h"
#include "app/tutorial/ITutorialAnchors.h"
#include "app/tutorial/TutorialController.h"
#include "ui/hand/HandPanelView.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/ContentFolders.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameBindings.h"
#include "game/services/MenuService.h"
#include "mobile/Main.h"
#include "mobile/MobileShell.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "model/players/TurnControl.h"
#include "scene/SceneBindings.h"
#include "service/connection/GameConnectionFactory.h"
#include "service/records/TableRecords.h"
#include "support/ClientFixture.h"
#include "support/OverlayPaths.h"
#include "support/FramePump.h"
#include "support/ScriptedRoom.h"
#include "support/ScriptedRoomFactory.h"
#include "support/WebdProcess.h"
#include "ui/UiBindings.h"
#include "ui/hud/PlayerSlotView.h"
#include "ui/framework/OverlayScene.h"
#include "ui/hud/CameraPanelView.h"
#include "ui/hud/PlayerSlotView.h"
#include "ui/hud/StatusPanelView.h"
#include "ui/notifications/SystemNotificationView.h"

namespace cv {
namespace {

using Json = nlohmann::json;

using test::ScriptedRoom;
using test::ScriptedRoomFactory;

class OnlineTableRunTest : public test::ClientFixture {
protected:
    OnlineTableRunTest() : ClientFixture("cv-online-run", true) {}
    void SetUp() override {
        ClientFixture::SetUp();
        // The headless client's screen, before the overlay is laid out on it.
        Screen::SetSize(1280, 720);
        Config::Instance().SetConnectionFactory(rooms);
    }
    void TearDown() override {
        context.reset();
        rooms->Room.reset();
        ClientFixture::TearDown();
    }

    // The demo table opened online, as `corvana --table 1 --online --name NAME` starts it.
    void Boot(const std::string& name) {
        auto table = DemoTable();
        table.Online = true;
        table.GuestName = name;
        ClientFixture::Boot(table);
    }
    // Boots, lists the local player as the room does once the loaded table starts its
    // connection (the scripted room's start lists nobody), and waits for the table's scene.
    void Open(const std::string& name = "Alice") {
        Boot(name);
        ASSERT_TRUE(test::RunFramesUntil([&] { return IndexOf("Connection.Start()") >= 0; })) << Dump();
        const auto& me = Model::Instance().CurrentPlayer();
        me->SetStatus(PlayerStatus::Online);
        Model::Instance().JoinNetworkPlayer(me->Id(), me->DisplayName(), 1, "", ClientPlatformType::Android, true, 0);
        ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 0; })) << Dump();
    }

    // A press and release of the primary button at the centre of the overlay object `path`,
    // as the client's script command "click" makes it.
    void Click(const std::string& path) {
        auto object = Scene::Current().Find(path);
        ASSERT_TRUE(object && object->ActiveInHierarchy()) << "no active " << path;
        const auto screen = CentreOf(path);
        ASSERT_TRUE(screen) << path;
        input.MoveMouse(*screen).NextFrame().MouseDown(0).NextFrame().MouseUp(0).NextFrame();
        test::RunFrames(4);
    }
    // The in-game main menu opened by its button, and one of its items pressed once the
    // panel has slid in.
    void ChooseFromMenu(const std::string& action) {
        Click(test::overlay::kMenuButton);
        test::RunFrames(40);
        Click(test::overlay::MenuItem(action));
    }
    void TakeSeat(const std::string& color) {
        Click(kSlots + color);
        ASSERT_TRUE(test::RunFramesUntil([&] { return Model::Instance().CurrentPlayer()->Seat() != nullptr; }, 5000))
            << Dump();
    }
    // The party status this client last sent to the room; Unknown when it sent none.
    GamePartyStatus LastStatusSent() const {
        const auto sent = rooms->Room->SentWith(NotificationCode::GameStatusChanged);
        if (sent.empty()) return GamePartyStatus::Unknown;
        return static_cast<GamePartyStatus>(sent.back().Data.TryGet<int32_t>(ParameterCode::Status).value_or(0));
    }
    static bool Active(const std::string& path) {
        auto object = Scene::Current().Find(path);
        return object && object->ActiveInHierarchy();
    }
    GamePartyStatus PartyStatus() const {
        auto game = Model::Instance().CurrentGame();
        return game && game->CurrentParty() ? game->CurrentParty()->Status() : GamePartyStatus::Unknown;
    }
    // A second guest signed in at webd who takes the seat at `position` there, as the peer's
    // own client would: a seat list the service sends back keeps them seated. Their user id.
    int32_t GuestTakesSeatAtWebd(const std::string& name, int32_t position) {
        httplib::Client http("127.0.0.1", webd.Port());
        auto login = Json::parse(http.Post("/api/users/registerdemo", Json{{"DisplayName", name}}.dump(), "application/json")->body);
        auto token = Json::parse(
            http.Post("/api/auth", Json{{"UserName", login["Login"]}}.dump(), "application/json")->body)["Token"];
        const httplib::Headers cookie{{"Cookie", "cv-jwt=" + token.get<std::string>()}};
        http.Post(("/api/tables/1/seat/" + std::to_string(position) + "/join").c_str(), cookie, "", "application/json");
        return Json::parse(http.Get("/api/security/currentuser", cookie)->body)["UserId"].get<int32_t>();
    }
    // Bob signed in at webd and seated Red there, then in the room (actor 2) with his seat's
    // notice, as his own client would.
    const test::ScriptedRoom::Peer& BobSeatedRed() {
        const int32_t peerId = GuestTakesSeatAtWebd("Bob", 2);
        const auto& peer = rooms->Room->AddPeer(2, peerId);
        peer.Send(NotificationCode::SeatJoined, {{ParameterCode::Element, RoomValue(int32_t{2})},
                                                 {ParameterCode::Player, RoomValue(peerId)}});
        test::RunFrames(2);
        return peer;
    }
    // Runs frames until webd has answered a request to `path`.
    bool WebdGot(const std::string& path) {
        return test::RunFramesUntil([&] { return Has(RequestPaths(), path); }, 5000);
    }

    int IndexOf(const std::string& part) const { return logger->IndexOf(part); }
    // The paths of the requests webd received, in order, without their queries.
    std::vector<std::string> RequestPaths() const {
        std::vector<std::string> paths;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find("\"Path\":\"");
            if (at == std::string::npos) continue;
            const auto start = at + 8;
            const std::string target = line.substr(start, line.find('"', start) - start);
            paths.push_back(target.substr(0, target.find('?')));
        }
        return paths;
    }
    static bool Has(const std::vector<std::string>& paths, const std::string& path) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }

    std::shared_ptr<ScriptedRoomFactory> rooms = std::make_shared<ScriptedRoomFactory>();
    ScriptedInput input;

    static inline const std::string& kSlots = test::overlay::kSlots;
    static inline const std::string& kFinish = test::overlay::kFinishScreen;
    static constexpr int32_t kPeerId = 2002;
};

TEST_F(OnlineTableRunTest, TheStartTableOpensOnlineAsTheGuestSignedInUnderItsName) {
    Open();
    auto& model = Model::Instance();
    const auto& me = model.CurrentPlayer();
    EXPECT_GT(me->Id(), 0);
    EXPECT_EQ("Alice", me->DisplayName());
    EXPECT_EQ(ModelMode::Game, model.Mode());
    EXPECT_EQ(PlayMode::Online, Config::Instance().PlayMode());
    EXPECT_EQ(1, model.ContentId().value_or(0));
    ASSERT_NE(nullptr, rooms->Room);
    // The guest is registered and signed in before the table's description is read.
    const auto paths = RequestPaths();
    const auto at = [&](const std::string& path) { return std::find(paths.begin(), paths.end(), path) - paths.begin(); };
    ASSERT_TRUE(Has(paths, "/api/users/registerdemo")) << Dump();
    EXPECT_LT(at("/api/users/registerdemo"), at("/api/auth"));
    EXPECT_LT(at("/api/auth"), at("/api/tables/1/party/current/manifest"));
    EXPECT_GE(IndexOf(">>> Model initialized."), IndexOf("Opening online table 1"));
}

// Each player takes a seat on the players panel: a tap on a free seat's slot takes it (the
// join saved at webd and sent to the room); the peer's join arrives as its room message.
TEST_F(OnlineTableRunTest, ATapOnAFreeSeatsSlotTakesTheSeat) {
    Open();
    auto& model = Model::Instance();
    const auto& peer = rooms->Room->AddPeer(2, kPeerId);
    peer.Send(NotificationCode::SeatJoined, {{ParameterCode::Element, RoomValue(int32_t{2})},
                                             {ParameterCode::Player, RoomValue(kPeerId)}});
    test::RunFrames(2);
    ASSERT_TRUE(peer.User()->Seat());
    EXPECT_EQ(SeatColor::Red, peer.User()->Seat()->Color());
    rooms->Room->ClearSent();

    // The peer's seat is taken: its slot does nothing.
    Click(kSlots + "Red");
    test::RunFrames(10);
    EXPECT_FALSE(model.CurrentPlayer()->Seat());
    EXPECT_FALSE(Has(RequestPaths(), "/api/tables/1/seat/2/join"));
    TakeSeat("Blue");
    EXPECT_EQ(SeatColor::Blue, model.CurrentPlayer()->Seat()->Color());
    EXPECT_TRUE(Has(RequestPaths(), "/api/tables/1/seat/1/join"));
    EXPECT_EQ(1u, rooms->Room->SentWith(NotificationCode::SeatJoined).size());
    // Seated and the lowest actor: this client is the room's master now.
    EXPECT_TRUE(model.CurrentPlayer()->IsMaster());
}

// The seated player whose turn it is passes it with the turn-based panel's end-turn button (the
// seat was taken after the table loaded): the pass goes to the room and the button goes; the
// peer's pass back brings the turn toast, whose OK brings the button back.
TEST_F(OnlineTableRunTest, TheSeatedTurnHolderPassesTheTurnWithTheEndTurnButtonAndGetsItBack) {
    Open();
    auto& model = Model::Instance();
    const auto& peer = BobSeatedRed();
    TakeSeat("Blue");
    ASSERT_TRUE(peer.User()->Seat());
    const auto turn = [&] { return model.TurnControl()->State()->CurrentPlayerColor; };
    ASSERT_EQ(SeatColor::Blue, turn());
    // The first active object of the name, as a script's "click EndTurnButton" finds it.
    const std::string endTurn = "EndTurnButton";
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(endTurn); })) << "the turn holder has no end-turn button";
    rooms->Room->ClearSent();

    Click(endTurn);
    // The pass is made at webd first.
    ASSERT_TRUE(test::RunFramesUntil([&] { return turn() == SeatColor::Red; })) << Dump();
    const auto passes = rooms->Room->SentWith(NotificationCode::TurnPassed);
    ASSERT_EQ(1u, passes.size());
    EXPECT_EQ(static_cast<int32_t>(SeatColor::Red), passes.front().Data.TryGet<int32_t>(ParameterCode::Color).value_or(0));
    EXPECT_FALSE(Active(endTurn)) << "the button stayed after the pass";
    // The toast of the peer's turn goes by itself.
    const std::string ok = "Overlay/UI Root (PixelPerfect)/NotificationsParent/MobilePlayerNotification/OkButton";
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(ok); })) << "no toast of the peer's turn";
    ASSERT_TRUE(test::RunFramesUntil([&] { return !Active(ok); })) << "the peer's turn toast stayed";

    peer.Send(NotificationCode::TurnPassed, {{ParameterCode::Value, RoomValue(int64_t{0})},
                                             {ParameterCode::Color, RoomValue(static_cast<int32_t>(SeatColor::Blue))},
                                             {ParameterCode::Timestamp, RoomValue(int64_t{0})}});
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(ok); })) << "no turn toast";
    EXPECT_EQ(SeatColor::Blue, turn());
    test::RunFrames(30);
    EXPECT_FALSE(Active(endTurn)) << "the button came before the toast's OK";
    Click(ok);
    EXPECT_TRUE(test::RunFramesUntil([&] { return Active(endTurn); })) << "the toast's OK brought no button";
}

// The seated host finishes the party from the in-game main menu: the finish is made at webd
// and sent to the room, the scoring screen opens, and its confirmation ends the party
// (Finished, the screen in its finished state).
TEST_F(OnlineTableRunTest, TheHostFinishesThePartyFromTheMainMenuAndConfirmsTheScores) {
    Open();
    TakeSeat("Blue");
    ASSERT_EQ(GamePartyStatus::Playing, PartyStatus()) << Dump();
    rooms->Room->ClearSent();
    // The room names the first client to ask as the scoring master: this one.
    rooms->Room->SetScoringMaster(Model::Instance().CurrentPlayer()->Id());

    ChooseFromMenu("FinishGame");
    ASSERT_TRUE(WebdGot("/api/tables/1/party/current/finish")) << Dump();
    ASSERT_TRUE(test::RunFramesUntil([&] { return PartyStatus() == GamePartyStatus::Scoring; })) << Dump();
    EXPECT_EQ(GamePartyStatus::Scoring, LastStatusSent());
    ASSERT_TRUE(test::RunFramesUntil([&] { return Scene::Current().Find(kFinish + "/ConfirmButton") != nullptr; })) << Dump();

    rooms->Room->ClearSent();
    Click(kFinish + "/ConfirmButton");
    ASSERT_TRUE(WebdGot("/api/tables/1/party/current/finish/confirm")) << Dump();
    ASSERT_TRUE(test::RunFramesUntil([&] { return PartyStatus() == GamePartyStatus::Finished; })) << Dump();
    EXPECT_EQ(GamePartyStatus::Finished, LastStatusSent());
    // The screen shows the final result: leaving is offered, confirming no more.
    EXPECT_TRUE(test::RunFramesUntil([&] { return Active(kFinish + "/LeaveButton"); })) << Dump();
    EXPECT_FALSE(Active(kFinish + "/ConfirmButton"));
}

// Another player finishes the party: its room messages open this client's scoring screen for
// that player, without the confirmation (the scoring master confirms), and then show the
// final result.
TEST_F(OnlineTableRunTest, APeersFinishAndConfirmationReachTheScoringScreen) {
    Open();
    TakeSeat("Blue");
    const auto& peer = rooms->Room->AddPeer(2, kPeerId);
    peer.Send(NotificationCode::SeatJoined, {{ParameterCode::Element, RoomValue(int32_t{2})},
                                             {ParameterCode::Player, RoomValue(kPeerId)}});
    rooms->Room->SetScoringMaster(kPeerId);
    test::RunFrames(2);
    const auto status = [&](GamePartyStatus s) {
        peer.Send(NotificationCode::GameStatusChanged, {{ParameterCode::Status, RoomValue(static_cast<int32_t>(s))},
                                                        {ParameterCode::Timestamp, RoomValue(int64_t{0})},
                                                        {ParameterCode::Player, RoomValue(kPeerId)}});
    };

    status(GamePartyStatus::Scoring);
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(kFinish + "/MinimizeButton"); })) << Dump();
    EXPECT_EQ(GamePartyStatus::Scoring, PartyStatus());
    auto confirm = Scene::Current().Find(kFinish + "/ConfirmButton");
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->GetComponent<Button>()->IsEnabled());

    status(GamePartyStatus::Finished);
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(kFinish + "/LeaveButton"); })) << Dump();
    EXPECT_EQ(GamePartyStatus::Finished, PartyStatus());
}

// The master leaves the room: this client, seated and online, takes the role and tells the
// room, and the one who left stays at the table offline.
TEST_F(OnlineTableRunTest, WhenTheMasterLeavesTheSeatedPlayerLeftBecomesMaster) {
    Open();
    auto& model = Model::Instance();
    const int32_t hostId = GuestTakesSeatAtWebd("Hazel", 2);
    const auto& host = rooms->Room->AddPeer(2, hostId);
    host.Send(NotificationCode::SeatJoined, {{ParameterCode::Element, RoomValue(int32_t{2})},
                                             {ParameterCode::Player, RoomValue(hostId)}});
    test::RunFrames(2);
    ASSERT_TRUE(host.User()->Seat());
    // The room's master before this client sat down.
    host.User()->SetIsMaster(true);
    TakeSeat("Blue");
    ASSERT_FALSE(model.CurrentPlayer()->IsMaster());
    rooms->Room->ClearSent();

    // The room's leave event of the host's member, as the room client hands it on.
    model.LeavePlayer(host.Actor());
    test::RunFrames(2);
    EXPECT_TRUE(model.CurrentPlayer()->IsMaster());
    EXPECT_FALSE(host.User()->IsOnline());
    EXPECT_FALSE(rooms->Room->SentWith(NotificationCode::MasterChanged).empty());
}

// The hand row's left edge is anchored to the local player's slot once the player sits down,
// LeftOffset beyond the slot's left edge.
TEST_F(OnlineTableRunTest, TheHandRowIsAnchoredToTheLocalPlayersSlot) {
    Open();
    TakeSeat("Blue");
    test::RunFrames(4);
    auto hand = Scene::Current().FindObjectOfType<HandPanelView>();
    ASSERT_TRUE(hand);
    auto row = hand->ElementsContainer.lock();
    ASSERT_TRUE(row);
    auto slot = Scene::Current().Find(kSlots + "Blue");
    ASSERT_TRUE(slot);
    auto area = slot->GetComponent<Widget>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area.get(), row->AnchorTarget());
    EXPECT_FLOAT_EQ(hand->LeftOffset, row->AnchorOffsets().x);
}

// The menu service's shake (the seats or the players shuffled) shakes every slot of the players
// panel sideways for a moment; each comes to rest where it was.
TEST_F(OnlineTableRunTest, TheShakeOfTheSlotsMovesThemForAMomentAndTheyComeBackToRest) {
    Open();
    std::vector<std::pair<std::shared_ptr<PlayerSlotView>, Vec3>> slots;
    for (const char* color : {"Blue", "Red"}) {
        auto object = Scene::Current().Find(kSlots + color);
        ASSERT_TRUE(object) << color;
        slots.emplace_back(object->GetComponent<PlayerSlotView>(), object->GetTransform().LocalPosition());
        ASSERT_TRUE(slots.back().first);
    }
    context->Injections().Get<MenuService>()->ShakeSlots();
    test::RunFrames(2);
    for (const auto& [slot, rest] : slots) {
        EXPECT_TRUE(slot->IsShaking());
        EXPECT_NE(rest.x, slot->GetGameObject()->GetTransform().LocalPosition().x);
    }
    ASSERT_TRUE(test::RunFramesUntil([&] { return !slots.front().first->IsShaking() && !slots.back().first->IsShaking(); }));
    for (const auto& [slot, rest] : slots) {
        EXPECT_FALSE(slot->IsShaking());
        EXPECT_EQ(rest, slot->GetGameObject()->GetTransform().LocalPosition());
    }
}

// The menu service's request for the delegate buttons shows one on every other seat's slot, for
// the turn's holder only; the one pressed gives that seat the turn once, made at webd and sent
// to the room, and every slot's button goes. A second request takes them down again.
TEST_F(OnlineTableRunTest, TheSlotsDelegateButtonsGiveTheTurnToTheirSeat) {
    Open();
    auto& model = Model::Instance();
    const auto& peer = BobSeatedRed();
    auto menu = context->Injections().Get<MenuService>();
    const auto shown = [&](const char* color) {
        auto object = Scene::Current().Find(kSlots + color);
        auto slot = object ? object->GetComponent<PlayerSlotView>() : nullptr;
        return slot && slot->IsDelegateButtonShown();
    };
    // Not the turn's holder yet: nothing shows.
    menu->ShowDelegateButtons();
    test::RunFrames(2);
    EXPECT_FALSE(shown("Red"));
    TakeSeat("Blue");
    const auto turn = [&] { return model.TurnControl()->State()->CurrentPlayerColor; };
    ASSERT_EQ(SeatColor::Blue, turn());

    menu->ShowDelegateButtons();
    test::RunFrames(2);
    EXPECT_TRUE(shown("Red"));
    EXPECT_FALSE(shown("Blue")) << "the holder's own slot";
    menu->ShowDelegateButtons();
    test::RunFrames(2);
    EXPECT_FALSE(shown("Red")) << "a second request keeps them";

    menu->ShowDelegateButtons();
    test::RunFrames(2);
    rooms->Room->ClearSent();
    Click(kSlots + "Red/DelegateButton");
    ASSERT_TRUE(test::RunFramesUntil([&] { return turn() == SeatColor::Red; })) << Dump();
    test::RunFrames(10);
    const auto passes = rooms->Room->SentWith(NotificationCode::TurnPassed);
    ASSERT_EQ(1u, passes.size());
    EXPECT_EQ(static_cast<int32_t>(SeatColor::Red), passes.front().Data.TryGet<int32_t>(ParameterCode::Color).value_or(0));
    EXPECT_FALSE(shown("Red"));
    EXPECT_FALSE(shown("Blue"));
}

// The tutorial's steps point at the controls of the running client: a free seat's slot, another
// player's slot and the main menu's button; a step shown by the tutorial carries its control.
TEST_F(OnlineTableRunTest, TheTutorialsStepsFindTheirAnchors) {
    Open();
    const auto& peer = rooms->Room->AddPeer(2, kPeerId);
    peer.Send(NotificationCode::SeatJoined, {{ParameterCode::Element, RoomValue(int32_t{2})},
                                             {ParameterCode::Player, RoomValue(kPeerId)}});
    test::RunFrames(4);
    auto anchors = context->Injections().TryGet<ITutorialAnchors>();
    ASSERT_TRUE(anchors) << "nothing finds the tutorial's anchors";
    // The control's object: its button may be one of several widgets on it.
    auto widgetAt = [](const std::string& path) -> GameObject* { return Scene::Current().Find(path).get(); };
    auto objectOf = [](const std::weak_ptr<Widget>& anchor) -> GameObject* {
        auto widget = anchor.lock();
        return widget ? widget->GetGameObject() : nullptr;
    };
    const struct {
        TutorialType Step;
        std::string Control;
    } cases[] = {
        {TutorialType::TakeSeat, kSlots + "Blue"},
        {TutorialType::KickPlayer, kSlots + "Red"},
        {TutorialType::Tutorial6, test::overlay::kMenuButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Step));
        ASSERT_TRUE(widgetAt(c.Control));
        EXPECT_EQ(widgetAt(c.Control), objectOf(anchors->AnchorOf(c.Step)));
    }
    // The phone's screen has no misc panel and no chat: those steps open without an anchor.
    EXPECT_FALSE(anchors->AnchorOf(TutorialType::Tutorial2).lock());
    EXPECT_FALSE(anchors->AnchorOf(TutorialType::Tutorial7).lock());

    // The tutorial as it runs off the phone: the step after the hand's opens at the menu button.
    std::vector<std::shared_ptr<TutorialRequest>> shown;
    SignalOf<ShowElementHelpSignal>(context->Injections())->AddListener([&](const std::shared_ptr<HelpRequestBase>& request) {
        if (auto tutorial = std::dynamic_pointer_cast<TutorialRequest>(request)) shown.push_back(tutorial);
    });
    context->Injections().Get<TutorialController>()->Init();
    SignalOf<SwitchTutorialSignal>(context->Injections())->Dispatch(TutorialType::Tutorial5, true);
    ASSERT_TRUE(test::RunFramesUntil([&] {
        return std::any_of(shown.begin(), shown.end(), [](const auto& r) { return r->TutorialType == TutorialType::Tutorial6; });
    })) << Dump();
    for (const auto& request : shown)
        if (request->TutorialType == TutorialType::Tutorial6)
            EXPECT_EQ(widgetAt(test::overlay::kMenuButton), objectOf(request->UIElement));
}

// The phone HUD's status panel and slots at an online table with a peer seated beside the
// local player.
class OnlineHudTest : public OnlineTableRunTest {
protected:
    void SetUp() override {
        OnlineTableRunTest::SetUp();
        // The layout the phone's screens are made for: the HUD's panels stand clear of each other.
        Screen::SetSize(1920, 1080);
    }
    // Opens the table, takes the blue seat and seats the peer at the second seat. The local
    // player, the first to open webd's table, is its host unless `host` names another.
    const ScriptedRoom::Peer& OpenWithPeer(std::optional<int32_t> host = std::nullopt) {
        Open();
        if (host) Model::Instance().SetHostUserId(*host);
        TakeSeat("Blue");
        const auto& peer = rooms->Room->AddPeer(2, kPeerId);
        peer.Send(NotificationCode::SeatJoined, {{ParameterCode::Element, RoomValue(int32_t{2})},
                                                 {ParameterCode::Player, RoomValue(kPeerId)}});
        EXPECT_TRUE(test::RunFramesUntil([&] { return PeerSeat() != nullptr; })) << Dump();
        test::RunFrames(4);
        return peer;
    }
    std::shared_ptr<Seat> PeerSeat() const {
        for (const auto& seat : Model::Instance().Seats())
            if (seat->Player() && seat->Player()->Id() == kPeerId) return seat;
        return nullptr;
    }
    static std::shared_ptr<StatusPanelView> StatusPanel() {
        auto object = Scene::Current().Find(kStatusPanel);
        return object ? object->GetComponent<StatusPanelView>() : nullptr;
    }
    static inline const std::string kStatusPanel = "/Overlay/UI Root/RelativeDialogs/MobileGameScreen/StatusPanel";
};

// A status the peer typed shows in the peer's slot as typed: its markup stays text.
TEST_F(OnlineHudTest, APeersOwnTextStatusShowsEscapedInItsSlot) {
    const auto& peer = OpenWithPeer();
    ASSERT_TRUE(PeerSeat());
    const std::string slot = kSlots + EnumName(PeerSeat()->Color());
    auto object = Scene::Current().Find(slot);
    ASSERT_TRUE(object) << slot;
    auto view = object->GetComponent<PlayerSlotView>();
    ASSERT_TRUE(view);
    EXPECT_EQ("", view->ShownStatus());
    peer.Send(NotificationCode::TextStatusSet, {{ParameterCode::Type, RoomValue(static_cast<int32_t>(TextStatusType::User))},
                                                {ParameterCode::Id, RoomValue(int32_t{-1})},
                                                {ParameterCode::Text, RoomValue(std::string("[ff0000]back soon"))}});
    ASSERT_TRUE(test::RunFramesUntil([&] { return !view->ShownStatus().empty(); })) << Dump();
    EXPECT_EQ(Label::Escape("[ff0000]back soon"), view->ShownStatus());
}

// The status menu's custom item opens the text-status window; what the player types there,
// markup and all, is the seat's status as typed, sent to the room and stored at the service.
TEST_F(OnlineHudTest, TheTextTypedInTheCustomStatusWindowBecomesThePlayersStatus) {
    OpenWithPeer();
    Click("/Overlay/UI Root/RelativeDialogs/PlayersPanel/StatusButton");
    const std::string custom = "/Overlay/UI Root (PixelPerfect)/PixelPerfectDialogs/StatustMenu/RightPanelContentArea/Item/Button";
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(custom); })) << Dump();
    Click(custom);
    const std::string window = "/Overlay/UI Root (PixelPerfect)/PixelPerfectDialogs/CustomStatusPanel";
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(window + "/OkButton"); })) << Dump();
    input.Type("[ff0000]back").NextFrame().Type(" soon!").NextFrame().KeyDown(KeyCode::Backspace).NextFrame();
    input.KeyUp(KeyCode::Backspace).NextFrame();
    test::RunFrames(6);
    Click(window + "/OkButton");
    ASSERT_TRUE(test::RunFramesUntil([&] { return !rooms->Room->SentWith(NotificationCode::TextStatusSet).empty(); })) << Dump();
    const auto sent = rooms->Room->SentWith(NotificationCode::TextStatusSet).back();
    EXPECT_EQ("[ff0000]back soon", sent.Data.TryGet<std::string>(ParameterCode::Text).value_or(""));
    const auto& status = Model::Instance().CurrentPlayer()->Seat()->UserTextStatus()->Current();
    ASSERT_TRUE(status);
    EXPECT_EQ(TextStatusType::User, status->Type);
    EXPECT_EQ("[ff0000]back soon", status->Text);
    EXPECT_TRUE(WebdGot("/api/tables/1/textstatus")) << Dump();
    EXPECT_FALSE(Active(window));
}

// A toast about the peer shows the avatar the camera panel draws for the peer's seat, not the
// local player's nor the default picture.
TEST_F(OnlineHudTest, AToastOfThePeerShowsThePeersAvatar) {
    OpenWithPeer();
    auto object = Scene::Current().Find("/Overlay/UI Root/RelativeDialogs/MobileGameScreen/CameraPanel");
    auto panel = object ? object->GetComponent<CameraPanelView>() : nullptr;
    ASSERT_TRUE(panel);
    const auto peer = PeerSeat()->Player();
    auto avatar = panel->GetAvatarBySeatColor(peer->Color());
    ASSERT_TRUE(avatar);
    EXPECT_NE(avatar, panel->GetAvatarBySeatColor(Model::Instance().CurrentPlayer()->Color()));
    SignalOf<ShowNotificationSignal>(context->Injections())
        ->Dispatch(std::make_shared<NotificationData>("{0}`s turn", Model::SystemNotificationCode::TurnPassedToPlayer, peer, false,
                                                      std::vector<std::any>{peer->DisplayName(), PeerSeat()->Color()}));
    const std::string toast = "/Overlay/UI Root (PixelPerfect)/NotificationsParent/MobilePlayerNotification";
    std::shared_ptr<UITexture> shown;
    ASSERT_TRUE(test::RunFramesUntil([&] {
        auto view = Scene::Current().Find(toast);
        auto notification = view ? view->GetComponent<SystemNotificationView>() : nullptr;
        shown = notification ? notification->Avatar.lock() : nullptr;
        return shown && shown->GetGameObject()->ActiveSelf();
    })) << Dump();
    EXPECT_EQ(avatar, shown->MainTexture());
}

// Only the host's abandon counts: the same message from a player who is not the host is
// dropped.
TEST_F(OnlineHudTest, TheHostsAbandonIsToldOnTheStatusPanel) {
    const auto& peer = OpenWithPeer(kPeerId);
    auto panel = StatusPanel();
    ASSERT_TRUE(panel);
    const std::string playing = panel->StatusText();
    Model::Instance().SetHostUserId(Model::Instance().CurrentPlayer()->Id());
    peer.Send(NotificationCode::AbandonGame, {});
    test::RunFrames(20);
    EXPECT_EQ(playing, panel->StatusText()) << "a player who is not the host abandoned the party";
    Model::Instance().SetHostUserId(kPeerId);
    peer.Send(NotificationCode::AbandonGame, {});
    ASSERT_TRUE(test::RunFramesUntil([&] { return panel->StatusText() == "The host has abandoned the party"; })) << Dump();
    EXPECT_FALSE(panel->IsAbandonShown());
}

// The abandon follows the host: offered once the host passes the table to the local player.
TEST_F(OnlineHudTest, TheAbandonIsOfferedOnceTheHostPassesTheTableToThePlayer) {
    const auto& peer = OpenWithPeer(kPeerId);
    auto panel = StatusPanel();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->IsAbandonShown());
    peer.Send(NotificationCode::PlayerPromoteToHost,
              {{ParameterCode::Player, RoomValue(int32_t{Model::Instance().CurrentPlayer()->Id()})}});
    ASSERT_TRUE(test::RunFramesUntil([&] { return Model::Instance().CurrentPlayer()->Host(); })) << Dump();
    EXPECT_TRUE(test::RunFramesUntil([&] { return panel->IsAbandonShown(); })) << Dump();
}

// The host's abandon, confirmed, tells the service and then the room.
TEST_F(OnlineHudTest, TheHostAbandonsThePartyFromTheStatusPanel) {
    OpenWithPeer();
    auto panel = StatusPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Model::Instance().CurrentPlayer()->Host()) << "the first to open the table is its host";
    ASSERT_TRUE(panel->IsAbandonShown());
    EXPECT_FALSE(panel->StatusText().empty());
    Click(kStatusPanel + "/AbandonButton");
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(test::overlay::kAlertYes); })) << Dump();
    EXPECT_TRUE(rooms->Room->SentWith(NotificationCode::AbandonGame).empty()) << "nothing is sent before the confirmation";
    Click(test::overlay::kAlertYes);
    ASSERT_TRUE(WebdGot("/api/tables/1/abandon")) << Dump();
    ASSERT_TRUE(test::RunFramesUntil([&] { return !rooms->Room->SentWith(NotificationCode::AbandonGame).empty(); })) << Dump();
}

}  // namespace
}  // namespace cv
