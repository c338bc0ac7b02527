// The finish screen on the scoring road (the party's status opening it, the scores
// confirmed with the service, the finished party, minimising), its friends and who may
// confirm; and the chat panel on the client's chat messenger. Windows come from their
// built-in templates through the window manager, with their mediators paired as the
// composition root pairs them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BuiltInArt.h"
#include "app/events/GameStatusChangedEventProcessor.h"
#include "app/host/IApplicationService.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/settings/Settings.h"
#include "core/text/SimpleStringChatMessanger.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "platform/compose/CommandBinder.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpWebClientFactory.h"
#include "scene/ICameraScrollSwitch.h"
#include "service/json/JsonConverterService.h"
#include "service/web/WebClientFactory.h"
#include "support/HttpPump.h"
#include "support/MemorySettings.h"
#include "support/TestHttpServer.h"
#include "ui/OverlayFixture.h"
#include "ui/hud/ChatPanelMediator.h"
#include "ui/hud/ConfirmScoringCommand.h"
#include "ui/hud/FinishScreenPanelMediator.h"
#include "ui/hud/ActionPanelMediator.h"
#include "ui/hud/HudTemplates.h"
#include "ui/hud/MobileGameScreenView.h"
#include "ui/hud/MinimizeScoringScreenCommand.h"
#include "ui/hud/ShowFinishScreenPanelCommand.h"

namespace cv::test {
namespace {

using S = GamePartyStatus;
using Texts = std::vector<std::string>;
using Json = nlohmann::json;

const std::string kConfirmPath = "/api/tables/40/party/current/finish/confirm";

class RecordingCameraScroll : public ICameraScrollSwitch {
public:
    void EnableScroll() override { Switches.push_back("on"); }
    void DisableScroll() override { Switches.push_back("off"); }
    Texts Switches;
};

class RecordingApplication : public IApplicationService {
public:
    void ApplicationExit(bool abandoned) override { Exits.push_back(abandoned); }
    std::vector<bool> Exits;
};

// Table 40, played online: "Ann" (7, the local player, scoring master) at the blue seat and
// "Bob" (42) at the red one, with the party's scores Ann 12 (first) and Bob 9 (second).
class HudTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(40);
        model.SetConnection(connection);
        connection->ScoringMaster = 7;
        model.UpdateCurrentPlayerId(7);
        model.CurrentPlayer()->SetDisplayName("Ann");
        model.JoinPlayer(42, "Bob", "");
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
        model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 42);
        model.UpdatePlayersSeats();
        StartParty(S::Playing, scores);
        settings->SettingsProvider = std::make_shared<MemorySettings>();
        settings->JsonConverter = std::make_shared<JsonConverterService>();
        settings->Initialize();
        settings->SetIsInterfaceVisible(false);

        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IWindowsManager>(manager);
        injector.BindValue(settings);
        injector.BindValue<ICameraScrollSwitch>(camera);
        injector.BindValue<IApplicationService>(application);
        // The panels' icons are the client's interface art, as the window manager loads it.
        ASSERT_TRUE(art.Loaded);
        HudTemplates::Register();
        HudTemplates::AddTo(*storage);
        mediators.Bind<FinishScreenPanelView, FinishScreenPanelMediator>();
        mediators.Bind<ChatPanelView, ChatPanelMediator>();
        commands.Bind<ShowFinishScreenPanelSignal>().To<ShowFinishScreenPanelCommand>();
        commands.Bind<MinimizeScoringScreenSignal>().To<MinimizeScoringScreenCommand>();
        commands.Bind<MinimizeFinishScreenSignal>().To<MinimizeScoringScreenCommand>();
        SignalOf<GetFriendsByTableSignal>(injector)->AddListener([this](int64_t table) { friendsAsked.push_back(table); });
        SignalOf<AddFriendSignal>(injector)->AddListener([this](int64_t id) { friendChoices.push_back("add " + std::to_string(id)); });
        SignalOf<RemoveFriendSignal>(injector)->AddListener(
            [this](int64_t id) { friendChoices.push_back("remove " + std::to_string(id)); });
        processor = std::make_shared<GameStatusChangedEventProcessor>(injector);
        EventManager::Instance().Subscribe(processor, "Model.Game.Status.Changed");
    }
    void TearDown() override {
        OverlayFixture::TearDown();
        EventManager::Instance().Unsubscribe(processor);
        EventManager::Instance().ProcessQueue();
        model.SetConnection(nullptr);
        model.Clear();
        WebClientFactory::ResetForTests();
    }

    void StartParty(S status, GamePartyScores partyScores) {
        model.InitializeGame(nullptr, nullptr, nullptr, 3, status, DateTime{}, std::move(partyScores));
    }
    // The model announces the party's new status, caused by `by` (or nobody), and the queue
    // is drained as the event pump drains it.
    void Announce(S status, const std::shared_ptr<Player>& by = nullptr) {
        model.CurrentGame()->CurrentParty()->SetStatus(status);
        EventManager::Instance().Queue(std::make_shared<Model::Events::GameStatusChangedEvent>(model.CurrentGame(), by));
        EventManager::Instance().ProcessQueue();
    }
    std::vector<std::shared_ptr<GameObject>> Opened() const { return manager->GetOpened(GUIElements::FinishScreenPanel); }
    std::shared_ptr<FinishScreenPanelView> OpenedView() const {
        auto opened = Opened();
        return opened.empty() ? nullptr : opened.back()->GetComponent<FinishScreenPanelView>();
    }

    // Each shown row as "name points place" as it shows (without mark-up), with "+" (friend)
    // or "-" for its toggle when it offers one.
    static Texts RowsOf(const FinishScreenPanelView& view) {
        Texts rows;
        for (const auto& row : view.Rows.lock()->GetGameObject()->Children()) {
            if (!row->ActiveSelf()) continue;
            auto text = [&](const char* name) { return row->Find(name)->GetComponent<Label>()->ShownText(); };
            std::string shown = text("Name") + " " + text("Points") + " " + text("Place");
            auto toggle = row->Find("Friend");
            if (toggle->ActiveSelf()) shown += toggle->GetComponent<Toggle>()->Value() ? " +" : " -";
            rows.push_back(shown);
        }
        return rows;
    }
    // The row's friend toggle.
    static std::shared_ptr<Toggle> FriendToggle(const FinishScreenPanelView& view, size_t row) {
        return view.Rows.lock()->GetGameObject()->Children()[row]->Find("Friend")->GetComponent<Toggle>();
    }
    static bool Offered(const std::weak_ptr<Button>& button) { return button.lock()->GetGameObject()->ActiveSelf(); }

    ModelEnvironment env;
    BuiltInArt art;
    TestHttpServer server;
    Model& model = Model::Instance();
    const std::vector<GamePartyScore> scores = {{7, "Ann", 12, 1, SeatColor::Blue}, {42, "Bob", 9, 2, SeatColor::Red}};
    std::shared_ptr<RecordingConnection> connection = std::make_shared<RecordingConnection>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<RecordingCameraScroll> camera = std::make_shared<RecordingCameraScroll>();
    std::shared_ptr<RecordingApplication> application = std::make_shared<RecordingApplication>();
    CommandBinder commands{injector};
    std::shared_ptr<GameStatusChangedEventProcessor> processor;
    std::vector<int64_t> friendsAsked;
    Texts friendChoices;
};

// Bob starts the scoring: the scoring screen opens for him with the party's scores, the
// table's zoom off and the friends asked for. Ann, the scoring master, confirms; the
// service's answer finishes the party, and the same screen shows the finished party,
// from which Ann leaves; minimising closes it and gives the zoom and the interface back.
TEST_F(HudTest, TheFinishScreenIsShownForTheScoringConfirmedAndShownForTheFinishedParty) {
    commands.Bind<ScoringConfirmedSignal>().To<ConfirmScoringCommand>();
    Announce(S::Scoring, model.PlayerById(42));
    ASSERT_EQ(1u, Opened().size());
    auto view = OpenedView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->IsScoring());
    EXPECT_EQ("Bob", view->Title.lock()->ShownText());
    EXPECT_EQ((Texts{"Ann 12 1", "Bob 9 2 -"}), RowsOf(*view));
    EXPECT_TRUE(Offered(view->ConfirmButton));
    EXPECT_TRUE(view->ConfirmButton.lock()->IsEnabled());
    EXPECT_FALSE(Offered(view->LeaveButton));
    EXPECT_EQ((Texts{"off"}), camera->Switches);
    EXPECT_EQ((std::vector<int64_t>{40}), friendsAsked);

    server.Script(kConfirmPath, ScriptedReply::Ok(R"({"GameTableId":40,"GamePartyId":3,"Status":30,)"
                                                  R"("Scores":[{"UserId":7,"UserName":"Ann","Score":12,"Place":1},)"
                                                  R"({"UserId":42,"UserName":"Bob","Score":9,"Place":2}]})"));
    view->ConfirmButton.lock()->OnClick();
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= 1 && HttpClient::Instance().PendingCount() == 0; }));
    auto posts = server.RequestsTo(kConfirmPath);
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ("POST", posts[0].Method);
    const auto sent = Json::parse(posts[0].Body).at("Scores");
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(42, sent[1].at("UserId"));
    EXPECT_EQ(9, sent[1].at("Score"));
    EXPECT_EQ(2, sent[1].at("Place"));

    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(S::Finished, model.CurrentGame()->CurrentParty()->Status());
    ASSERT_EQ(1u, Opened().size());
    EXPECT_EQ(view, OpenedView());
    EXPECT_FALSE(view->IsScoring());
    EXPECT_FALSE(Offered(view->ConfirmButton));
    EXPECT_TRUE(Offered(view->LeaveButton));
    EXPECT_EQ((Texts{"Ann 12 1", "Bob 9 2 -"}), RowsOf(*view));

    view->LeaveButton.lock()->OnClick();
    EXPECT_EQ((std::vector<bool>{false}), application->Exits);

    auto window = Opened()[0];
    view->MinimizeButton.lock()->OnClick();
    Frame();
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ((Texts{"off", "on"}), camera->Switches);
    EXPECT_TRUE(settings->IsInterfaceVisible());
}

// Only the scoring master confirms, and only while the party is being scored: the others
// see the confirm button disabled, and a finished party offers none.
TEST_F(HudTest, OnlyTheScoringMasterConfirmsWhileScoring) {
    struct Case {
        const char* Name;
        int32_t ScoringMaster;
        int32_t OpenedFor;
        bool Offered;
        bool Enabled;
        size_t Confirmations;
    };
    const Case cases[] = {
        {"the local player is scoring master", 7, 42, true, true, 1},
        {"another player is scoring master", 42, 42, true, false, 0},
        {"the party is finished", 7, FinishScreenPanelView::Finished, false, false, 0},
    };
    std::vector<std::vector<GamePartyScore>> confirmed;
    SignalOf<ScoringConfirmedSignal>(injector)->AddListener(
        [&](const std::vector<GamePartyScore>& sent) { confirmed.push_back(sent); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        confirmed.clear();
        connection->ScoringMaster = c.ScoringMaster;
        SignalOf<ShowFinishScreenPanelSignal>(injector)->Dispatch(c.OpenedFor);
        auto view = OpenedView();
        ASSERT_TRUE(view);
        EXPECT_EQ(c.Offered, Offered(view->ConfirmButton));
        EXPECT_EQ(c.Enabled, view->ConfirmButton.lock()->IsEnabled());
        // What the button would send, even past its own state.
        view->ConfirmSignal.Dispatch();
        ASSERT_EQ(c.Confirmations, confirmed.size());
        if (c.Confirmations) {
            EXPECT_EQ(2u, confirmed[0].size());
        }
        SignalOf<MinimizeFinishScreenSignal>(injector)->Dispatch();
        Frame();
    }
}

// The rows are the party's scores; a party without scores gets a blank row for each seated
// player (not for a player without a seat). The scoring master's new scores replace the
// rows, and the friend marks stay with their users. Names show as the players wrote them.
TEST_F(HudTest, TheRowsAreThePartysScoresOrTheSeatedPlayers) {
    struct Case {
        const char* Name;
        GamePartyScores Scores;
        Texts Rows;
    };
    const Case cases[] = {
        {"scores", scores, {"Ann 12 1", "Bob 9 2 +"}},
        {"no scores", std::nullopt, {"Ann 0 ", "Bob 0  +"}},
        {"no entries", std::vector<GamePartyScore>{}, {"Ann 0 ", "Bob 0  +"}},
    };
    model.JoinPlayer(9, "Cid", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartParty(S::Scoring, c.Scores);
        SignalOf<ShowFinishScreenPanelSignal>(injector)->Dispatch(42);
        auto view = OpenedView();
        ASSERT_TRUE(view);
        SignalOf<SetFriendsByTableSignal>(injector)->Dispatch({42});
        EXPECT_EQ(c.Rows, RowsOf(*view));
        SignalOf<ScoresChangedSignal>(injector)->Dispatch(
            {{42, "Bob", 20, 1, SeatColor::Red}, {9, "[u]Cid", 3, 3, SeatColor::Unknown}, {7, "Ann", 15, 2, SeatColor::Blue}});
        EXPECT_EQ((Texts{"Bob 20 1 +", "[u]Cid 3 3 -", "Ann 15 2"}), RowsOf(*view));
        SignalOf<MinimizeFinishScreenSignal>(injector)->Dispatch();
        Frame();
    }
    EXPECT_TRUE(friendChoices.empty());
}

// The friends at the table mark their rows without being reported as choices; the player's
// own choices add and remove friends. Without a table id nobody is asked.
TEST_F(HudTest, TheFinishScreenKnowsTheFriendsAtTheTable) {
    SignalOf<ShowFinishScreenPanelSignal>(injector)->Dispatch(FinishScreenPanelView::Finished);
    auto view = OpenedView();
    ASSERT_TRUE(view);
    EXPECT_EQ((std::vector<int64_t>{40}), friendsAsked);
    SignalOf<SetFriendsByTableSignal>(injector)->Dispatch({42, 5});
    EXPECT_EQ((Texts{"Ann 12 1", "Bob 9 2 +"}), RowsOf(*view));
    EXPECT_TRUE(friendChoices.empty());

    FriendToggle(*view, 1)->OnClick();
    EXPECT_FALSE(view->IsFriend(42));
    FriendToggle(*view, 1)->OnClick();
    EXPECT_EQ((Texts{"remove 42", "add 42"}), friendChoices);
    EXPECT_EQ((Texts{"Ann 12 1", "Bob 9 2 +"}), RowsOf(*view));

    SignalOf<MinimizeFinishScreenSignal>(injector)->Dispatch();
    Frame();
    SignalOf<SetFriendsByTableSignal>(injector)->Dispatch({42});  // nobody listens any more
    model.SetContentId(std::nullopt);
    SignalOf<ShowFinishScreenPanelSignal>(injector)->Dispatch(FinishScreenPanelView::Finished);
    EXPECT_EQ((std::vector<int64_t>{40}), friendsAsked);
}

// Both minimise signals close the finish screen and make the interface visible; with no
// finish screen open they only make the interface visible.
TEST_F(HudTest, BothMinimiseSignalsCloseTheFinishScreen) {
    struct Case {
        const char* Name;
        std::function<void()> Minimise;
        bool Open;
    };
    const Case cases[] = {
        {"scoring screen", [&] { SignalOf<MinimizeScoringScreenSignal>(injector)->Dispatch(); }, true},
        {"finish screen", [&] { SignalOf<MinimizeFinishScreenSignal>(injector)->Dispatch(); }, true},
        {"nothing open", [&] { SignalOf<MinimizeScoringScreenSignal>(injector)->Dispatch(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->SetIsInterfaceVisible(false);
        if (c.Open) SignalOf<ShowFinishScreenPanelSignal>(injector)->Dispatch(42);
        ASSERT_EQ(c.Open, !Opened().empty());
        c.Minimise();
        Frame();
        EXPECT_TRUE(Opened().empty());
        EXPECT_TRUE(settings->IsInterfaceVisible());
    }
    EXPECT_EQ((Texts{"off", "on", "off", "on"}), camera->Switches);
}

// A confirmation the party cannot take sends nothing and says why.
TEST_F(HudTest, AConfirmationWithoutAPartyToConfirmSendsNothing) {
    commands.Bind<ScoringConfirmedSignal>().To<ConfirmScoringCommand>();
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        const char* Logged;
    };
    const Case cases[] = {
        {"finished party", [&] { StartParty(S::Finished, scores); }, "the party refused the confirmation. Status Finished"},
        {"no table id", [&] { model.SetContentId(std::nullopt); }, "the party refused the confirmation. Status Scoring"},
        {"no game", [&] { model.Clear(); }, "ConfirmScoringCommand: no party to confirm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartParty(S::Scoring, scores);
        model.SetContentId(40);
        c.Arrange();
        log->Clear();
        SignalOf<ScoringConfirmedSignal>(injector)->Dispatch(scores);
        EXPECT_TRUE(log->ContainsAny(c.Logged));
    }
    PumpFor(20);
    EXPECT_EQ(0u, server.RequestCount());
}

// The client's messenger, with sends recorded instead of going to the table.
class RecordingMessanger : public SimpleStringChatMessanger {
public:
    void SendMessage(const std::string& text) override { Sent.push_back(text); }
    Texts Sent;
};

class PlainFormatter : public IChatMessageFormatter {
public:
    std::string Format(SeatColor, const std::string& text) const override { return text; }
};

// The chat panel starts empty and asks for the log; lines received before the log follow
// it. A new load request empties the panel and asks again. What the player submits is sent
// and the input cleared; an empty input sends nothing. A panel that is gone gets no lines.
TEST_F(HudTest, TheChatPanelShowsTheMessengersLines) {
    using Msg = Model::ChatMessage;
    auto chat = std::make_shared<RecordingMessanger>();
    chat->DomainModel = &model;
    chat->Formatter = std::make_shared<PlainFormatter>();
    injector.BindValue<IChatMessanger>(chat);
    chat->ProcessLog({});
    // The log is asked of the model; without a table id it does not go to the service.
    model.SetContentId(std::nullopt);

    auto view = manager->Show<ChatPanelView>(GUIElements::ChatPanel, ShowMethod::Simple, RenderCamera::Relative);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Input.lock(), view->GetChatWidget());
    EXPECT_FALSE(chat->LogLoaded());
    chat->ProcessMessages({Msg("Bob", SeatColor::Red, "early", {}, ChatEntryType::Message)});
    EXPECT_TRUE(view->ShownLines().empty());
    chat->ProcessLog({Msg("Bob", SeatColor::Red, "old", {}, ChatEntryType::Message)});
    EXPECT_EQ((Texts{"[i]Bob:[/i] old", "[i]Bob:[/i] early"}), view->ShownLines());

    SignalOf<LoadChatLogSignal>(injector)->Dispatch();
    EXPECT_TRUE(view->ShownLines().empty());
    EXPECT_FALSE(chat->LogLoaded());
    chat->ProcessLog({Msg("Ann", SeatColor::Blue, "[b]", {}, ChatEntryType::Message)});
    EXPECT_EQ((Texts{"[i][u]Ann[/u]:[/i] [[b]"}), view->ShownLines());

    auto input = view->Input.lock();
    input->SetSelected(true);
    for (const char* typed : {"hello", ""}) {
        input->SetValue(typed);
        input->Submit();
    }
    EXPECT_EQ((Texts{"hello"}), chat->Sent);
    EXPECT_EQ("", input->Value());

    Scene::Current().Destroy(view->GetGameObject());
    Frame();
    chat->ProcessMessages({Msg("Bob", SeatColor::Red, "late", {}, ChatEntryType::Message)});
    EXPECT_EQ(0u, chat->OnMessageProcessed().ListenerCount());
}

// A builder of fixed entries: one action and one information tile.
class FixedEntries final : public ActionPanelElementMenu {
public:
    FixedEntries() : ActionPanelElementMenu(nullptr, nullptr, nullptr, nullptr) {}
    std::optional<Entries> Build() override {
        ++Builds;
        return Entries{std::make_shared<ActionPanelElement>("", 1, [this] { ++Presses; }),
                       std::make_shared<ActionPanelElement>("", 18, nullptr, "3", true)};
    }
    int Builds = 0, Presses = 0;
};

TEST_F(HudTest, ThePhoneGameScreenHoldsTheActionPanel) {
    mediators.Bind<ActionPanelView, ActionPanelMediator>();
    auto hide = SignalOf<HideElementActionsSignal>(injector);
    auto screen = manager->Show<MobileGameScreenView>(GUIElements::MobileGameScreen, ShowMethod::Simple);
    ASSERT_TRUE(screen);
    auto panel = screen->ActionPanel.lock();
    ASSERT_TRUE(panel);
    auto builder = std::make_shared<FixedEntries>();
    panel->BuildMenu(builder);
    ASSERT_EQ(panel->ShownButtons().size(), 2u);
    for (const auto& parts : panel->ShownButtons()) {
        EXPECT_TRUE(parts.Button->GetGameObject()->ActiveInHierarchy());
        EXPECT_TRUE(parts.Icon.lock()->MainTexture());
    }
    EXPECT_FALSE(panel->ShownButtons()[0].Label.lock()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->ShownButtons()[1].Label.lock()->Text(), "3");
    panel->ShownButtons()[0].Button->OnClick();
    EXPECT_EQ(builder->Presses, 1);
    EXPECT_EQ(builder->Builds, 2);
    // The information tile cannot be pressed.
    panel->ShownButtons()[1].Button->OnClick();
    EXPECT_EQ(builder->Builds, 2);
    // Hiding the element's actions empties the panel.
    hide->Dispatch(nullptr);
    EXPECT_TRUE(panel->ShownButtons().empty());
}

}  // namespace
}  // namespace cv::test
