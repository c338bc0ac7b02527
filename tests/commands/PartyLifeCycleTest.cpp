/*
 * Runs the commands and room messages that change a party's status or reset, abandon or restart
 * it, against a scripted web service and scripted peers. A command posts to the service, and its
 * answer is handled while the test pumps: it is applied to the model and passed on to the room. A
 * test therefore scripts the reply first, runs the command, then waits before it checks. Messages
 * from peers go the other way, into the model, if their sender is entitled to them. Events are
 * drained between checks so that each covers one step, and the restart guard's timer is fired by
 * hand.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/IOneShotTimer.h"
#include "commands/party/AbandonGamePartyAction.h"
#include "commands/table/BaseTableAction.h"
#include "commands/party/ConfirmFinishGamePartyAction.h"
#include "commands/party/FinishGamePartyAction.h"
#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "commands/party/PauseGamePartyAction.h"
#include "commands/party/ResetGamePartyAction.h"
#include "commands/party/RestartGamePartyAction.h"
#include "commands/party/RestartGamePartyNotification.h"
#include "commands/party/ResumeGamePartyAction.h"
#include "commands/party/StartGamePartyAction.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "support/HttpPump.h"

namespace cv {
namespace {

using test::EventTap;
using test::ScriptedReply;
using Json = nlohmann::json;
using S = GamePartyStatus;
using Notice = Model::SystemNotificationCode;

constexpr const char* kParty = "/api/tables/500/party/current";
// Starting, resuming and the master's restart all post to this path, so the path alone does not
// tell which of them ran.
const std::string kStartPath = std::string(kParty) + "/start";
const std::string kPausePath = std::string(kParty) + "/pause";
const std::string kFinishPath = std::string(kParty) + "/finish";
const std::string kConfirmPath = std::string(kParty) + "/finish/confirm";
const std::string kResetPath = std::string(kParty) + "/reset";
constexpr const char* kAbandonPath = "/api/tables/500/abandon";
// 2026-01-02T10:00:00Z in ticks.
const int64_t kAnswerTicks = DateTime::FromUtc(2026, 1, 2, 10).Ticks;

// A party answer of the service for table 500 (another table with `table`).
std::string Answer(S status, const std::string& extra = "", int32_t table = 500) {
    // Party id 2 differs from the 1 that SetUp and SetParty give, so checking the id tells a party
    // made from an answer from the one that was there before. The extra text lands just before the
    // closing brace and must bring its own leading comma.
    return "{\"GameTableId\":" + std::to_string(table) + ",\"GamePartyId\":2,\"Status\":" +
           std::to_string(static_cast<int32_t>(status)) + ",\"StatusModificationTimeUtc\":\"2026-01-02T10:00:00Z\"" +
           extra + "}";
}

// A guard-window timer fired by the test, from a thread of its own as the real one does.
class ManualTimer : public IOneShotTimer {
public:
    void Start(std::chrono::milliseconds delay, std::function<void()> onElapsed) override {
        // A new Start replaces a callback that has not fired yet, so at most one is pending. The
        // count and the delay are kept for the tests to check.
        ++Starts;
        Delay = delay;
        _pending = std::move(onElapsed);
    }
    void Stop() override { _pending = nullptr; }
    void Fire() {
        // The callback is taken out and the member cleared before it runs, so a Start made from
        // inside the callback is not wiped afterwards, and a second Fire without a new Start does
        // nothing. Joining the thread means the callback has finished when Fire returns, so a test
        // can check its effect at once.
        auto run = std::move(_pending);
        _pending = nullptr;
        if (run) std::thread(run).join();
    }
    int Starts = 0;
    std::chrono::milliseconds Delay{0};

private:
    std::function<void()> _pending;
};

// The online party, playing: "Me" (7) at seat 1 (blue), player 8 at seat 2 (red), player 9
// in the room without a seat. Player 8 may manage the party (the table settings allow it).
class PartyLifeCycleTest : public test::OnlinePartyTest {
protected:
    void SetUp() override {
        // The base has to come first: it seats this client at seat 1 and brings player 8 into the
        // room, who gets seat 2 below.
        OnlinePartyTest::SetUp();
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->TableSettings = std::make_shared<GameTableSettings>();
        setup->TableSettings->AllowManageParty = true;
        model.SetSetup(setup);
        peerSeat = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, peerId);
        model.UpdatePlayersSeats();
        model.InitializeTurnControl(TurnbasedMode::TurnByTurn, std::make_shared<TurnbasedStateInfo>());
        timer = std::make_shared<ManualTimer>();
        // The notification is one shared object that outlives the test. It gets this test's timer
        // here, and TearDown shuts it down so that a guard window left open cannot swallow a
        // restart in the next test.
        RestartGamePartyNotification::Instance()->SetTimer(timer);
        tap.DrainQueued();
    }
    void TearDown() override {
        RestartGamePartyNotification::Instance()->Shutdown();
        OnlinePartyTest::TearDown();
    }

    std::shared_ptr<GameParty> Party() { return model.CurrentGame()->CurrentParty(); }
    void SetParty(S status) {
        // Puts a fresh party with id 1 in place while keeping the table's info and settings. The
        // events this causes are dropped, so a test counts only its own.
        model.InitializeGame(model.Info(), model.Setup(), nullptr, 1, status, DateTime{}, {});
        tap.DrainQueued();
    }
    TurnbasedStateInfo& TurnState() { return *model.TurnControl()->State(); }
    std::vector<test::RecordedRequest> Requests(const std::string& path, size_t count = 1) {
        // The result of the wait is ignored: if too few requests arrive, the caller gets the
        // shorter list and its own check fails. The extra pumping gives a surplus request time to
        // show up, without which a check for exactly one would prove little.
        test::PumpUntil([&] { return server.RequestsTo(path).size() >= count; });
        test::PumpFor(20);
        return server.RequestsTo(path);
    }
    // Pumps until a line with this text was logged.
    bool Logged(const std::string& text) {
        // This matches any line still in the log, so a test that expects the same text again has
        // to clear the logger first, or the wait ends on the old line.
        return test::PumpUntil([&] { return env.Logger->ContainsAny(text); });
    }
    static RoomTable StatusMessage(S status, int32_t player, std::optional<int64_t> pause = std::nullopt) {
        RoomTable data{{ParameterCode::Status, RoomValue(static_cast<int32_t>(status))},
                       {ParameterCode::Timestamp, RoomValue(kAnswerTicks)},
                       {ParameterCode::Player, RoomValue(player)}};
        // Without a value the key is left out altogether, which is not the same as 0: the status
        // messages this client sends do carry a 0 when there is no pause total to report.
        if (pause) data.Set(ParameterCode::CustomFlag, RoomValue(*pause));
        return data;
    }
    // The codes of the queued system notices, and whether a status event was queued (and by whom).
    struct Announced {
        std::vector<Notice> Notices;
        int StatusEvents = 0;
        std::shared_ptr<Player> Initiator;
        std::vector<std::string> Names;
    };
    Announced Drain() {
        Announced a;
        // Reading the queue empties it, so each Drain covers what happened since the one before.
        // Initiator holds the player of the last status event and stays null when there was none.
        for (const auto& e : tap.DrainQueued()) {
            a.Names.emplace_back(e->Name());
            if (auto n = std::dynamic_pointer_cast<Model::Events::SystemNotificationEvent>(e)) a.Notices.push_back(n->Args().Code);
            if (auto s = std::dynamic_pointer_cast<Model::Events::GameStatusChangedEvent>(e)) {
                ++a.StatusEvents;
                a.Initiator = s->InitiatedBy();
            }
        }
        return a;
    }

    std::shared_ptr<Seat> peerSeat;
    std::shared_ptr<ManualTimer> timer;
    // Only these events are seen. An empty list of names means that none of them came, not that
    // the model raised nothing at all.
    EventTap tap{Model::Events::GameStatusChanged, Model::Events::SystemNotificationRaised, Model::Events::ModelLoaded,
                 Model::Events::ModelLoadStart,    Model::Events::ModelLoadAborted,          Model::Events::ModelEmpty,
                 Model::Events::AbandonGame,       Model::Events::NotifyAbandonGame};
};

// ---- The status commands --------------------------------------------------------------------

TEST_F(PartyLifeCycleTest, TheStatusCommandsAskTheServiceThenApplyAndSendItsAnswer) {
    struct Case {
        const char* Name;
        S From;
        std::function<void(Model*)> Run;
        std::string Path;
        std::string Reply;
        S To;
        int64_t PauseSent;
        std::vector<Notice> Notices;
    };
    const Case cases[] = {
        {"pause", S::Playing, [](Model* m) { PauseGamePartyAction(m, 500).Execute(); }, kPausePath, Answer(S::Frozen),
         S::Frozen, 0, {Notice::GamePaused}},
        {"resume", S::Frozen, [](Model* m) { ResumeGamePartyAction(m, 500).Execute(); }, kStartPath,
         Answer(S::Playing, R"(,"TurnbasedStateInfo":{"OnPauseTotalSeconds":30,)"
                            R"("CurrentPlayerModificationTime":"2026-01-02T09:00:00Z"})"),
         S::Playing, 30, {Notice::GameResumed}},
        {"resume, no turn state in the answer", S::Scoring, [](Model* m) { ResumeGamePartyAction(m, 500).Execute(); },
         kStartPath, Answer(S::Playing), S::Playing, 0, {Notice::GameResumed}},
        {"finish", S::Playing, [](Model* m) { FinishGamePartyAction(m, 500).Execute(); }, kFinishPath,
         Answer(S::Scoring), S::Scoring, 0, {}},
        {"confirm", S::Scoring,
         [](Model* m) { ConfirmFinishGamePartyAction(m, 500, {{7, "Me", 12, 1, SeatColor::Blue}}).Execute(); },
         kConfirmPath, Answer(S::Finished, R"(,"Scores":[{"UserId":7,"Score":12,"Place":1}])"), S::Finished, 0, {}},
    };
    // The room keeps its messages from case to case, so each case waits for one more than there
    // were before and then looks at the last one.
    size_t sentCount = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetParty(c.From);
        // This 5 shows where the pause total in the message comes from. A resume sends the 30
        // found in the answer; when the answer has no turn state, the message says 0 and not the 5
        // held here.
        TurnState().OnPauseTotalSeconds = 5;
        server.Script(c.Path, ScriptedReply::Ok(c.Reply));
        c.Run(&model);
        auto posts = Requests(c.Path, 1);
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ("POST", posts.back().Method);
        ASSERT_TRUE(test::PumpUntil([&] { return room->SentWith(NotificationCode::GameStatusChanged).size() > sentCount; }));
        auto sent = room->SentWith(NotificationCode::GameStatusChanged);
        sentCount = sent.size();
        EXPECT_EQ(StatusMessage(c.To, me, c.PauseSent), sent.back().Data);
        EXPECT_TRUE(sent.back().Reliable);
        // This client has applied the answer itself, so it asks for no copy of its own message.
        EXPECT_FALSE(sent.back().SendAll);
        ASSERT_TRUE(Party());
        EXPECT_EQ(Party()->Id(), 2);  // made anew from the answer
        EXPECT_EQ(Party()->StoredStatus(), c.To);
        EXPECT_EQ(Party()->StatusModificationTimeUtc().Ticks, kAnswerTicks);
        auto announced = Drain();
        EXPECT_EQ(announced.Notices, c.Notices);
        EXPECT_EQ(announced.StatusEvents, 1);
        server.Script(c.Path, ScriptedReply::Ok());
    }
    // The confirmed scores, as the body and the party hold them.
    EXPECT_EQ(Json::parse(R"({"Scores":[{"UserId":7,"UserName":"Me","Score":12,"Place":1,"Seat":1}]})"),
              Json::parse(server.RequestsTo(kConfirmPath)[0].Body));
    ASSERT_TRUE(Party()->Scores());
    ASSERT_EQ(Party()->Scores()->size(), 1u);
    EXPECT_EQ((*Party()->Scores())[0].Score, 12);
}

TEST_F(PartyLifeCycleTest, AResumeTakesTheTurnTimesOfTheAnswerWhenItHasThem) {
    SetParty(S::Frozen);
    TurnState().OnPauseTotalSeconds = 5;
    // The first answer has neither 5 nor tick 77, so both must be replaced by its 30 and 09:00.
    // The second answer has no turn state, and the 30 staying in place shows that missing times
    // are not read as zero.
    TurnState().CurrentPlayerModificationTime = DateTime(77);
    server.Script(kStartPath, ScriptedReply::Ok(Answer(S::Playing, R"(,"TurnbasedStateInfo":{"OnPauseTotalSeconds":30,)"
                                                                     R"("CurrentPlayerModificationTime":"2026-01-02T09:00:00Z"})")));
    ResumeGamePartyAction(&model, 500).Execute();
    ASSERT_TRUE(test::PumpUntil([&] { return !room->SentWith(NotificationCode::GameStatusChanged).empty(); }));
    EXPECT_EQ(TurnState().OnPauseTotalSeconds, 30);
    EXPECT_EQ(TurnState().CurrentPlayerModificationTime, DateTime::FromUtc(2026, 1, 2, 9));
    // Without a turn state in the answer the turn keeps its own times.
    SetParty(S::Frozen);
    server.Script(kStartPath, ScriptedReply::Ok(Answer(S::Playing)));
    ResumeGamePartyAction(&model, 500).Execute();
    ASSERT_TRUE(test::PumpUntil([&] { return room->SentWith(NotificationCode::GameStatusChanged).size() == 2; }));
    EXPECT_EQ(TurnState().OnPauseTotalSeconds, 30);
}

TEST_F(PartyLifeCycleTest, AFailedFinishPutsThePreviousStatusBackAndOtherFailuresChangeNothing) {
    // In this finish mode the party goes to Scoring before the service has answered, which is why
    // the status can be checked right after Execute without pumping. The refusal then takes the
    // step back, so listeners see two changes, both in this player's name.
    model.Setup()->FinishMode = GameFinishMode::VictoryPoints;
    server.Script(kFinishPath, ScriptedReply::WithStatus(500));
    FinishGamePartyAction(&model, 500).Execute();
    // Scoring at once, announced as this player's change.
    EXPECT_EQ(Party()->StoredStatus(), S::Scoring);
    auto switched = Drain();
    EXPECT_EQ(switched.StatusEvents, 1);
    EXPECT_EQ(switched.Initiator, model.CurrentPlayer());
    ASSERT_TRUE(Logged("Failed to finish game party. TableId: '500'"));
    EXPECT_EQ(Party()->StoredStatus(), S::Playing);
    auto restored = Drain();
    EXPECT_EQ(restored.StatusEvents, 1);
    EXPECT_EQ(restored.Initiator, model.CurrentPlayer());

    struct Case {
        const char* Name;
        S From;
        std::function<void(Model*)> Run;
        std::string Path;
        ScriptedReply Reply;
        const char* Line;
    };
    // The last two replies succeed as HTTP but cannot be used: one is for table 501 while 500 was
    // asked for, the other breaks off inside its JSON. They have to leave the party as untouched
    // as a refusal does.
    const Case cases[] = {
        {"pause refused", S::Playing, [](Model* m) { PauseGamePartyAction(m, 500).Execute(); }, kPausePath,
         ScriptedReply::WithStatus(500), "Failed to pause game party. TableId: '500'"},
        {"resume refused", S::Frozen, [](Model* m) { ResumeGamePartyAction(m, 500).Execute(); }, kStartPath,
         ScriptedReply::WithStatus(500), "Failed to resume game party. TableId: '500'"},
        {"confirm refused", S::Scoring, [](Model* m) { ConfirmFinishGamePartyAction(m, 500, {}).Execute(); },
         kConfirmPath, ScriptedReply::WithStatus(500), "Failed to confirm finish game party. TableId: '500'"},
        {"pause answered for another table", S::Playing, [](Model* m) { PauseGamePartyAction(m, 500).Execute(); },
         kPausePath, ScriptedReply::Ok(Answer(S::Frozen, "", 501)), "Pause game party by table: '500'"},
        {"pause answer unreadable", S::Playing, [](Model* m) { PauseGamePartyAction(m, 500).Execute(); }, kPausePath,
         ScriptedReply::Ok("{\"Status\":"), "Failed to pause game party. TableId: '500'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetParty(c.From);
        env.Logger->Clear();
        server.Script(c.Path, c.Reply);
        c.Run(&model);
        ASSERT_TRUE(Logged(c.Line));
        // An answer could still take effect after the log line, so a little more pumping comes
        // before the checks. Party id 1 then shows that the party was not replaced, not even by
        // one with the same status.
        test::PumpFor(20);
        EXPECT_EQ(Party()->Id(), 1);
        EXPECT_EQ(Party()->StoredStatus(), c.From);
        EXPECT_EQ(Drain().Names.size(), 0u);
    }
    EXPECT_TRUE(room->SentWith(NotificationCode::GameStatusChanged).empty());
}

TEST_F(PartyLifeCycleTest, AnAnswerAfterThePartyWentAwayTakesUnknownAsTheOldStatus) {
    // The reply says Playing, which the party already was. Had the old status been remembered,
    // this would be no change at all. Since the party is gone by the time the answer is handled,
    // the change counts from Unknown and is announced as a start.
    server.Script(kPausePath, ScriptedReply::Ok(Answer(S::Playing)));
    PauseGamePartyAction(&model, 500).Execute();
    model.CurrentGame()->DisposeParty();  // the table was reloaded meanwhile
    ASSERT_TRUE(test::PumpUntil([&] { return !room->SentWith(NotificationCode::GameStatusChanged).empty(); }));
    EXPECT_EQ(Party()->StoredStatus(), S::Playing);
    EXPECT_EQ(Drain().Notices, std::vector<Notice>{Notice::GameStarted});  // from Unknown to Playing
}

TEST_F(PartyLifeCycleTest, StartBuildsTheTableFromTheAnswerAndTellsTheOthers) {
    SetParty(S::Awaiting);
    // The answer moves player 8 from seat 2 to seat 3 and leaves seat 2 without a player, so the
    // seat checks below hold only if the seats were built anew from it.
    const std::string description =
        Answer(S::Playing, R"(,"Seats":[{"Position":1,"Color":1,"PlayerId":7},{"Position":2,"Color":2},)"
                           R"({"Position":3,"Color":3,"PlayerId":8}],"Players":[{"UserId":7,"DisplayName":"Me"},)"
                           R"({"UserId":8,"DisplayName":"Peer"}],"HostUserId":7)");
    server.Script(kStartPath, ScriptedReply::Ok(description));
    StartGamePartyAction(&model, 500).Execute();
    auto posts = Requests(kStartPath);
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ("Platform=" + EnumName(Config::Instance().Platform()), posts[0].Query);
    EXPECT_TRUE(posts[0].Body.empty());
    ASSERT_TRUE(test::PumpUntil([&] { return !room->SentWith(NotificationCode::GameStatusChanged).empty(); }));
    EXPECT_EQ(StatusMessage(S::Playing, me, 0), room->SentWith(NotificationCode::GameStatusChanged)[0].Data);
    // The table is the answer's: three seats, player 8 on the third, this host's party playing.
    ASSERT_EQ(model.Seats().size(), 3u);
    EXPECT_EQ(model.Seats()[2]->PlayerId(), peerId);
    EXPECT_EQ(model.HostUserId(), me);
    EXPECT_EQ(Party()->Id(), 2);
    EXPECT_EQ(Party()->StoredStatus(), S::Playing);
    auto announced = Drain();
    EXPECT_EQ(announced.Notices, std::vector<Notice>{Notice::GameStarted});
    EXPECT_EQ(std::count(announced.Names.begin(), announced.Names.end(), "Model.Loaded"), 1);
    EXPECT_EQ(announced.StatusEvents, 2);  // the change, then the end of every start
    EXPECT_EQ(std::count(announced.Names.begin(), announced.Names.end(), "Model.LoadStart"), 0);

    // A refused start announces an aborted load.
    server.Script(kStartPath, ScriptedReply::WithStatus(500));
    StartGamePartyAction(&model, 500).Execute();
    ASSERT_TRUE(Logged("Failed to start game party. TableId: '500'"));
    // Comparing the whole list also rules out a status event and a notice: to listeners a refused
    // start is a load given up, not a change of the party.
    EXPECT_EQ(Drain().Names, std::vector<std::string>{"Model.LoadAborted"});
}

// ---- The status message ---------------------------------------------------------------------

TEST_F(PartyLifeCycleTest, AReceivedStatusIsAppliedAndAnnouncedByItsTransition) {
    struct Case {
        const char* Name;
        S From;
        S To;
        std::optional<int64_t> Pause;
        S Expected;
        std::vector<Notice> Notices;
        int64_t PauseAfter;
        bool Reloads;
    };
    // Unknown, or a status equal to the current one, is dropped whole together with its pause
    // total, so 5 stays although the message says 30. Playing after Awaiting or Finished is not
    // applied either: a start brings seats and players that the message does not carry, so the
    // table is reloaded and the stored status stays as it was for the moment.
    const Case cases[] = {
        {"pause", S::Playing, S::Frozen, std::nullopt, S::Frozen, {Notice::GamePaused}, 5, false},
        {"resume takes the pause total", S::Frozen, S::Playing, 30, S::Playing, {Notice::GameResumed}, 30, false},
        {"scoring", S::Playing, S::Scoring, std::nullopt, S::Scoring, {}, 5, false},
        {"the same status", S::Frozen, S::Frozen, 30, S::Frozen, {}, 5, false},
        {"unknown", S::Playing, S::Unknown, std::nullopt, S::Playing, {}, 5, false},
        {"a waiting party starts", S::Awaiting, S::Playing, std::nullopt, S::Awaiting, {}, 5, true},
        {"a finished party starts", S::Finished, S::Playing, std::nullopt, S::Finished, {}, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetParty(c.From);
        TurnState().OnPauseTotalSeconds = 5;
        // A reload is recognised by its log line alone, so the lines of the case before have to go
        // first.
        env.Logger->Clear();
        peer->Send(NotificationCode::GameStatusChanged, StatusMessage(c.To, peerId, c.Pause));
        EXPECT_EQ(Party()->StoredStatus(), c.Expected);
        EXPECT_EQ(TurnState().OnPauseTotalSeconds, c.PauseAfter);
        EXPECT_EQ(env.Logger->ContainsAny("Model->Reload"), c.Reloads);
        auto announced = Drain();
        EXPECT_EQ(announced.Notices, c.Notices);
        const bool applied = c.Expected != c.From;
        EXPECT_EQ(announced.StatusEvents, applied ? 1 : 0);
        if (applied) {
            // The change belongs to the player who sent the message, and its time is the one in
            // the message, not the time of arrival.
            EXPECT_EQ(announced.Initiator, peer->User());
            EXPECT_EQ(Party()->StatusModificationTimeUtc().Ticks, kAnswerTicks);
        }
    }
}

TEST_F(PartyLifeCycleTest, AStatusIsTakenOnlyFromAPartyManagerSpeakingForItself) {
    struct Case {
        const char* Name;
        int32_t Actor;
        int32_t NamedPlayer;
        bool ManageAllowed;
        std::optional<int64_t> Host;
        bool Taken;
    };
    // Two conditions must both hold. The sender is the host, who needs neither a seat nor the
    // table setting, or a seated player at a table that allows managing. The message also names
    // its own sender: actor 2 is player 8, so naming 7 is refused. Actor 9 is nobody, since player
    // 9 sits behind actor 3.
    const Case cases[] = {
        {"a seated manager", 2, 8, true, std::nullopt, true},
        {"seated, managing not allowed", 2, 8, false, std::nullopt, false},
        {"the host without a seat", 3, 9, false, 9, true},
        {"a player without a seat", 3, 9, true, std::nullopt, false},
        {"naming another player", 2, 7, true, std::nullopt, false},
        {"an unknown actor", 9, 8, true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetParty(S::Playing);
        model.Setup()->TableSettings->AllowManageParty = c.ManageAllowed;
        // Each row sets the host, even to none, so that the host of one row does not carry over
        // into the next.
        model.SetHostUserId(c.Host);
        // Deliver takes a bare actor number, which lets a row speak for an actor that is not in
        // the room.
        room->Deliver(Byte(NotificationCode::GameStatusChanged), c.Actor, StatusMessage(S::Frozen, c.NamedPlayer));
        EXPECT_EQ(Party()->StoredStatus(), c.Taken ? S::Frozen : S::Playing);
    }
    // A status the service does not have is a handling error.
    env.Logger->Clear();
    SetParty(S::Playing);
    model.Setup()->TableSettings->AllowManageParty = true;
    peer->Send(NotificationCode::GameStatusChanged, StatusMessage(static_cast<S>(77), peerId));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "could not be handled"));
    EXPECT_EQ(Party()->StoredStatus(), S::Playing);
}

// ---- Reset and abandon ----------------------------------------------------------------------

TEST_F(PartyLifeCycleTest, AResetReloadsTheTableAfterTheAnswerAndTellsTheOthers) {
    server.Script(kResetPath, ScriptedReply::Ok(Answer(S::Awaiting)));
    ResetGamePartyAction(&model, 500).Execute();
    // Nothing is raised yet: the table is emptied only after the service has agreed, so a refused
    // reset leaves it standing.
    EXPECT_TRUE(tap.RaisedNames().empty());
    auto posts = Requests(kResetPath);
    ASSERT_EQ(1u, posts.size());
    ASSERT_TRUE(test::PumpUntil([&] { return !room->SentWith(NotificationCode::ResetGame).empty(); }));
    EXPECT_EQ(tap.RaisedNames(), std::vector<std::string>{"Model.Empty"});
    const RoomTable expected{{ParameterCode::Timestamp, RoomValue(kAnswerTicks)}, {ParameterCode::Player, RoomValue(me)}};
    EXPECT_EQ(expected, room->SentWith(NotificationCode::ResetGame)[0].Data);
    EXPECT_EQ(Drain().Notices, std::vector<Notice>{Notice::GameRestarted});

    // Received from a party manager: the notice and the reload; from anybody else: nothing.
    peer->Send(NotificationCode::ResetGame, {{ParameterCode::Timestamp, RoomValue(kAnswerTicks)},
                                             {ParameterCode::Player, RoomValue(peerId)}});
    // One event is expected again, not two, so this relies on the check above having taken the
    // earlier one off the list.
    EXPECT_EQ(tap.RaisedNames(), std::vector<std::string>{"Model.Empty"});
    EXPECT_EQ(Drain().Notices, std::vector<Notice>{Notice::GameRestarted});
    // Player 9 names itself correctly but has no seat and is not the host, so its message is
    // dropped.
    third->Send(NotificationCode::ResetGame, {{ParameterCode::Timestamp, RoomValue(kAnswerTicks)},
                                              {ParameterCode::Player, RoomValue(thirdId)}});
    EXPECT_TRUE(tap.RaisedNames().empty());
    EXPECT_TRUE(Drain().Notices.empty());
}

TEST_F(PartyLifeCycleTest, AResetOnThePhonesLocalTableOnlyReloadsAndAFailedResetOnlyLogs) {
    // No answer is awaited on this path, so the reload has happened by the time Execute returns.
    // The mobile flag lives in the shared Config and has to be put back, or it would reach the
    // second half and later tests.
    Config::Instance().SetIsMobile(true);
    model.SetMode(ModelMode::Demo);
    ResetGamePartyAction(&model, 500).Execute();
    EXPECT_EQ(tap.RaisedNames(), std::vector<std::string>{"Model.Empty"});
    Config::Instance().SetIsMobile(false);
    model.SetMode(ModelMode::Game);
    server.Script(kResetPath, ScriptedReply::WithStatus(500));
    ResetGamePartyAction(&model, 500).Execute();
    ASSERT_TRUE(Logged("Failed to reset game party. TableId: '500'"));
    // This single request is that of the failed reset, which also proves that the local one never
    // called the service.
    EXPECT_EQ(server.RequestsTo(kResetPath).size(), 1u);
    EXPECT_TRUE(tap.RaisedNames().empty());
    EXPECT_TRUE(room->SentWith(NotificationCode::ResetGame).empty());
}

TEST_F(PartyLifeCycleTest, AnAbandonIsAnnouncedHereAndByTheHostToEverybody) {
    AbandonGamePartyAction(&model, 500).Execute();
    ASSERT_TRUE(test::PumpUntil([&] { return !room->SentWith(NotificationCode::AbandonGame).empty(); }));
    EXPECT_EQ(server.RequestsTo(kAbandonPath).size(), 1u);
    EXPECT_TRUE(room->SentWith(NotificationCode::AbandonGame)[0].Data.Empty());
    EXPECT_EQ(Drain().Names, std::vector<std::string>{"Application.AbandonGame"});

    // Player 8 is seated at a table that allows managing, which would do for a status or a reset.
    // An abandon asks for more: the same message counts only once player 8 is the host.
    peer->Send(NotificationCode::AbandonGame, {});  // not the host
    EXPECT_TRUE(Drain().Names.empty());
    model.SetHostUserId(peerId);
    peer->Send(NotificationCode::AbandonGame, {});
    EXPECT_EQ(Drain().Names, std::vector<std::string>{"Application.NotifyAbandonGame"});

    server.Script(kAbandonPath, ScriptedReply::WithStatus(500));
    AbandonGamePartyAction(&model, 500).Execute();
    ASSERT_TRUE(Logged("Failed to abandon game party. TableId: '500'"));
    EXPECT_TRUE(Drain().Names.empty());
    EXPECT_EQ(room->SentWith(NotificationCode::AbandonGame).size(), 1u);
}

// ---- Restart --------------------------------------------------------------------------------

TEST_F(PartyLifeCycleTest, ARestartOffTheMasterOnlyAsksTheMaster) {
    MakeMaster(peer->User());
    // The message carries local time. A zone two hours away from UTC makes the two differ, so a
    // timestamp left in UTC would not match.
    env.ClockSource->SetLocalOffsetTicks(2 * 3600 * Clock::TicksPerSecond);
    RestartGamePartyAction(&model, 500).Execute();
    auto sent = room->SentWith(NotificationCode::RestartGame);
    ASSERT_EQ(1u, sent.size());
    const RoomTable expected{{ParameterCode::Timestamp, RoomValue(DateTime::UtcNow().ToLocalTime().Ticks)},
                             {ParameterCode::Player, RoomValue(me)}};
    EXPECT_EQ(expected, sent[0].Data);
    // Asking opens no guard window and starts no timer, as both belong to the master, which makes
    // the call to the service. The asking client shows its notice and keeps party 1.
    EXPECT_FALSE(RestartGamePartyNotification::Instance()->InProcess());
    EXPECT_EQ(timer->Starts, 0);
    EXPECT_EQ(Drain().Notices, std::vector<Notice>{Notice::GameChanged});
    test::PumpFor(30);
    EXPECT_TRUE(server.RequestsTo(kStartPath).empty());
    EXPECT_EQ(Party()->Id(), 1);
}

TEST_F(PartyLifeCycleTest, TheMasterRestartsOncePerGuardWindowForSeatedSenders) {
    MakeMaster(model.CurrentPlayer());
    const RoomTable ask{{ParameterCode::Timestamp, RoomValue(int64_t{99})}, {ParameterCode::Player, RoomValue(peerId)}};
    peer->Send(NotificationCode::RestartGame, ask);
    peer->Send(NotificationCode::RestartGame, ask);  // inside the window
    // The first request opens the window. The second neither posts nor starts the timer again, so
    // the 3000 ms run from the first request and repeated asking cannot stretch them.
    EXPECT_TRUE(RestartGamePartyNotification::Instance()->InProcess());
    EXPECT_EQ(timer->Starts, 1);
    EXPECT_EQ(timer->Delay, std::chrono::milliseconds(3000));
    EXPECT_EQ(Requests(kStartPath).size(), 1u);
    // The window ends on the timer's thread; the next request restarts again.
    timer->Fire();
    EXPECT_FALSE(RestartGamePartyNotification::Instance()->InProcess());
    peer->Send(NotificationCode::RestartGame, ask);
    EXPECT_EQ(Requests(kStartPath, 2).size(), 2u);
    // The master's own restart inside the window does nothing either.
    RestartGamePartyAction(&model, 500).Execute();
    test::PumpFor(30);
    // The two posts belong to the peer's first and third requests. The three notices below are for
    // all three of its messages, including the one dropped inside the window, while the master's
    // own dropped restart adds none.
    EXPECT_EQ(server.RequestsTo(kStartPath).size(), 2u);
    EXPECT_EQ(timer->Starts, 2);
    // Each request was announced; a request that names another player is nobody's.
    EXPECT_EQ(Drain().Notices.size(), 3u);
    // This closes the second window, so that the refusal below can only come from the name in the
    // message.
    timer->Fire();
    peer->Send(NotificationCode::RestartGame, {{ParameterCode::Timestamp, RoomValue(int64_t{99})},
                                               {ParameterCode::Player, RoomValue(thirdId)}});
    EXPECT_FALSE(RestartGamePartyNotification::Instance()->InProcess());
}

// A restart is asked for only by who may restart the party: a party manager (in a demo, any
// seated player). The master restarts for a seated one; for the host without a seat every
// client only reloads its table. Anybody else asks nothing of anybody.
TEST_F(PartyLifeCycleTest, ARestartIsTakenOnlyFromWhoMayRestartAndUnseatedOnlyReloads) {
    struct Case {
        const char* Name;
        ModelMode Mode;
        bool ManageParty;
        bool FromUnseated;  // player 9 asks, else player 8 (seated)
        bool UnseatedIsHost;
        bool Restarts;
        bool Reloads;
    };
    const Case cases[] = {
        {"a seated party manager", ModelMode::Game, true, false, false, true, false},
        {"a seated player who may not manage the party", ModelMode::Game, false, false, false, false, false},
        {"a player without a seat", ModelMode::Game, true, true, false, false, false},
        {"the host without a seat", ModelMode::Game, false, true, true, false, true},
        {"a seated player of a demo", ModelMode::Demo, false, false, false, true, false},
        {"a player without a seat at a demo", ModelMode::Demo, false, true, false, false, false},
    };
    MakeMaster(model.CurrentPlayer());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.SetMode(c.Mode);
        model.Setup()->TableSettings->AllowManageParty = c.ManageParty;
        model.SetHostUserId(c.UnseatedIsHost ? std::optional<int64_t>(thirdId) : std::nullopt);
        // In demo mode a restart builds the table from this kept answer. With none kept only the
        // window opens, so InProcess alone tells whether the request was taken.
        BaseTableAction::LastResponse = nullptr;
        tap.DrainQueued();
        tap.TakeRaised();
        const int32_t asker = c.FromUnseated ? thirdId : peerId;
        (c.FromUnseated ? third : peer)->Send(NotificationCode::RestartGame,
                                              {{ParameterCode::Timestamp, RoomValue(int64_t{99})},
                                               {ParameterCode::Player, RoomValue(asker)}});
        EXPECT_EQ(RestartGamePartyNotification::Instance()->InProcess(), c.Restarts);
        EXPECT_EQ(tap.RaisedNames() == std::vector<std::string>{"Model.Empty"}, c.Reloads);
        // The log line marks a refusal, so it must appear in just those rows that neither restart
        // nor reload.
        EXPECT_EQ(env.Logger->ContainsAny("Room message RestartGame from"), !c.Restarts && !c.Reloads);
        // Shutdown closes the window that an accepted restart opened. Otherwise the next row would
        // begin with InProcess already true.
        RestartGamePartyNotification::Instance()->Shutdown();
        env.Logger->Clear();
    }
}

TEST_F(PartyLifeCycleTest, ADemoRestartBuildsTheKeptDescriptionAgainWithoutACall) {
    MakeMaster(model.CurrentPlayer());
    model.SetMode(ModelMode::Demo);
    BaseTableAction::LastResponse = nullptr;
    RestartGamePartyAction(&model, 500).Execute();  // nothing kept: only the window opens
    EXPECT_TRUE(RestartGamePartyNotification::Instance()->InProcess());
    EXPECT_TRUE(Drain().Names.empty());
    // Without this the restart below would fall into the window of the first one and do nothing.
    timer->Fire();

    auto kept = std::make_shared<BaseTableAction::ApiResponse>();
    kept->GameTableId = 500;
    kept->GamePartyId = 3;
    kept->Status = S::Playing;
    kept->Seats = std::vector<GameTableSeat>(2);
    (*kept->Seats)[0].Position = 1;
    (*kept->Seats)[0].Color = SeatColor::Green;
    (*kept->Seats)[1].Position = 2;
    (*kept->Seats)[1].Color = SeatColor::White;
    // LastResponse is static and outlives the test that sets it, which is why tests that count on
    // there being none clear it first.
    BaseTableAction::LastResponse = kept;
    RestartGamePartyAction(&model, 500).Execute();
    // Seat 1 was blue and the party had id 1; green and id 3 can only come from the kept
    // description. The checks need no pumping, since the rebuild waits for no answer.
    EXPECT_EQ(model.Seats()[0]->Color(), SeatColor::Green);
    EXPECT_EQ(Party()->Id(), 3);
    auto announced = Drain();
    EXPECT_EQ(std::count(announced.Names.begin(), announced.Names.end(), "Model.Loaded"), 1);
    EXPECT_EQ(announced.StatusEvents, 1);
    test::PumpFor(30);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(PartyLifeCycleTest, ADemoGameRestartFinishesThePartyThenStartsANewOne) {
    MakeMaster(model.CurrentPlayer());
    model.SetMode(ModelMode::DemoGame);
    server.Script(kConfirmPath, ScriptedReply::Ok(Answer(S::Finished)));
    // The start is refused, so no new party takes the place of the finished one and the end of the
    // test can go on using it.
    server.Script(kStartPath, ScriptedReply::WithStatus(500));
    RestartGamePartyAction(&model, 500).Execute();
    EXPECT_EQ(Requests(kConfirmPath).size(), 1u);
    EXPECT_EQ(Json::parse(R"({"Scores":[]})"), Json::parse(server.RequestsTo(kConfirmPath)[0].Body));
    ASSERT_TRUE(test::PumpUntil([&] { return Party()->StoredStatus() == S::Finished; }));
    // The party is already finished here, yet nothing is posted to the start path: the new start
    // hangs on the queued status event and runs only when the queue is processed. A restart in
    // this mode therefore needs both the answer and a turn of the event queue.
    EXPECT_TRUE(server.RequestsTo(kStartPath).empty());
    tap.DrainQueued();  // the finished party's status event starts the new party
    EXPECT_EQ(Requests(kStartPath).size(), 1u);
    // The processor has left: a later finish starts nothing.
    Party()->SetStatus(S::Finished);
    EventManager::Instance().Raise(std::make_shared<Model::Events::GameStatusChangedEvent>(model.CurrentGame()));
    // The count stays at one only if the wait for a finish ended with its first use. A processor
    // left in place would start another party at each later finish.
    test::PumpFor(30);
    EXPECT_EQ(server.RequestsTo(kStartPath).size(), 1u);
}

TEST_F(PartyLifeCycleTest, ADemoGameRestartWhoseFinishFailsStopsWaitingForAFinish) {
    MakeMaster(model.CurrentPlayer());
    model.SetMode(ModelMode::DemoGame);
    server.Script(kConfirmPath, ScriptedReply::WithStatus(500));
    RestartGamePartyAction(&model, 500).Execute();
    // A failed confirm has to end the wait as well. If it stayed, a finish reached later by other
    // means, as imitated below, would start a party that nobody asked for.
    ASSERT_TRUE(Logged("Failed to confirm finish game party. TableId: '500'"));
    Party()->SetStatus(S::Finished);
    EventManager::Instance().Raise(std::make_shared<Model::Events::GameStatusChangedEvent>(model.CurrentGame()));
    test::PumpFor(30);
    EXPECT_TRUE(server.RequestsTo(kStartPath).empty());
}

}  // namespace
}  // namespace cv
