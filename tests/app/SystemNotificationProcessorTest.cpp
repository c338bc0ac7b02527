// The system-notification processor on the model's notices, code by code: the toast requests
// it sends, the chat lines, the sounds, the pointers, and the side effects (dialogs closed,
// the idle timer, the turn-based manager, a leaving player's text status); notices whose
// values are of the wrong kind are refused before use.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/NotificationData.h"
#include "app/events/SystemNotificationEventProcessor.h"
#include "app/scene/ITurnbasedManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/audio/IAudioManager.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/players/UserTextStatus.h"
#include "model/states/TurnbasedStateInfo.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpWebClientFactory.h"
#include "support/HeardSounds.h"
#include "support/RecordingCursors.h"
#include "support/RecordingMessenger.h"
#include "support/RecordingWindows.h"

namespace cv {
namespace {

using Code = Model::SystemNotificationCode;
using Texts = std::vector<std::string>;
using Values = std::vector<std::any>;

// Stands in for the turn-based manager and counts the calls the processor makes on it. The count
// runs over a whole test, because the fixture's Clear leaves it alone; the table test therefore
// expects 0 only after its last case.
class RecordingTurnbasedManager : public ITurnbasedManager {
public:
    void HandleSwitchStepNotification() override { ++Switches; }
    int Switches = 0;
};

// Builds one small game with three players and three seats, binds recorders in place of the chat,
// sounds, windows and pointers, and turns signals into text lines. A test sends a notice through
// Process and compares the recorded lines. The model and the configuration are process-wide, so
// what a test changes there can outlast it unless it is reset.
class SystemNotificationProcessorTest : public ::testing::Test {
protected:
    // The order matters: the local player must exist before it is named, players and seats before
    // they are linked, and every recorder must be bound before the processor is built from the
    // injector.
    void SetUp() override {
        // The text-status command also stores the status through the web API; nothing is pumped.
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        // Seat notices are skipped in hot-seat play, so the seat cases need the online mode.
        Config::Instance().SetPlayMode(PlayMode::Online);
        model.SetMode(ModelMode::Game);
        model.SetContentId(500);
        model.UpdateCurrentPlayerId(1);
        ann = model.CurrentPlayer();
        ann->SetDisplayName("Ann");
        model.JoinPlayer(2, "Bo", "", nullptr, 0);
        model.JoinPlayer(3, "Cy", "", nullptr, 0);
        // JoinPlayer is called for its effect only; the handles are then picked from the model's
        // own list by id, so they are the same objects the model uses.
        for (const auto& player : model.Players()) {
            if (player->Id() == 2) bo = player;
            if (player->Id() == 3) cy = player;
        }
        // The last argument is the id of the player who sits there: 1 for blue, 2 for red, none
        // for yellow. The first is the seat's own id, so yellow's 3 has nothing to do with Cy's
        // player id 3.
        blue = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        red = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 2);
        yellow = model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, std::nullopt);
        model.UpdatePlayersSeats();

        // The empty deleter is needed because the model is a static instance: a normal shared
        // pointer would delete it when the injector lets go.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IAudioManager>(sounds.Audio);
        injector.BindValue<IChatMessanger>(chat);
        injector.BindValue<IWindowsManager>(windows);
        injector.BindValue<IPlayerCursors>(cursors);
        injector.BindValue<ITurnbasedManager>(turns);
        // Flattens a toast request to one line: type, locale key, parameters, then the player if
        // one is attached. A turn passed to blue reads "Player notification_turnbased_your_turn
        // Ann, Blue (player 1, current)".
        SignalOf<ShowNotificationSignal>(injector)->AddListener([this](const std::shared_ptr<NotificationData>& d) {
            // The key is printed untranslated, so a key with a placeholder, such as the one for
            // another player's turn, keeps its {0} in the expected text.
            std::string line = EnumName(d->Type) + " " + d->LocaleKey;
            for (size_t i = 0; i < d->Parameters.size(); ++i)
                line += (i == 0 ? " " : ", ") + test::RecordingMessenger::Describe(d->Parameters[i]);
            // Only a request that carries a player gets this suffix, so an expected line without
            // it also checks that no player was attached.
            if (d->Player) line += Format(" (player {0}{1})", d->Player->Id(), d->IsCurrentPlayer ? ", current" : "");
            toasts.push_back(line);
        });
        // Three different signals write into one list, which lets a test check their order as well
        // as their presence.
        SignalOf<AfkResetSignal>(injector)->AddListener([this] { effects.push_back("afk reset"); });
        SignalOf<BugreportSentSignal>(injector)->AddListener([this] { effects.push_back("bug report sent"); });
        // Only the name is recorded and nothing is closed, so a window stays open in the recorder
        // after its close signal.
        SignalOf<GuiCloseSignal>(injector)->AddListener([this](const std::shared_ptr<GameObject>& window) {
            effects.push_back("close " + window->Name());
        });
        processor = Injector::Construct<SystemNotificationEventProcessor>(injector);
        // Two hours, 7200 seconds in ticks, keep local time apart from UTC; with no offset a chat
        // line stamped with UTC would pass unnoticed. It is set after the processor is built, so
        // the processor has to read it when a notice comes in.
        env.ClockSource->SetLocalOffsetTicks(2 * 3600 * Clock::TicksPerSecond);
    }
    // The play mode lives in the shared configuration, so the hot-seat test would otherwise hand
    // its mode on to whatever runs next.
    void TearDown() override { Config::Instance().SetPlayMode(PlayMode::Online); }

    // Wraps the code and values in the event type the processor takes and returns its verdict. The
    // values come in by copy, so a table row can be passed without being used up.
    bool Process(Code code, Values values) {
        return processor->Process(std::make_shared<Model::Events::SystemNotificationEvent>(code, std::move(values)));
    }
    // The processor's own local time, as the chat lines carry it.
    std::string Now() const { return Format("time {0}", DateTime::UtcNow().ToLocalTime().Ticks); }
    // Empties the recorded output between notices within one test. Opened windows, the manager's
    // count and the model's state are kept.
    void Clear() {
        toasts.clear();
        effects.clear();
        chat->Calls.clear();
        cursors->Calls.clear();
        // Taking the sounds also empties their list; the returned value is dropped on purpose.
        sounds.Take();
        env.Logger->Clear();
    }

    // Declared first, so it is built before the members below and destroyed after them.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
    Injector injector;
    test::HeardSounds sounds;
    std::shared_ptr<test::RecordingMessenger> chat = std::make_shared<test::RecordingMessenger>();
    std::shared_ptr<test::RecordingWindows> windows = std::make_shared<test::RecordingWindows>();
    std::shared_ptr<test::RecordingCursors> cursors = std::make_shared<test::RecordingCursors>();
    std::shared_ptr<RecordingTurnbasedManager> turns = std::make_shared<RecordingTurnbasedManager>();
    std::shared_ptr<SystemNotificationEventProcessor> processor;
    std::shared_ptr<Player> ann, bo, cy;
    std::shared_ptr<Seat> blue, red, yellow;
    Texts toasts, effects;
};

// Ann (1) is the local player on the blue seat, Bo (2) sits on red, Cy (3) watches; yellow is
// empty. A passed time is never what the chat gets: the processor stamps its own local time.
TEST_F(SystemNotificationProcessorTest, EachCodeBecomesToastsChatLinesAndSounds) {
    // The lines for entering, leaving a seat and being kicked replace this value with the
    // processor's own time. The game-started line is the exception and carries it through as "time
    // 12345".
    const DateTime passed(12345);
    struct Case {
        const char* Name;
        Code Notice;
        // The values are held as std::any, which is read back by exact type. That is why the text
        // row builds a std::string: a bare literal would be stored as a character pointer.
        Values Given;
        // What Process returns, which is not the same as whether anything was shown. A spectator
        // leaving returns false yet writes a chat line, while a left seat of one value returns
        // true and writes nothing.
        bool Result;
        Texts Toasts;
        Texts Chat;  // "now" stands for the processor's local time
        Texts Sounds;
        Texts Cursors;
    };
    // Several rows differ in one value to show what it decides. Bo entering with a time gives a
    // toast, a sound and a chat line; without the time the chat line is missing. Cy, who has no
    // seat, gives only the chat line. A seat passed where the player belongs gives nothing at all
    // and returns false.
    const std::vector<Case> cases = {
        {"setup saved", Code::SetupSaved, {std::string("x")}, true, {"Default notification_setup_saved x"}, {}, {}, {}},
        {"setup published", Code::SetupSavedAndPublished, {}, true, {"Good notification_setup_saved_and_published"}, {}, {}, {}},
        {"setup not saved", Code::SetupSaveFailed, {}, true, {"Bad notification_setup_save_failed"}, {}, {}, {}},
        {"camera saved", Code::CameraSaved, {}, true, {"Good notification_camera_saved"}, {}, {"save_camera"}, {}},
        {"camera not saved", Code::CameraSaveFailed, {}, true, {"Bad notification_camera_save_failed"}, {}, {}, {}},
        {"player camera saved", Code::PlayerCameraSaved, {}, true, {"Good notification_player_camera_saved"}, {}, {"save_camera"}, {}},
        {"entered with a time", Code::PlayerEnteredGame, {bo, passed}, true, {"Default notification_player_entered Bo"},
         {"PlayerEnteredGame player 2, now"}, {"player_comes"}, {}},
        {"entered without a time", Code::PlayerEnteredGame, {bo}, true, {"Default notification_player_entered Bo"}, {},
         {"player_comes"}, {}},
        {"a spectator entered", Code::PlayerEnteredGame, {cy, passed}, true, {}, {"PlayerEnteredGame player 3, now"}, {}, {}},
        {"entered without a player", Code::PlayerEnteredGame, {red, passed}, false, {}, {}, {}, {}},
        {"left the game", Code::PlayerLeftGame, {bo}, true, {"Default notification_player_left_game Bo"},
         {"PlayerLeftGame player 2"}, {"player_out"}, {}},
        {"a spectator left", Code::PlayerLeftGame, {cy}, false, {}, {"PlayerLeftGame player 3"}, {}, {}},
        {"left without a player", Code::PlayerLeftGame, {}, false, {}, {"PlayerLeftGame none"}, {}, {}},
        {"another left a seat", Code::PlayerLeftSeat, {red, bo, passed}, true, {"Default notification_player_left_seat Bo, Red"},
         {"PlayerLeftSeat player 2, seat Red, now"}, {}, {"destroy cursor 2"}},
        {"the local player left a seat", Code::PlayerLeftSeat, {blue, ann, passed}, true, {},
         {"PlayerLeftSeat player 1, seat Blue, now"}, {}, {"destroy cursor 1"}},
        {"a left seat without its player", Code::PlayerLeftSeat, {red, std::string("Bo")}, true, {},
         {"PlayerLeftSeat none, seat Red, now"}, {}, {}},
        {"a left seat of one value", Code::PlayerLeftSeat, {red}, true, {}, {}, {}, {}},
        {"another took a seat", Code::PlayerTookSeat, {red}, true, {"Default notification_player_took_seat Bo, Red"},
         {"PlayerTookSeat player 2, seat Red, now"}, {}, {"create cursor 2 Red"}},
        {"the local player took a seat", Code::PlayerTookSeat, {blue}, true, {"Good notification_seat_taken Ann, Blue"},
         {"PlayerTookSeat player 1, seat Blue, now"}, {}, {"create cursor 1 Blue"}},
        {"a taken seat that is no seat", Code::PlayerTookSeat, {bo}, false, {}, {}, {}, {}},
        {"a taken seat without its player", Code::PlayerTookSeat, {yellow}, false, {}, {}, {}, {}},
        {"another kicked", Code::PlayerKicked, {bo, passed}, true, {"Default notification_player_kicked Bo"},
         {"PlayerKicked player 2, now"}, {"player_kick"}, {}},
        {"kicked without a player", Code::PlayerKicked, {}, true, {}, {"PlayerKicked none, now"}, {"player_kick"}, {}},
        {"host transferred", Code::HostTransfered, {ann, bo}, true, {}, {"HostTransfered player 1, player 2"}, {"player_promote"}, {}},
        {"colour changed", Code::PlayerChangedColor, {bo}, true, {}, {"PlayerChangedColor player 2"}, {}, {}},
        {"game started", Code::GameStarted, {bo, passed}, true, {}, {"GameStarted player 2, time 12345"}, {"game_start"}, {}},
        {"game paused", Code::GamePaused, {bo}, true, {}, {"GamePaused player 2"}, {}, {}},
        {"game resumed", Code::GameResumed, {bo}, true, {}, {"GameResumed player 2"}, {}, {}},
        {"game restarted", Code::GameRestarted, {bo}, true, {}, {"GameRestarted player 2"}, {"game_finish"}, {}},
        {"game changed without dialogs", Code::GameChanged, {}, true, {}, {"GameChanged"}, {"game_finish"}, {}},
        {"too many random elements", Code::ExceededRandomElementsNumber, {}, true,
         {"Bad notification_exceeded_randomelements_number"}, {}, {}, {}},
        {"adding while publishing", Code::ErrorAddingAsElementIsPublishing, {}, true,
         {"Bad notification_error_adding_element_publishing"}, {}, {}, {}},
        {"turn to the local player", Code::TurnPassedToPlayer, {blue}, true,
         {"Player notification_turnbased_your_turn Ann, Blue (player 1, current)"}, {"TurnPassedToPlayer player 1, seat Blue"}, {}, {}},
        {"turn to another player", Code::TurnPassedToPlayer, {red}, true, {"Player {0}`s turn Bo, Red (player 2)"},
         {"TurnPassedToPlayer player 2, seat Red"}, {}, {}},
        {"turn without a seat", Code::TurnPassedToPlayer, {bo}, false, {}, {}, {}, {}},
        {"turn to an empty seat", Code::TurnPassedToPlayer, {yellow}, false, {}, {}, {}, {}},
        {"step changed without a step", Code::TurnbasedModeChanged, {}, true, {}, {}, {}, {}},
        {"proxy requested", Code::PhotonClientProxyRequested, {}, true, {}, {}, {}, {}},
        {"camera locked", Code::CameraLocked, {}, false, {}, {}, {}, {}},
        {"camera unlocked", Code::CameraUnlocked, {}, false, {}, {}, {}, {}},
        {"an unknown code", static_cast<Code>(40), {}, false, {}, {}, {}, {}},
    };
    // All rows share one model. The notices only report changes and do not make them: Bo still
    // sits on red in the later rows although earlier ones announced that he left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Clear();
        EXPECT_EQ(c.Result, Process(c.Notice, c.Given));
        EXPECT_EQ(c.Toasts, toasts);
        Texts expectedChat;
        // Copied, not referenced, because the placeholder is replaced in the line.
        for (auto line : c.Chat) {
            // Turns "PlayerKicked player 2, now" into the same line with the current local ticks.
            // Only the first "now" is replaced, and a row without it, such as the game-started
            // one, is compared as written.
            if (auto at = line.find("now"); at != std::string::npos) line.replace(at, 3, Now());
            expectedChat.push_back(line);
        }
        EXPECT_EQ(expectedChat, chat->Calls);
        EXPECT_EQ(c.Sounds, sounds.Take());
        EXPECT_EQ(c.Cursors, cursors->Calls);
        // No row kicks the local player, has a dialog open or reports a bug, so none may cause a
        // side effect.
        EXPECT_TRUE(effects.empty());
        // The debug line is expected for refused and unknown codes too, so it has to be logged
        // before the values are judged.
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, Format("SystemNotification event {0}.", c.Notice)));
    }
    // The table does send a step change, but with no current step, and then the manager is not
    // told.
    EXPECT_EQ(0, turns->Switches);
}

// Refused values are logged; a left seat of one value names its shortness.
TEST_F(SystemNotificationProcessorTest, ShortOrWrongValuesAreLogged) {
    struct Case {
        Code Notice;
        Values Given;
        const char* Error;
    };
    // The two left-seat rows fail at different checks: {red} is too short, while {bo, bo} is long
    // enough but starts with a player where the seat belongs. The last row uses a negative code,
    // and its number must appear in the message.
    const Case cases[] = {
        {Code::PlayerLeftSeat, {red}, "Not enough parameters for PlayerLeftSeat notification"},
        {Code::PlayerLeftSeat, {bo, bo}, "PlayerLeftSeat notification without its seat or player"},
        {Code::PlayerTookSeat, {bo}, "PlayerTookSeat notification needs a seat"},
        {Code::TurnPassedToPlayer, {}, "TurnPassedToPlayer notification needs a seat"},
        {static_cast<Code>(-1), {}, "Unknown system notification code -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        // The log is emptied as well, so a message left by an earlier row cannot satisfy a later
        // one.
        Clear();
        // The result is not compared here, because a logged error does not always mean false: the
        // one-value left seat returns true in the table above.
        Process(c.Notice, c.Given);
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, c.Error));
    }
}

// Hot-seat play: taking and leaving seats shows, writes and changes nothing.
TEST_F(SystemNotificationProcessorTest, HotSeatPlaySkipsSeatNotices) {
    // Must come after SetUp, which switches to online play.
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    // Skipping counts as handled, so the result is true. Online, the same values would give a
    // toast, a chat line and a pointer change, so the empty lists below come from the play mode
    // alone.
    EXPECT_TRUE(Process(Code::PlayerTookSeat, {red}));
    EXPECT_TRUE(Process(Code::PlayerLeftSeat, {red, bo, DateTime(1)}));
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(chat->Calls.empty());
    EXPECT_TRUE(cursors->Calls.empty());
}

// The local player kicked restarts the idle timer; the bug report's notice is only a signal.
TEST_F(SystemNotificationProcessorTest, KickedLocalPlayerAndBugReport) {
    EXPECT_TRUE(Process(Code::PlayerKicked, {ann, DateTime(1)}));
    EXPECT_EQ(Texts{"Default notification_player_kicked Ann"}, toasts);
    // This is the one difference from Bo being kicked: the toast is the same, but the idle timer
    // is reset because the kicked id is the local player's.
    EXPECT_EQ(Texts{"afk reset"}, effects);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "kickedPlayer.Id == DomainModel.CurrentPlayer.Id"));
    Clear();
    EXPECT_TRUE(Process(Code::BugreportSent, {}));
    EXPECT_EQ(Texts{"bug report sent"}, effects);
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(chat->Calls.empty());
}

// A changed game closes the first open loading dialog and main menu, then sounds and writes.
TEST_F(SystemNotificationProcessorTest, AChangedGameClosesTheLoadingDialogAndTheMainMenu) {
    // The menu is opened first and the loading dialogs after it, so the expected closing order
    // cannot come from the opening order. Two loading dialogs are open to show that only one close
    // signal goes out for them.
    windows->Show(GUIElements::GameMainMenuPanel, ShowMethod::Simple, RenderCamera::Relative, true);
    windows->Show(GUIElements::DialogLoading, ShowMethod::Simple, RenderCamera::Relative, true);
    windows->Show(GUIElements::DialogLoading, ShowMethod::Simple, RenderCamera::Relative, true);
    EXPECT_TRUE(Process(Code::GameChanged, {}));
    EXPECT_EQ((Texts{"close DialogLoading", "close GameMainMenuPanel"}), effects);
    // Both loading dialogs have the same name, so the effects cannot tell them apart. This pins
    // the front of the opened list to the one shown first, at index 1 behind the menu.
    EXPECT_EQ(windows->Shown[1].Window, windows->GetOpened(GUIElements::DialogLoading).front());
    EXPECT_EQ(Texts{"game_finish"}, sounds.Take());
    EXPECT_EQ(Texts{"GameChanged"}, chat->Calls);
}

// A seated player leaving: the master clears that seat's text status, a guest does not.
TEST_F(SystemNotificationProcessorTest, TheMasterClearsALeavingPlayersTextStatus) {
    for (bool master : {false, true}) {
        SCOPED_TRACE(master ? "master" : "guest");
        // Ann is the local player, so this decides whether this client is the master; the leaving
        // player's own role plays no part.
        ann->SetIsMaster(master);
        // A new status each round, put on Bo's red seat, so the second round does not start from
        // what the first one left.
        auto status = std::make_shared<TextStatus>(TextStatusType::User, -1, "brb");
        red->UserTextStatus()->SetCurrent(status);
        EXPECT_TRUE(Process(Code::PlayerLeftGame, {bo}));
        const auto& now = red->UserTextStatus()->Current();
        // Compares pointers: a guest must leave the very same object in place, and the master must
        // have put another there.
        EXPECT_EQ(master, now != status);
        if (master) { EXPECT_TRUE(now->Text.empty()); }
    }
}

// A changed step with a current step shows its name and tells the turn-based manager.
TEST_F(SystemNotificationProcessorTest, AStepChangeNamesTheCurrentStep) {
    auto setup = std::make_shared<Model::SetupInfo>();
    setup->TurnbasedInfo = std::make_shared<TurnbasedInfo>();
    setup->TurnbasedInfo->Mode = TurnbasedMode::TurnByTurn;
    auto step = std::make_shared<TurnbasedStepInfo>();
    step->Name = "Scoring";
    setup->TurnbasedInfo->Steps = {step};
    // The setup goes in before the turn control is started, because the state's step index refers
    // to the setup's step list.
    model.SetSetup(setup);
    auto state = std::make_shared<TurnbasedStateInfo>();
    // Index 0 is the only step, "Scoring", whose name the toast must show.
    state->CurrentStepIdx = 0;
    model.InitializeTurnControl(TurnbasedMode::TurnByTurn, state);
    // Stops the test here if there is no current step, since the notice would then return true
    // without a toast and the failures below would mislead.
    ASSERT_TRUE(model.TurnControl()->CurrentStep());
    EXPECT_TRUE(Process(Code::TurnbasedModeChanged, {}));
    EXPECT_EQ(Texts{"Good notification_turnbased_mode_change Scoring"}, toasts);
    EXPECT_EQ(1, turns->Switches);
}

}  // namespace
}  // namespace cv
