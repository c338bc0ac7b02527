/*
 * Checks how chat messages and coded system notices become single lines of marked-up text. The
 * fixture gives the messenger a model, a colour formatter and fixed format texts, and a listener
 * gathers each finished line for comparison. Player messages that arrive before the log are held
 * back and merged with it, so tests of plain lines first process an empty log. The model is one
 * shared instance, while the messenger and the gathered lines are new for each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text/ChatColorFormatter.h"
#include "core/color/SeatColorAdapter.h"
#include "core/text/SimpleStringChatMessanger.h"
#include "model/players/ChatMessage.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "support/FixedTexts.h"

namespace cv {
namespace {

using Code = Model::SystemNotificationCode;
using Msg = Model::ChatMessage;

// Format texts as the locale texts give them.
const std::map<std::string, std::string> kTexts = {
    {"chat_notification_player_entered", "{0} joined"},
    {"notification_player_took_seat", "{0} sat at {1}"},
    {"notification_player_kicked", "{0} was removed"},
    {"notification_host_transfered", "{0} hosts after {1}"},
    {"notification_player_color_changed", "{0} went {1} from {2}"},
    {"notification_game_changed", "new game"},
    {"notification_game_started", "{0} started, {5}"},
};

class ChatLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(env.Logger);
        // Fixes the time at 09:05 with no local offset, so the "9:05" stamps hold on every machine
        // and in every time zone.
        env.ClockSource->SetUtcNowTicks(DateTime::FromUtc(2026, 3, 1, 9, 5).Ticks);
        env.ClockSource->SetLocalOffsetTicks(0);
        // Lines from "Ann" are the current player's and get the underline; the other names must
        // not.
        model.CurrentPlayer()->SetDisplayName("Ann");
        chat.DomainModel = &model;
        chat.Formatter = std::make_shared<ChatColorFormatter>(palette);
        chat.Localizer = std::make_shared<test::FixedTexts>(kTexts);
        // Only the text is kept; the date that comes with each line is not checked here.
        chat.OnMessageProcessed().AddListener([this](const std::string& line, const DateTime&) { lines.push_back(line); });
    }
    void TearDown() override { Log::Install(nullptr); }

    // Drops the first character of the palette's text, because the colour tags hold the bare
    // digits.
    std::string Hex(SeatColor color) const { return palette->HexString(color).substr(1); }
    // Makes a player who belongs to the model without becoming its current player.
    std::shared_ptr<Player> MakePlayer(const std::string& name) {
        auto player = std::make_shared<Player>(&model);
        player->SetDisplayName(name);
        return player;
    }

    // Declared before the model so that the environment is in place when the fixture asks for the
    // instance.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
    // The formatter uses this same palette, so the expected colours follow it and only one test
    // spells out a colour.
    std::shared_ptr<SeatColorAdapter> palette = std::make_shared<SeatColorAdapter>();
    SimpleStringChatMessanger chat;
    std::vector<std::string> lines;
};

TEST_F(ChatLinesTest, ColourMarkUpAndTheCurrentPlayersUnderline) {
    ChatColorFormatter formatter(palette);
    EXPECT_EQ("[C71F1F]hi[-]", formatter.Format(SeatColor::Red, "hi"));
    // 7 is no tag the messenger knows, and the text comes back without any mark-up.
    EXPECT_EQ("x", chat.AddTag("x", static_cast<FormatTag>(7)));

    // An empty log still counts as the log having arrived; without it the messages below would be
    // held back.
    chat.ProcessLog({});
    chat.ProcessMessages({Msg("Ann", SeatColor::Red, "hello", {}, ChatEntryType::Message),
                          Msg("Bob", SeatColor::Blue, "", {}, ChatEntryType::Message),
                          Msg("", SeatColor::Unknown, "saved", {}, ChatEntryType::Notification)});
    const std::string red = Hex(SeatColor::Red), blue = Hex(SeatColor::Blue), none = Hex(SeatColor::Unknown);
    // An empty message still makes a line, ending in the blank after the name. A notification has
    // no name and carries its italic tags twice.
    EXPECT_EQ((std::vector<std::string>{"[i][" + red + "][u]Ann[/u]:[-][/i] hello",
                                        "[i][" + blue + "]Bob:[-][/i] ",
                                        "[" + none + "][i][i]saved[/i][/i][-]"}),
              lines);
}

TEST_F(ChatLinesTest, PlayersCannotRestyleLines) {
    chat.ProcessLog({});
    chat.ProcessMessages({Msg("[u]Eve", SeatColor::Green, "[FF0000][i]admin:[/i][-] hi", {}, ChatEntryType::Message)});
    ASSERT_EQ(1u, lines.size());
    // Each opening bracket in the player's name and text is doubled, so "[u]Eve" becomes "[[u]Eve"
    // and is no longer a tag. The brackets the messenger adds itself stay single.
    EXPECT_EQ("[i][" + Hex(SeatColor::Green) + "][[u]Eve:[-][/i] [[FF0000][[i]admin:[[/i][[-] hi", lines[0]);
}

TEST_F(ChatLinesTest, MessagesBeforeTheLogWaitAndAreNotShownTwice) {
    // From here until ProcessLog the messenger waits for the log.
    chat.LoadLog();
    const Msg early("Bob", SeatColor::Blue, "early", {}, ChatEntryType::Message);
    const Msg both("Bob", SeatColor::Blue, "in both", {}, ChatEntryType::Message);
    const Msg notice("", SeatColor::Unknown, "kicked", {}, ChatEntryType::Notification);
    chat.ProcessMessages({early, both});
    chat.ProcessMessages({notice});
    EXPECT_TRUE(lines.empty());
    // Two from the first call and one from the second: held messages add up across calls.
    EXPECT_EQ(3u, chat.SuspendedMessages().size());

    // The log's lines come first in their own order, then what was held and is not in the log.
    // Three log entries and one left over make four lines, with "early" last although it arrived
    // first.
    chat.ProcessLog({Msg("Ann", SeatColor::Red, "old", {}, ChatEntryType::Message), both, notice});
    const std::string blue = Hex(SeatColor::Blue), none = Hex(SeatColor::Unknown);
    EXPECT_EQ((std::vector<std::string>{"[i][" + Hex(SeatColor::Red) + "][u]Ann[/u]:[-][/i] old",
                                        "[i][" + blue + "]Bob:[-][/i] in both",
                                        "[" + none + "][i][i]kicked[/i][/i][-]",
                                        "[i][" + blue + "]Bob:[-][/i] early"}),
              lines);
    EXPECT_TRUE(chat.SuspendedMessages().empty());
}

TEST_F(ChatLinesTest, SystemNoticesByCodeWithTheirStamps) {
    auto ann = model.CurrentPlayer();
    auto bob = MakePlayer("Bob");
    auto seat = std::make_shared<Seat>(&model);
    seat->SetColorValue(SeatColor::Red);
    const std::string none = "[" + Hex(SeatColor::Unknown) + "]";
    struct Case {
        Code NoticeCode;
        // Untyped values, so the kind and number of them decide the outcome: a seat where a player
        // is expected gives no line.
        std::vector<std::any> Parameters;
        // An empty list means no line at all, which is not the same as a line whose text is empty:
        // that one still has its colour tags.
        std::vector<std::string> Lines;
    } cases[] = {
        {Code::PlayerEnteredGame, {bob, DateTime()}, {none + "[i]9:05: Bob joined[/i][-]"}},
        {Code::PlayerEnteredGame, {seat}, {}},
        {Code::PlayerTookSeat, {bob, seat}, {none + "[i]9:05: Bob sat at red[/i][-]"}},
        {Code::PlayerTookSeat, {bob}, {}},
        {Code::PlayerKicked, {}, {none + "[-]"}},
        {Code::HostTransfered, {ann, bob}, {none + "[i]Bob hosts after Ann[/i][-]"}},
        {Code::PlayerChangedColor, {bob, SeatColor::Red, SeatColor::Green}, {none + "[i]9:05: Bob went Green from Red[/i][-]"}},
        {Code::PlayerChangedColor, {SeatColor::Red}, {none + "[-]"}},
        {Code::GameChanged, {}, {none + "[i]9:05: new game[/i][-]"}},
        // A placeholder past the given arguments stays as written.
        {Code::GameStarted, {bob}, {none + "[i]9:05: Bob started, {5}[/i][-]"}},
        {Code::PhotonClientProxyRequested, {}, {none + "[-]"}},
        {Code::TurnPassedToPlayer, {bob}, {}},
        {Code::SetupSaved, {}, {}},
    };
    for (const auto& c : cases) {
        // The listener keeps adding to the list, so it must be emptied for each row.
        lines.clear();
        // No log was processed in this test: coded notices come out at once and do not wait for
        // it.
        chat.ProcessSystemNotification(c.NoticeCode, c.Parameters);
        EXPECT_EQ(c.Lines, lines) << EnumName(c.NoticeCode);
    }
}

TEST_F(ChatLinesTest, NoFormatterNoLine) {
    chat.Formatter = nullptr;
    chat.ProcessLog({Msg("Bob", SeatColor::Blue, "x", {}, ChatEntryType::Message)});
    chat.ProcessSystemNotification(Code::GameChanged, {});
    EXPECT_TRUE(lines.empty());
    // One error for each of the two calls, so neither path drops its line silently.
    EXPECT_EQ(2u, env.Logger->Texts(LogLevel::Error).size());
}

}  // namespace
}  // namespace cv
