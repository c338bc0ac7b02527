// Players at one online table, end to end: roomd and webd as processes, and each player a
// client process of its own (the table driver), so every message and every saved change goes
// over the loopback network through the client's real code paths.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/DriverProcess.h"
#include "e2e/RecordFile.h"
#include "support/PartyStateEntries.h"
#include "support/RoomdProcess.h"
#include "support/WebdProcess.h"

namespace cv::test {
namespace {

constexpr const char* kSavePath = "/api/tables/1/party/current/state/update";

// Table 1 of the e2e fixture (cards 2 and 3 loose, cards 4 and 5 in deck 6, seats Blue 1 and
// Red 2, Blue to play), one roomd, one webd that records every request, and the players.
class TableScenarioTest : public ::testing::Test {
protected:
    // A failing test prints what every process said; CV_E2E_TRANSCRIPT=1 prints it always.
    void TearDown() override {
        if (!HasFailure() && !std::getenv("CV_E2E_TRANSCRIPT")) return;
        for (const auto& driver : drivers) std::cerr << driver->Transcript();
        std::cerr << "--- roomd log:\n" << (roomd ? roomd->Log() : "") << "--- webd log:\n" << webd.Log();
    }

    // A player signs in as a guest, takes the seat at that position (if any), loads the table
    // and waits until it stands.
    DriverProcess& Join(const std::string& name, int seat = 0) {
        drivers.push_back(std::make_unique<DriverProcess>(
            name, std::vector<std::string>{"--api", webd.Url("/api/"), "--room", roomd->Address(),
                                           "--peer-timeout-ms", "1000"}));
        DriverProcess& player = *drivers.back();
        const std::string signedIn = player.Ask("signin " + name);
        EXPECT_EQ(signedIn.rfind("signin ", 0), 0u) << signedIn;
        ids[&player] = signedIn.substr(7);
        if (seat) {
            EXPECT_EQ(player.Ask("seat 1 " + std::to_string(seat)), "seat " + std::to_string(seat));
        }
        const size_t since = player.Mark();
        EXPECT_EQ(player.Ask("load 1"), "load 1");
        EXPECT_TRUE(player.Saw("event Model.Loaded 1", since)) << name << " did not load the table";
        return player;
    }
    std::string Id(DriverProcess& player) { return ids[&player]; }
    // Ann at the Blue seat and Bob at the Red one load the table and meet in its room, where
    // Ann, the first to come, is the master.
    void Meet() {
        ann = &Join("Ann", 1);
        bob = &Join("Bob", 2);
        ASSERT_TRUE(SeesOnline(*ann, {Id(*ann), Id(*bob)}, Id(*ann)));
        ASSERT_TRUE(SeesOnline(*bob, {Id(*ann), Id(*bob)}, Id(*ann)));
    }
    // Until `player` lists exactly these players online (in any order) with `master`.
    bool SeesOnline(DriverProcess& player, std::vector<std::string> online, const std::string& master) {
        std::sort(online.begin(), online.end());
        auto answer = player.AskUntil("players", [&](const std::string& a) {
            auto at = a.find(" online=");
            if (at == std::string::npos || a.find(" master=" + master + " ") == std::string::npos) return false;
            std::vector<std::string> listed;
            std::stringstream list(a.substr(at + 8));
            for (std::string id; std::getline(list, id, ',');) listed.push_back(id);
            std::sort(listed.begin(), listed.end());
            return listed == online;
        });
        return answer.find(" master=" + master + " ") != std::string::npos;
    }

    // roomd checks every member at webd, as scripts/run starts them.
    std::unique_ptr<RoomdProcess> Roomd(uint16_t port = 0) {
        return std::make_unique<RoomdProcess>(1000, port, std::vector<std::string>{"--auth-url", webd.CurrentUserUrl()});
    }

    RecordFile record;
    WebdProcess webd{CV_E2E_FIXTURE_DIR, record.Path()};
    std::unique_ptr<RoomdProcess> roomd = Roomd();
    std::vector<std::unique_ptr<DriverProcess>> drivers;
    std::map<const DriverProcess*, std::string> ids;
    DriverProcess* ann = nullptr;
    DriverProcess* bob = nullptr;
};

TEST_F(TableScenarioTest, TwoPlayersMeetAndAMovedCardFollows) {
    ASSERT_NO_FATAL_FAILURE(Meet());
    auto& a = *ann;
    auto& b = *bob;

    // Each member is who the web service says it is.
    for (auto* player : {&a, &b})
        EXPECT_NE(roomd->Log().find("authenticated as user " + Id(*player)), std::string::npos) << player->Name();

    ASSERT_EQ(a.Ask("move 2 1.5 0.1 -2"), "move 2");
    EXPECT_EQ(b.AskUntil("state 2", "state 2 pos=1.5,0.1,-2.0 rot=0.0,0.0,0.0"),
              "state 2 pos=1.5,0.1,-2.0 rot=0.0,0.0,0.0");
}

// The pointer of the other player follows that player's table cursor.
TEST_F(TableScenarioTest, APlayersCursorReachesTheOtherPlayer) {
    ASSERT_NO_FATAL_FAILURE(Meet());
    ASSERT_EQ(ann->Ask("cursor 1.5 0 -2 90"), "cursor");
    const std::string expected = "cursorof " + Id(*ann) + " pos=1.5,0.0,-2.0 rot=0.0,90.0,0.0";
    EXPECT_EQ(bob->AskUntil("cursorof " + Id(*ann), expected), expected);
}

TEST_F(TableScenarioTest, ADroppedCardEndsAtTheSameRoundedPoseOnBothAndIsSavedOnce) {
    ASSERT_NO_FATAL_FAILURE(Meet());
    auto& a = *ann;
    auto& b = *bob;

    ASSERT_EQ(a.Ask("drop 2 1.23456 0.1 -2.5 0 90.0004 0"), "drop 2");
    const std::string dropped = "state 2 pos=1.235,0.1,-2.5 rot=0.0,90.0,0.0";
    EXPECT_EQ(a.Ask("state 2"), dropped);
    EXPECT_EQ(b.AskUntil("state 2", dropped), dropped);

    ASSERT_TRUE(PollUntil([&] { return !record.BodiesTo(kSavePath).empty(); }));
    // A round trip to each client: a second save would have been sent by now.
    a.Ask("count");
    b.Ask("count");
    const auto saves = record.BodiesTo(kSavePath);
    ASSERT_EQ(saves.size(), 1u);
    const auto entries = PartyStateEntries(saves[0]);
    ASSERT_FALSE(entries.empty());
    for (const auto& [element, property, value] : entries) EXPECT_EQ(element, 2) << property << " " << value;
    const auto position = std::find_if(entries.begin(), entries.end(), [](const PartyStateEntry& e) {
        return std::get<2>(e).find("\"X\"") != std::string::npos && std::get<2>(e).find("1.235") != std::string::npos;
    });
    EXPECT_NE(position, entries.end()) << saves[0];
}

TEST_F(TableScenarioTest, TwoStackedCardsBecomeOneDeckWithOnePermanentIdOnBoth) {
    ASSERT_NO_FATAL_FAILURE(Meet());
    auto& a = *ann;
    auto& b = *bob;

    const size_t since = a.Mark();
    const std::string stacked = a.Ask("stack 2 3");
    ASSERT_EQ(stacked.rfind("stack -", 0), 0u) << "a new deck starts with a temporary id: " << stacked;
    ASSERT_TRUE(a.Saw("event Model.Deck.Validated", since, 10000)) << "the master did not settle the deck";
    // The table's own deck 6 and the new one, under its permanent id with both cards.
    auto newDeck = [](const std::string& decks) {
        auto at = decks.find(":2,3");
        if (at == std::string::npos) return std::string();
        auto start = decks.rfind(' ', at) + 1;
        return decks.substr(start, at - start);
    };
    const std::string onA = a.AskUntil("decks", [&](const std::string& d) {
        auto id = newDeck(d);
        return !id.empty() && id[0] != '-';
    });
    const std::string id = newDeck(onA);
    ASSERT_FALSE(id.empty()) << onA;
    ASSERT_NE(id[0], '-') << onA;
    EXPECT_EQ(b.AskUntil("decks", onA), onA);
    for (auto* player : {&a, &b})
        for (const char* card : {"state 2", "state 3"}) {
            const std::string state = player->Ask(card);
            EXPECT_TRUE(state.ends_with(" deck=" + id)) << player->Name() << ": " << state;
        }
}

TEST_F(TableScenarioTest, APassedTurnIsHeldByTheOtherPlayer) {
    ASSERT_NO_FATAL_FAILURE(Meet());
    auto& a = *ann;
    auto& b = *bob;
    ASSERT_EQ(a.Ask("turn"), "turn 1");
    ASSERT_EQ(b.Ask("turn"), "turn 1");

    const size_t since = b.Mark();
    ASSERT_EQ(a.Ask("pass 2"), "pass 2");
    EXPECT_TRUE(b.Saw("event Model.Turnbased.TurnPassed", since));
    EXPECT_EQ(b.AskUntil("turn", "turn 2"), "turn 2");
    EXPECT_EQ(a.AskUntil("turn", "turn 2"), "turn 2");
    // The service was told once, by the player who passed.
    EXPECT_EQ(record.BodiesTo("/api/tables/1/party/current/turn"), std::vector<std::string>{"{\"PlayerColor\":2}"});
}

TEST_F(TableScenarioTest, APlayerWhoseProcessEndsIsSeenLeavingAndTheOtherBecomesMaster) {
    ASSERT_NO_FATAL_FAILURE(Meet());
    auto& a = *ann;
    auto& b = *bob;

    const size_t since = b.Mark();
    a.Kill();
    EXPECT_TRUE(b.Saw("event Model.Player.Left " + Id(a), since, 15000));
    EXPECT_TRUE(SeesOnline(b, {Id(b)}, Id(b)));
}

TEST_F(TableScenarioTest, BothPlayersComeBackAfterTheRoomServerRestartsAndReloadAChangedTable) {
    ASSERT_NO_FATAL_FAILURE(Meet());
    auto& a = *ann;
    auto& b = *bob;

    const uint16_t port = roomd->Port();
    const size_t sinceA = a.Mark(), sinceB = b.Mark();
    roomd->Stop();
    const std::string lost = "event GameConnection.State.Notification Disconnected";
    ASSERT_TRUE(a.Saw(lost, sinceA, 15000));
    ASSERT_TRUE(b.Saw(lost, sinceB, 15000));

    // Bob is held while Ann is back first and changes the table: the room carries her stamp.
    b.Pause();
    roomd = Roomd(port);
    auto back = [](const std::string& line) {
        return line.rfind("event GameConnection.State.Notification Reconnected", 0) == 0;
    };
    auto annBack = a.WaitFor(back, sinceA, 20000);
    ASSERT_TRUE(annBack);
    EXPECT_EQ(*annBack, "event GameConnection.State.Notification ReconnectedLite") << "nothing changed for Ann";
    const size_t annReloads = a.Mark();
    ASSERT_EQ(a.Ask("drop 2 4 0.1 4 0 45 0"), "drop 2");
    ASSERT_TRUE(PollUntil([&] { return !record.BodiesTo(kSavePath).empty(); }));

    // Bob finds the room changed while he was away and loads the table again.
    b.Resume();
    auto bobBack = b.WaitFor(back, sinceB, 20000);
    ASSERT_TRUE(bobBack);
    EXPECT_EQ(*bobBack, "event GameConnection.State.Notification Reconnected");
    EXPECT_TRUE(b.Saw("event Model.Loaded 1", sinceB));
    const std::string dropped = "state 2 pos=4.0,0.1,4.0 rot=0.0,45.0,0.0";
    EXPECT_EQ(b.AskUntil("state 2", dropped), dropped);
    EXPECT_TRUE(SeesOnline(a, {Id(a), Id(b)}, Id(a)));
    EXPECT_TRUE(SeesOnline(b, {Id(a), Id(b)}, Id(a)));
    EXPECT_FALSE(a.WaitFor([](const std::string& l) { return l == "event Model.Loaded 1"; }, annReloads, 0))
        << "Ann's table did not change: she keeps it";
}

TEST_F(TableScenarioTest, AThirdPlayerWhoJoinsLateGetsTheCurrentTable) {
    ASSERT_NO_FATAL_FAILURE(Meet());
    auto& a = *ann;
    auto& b = *bob;
    ASSERT_EQ(a.Ask("drop 3 -3 0.1 7.25 0 180 0"), "drop 3");
    const std::string dropped = "state 3 pos=-3.0,0.1,7.25 rot=0.0,180.0,0.0";
    ASSERT_EQ(b.AskUntil("state 3", dropped), dropped);
    ASSERT_TRUE(PollUntil([&] { return !record.BodiesTo(kSavePath).empty(); }));

    const size_t since = a.Mark();
    auto& c = Join("Cem");
    EXPECT_EQ(c.Ask("state 3"), dropped);
    EXPECT_EQ(c.Ask("decks"), b.Ask("decks"));
    EXPECT_EQ(c.Ask("count"), b.Ask("count"));
    EXPECT_TRUE(a.Saw("event Model.Player.Joined " + Id(c), since));
    EXPECT_TRUE(SeesOnline(c, {Id(a), Id(b), Id(c)}, Id(a)));
    EXPECT_TRUE(SeesOnline(a, {Id(a), Id(b), Id(c)}, Id(a)));
}

}  // namespace
}  // namespace cv::test
