/*
 * Checks how a seated player's text status is chosen, stored, announced and restored, and how chat
 * messages compare, chat logs load and network sounds are let through. The status tests share a
 * fixture that puts player 1 on a blue seat at a table with content id 100, since the status
 * command needs a table id to take effect. Effects are read from three places: the status object,
 * the events caught by a tap, and the log lines commands write when they run or abort. All of it
 * works on the one Model and Config instance, so tests set the mode, id and play mode they depend
 * on before they act.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "model/players/ChatMessage.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "platform/http/HttpWebClientFactory.h"

namespace cv {
namespace {

using T = TextStatusType;

// Holds a seat and its status object as a pair. After model.Clear() a test must add the seat again
// and take the status from it, or it would go on talking to the old seat's status.
class TextStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The commands also call the web API; nothing is pumped, so no request leaves.
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(100);
        model.UpdateCurrentPlayerId(1);
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->SetupStatuses = {"Thinking", "Trading"};
        model.SetSetup(setup);
        // The seat belongs to player 1, the id made current above, so the commands run on behalf
        // of the seat's own player.
        seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        status = seat->UserTextStatus();
        // No current status, and a history of three texts whose middle one is empty, so that a
        // list position and a history index can differ.
        status->Init(nullptr, std::vector<std::string>{"brb", "", "lunch"});
    }
    // Null as long as no status was ever set; a cleared status is an object of type Unknown
    // instead.
    std::shared_ptr<TextStatus> Current() { return status->Current(); }

    // Declared ahead of the other members, so the environment is built before the model is fetched
    // and outlives the seat and status.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
    std::shared_ptr<Seat> seat;
    std::shared_ptr<UserTextStatus> status;
};

TEST_F(TextStatusTest, TheThreeKindsOfStatus) {
    auto system = status->GetSystemStatuses();
    ASSERT_EQ(system.size(), 3u);
    EXPECT_EQ(system[2]->Type, T::System);
    // Indexes count from 0 but the text keys count from 1: index 2 goes with
    // "text_status_system_3".
    EXPECT_EQ(system[2]->Idx, 2);
    EXPECT_EQ(system[2]->Text, "text_status_system_3");
    auto setupStatuses = status->GetSetupStatuses();
    ASSERT_EQ(setupStatuses.size(), 2u);
    EXPECT_EQ(setupStatuses[1]->Type, T::Setup);
    EXPECT_EQ(setupStatuses[1]->Text, "Trading");
    auto custom = status->GetCustomStatuses();
    ASSERT_TRUE(custom);
    ASSERT_EQ(custom->size(), 2u);  // the empty text is skipped, positions are kept
    EXPECT_EQ((*custom)[0]->Idx, 0);
    EXPECT_EQ((*custom)[1]->Idx, 2);
    EXPECT_EQ((*custom)[1]->Text, "lunch");
    // Without a history there is no list at all, which differs from a list with no entries.
    status->SetUserHistory(std::nullopt);
    EXPECT_FALSE(status->GetCustomStatuses());

    EXPECT_EQ(status->GetSystemStatus(0), "text_status_system_1");
    EXPECT_FALSE(status->GetSystemStatus(-1));  // no current status
    EXPECT_EQ(status->GetSetupStatus(1), "Trading");
    // The setup has two statuses, so 2 is the first index past the end; it gives no value rather
    // than an error.
    EXPECT_FALSE(status->GetSetupStatus(2));
    EXPECT_FALSE(status->GetSetupStatus(-1));

    // With a setup status of index 1 current, the negative forms use its index.
    status->Set(setupStatuses[1]);
    // Only the index of the current status counts, not its kind: setup index 1 picks the second
    // system key here and "Trading" below.
    EXPECT_EQ(status->GetSystemStatus(-1), "text_status_system_2");
    EXPECT_EQ(status->GetSetupStatus(-1), "Trading");
    EXPECT_TRUE(status->HasStatus());

    EXPECT_EQ(std::string(UserTextStatus::SetStatusId), "text_status_set");
    EXPECT_EQ(std::string(UserTextStatus::SetCustomStatusId), "text_status_custom");
    EXPECT_EQ(std::string(UserTextStatus::ShowAllStatusId), "text_status_all");
}

// The type decides, not the index: an Unknown status is dropped even with index 3 and a text,
// while a User status is taken with index -1.
TEST_F(TextStatusTest, InitTakesOnlyARealStatus) {
    status->Init(std::make_shared<TextStatus>(T::Unknown, 3, "x"), std::nullopt);
    EXPECT_FALSE(Current());
    EXPECT_FALSE(status->HasStatus());
    status->Init(std::make_shared<TextStatus>(T::User, -1, "away for a bit"), std::nullopt);
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->Text, "away for a bit");
}

TEST_F(TextStatusTest, TheAwayStatusAndItsRestore) {
    test::EventTap tap({Model::Events::TextStatusSet});
    status->SetCustom("on the phone");
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->Type, T::User);
    EXPECT_EQ(Current()->Idx, -1);
    // The change is announced through the queue only; nothing is raised at once, so listeners hear
    // of it when the queue is worked off.
    EXPECT_TRUE(tap.TakeRaised().empty());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Model::Events::TextStatusSetEvent>(queued[0])->Args(), seat);
    EXPECT_EQ(queued[0]->InitiatedBy(), model.CurrentPlayer());

    // Away becomes the current status without overwriting the remembered one, and that is what
    // SetLastStatus goes back to.
    status->SetAfkStatus();
    EXPECT_TRUE(UserTextStatus::IsAway(Current().get()));
    EXPECT_EQ(status->PreviousStatus()->Text, "on the phone");  // the away status is not remembered
    status->SetLastStatus();
    EXPECT_EQ(Current()->Text, "on the phone");
    status->SetLastStatus();  // not away: nothing
    EXPECT_EQ(Current()->Text, "on the phone");
    // The two events since the last drain are the away status and its restore; the second
    // SetLastStatus must queue none.
    EXPECT_EQ(tap.QueuedNames().size(), 2u);

    // Restoring with nothing remembered clears the status.
    model.Clear();
    // Clearing the model took the table id with it, and without one the away command would not
    // change the status.
    model.SetContentId(100);
    seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
    status = seat->UserTextStatus();
    status->SetAfkStatus();
    status->SetLastStatus();
    // Cleared does not mean null: the current status is now an Unknown one with index -1, and
    // HasStatus tells it from a real one.
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->Type, T::Unknown);
    EXPECT_EQ(Current()->Idx, -1);
    EXPECT_FALSE(status->HasStatus());
}

TEST_F(TextStatusTest, SetSystemOutsideTheListClearsTheStatus) {
    status->SetSystem(SystemStatus::Ready);
    EXPECT_EQ(Current()->Idx, 0);
    // There are three system statuses, indexes 0 to 2, so 7 names none; the Ready status set
    // before must not survive.
    status->SetSystem(static_cast<SystemStatus>(7));
    EXPECT_EQ(Current()->Type, T::Unknown);
}

// Remembering a status and applying it are separate steps: the text is remembered even when the
// command then declines to make it current.
TEST_F(TextStatusTest, TheCommandDoesNothingWithoutTableIdOrOfflineOnThePhone) {
    status->SetCustom("first");
    model.Clear();  // no table id any more
    seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
    status = seat->UserTextStatus();
    status->SetCustom("second");
    EXPECT_FALSE(Current());
    EXPECT_EQ(status->PreviousStatus()->Text, "second");  // remembered all the same

    model.SetContentId(100);
    // The phone and hot-seat play together stop the command. Switching only the play mode to
    // Online, with the phone still set, lets "fourth" through.
    Config::Instance().SetIsMobile(true);
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    status->SetCustom("third");
    EXPECT_FALSE(Current());
    EXPECT_EQ(status->PreviousStatus()->Text, "third");
    Config::Instance().SetPlayMode(PlayMode::Online);
    status->SetCustom("fourth");
    EXPECT_EQ(Current()->Text, "fourth");

    seat->Dispose();  // a disposed seat's status no longer runs commands
    // The link to the model is gone after disposal, so "fifth" is not applied and the last status
    // stays readable.
    EXPECT_EQ(status->Model(), nullptr);
    status->SetCustom("fifth");
    EXPECT_EQ(Current()->Text, "fourth");
}

TEST(ChatMessageTest, EqualityIgnoresTheTimeAndHashesAlike) {
    test::ModelEnvironment env;
    // Local time is set two hours ahead of UTC, so the message sent at 10:00 UTC must carry 12:00
    // with the kind Local.
    env.ClockSource->SetLocalOffsetTicks(2 * 3600 * Clock::TicksPerSecond);
    auto utc = DateTime::FromUtc(2024, 5, 1, 10, 0, 0);
    Model::ChatMessage a("Ann", SeatColor::Red, "hi", utc, ChatEntryType::Message);
    // Differs from `a` in its time alone, by 14 hours.
    Model::ChatMessage b("Ann", SeatColor::Red, "hi", DateTime::FromUtc(2024, 5, 2), ChatEntryType::Message);
    EXPECT_EQ(a.LocalTime.Ticks, utc.Ticks + 2 * 3600 * Clock::TicksPerSecond);
    EXPECT_EQ(a.LocalTime.Kind, DateTimeKind::Local);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    struct Case {
        Model::ChatMessage Other;
        bool Equal;
    };
    // Each row departs from `a` in a single field: name, seat colour, text, kind. "Hi" against
    // "hi" shows that the text is compared with its case.
    const Case cases[] = {
        {Model::ChatMessage("Bo", SeatColor::Red, "hi", utc, ChatEntryType::Message), false},
        {Model::ChatMessage("Ann", SeatColor::Blue, "hi", utc, ChatEntryType::Message), false},
        {Model::ChatMessage("Ann", SeatColor::Red, "Hi", utc, ChatEntryType::Message), false},
        {Model::ChatMessage("Ann", SeatColor::Red, "hi", utc, ChatEntryType::Notification), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a == c.Other, c.Equal);
        EXPECT_TRUE(a != c.Other);
    }
    // The kind takes no part in the hash.
    EXPECT_EQ(a.GetHashCode(), cases[3].Other.GetHashCode());
    // An empty name and text with an unknown colour equal a default-made message, although this
    // one was given a time; the hash of such a message is 0.
    Model::ChatMessage empty1("", SeatColor::Unknown, "", utc, ChatEntryType::Message);
    Model::ChatMessage empty2;
    EXPECT_TRUE(empty1 == empty2);
    EXPECT_EQ(empty2.GetHashCode(), 0);
}

TEST(ChatLogTest, LoadChatLogRunsOnlyForATableInAGameMode) {
    test::ModelEnvironment env;
    Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");  // the log request is never pumped
    HttpWebClientFactory::Install();
    auto& model = Model::Instance();
    struct Case {
        ModelMode Mode;
        bool ContentId;
        bool Runs;
    };
    // Loading needs both a table id and one of the modes Game, Demo or DemoGame. The last row has
    // a fitting mode but no id.
    const Case cases[] = {
        {ModelMode::Game, true, true},     {ModelMode::Demo, true, true},   {ModelMode::DemoGame, true, true},
        {ModelMode::Setup, true, false},   {ModelMode::Preview, true, false}, {ModelMode::Game, false, false},
    };
    for (const auto& c : cases) {
        // Clearing first removes the id an earlier row set; otherwise the row without an id would
        // inherit 5.
        model.Clear();
        model.SetMode(c.Mode);
        if (c.ContentId) model.SetContentId(5);
        // Emptied just before the call, so the line looked for can only come from this row.
        env.Logger->Clear();
        model.LoadChatLog();
        EXPECT_EQ(env.Logger->ContainsAny("Execute LoadChatLogAction"), c.Runs) << EnumName(c.Mode);
        if (!c.Runs) {
            EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, Format("LoadChatLog command abort. ContentId {0}, Mode {1}",
                                                                     model.ContentId(), c.Mode)));
        }
    }
    // Reads what the last row logged, so that row must stay last. A missing id is written as
    // nothing, which leaves the gap before the comma.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "LoadChatLog command abort. ContentId , Mode Game"));
}

TEST(NetworkSoundsTest, OnlyAPlayerWhoMayActLetsOthersHearASound) {
    test::ModelEnvironment env;
    auto& model = Model::Instance();
    model.SetMode(ModelMode::Demo);  // in a demo only a seated player may act
    model.PlayNetworkSounds("click", {});
    EXPECT_FALSE(env.Logger->ContainsAny("Execute PlayNetworkSoundsAction"));
    // The current player's id alone is not enough; the seat added next for the same id makes the
    // player a seated one. The refusal is checked first because the log is not emptied in between.
    model.UpdateCurrentPlayerId(1);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
    model.PlayNetworkSounds("click", {});
    EXPECT_TRUE(env.Logger->ContainsAny("Execute PlayNetworkSoundsAction"));
}

}  // namespace
}  // namespace cv
