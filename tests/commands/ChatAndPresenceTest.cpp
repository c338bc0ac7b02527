/*
 * Runs chat lines, text statuses, away status, game entry, player loading and friend requests
 * through a model at an online table, with a scripted room standing for the other clients and a
 * scripted web server for the service. Local actions are checked on several sides: the event
 * queued here, the message sent to the room and, where there is one, the request stored by the
 * server. Received messages are checked for what they change and for what is refused. Web replies
 * are handled only while a test pumps, so tests wait for an event, a log line or a changed value
 * before they check the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/presence/AddFriendAction.h"
#include "commands/presence/GameEnterAction.h"
#include "commands/presence/LoadPlayerAction.h"
#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "commands/presence/RemoveFriendAction.h"
#include "commands/presence/SendChatMessageAction.h"
#include "model/players/ChatMessage.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "support/HttpPump.h"

namespace cv {
namespace {

using test::EventTap;
using test::ScriptedRoom;
using test::ScriptedReply;
using Json = nlohmann::json;

// The online party of the command tests, where "Me" (player 7) sits at seat 1 (blue), player
// 8 at seat 2 (red) and player 9 is in the room without a seat.
class ChatAndPresenceTest : public test::OnlinePartyTest {
protected:
    // The base fixture has to run first, since it provides the model, the room and its peers.
    // UpdatePlayersSeats comes after the red seat is added so that it covers both seats. The final
    // drain throws away events queued by this arrangement, because the tests count queued events
    // exactly.
    void SetUp() override {
        OnlinePartyTest::SetUp();
        local()->SetDisplayName("Me");
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->SetupStatuses = {"Thinking", "Trading"};
        model.SetSetup(setup);
        seatless = third;
        mySeat = model.Seats()[0];
        peerSeat = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, peerId);
        model.UpdatePlayersSeats();
        tap.DrainQueued();
    }

    const std::shared_ptr<Player>& local() { return model.CurrentPlayer(); }
    // The requests to a path once `count` of them arrived (and a little longer for strays).
    std::vector<test::RecordedRequest> Requests(const std::string& path, size_t count = 1) {
        // The count is cumulative for the path, so a test that has already seen one request asks
        // for 2 next. With a count of 0 the condition holds at once and only the short extra
        // pumping runs, which is how a test shows that nothing was requested. A timeout is not
        // reported here: it shows as a list that is too short, so callers check the size.
        test::PumpUntil([&] { return server.RequestsTo(path).size() >= count; });
        test::PumpFor(20);
        return server.RequestsTo(path);
    }
    // Pumps until something was queued and returns it.
    std::vector<std::shared_ptr<Event>> QueuedAfterReply() {
        std::vector<std::shared_ptr<Event>> events;
        // Draining empties the tap, so what a poll takes out must be gathered in the outer list or
        // it would be lost. If nothing arrives in time the returned list is empty, and the
        // callers' size check fails.
        test::PumpUntil([&] {
            auto fresh = tap.DrainQueued();
            events.insert(events.end(), fresh.begin(), fresh.end());
            return !events.empty();
        });
        return events;
    }
    // Accepts both chat events, a single new line and a loaded log, and returns their lines as one
    // list. Another kind of event gives an empty list, just as a log without lines does, so an
    // empty result alone does not tell which event it was.
    static std::vector<Model::ChatMessage> Lines(const std::shared_ptr<Event>& e) {
        if (auto line = std::dynamic_pointer_cast<Model::Events::ChatMessageRecievedEvent>(e)) return line->Args();
        if (auto log = std::dynamic_pointer_cast<Model::Events::ChatLogLoadedEvent>(e)) return log->Args();
        return {};
    }
    // Null for a seat whose status was never set or was cleared by a received message; a seat
    // cleared locally keeps a status object instead.
    std::shared_ptr<TextStatus> StatusOf(const std::shared_ptr<Seat>& seat) { return seat->UserTextStatus()->Current(); }

    // Points at a peer held by the base fixture and is not owned here; it is valid once SetUp has
    // run.
    const ScriptedRoom::Peer* seatless = nullptr;
    std::shared_ptr<Seat> mySeat;
    std::shared_ptr<Seat> peerSeat;
    EventTap tap{Model::Events::ChatMessageRecieved, Model::Events::ChatLogLoaded, Model::Events::TextStatusSet,
                 Model::Events::AfkStatusSet,        Model::Events::PlayerEnteredGame, Model::Events::PlayerJoined,
                 Model::Events::FriendAdded,         Model::Events::FriendNotAdded,    Model::Events::FriendRemoved,
                 Model::Events::FriendNotRemoved};
};

// ---- Chat -----------------------------------------------------------------------------------

TEST_F(ChatAndPresenceTest, AChatLineIsShownSentAndStored) {
    ASSERT_TRUE(local()->SendChatMessage("hello <b>all</b>"));

    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    const auto lines = Lines(queued[0]);
    ASSERT_EQ(1u, lines.size());
    // Equality of chat messages leaves the time out, so the current time passed here need not
    // match the one the action took.
    EXPECT_EQ(Model::ChatMessage("Me", SeatColor::Blue, "hello <b>all</b>", DateTime::UtcNow(), ChatEntryType::Message),
              lines[0]);
    auto sent = room->SentWith(NotificationCode::ChatMessageRecieved);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    // Colour and entry type travel as int32 numbers: 1 for Blue and 0 for Message. The integer
    // width is part of the format, since a value of another type is not equal to it.
    const RoomTable expected{{ParameterCode::Player, RoomValue("Me")},
                             {ParameterCode::Color, RoomValue(int32_t{1})},
                             {ParameterCode::Text, RoomValue("hello <b>all</b>")},
                             {ParameterCode::Type, RoomValue(int32_t{0})}};
    EXPECT_EQ(expected, sent[0].Data);
    auto stored = Requests("/api/tables/500/messages");
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ("POST", stored[0].Method);
    // Both bodies are parsed, so key order and spacing do not matter. The stored line carries the
    // table, colour and text, but neither the writer's name nor the entry type.
    EXPECT_EQ(Json::parse(R"({"GameTableId":500,"Color":1,"Text":"hello <b>all</b>"})"), Json::parse(stored[0].Body));
}

TEST_F(ChatAndPresenceTest, NoticesAreNotStoredEmptyLinesGoNowhereAndFailedStoresAreLogged) {
    server.Script("/api/tables/500/messages", ScriptedReply::WithStatus(500));
    // Without a seat the writer's colour is 0.
    model.Seats()[0]->SetPlayerId(std::nullopt);
    // The link between player and seat is held on both sides, so the seat's player id and the
    // player's seat are both cleared.
    local()->SetSeat(nullptr);
    SendChatMessageAction(local(), 500, "Me entered", ChatEntryType::Notification).Execute();
    auto sent = room->SentWith(NotificationCode::ChatMessageRecieved);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(RoomValue(int32_t{0}), *sent[0].Data.Find(ParameterCode::Color));
    EXPECT_EQ(RoomValue(int32_t{10}), *sent[0].Data.Find(ParameterCode::Type));
    EXPECT_EQ(1u, tap.DrainQueued().size());

    // An empty text and a model outside Game mode both make SendChatMessage return false before
    // anything leaves the client: the room still holds just the notice sent above.
    EXPECT_FALSE(local()->SendChatMessage(""));
    model.SetMode(ModelMode::Setup);
    EXPECT_FALSE(local()->SendChatMessage("not at a table"));
    model.SetMode(ModelMode::Game);
    EXPECT_EQ(1u, room->SentWith(NotificationCode::ChatMessageRecieved).size());
    // The count of 0 skips the wait for a request. The notice was shown and sent to the room, but
    // it was not posted either.
    EXPECT_TRUE(Requests("/api/tables/500/messages", 0).empty());

    // The store fails: the line stays shown and sent.
    ASSERT_TRUE(local()->SendChatMessage("lost in the log"));
    ASSERT_EQ(1u, Requests("/api/tables/500/messages").size());
    ASSERT_TRUE(test::PumpUntil([&] { return env.Logger->ContainsAny("Failed to send message to chat."); }));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error,
                                     "Failed to send message to chat. TableId: '500', message 'lost in the log'."));
    // The two messages are the notice and the line whose store failed; the refused attempts in
    // between added none.
    EXPECT_EQ(2u, room->SentWith(NotificationCode::ChatMessageRecieved).size());
}

TEST_F(ChatAndPresenceTest, AReceivedLineShowsItsRealSenderWhateverNameItClaims) {
    peer->Send(NotificationCode::ChatMessageRecieved, {{ParameterCode::Player, RoomValue("Me")},
                                                       {ParameterCode::Color, RoomValue(int32_t{1})},
                                                       {ParameterCode::Text, RoomValue("I resign")},
                                                       {ParameterCode::Type, RoomValue(int32_t{0})}});
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    const auto lines = Lines(queued[0]);
    ASSERT_EQ(1u, lines.size());
    // Name and colour come from the sending peer and its seat, not from the message, which claimed
    // "Me" and colour 1. The claim is only reported in the log, and the text is still shown.
    EXPECT_EQ("Player 8", lines[0].PlayerName);
    EXPECT_EQ(SeatColor::Red, lines[0].PlayerColor);
    EXPECT_EQ("I resign", lines[0].Text);
    EXPECT_EQ(ChatEntryType::Message, lines[0].EntryType);
    EXPECT_EQ(DateTimeKind::Local, lines[0].LocalTime.Kind);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "claims the name 'Me'"));

    // What a peer may not post, or a message that lacks its text, shows nothing.
    struct Case {
        const char* What;
        RoomTable Data;
        int32_t Actor;
    };
    // The tables use raw key numbers: 110 holds the text and 92 the entry type. Each case breaks
    // one condition, so a line that does get shown points to the check that let it through.
    const std::vector<Case> cases = {
        {"a service notice", {{20, RoomValue("Service")}, {110, RoomValue("Dana entered")}, {92, RoomValue(int32_t{10})}}, 2},
        {"an unknown kind", {{110, RoomValue("x")}, {92, RoomValue(int32_t{3})}}, 2},
        {"no text", {{20, RoomValue("Player 8")}, {67, RoomValue(int32_t{2})}, {92, RoomValue(int32_t{0})}}, 2},
        {"a text of another type", {{110, RoomValue(int32_t{5})}, {92, RoomValue(int32_t{0})}}, 2},
        {"an empty text", {{110, RoomValue("")}, {92, RoomValue(int32_t{0})}}, 2},
        {"a sender who is no player", {{110, RoomValue("boo")}, {92, RoomValue(int32_t{0})}}, 40},
    };
    for (const auto& c : cases) {
        // Deliver takes the actor number directly, which lets the last case come from actor 40,
        // who is no player in the room; the others come from actor 2.
        room->Deliver(Byte(NotificationCode::ChatMessageRecieved), c.Actor, c.Data);
        EXPECT_TRUE(tap.QueuedNames().empty()) << c.What;
    }
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "entry type 10 may not come from a player"));
    EXPECT_TRUE(env.Logger->ContainsAny("key 110 is missing"));
    // A line without its type is a player's line.
    seatless->Send(NotificationCode::ChatMessageRecieved, {{ParameterCode::Text, RoomValue("hi")}});
    queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    // A sender without a seat has no colour to show, so the line gets Unknown, and the missing
    // type is read as Message.
    EXPECT_EQ(Model::ChatMessage("Player 9", SeatColor::Unknown, "hi", DateTime::UtcNow(), ChatEntryType::Message),
              Lines(queued[0])[0]);
}

TEST_F(ChatAndPresenceTest, TheStoredLogLoadsOldestFirstInLocalTime) {
    // One hour ahead of UTC: the first line's 10:00:00Z must come out as 11:00:00 local time.
    env.ClockSource->SetLocalOffsetTicks(3600 * Clock::TicksPerSecond);
    server.Script("/api/tables/500/messages", ScriptedReply::Ok(R"([
        {"Id":3,"UserDisplayName":"Ann","UserId":8,"Message":"third","Color":2,"TimestampUtc":"2024-05-01T10:02:00Z","EntryType":0},
        {"Id":2,"UserDisplayName":"","UserId":0,"Message":"Ann entered","Color":0,"TimestampUtc":"2024-05-01T10:01:00Z","EntryType":10},
        {"Id":1,"UserDisplayName":"Me","UserId":7,"Message":"first","Color":1,"TimestampUtc":"2024-05-01T10:00:00Z","EntryType":0}])"));
    model.LoadChatLog();
    auto events = QueuedAfterReply();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(Model::Events::ChatLogLoaded, events[0]->Name());
    const auto lines = Lines(events[0]);
    // The reply lists the newest line first (ids 3, 2, 1), so the loaded log is its reverse. The
    // empty times are ignored by the comparison; the time of the first line is checked separately
    // below.
    const std::vector<Model::ChatMessage> expected = {
        {"Me", SeatColor::Blue, "first", DateTime{}, ChatEntryType::Message},
        {"", SeatColor::Unknown, "Ann entered", DateTime{}, ChatEntryType::Notification},
        {"Ann", SeatColor::Red, "third", DateTime{}, ChatEntryType::Message},
    };
    EXPECT_EQ(expected, lines);
    ASSERT_EQ(3u, lines.size());
    // FromUtc serves only to get the tick count of 11:00; that the loaded time is marked as local
    // is checked on its own.
    EXPECT_EQ(DateTime::FromUtc(2024, 5, 1, 11, 0, 0).Ticks, lines[0].LocalTime.Ticks);
    EXPECT_EQ(DateTimeKind::Local, lines[0].LocalTime.Kind);
}

TEST_F(ChatAndPresenceTest, AFailedOrUnreadableLogGivesAnEmptyLogAndANullReplyNone) {
    struct Case {
        ScriptedReply Reply;
        bool Event;
        const char* Line;
    };
    // A server error and a body cut off in the middle still queue a loaded event with no lines. A
    // literal null is logged as an error too, but queues no event.
    const std::vector<Case> cases = {
        {ScriptedReply::WithStatus(500), true, "Failed to load chat log. TableId: '500'."},
        {ScriptedReply::Ok("[{\"Id\":"), true, "Failed to load chat log. TableId: '500'."},
        {ScriptedReply::Ok("null"), false, "Failed to load chat log. Response is null"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        env.Logger->Clear();
        server.Script("/api/tables/500/messages", c.Reply);
        model.LoadChatLog();
        // The log line is the sign that the reply was handled, because the null case queues
        // nothing to wait for. The logger is cleared in each round since the first two cases write
        // the same line, and an old one would end the wait too early.
        ASSERT_TRUE(test::PumpUntil([&] { return env.Logger->Contains(LogLevel::Error, c.Line); })) << i;
        auto queued = tap.DrainQueued();
        ASSERT_EQ(c.Event ? 1u : 0u, queued.size()) << i;
        if (c.Event) {
            EXPECT_TRUE(Lines(queued[0]).empty()) << i;
        }
    }
}

// ---- Text status ----------------------------------------------------------------------------

TEST_F(ChatAndPresenceTest, ACustomStatusIsSentStoredAndBringsTheHistory) {
    const std::string path = "/api/tables/500/textstatus";
    server.Script(path, ScriptedReply::Ok(R"({"HistoryTextStatuses":["brb","lunch"]})"));
    auto status = mySeat->UserTextStatus();
    status->SetCustom("brb");

    ASSERT_TRUE(StatusOf(mySeat));
    EXPECT_EQ(TextStatusType::User, StatusOf(mySeat)->Type);
    // The event is already queued here, before any pumping, so setting a status does not wait for
    // the server.
    EXPECT_EQ(std::vector<std::string>{"Model.TextStatus.StatusSet"}, tap.QueuedNames());
    auto sent = room->SentWith(NotificationCode::TextStatusSet);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    // A custom status has index -1 because it is not taken from a preset list; type 30 is User.
    // The request body below repeats these values and adds the table and the seat position.
    EXPECT_EQ((RoomTable{{91, RoomValue(int32_t{-1})}, {92, RoomValue(int32_t{30})}, {110, RoomValue("brb")}}),
              sent[0].Data);
    auto stored = Requests(path);
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(Json::parse(R"({"GameTableId":500,"SeatPosition":1,"StatusType":30,"StatusIdx":-1,"StatusText":"brb"})"),
              Json::parse(stored[0].Body));
    // The history has no value until the reply brings it, so the wait is for the optional to be
    // filled.
    ASSERT_TRUE(test::PumpUntil([&] { return status->UserHistory().has_value(); }));
    EXPECT_EQ((std::vector<std::string>{"brb", "lunch"}), *status->UserHistory());
    EXPECT_EQ(2u, status->GetCustomStatuses()->size());

    // A preset leaves the history alone, whatever the reply says.
    server.Script(path, ScriptedReply::Ok(R"({"HistoryTextStatuses":[]})"));
    status->Set(std::make_shared<TextStatus>(TextStatusType::Setup, 1, "Trading"));
    EXPECT_EQ((RoomTable{{91, RoomValue(int32_t{1})}, {92, RoomValue(int32_t{20})}, {110, RoomValue("Trading")}}),
              room->SentWith(NotificationCode::TextStatusSet)[1].Data);
    // The returned list is not needed: the call pumps until the second request has arrived and a
    // little longer, giving its reply, with an empty history, the chance to do harm before the
    // check.
    Requests(path, 2);
    EXPECT_EQ((std::vector<std::string>{"brb", "lunch"}), *status->UserHistory());

    // Clearing: only the type travels, the sender keeps an Unknown status, the history follows the reply.
    status->Set(nullptr);
    EXPECT_EQ((RoomTable{{92, RoomValue(int32_t{0})}}), room->SentWith(NotificationCode::TextStatusSet)[2].Data);
    // After a local clear the current status is an object with index -1, not null, so whether a
    // status is set must be asked through HasStatus.
    ASSERT_TRUE(StatusOf(mySeat));
    EXPECT_EQ(-1, StatusOf(mySeat)->Idx);
    EXPECT_FALSE(status->HasStatus());
    auto all = Requests(path, 3);
    ASSERT_EQ(3u, all.size());
    // The two clears differ in form: the room message holds only the type, while this body holds
    // the index -1 and leaves out type and text.
    EXPECT_EQ(Json::parse(R"({"GameTableId":500,"SeatPosition":1,"StatusIdx":-1})"), Json::parse(all[2].Body));
    ASSERT_TRUE(test::PumpUntil([&] { return status->UserHistory()->empty(); }));
}

TEST_F(ChatAndPresenceTest, AnEmptyOrFailedStoreKeepsTheStatusAndTheHistory) {
    const std::string path = "/api/tables/500/textstatus";
    auto status = mySeat->UserTextStatus();
    status->SetUserHistory(std::vector<std::string>{"old"});
    // The two replies are used in order: the first store gets an empty body, the second a server
    // error.
    server.Script(path, {ScriptedReply::Ok(""), ScriptedReply::WithStatus(500)});
    status->SetCustom("one");
    // Waiting here keeps the first reply from being handled after the second status is set, so
    // each log line belongs to its own store.
    ASSERT_TRUE(test::PumpUntil([&] { return env.Logger->ContainsAny("Empty response for setting text status."); }));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "Empty response for setting text status. Seat: '1'."));
    status->SetCustom("two");
    ASSERT_TRUE(test::PumpUntil([&] { return env.Logger->ContainsAny("Failed to set text status with Api."); }));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Failed to set text status with Api. Seat: '1'."));
    EXPECT_EQ("two", StatusOf(mySeat)->Text);
    EXPECT_EQ(std::vector<std::string>{"old"}, *status->UserHistory());
    EXPECT_EQ(2u, room->SentWith(NotificationCode::TextStatusSet).size());

    // On the phone in hot-seat play nothing is set, sent or stored.
    Config::Instance().SetIsMobile(true);
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    status->SetCustom("three");
    // Config is one shared instance, so both values are put back before the checks and do not
    // carry over into other tests.
    Config::Instance().SetIsMobile(false);
    Config::Instance().SetPlayMode(PlayMode::Online);
    EXPECT_EQ("two", StatusOf(mySeat)->Text);
    EXPECT_EQ(2u, room->SentWith(NotificationCode::TextStatusSet).size());
    EXPECT_EQ(2u, Requests(path, 2).size());
}

TEST_F(ChatAndPresenceTest, AReceivedStatusLandsOnTheSendersSeat) {
    peer->Send(NotificationCode::TextStatusSet, {{91, RoomValue(int32_t{-1})}, {92, RoomValue(int32_t{30})},
                                                 {110, RoomValue("gg")}});
    // The message names no seat; the status goes to the seat of the player who sent it, and the
    // local seat stays untouched.
    ASSERT_TRUE(StatusOf(peerSeat));
    EXPECT_EQ(TextStatusType::User, StatusOf(peerSeat)->Type);
    EXPECT_EQ("gg", StatusOf(peerSeat)->Text);
    EXPECT_FALSE(StatusOf(mySeat));
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(peerSeat, std::dynamic_pointer_cast<Model::Events::TextStatusSetEvent>(queued[0])->Args());
    EXPECT_EQ(peer->User(), queued[0]->InitiatedBy());

    // A system status with a null text, then a clear.
    peer->Send(NotificationCode::TextStatusSet, {{91, RoomValue(int32_t{2})}, {92, RoomValue(int32_t{10})},
                                                 {110, RoomValue(nullptr)}});
    // Type 10 with index 2 counts as away although its text is null, so the check does not depend
    // on the text.
    EXPECT_TRUE(UserTextStatus::IsAway(StatusOf(peerSeat).get()));
    peer->Send(NotificationCode::TextStatusSet, {{92, RoomValue(int32_t{0})}});
    // On the receiving side a clear leaves no status object at all, unlike the Unknown one the
    // sender keeps.
    EXPECT_FALSE(StatusOf(peerSeat));
    EXPECT_FALSE(peerSeat->UserTextStatus()->HasStatus());
    EXPECT_EQ(2u, tap.QueuedNames().size());

    // Refused: no seat, an unknown type, no index.
    peer->Send(NotificationCode::TextStatusSet, {{91, RoomValue(int32_t{0})}, {92, RoomValue(int32_t{20})}});
    seatless->Send(NotificationCode::TextStatusSet, {{91, RoomValue(int32_t{0})}, {92, RoomValue(int32_t{20})}});
    peer->Send(NotificationCode::TextStatusSet, {{91, RoomValue(int32_t{0})}, {92, RoomValue(int32_t{7})}});
    peer->Send(NotificationCode::TextStatusSet, {{92, RoomValue(int32_t{30})}, {110, RoomValue("x")}});
    // The first message of this group is valid: it needs no text for type 20 and accounts for both
    // the Setup status and the single event. The three after it must leave that state as it is.
    EXPECT_EQ(TextStatusType::Setup, StatusOf(peerSeat)->Type);
    EXPECT_EQ(1u, tap.QueuedNames().size());
    EXPECT_TRUE(env.Logger->ContainsAny("unknown text status type 7"));
    EXPECT_TRUE(env.Logger->ContainsAny("key 91 is missing"));
}

// ---- Away status and game entry -------------------------------------------------------------

TEST_F(ChatAndPresenceTest, AwayIsSentForTheSeatAndAppliedToTheSender) {
    local()->SetAfk(AfkStatus::Away);
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(Model::Events::AfkStatusSet, queued[0]->Name());
    EXPECT_EQ(local(), queued[0]->InitiatedBy());
    auto sent = room->SentWith(NotificationCode::SetAfkStatus);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    // The status travels as one byte, and the type counts: the same 10 sent as an int32 is refused
    // further down.
    EXPECT_EQ((RoomTable{{92, RoomValue(uint8_t{10})}}), sent[0].Data);
    // The away status goes through the room only; the server gets no request for it.
    EXPECT_EQ(0u, server.RequestCount());

    // Here comes last on purpose: the peer ends on Here, so a refused message that was applied
    // after all would show as a change.
    for (auto status : {AfkStatus::Away, AfkStatus::Here}) {
        peer->Send(NotificationCode::SetAfkStatus, {{92, RoomValue(static_cast<uint8_t>(status))}});
        EXPECT_EQ(status, peer->User()->AfkStatus());
        queued = tap.DrainQueued();
        ASSERT_EQ(1u, queued.size());
        EXPECT_EQ(peerSeat, std::dynamic_pointer_cast<Model::Events::SetAfkStatusEvent>(queued[0])->Args());
    }
    // Refused: no seat, a value that is no status, another type.
    seatless->Send(NotificationCode::SetAfkStatus, {{92, RoomValue(uint8_t{10})}});
    peer->Send(NotificationCode::SetAfkStatus, {{92, RoomValue(uint8_t{15})}});
    peer->Send(NotificationCode::SetAfkStatus, {{92, RoomValue(int32_t{10})}});
    EXPECT_EQ(AfkStatus::Here, seatless->User()->AfkStatus());
    EXPECT_EQ(AfkStatus::Here, peer->User()->AfkStatus());
    EXPECT_TRUE(tap.QueuedNames().empty());
    EXPECT_TRUE(env.Logger->ContainsAny("unknown away status 15"));
}

TEST_F(ChatAndPresenceTest, EnteringTheGameIsAnnouncedOncePerRun) {
    model.Start();
    model.Start();  // a later start of the same run announces nothing
    auto sent = room->SentWith(NotificationCode::PlayerEnterGame);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    EXPECT_EQ((RoomTable{{20, RoomValue(int32_t{me})}}), sent[0].Data);
    auto posted = Requests("/api/tables/500/notifications/userenteredgame");
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(Json::parse(R"({"GameTableId":500,"User":"Me"})"), Json::parse(posted[0].Body));

    // Hot-seat and solo games on the phone announce nothing.
    Config::Instance().SetIsMobile(true);
    Config::Instance().SetPlayMode(PlayMode::Solo);
    // Running the action directly goes round the once-per-run rule of Start. Otherwise the counts
    // below would stay at 1 for that reason and say nothing about the play mode.
    GameEnterAction(&model).Execute();
    Config::Instance().SetIsMobile(false);
    Config::Instance().SetPlayMode(PlayMode::Online);
    EXPECT_EQ(1u, room->SentWith(NotificationCode::PlayerEnterGame).size());
    EXPECT_EQ(1u, Requests("/api/tables/500/notifications/userenteredgame").size());
}

TEST_F(ChatAndPresenceTest, AReceivedEntryNamesItsSender) {
    // The id in the message has to be the sender's own; the two messages further down carry the
    // ids 9 and 99 and are dropped without an event.
    peer->Send(NotificationCode::PlayerEnterGame, {{20, RoomValue(int32_t{peerId})}});
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(peer->User(), std::dynamic_pointer_cast<Model::Events::PlayerEnteredGameEvent>(queued[0])->Args());

    peer->Send(NotificationCode::PlayerEnterGame, {{20, RoomValue(int32_t{thirdId})}});  // another player
    peer->Send(NotificationCode::PlayerEnterGame, {{20, RoomValue(int32_t{99})}});         // nobody known
    EXPECT_TRUE(tap.QueuedNames().empty());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "dropped: it names player 9"));
}

// ---- Players and friends --------------------------------------------------------------------

class RecordingAction : public IAction {
public:
    // Keeps a reference to the caller's vector, so that vector must outlive the action. The marks
    // end up in the order in which the actions ran.
    RecordingAction(std::vector<int>& log, int mark) : _log(log), _mark(mark) {}
    ActionType Type() const override { return ActionType::Undefined; }
    void Execute() override { _log.push_back(_mark); }

private:
    std::vector<int>& _log;
    int _mark;
};

TEST_F(ChatAndPresenceTest, AnUnknownPlayerIsLoadedThenTheFollowUpsRun) {
    server.Script("/api/users/42", ScriptedReply::Ok(
        R"({"User":{"Id":42,"DisplayName":"Dana","Properties":{"AvatarImageUrl":"http://cdn.test/dana.png"}}})"));
    std::vector<int> ran;
    ASSERT_FALSE(model.PlayerById(42));
    // The null between the two follow-ups must be skipped without stopping the second one.
    LoadPlayerAction(42, &model, {std::make_shared<RecordingAction>(ran, 1), nullptr, std::make_shared<RecordingAction>(ran, 2)})
        .Execute();
    // The wait ends as soon as one mark is there, so the check for both also requires the
    // follow-ups to run in the same pump step.
    ASSERT_TRUE(test::PumpUntil([&] { return !ran.empty(); }));
    EXPECT_EQ((std::vector<int>{1, 2}), ran);
    auto dana = model.PlayerById(42);
    ASSERT_TRUE(dana);
    EXPECT_EQ("Dana", dana->DisplayName());
    EXPECT_EQ("http://cdn.test/dana.png", dana->AvatarUri());
    EXPECT_EQ(std::vector<std::string>{"Model.Player.Joined"}, tap.QueuedNames());
    EXPECT_EQ("GET", server.RequestsTo("/api/users/42")[0].Method);
}

TEST_F(ChatAndPresenceTest, APlayerLoadRunsTheFollowUpsWhenNotFoundButNotWhenItFails) {
    struct Case {
        ScriptedReply Reply;
        std::vector<int> Ran;
        LogLevel Level;
        const char* Line;
    };
    // An empty object and an empty body both mean that there is no such player: a warning is
    // logged and the follow-up still runs. A 404 status or a User of the wrong type counts as a
    // failed load, which logs an error and runs nothing.
    const std::vector<Case> cases = {
        {ScriptedReply::Ok("{}"), {1}, LogLevel::Warn, "Player not found.  Id: '43'"},
        {ScriptedReply::Ok(""), {1}, LogLevel::Warn, "Player not found.  Id: '43'"},
        {ScriptedReply::WithStatus(404), {}, LogLevel::Error, "Failed to load player. Id: '43'"},
        {ScriptedReply::Ok("{\"User\":5}"), {}, LogLevel::Error, "Failed to load player. Id: '43'"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        env.Logger->Clear();
        server.Script("/api/users/43", cases[i].Reply);
        std::vector<int> ran;
        LoadPlayerAction(43, &model, {std::make_shared<RecordingAction>(ran, 1)}).Execute();
        ASSERT_TRUE(test::PumpUntil([&] { return env.Logger->Contains(cases[i].Level, cases[i].Line); })) << i;
        // The log line may come before the follow-ups, so a little more pumping lets them run, or
        // lets a wrong run show up, before the marks are compared.
        test::PumpFor(10);
        EXPECT_EQ(cases[i].Ran, ran) << i;
        EXPECT_FALSE(model.PlayerById(43)) << i;
    }
}

TEST_F(ChatAndPresenceTest, FriendsAreAddedAndRemovedThroughTheService) {
    struct Case {
        ActionType Kind;
        int Status;
        const char* Path;
        std::string_view Event;
    };
    const std::vector<Case> cases = {
        {ActionType::AddFriend, 200, "/api/friends/add/42", Model::Events::FriendAdded},
        {ActionType::AddFriend, 500, "/api/friends/add/42", Model::Events::FriendNotAdded},
        {ActionType::RemoveFriend, 200, "/api/friends/remove/42", Model::Events::FriendRemoved},
        {ActionType::RemoveFriend, 500, "/api/friends/remove/42", Model::Events::FriendNotRemoved},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        server.Script(c.Path, ScriptedReply::WithStatus(c.Status));
        auto action = local()->GetFriendAction(c.Kind, 42);
        ASSERT_TRUE(action) << i;
        EXPECT_EQ(c.Kind, action->Type()) << i;
        action->Execute();
        auto events = QueuedAfterReply();
        ASSERT_EQ(1u, events.size()) << i;
        // Success and failure differ in the event name only; either event carries the friend's id,
        // so a listener can tell which request ended.
        EXPECT_EQ(c.Event, events[0]->Name()) << i;
        EXPECT_EQ(42, std::dynamic_pointer_cast<EventOf<int64_t>>(events[0])->Args()) << i;
        const auto requests = server.RequestsTo(c.Path);
        // Two cases share each path and the server keeps earlier requests, so the newest one is
        // taken from the end. The id is in the path, and the body stays empty.
        EXPECT_EQ("POST", requests.back().Method) << i;
        EXPECT_TRUE(requests.back().Body.empty()) << i;
    }
    // Written by the last case; this loop does not clear the logger, so the line is still there
    // after it.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Failed to remove friend. FriendId: '42'"));
}

}  // namespace
}  // namespace cv
