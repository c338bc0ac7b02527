// The whole client end to end: the application itself (`corvana --headless --script -`), each
// player a process of its own with a data folder of its own, at the demo table that webd
// serves from assets/demo, with roomd for online play. The script's lines go in on standard
// input; answers and events come back on standard output.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/DriverProcess.h"
#include "e2e/RecordFile.h"
#include "support/OverlayPaths.h"
#include "support/RoomdProcess.h"
#include "support/WebdProcess.h"

namespace cv::test {
namespace {

// Lines the client logs at error level that are no errors of the scenario, each with why.
// Diagnostics are debug lines (in the local log with --debug); error level is left to what
// failed, so this list holds only what is still to be mended elsewhere.
struct ExpectedError {
    const char* Start;
    const char* Why;
};
const ExpectedError kExpectedErrors[] = {
    {"Can`t create view for domain element with id '1' and type 'GameTables'",
     "the table element is the table service's, built without a view of its own"},
    {"Can`t create view for domain element with id '8' and type 'Counters'", "the demo counter has no scene view yet"},
};

// The error-level lines of a log that the list above does not expect.
std::vector<std::string> UnexpectedErrors(const std::string& log) {
    std::vector<std::string> unexpected;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::string message;
        for (const char* level : {"[error] ", "[exception] ", "[assert] "})
            if (line.rfind(level, 0) == 0) message = line.substr(std::string(level).size());
        if (message.empty()) continue;
        bool expected = false;
        for (const auto& e : kExpectedErrors) expected = expected || message.rfind(e.Start, 0) == 0;
        if (!expected) unexpected.push_back(line);
    }
    return unexpected;
}

// A client's persistent-data folder, removed at the end.
class DataFolder {
public:
    DataFolder() {
        char pattern[] = "/tmp/cv-e2e-client-XXXXXX";
        if (mkdtemp(pattern)) _path = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// The height in a state line ("state 2 pos=1.0,0.034,2.0 rot=..."); none without one.
double HeightOf(const std::string& state) {
    const auto first = state.find(',', state.find(" pos="));
    if (first == std::string::npos) return -1000;
    return std::atof(state.c_str() + first + 1);
}

using overlay::kMenuButton;
using overlay::kSlots;
using overlay::kTurnToastOk;
const std::string kLeaveItem = overlay::MenuItem("GoToMenu");
constexpr const char* kSavePath = "/api/tables/1/party/current/state/update";

// A wait longer than the script's own (10 s by default): the sanitizer build is slow.
constexpr int kLoadMs = 60000;

class ClientScenarioTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (!HasFailure() && !std::getenv("CV_E2E_TRANSCRIPT")) return;
        for (const auto& client : clients) std::cerr << client->Transcript();
        std::cerr << "--- roomd log:\n" << (roomd ? roomd->Log() : "") << "--- webd log:\n" << webd.Log();
    }

    // A client at the demo table with its own data folder and these further options.
    DriverProcess& Start(const std::string& name, const DataFolder& data, std::vector<std::string> options) {
        std::vector<std::string> args = {"--api", webd.Url("/api/"), "--content", webd.Url("/content/"),
                                         "--room", roomd->Address(), "--data", data.Path()};
        args.insert(args.end(), options.begin(), options.end());
        clients.push_back(DriverProcess::Client(name, args));
        return *clients.back();
    }
    // Until the client's table stands.
    static void Loaded(DriverProcess& client, const std::string& table = "1") {
        ASSERT_EQ(client.Ask("wait event Model.Loaded " + std::to_string(kLoadMs), kLoadMs + 5000),
                  "wait event Model.Loaded " + table)
            << client.Name() << " did not load the demo table";
    }
    static nlohmann::json Dump(DriverProcess& client) {
        const std::string answer = client.Ask("dump");
        if (answer.rfind("dump ", 0) != 0) return nullptr;
        return nlohmann::json::parse(answer.substr(5), nullptr, false);
    }
    // Zooms the view, a step at a time, until the camera is 20 to 50 above the table: the
    // demo's cards, deck and die then lie well apart in sight. The zoom follows the frame
    // time, so the steps are counted by where the view is.
    static void ZoomIn(DriverProcess& client) {
        for (int step = 0; step < 60; ++step) {
            ASSERT_EQ(client.Ask("wait frames 40", kLoadMs), "wait frames 40");
            const auto dump = Dump(client);
            ASSERT_TRUE(dump.is_object() && dump.contains("camera")) << client.Name() << " has no view";
            const double height = dump["camera"]["pos"][1].get<double>();
            if (height >= 20 && height <= 50) return;
            const char* key = height > 50 ? "key Equals" : "key Minus";
            ASSERT_EQ(client.Ask(key), key);
        }
        FAIL() << client.Name() << " did not zoom in";
    }
    // The element's state once it has changed from `from` and rests.
    static std::string Settled(DriverProcess& client, const std::string& id, const std::string& from) {
        std::string state = client.AskUntil("state " + id, [&](const std::string& a) { return a != from; }, kLoadMs);
        for (int i = 0; i < 20; ++i) {
            client.Ask("wait frames 20", kLoadMs);
            const std::string again = client.Ask("state " + id);
            if (again == state) break;
            state = again;
        }
        return state;
    }
    // The client quits at its script's "quit" with exit code 0 and has logged no error that
    // the scenario does not cause.
    static void QuitsCleanly(DriverProcess& client) {
        EXPECT_EQ(client.Quit(), 0) << client.Name() << " did not exit 0";
        EXPECT_EQ(UnexpectedErrors(client.Log()), std::vector<std::string>{}) << client.Name();
    }

    RecordFile record;
    WebdProcess webd{CV_DEMO_DIR, record.Path()};
    std::unique_ptr<RoomdProcess> roomd =
        std::make_unique<RoomdProcess>(1000, 0, std::vector<std::string>{"--auth-url", webd.CurrentUserUrl()});
    std::vector<std::unique_ptr<DriverProcess>> clients;
};

// The client at the demo table as scripts/run starts it, for a few hundred frames: its
// console holds no error-level line (each one is named).
TEST_F(ClientScenarioTest, TheConsoleOfARunAtTheDemoTableHoldsNoErrorLine) {
    DataFolder data;
    DriverProcess& client = Start("Ann", data, {"--table", "1"});
    Loaded(client);
    ASSERT_EQ(client.Ask("wait frames 300", kLoadMs), "wait frames 300");
    QuitsCleanly(client);
    EXPECT_EQ(client.Log().find("<color="), std::string::npos) << "the console shows no colour mark-up";
}

TEST_F(ClientScenarioTest, BadScriptLinesAreAnsweredWithAnErrorAndChangeNothing) {
    DataFolder data;
    DriverProcess& client = Start("Ann", data, {"--table", "1"});
    Loaded(client);
    // The view settles after the load.
    ASSERT_EQ(client.Ask("wait frames 60", kLoadMs), "wait frames 60");
    auto before = Dump(client);
    ASSERT_TRUE(before.is_object());
    EXPECT_EQ(before["table"], 1);
    EXPECT_EQ(before["screen"], nlohmann::json::array({1280, 720})) << "the headless screen has the window's size";

    struct Case {
        const char* Line;
        const char* Answer;
    };
    const Case cases[] = {
        {"hop 1 2 3", "error hop unknown command"},
        {"press 1 2", "error press needs three numbers"},
        {"tap 1 x 3", "error tap 'x' is no number"},
        {"moveto 1 2 3 4", "error moveto does not take '4'"},
        {"drag 0 0 0 1 1 1 0", "error drag '0' is no count from 1 to 100000"},
        {"key NoSuchKey", "error key no key 'NoSuchKey'"},
        {"click", "error click needs an object path"},
        {"type", "error type needs a text"},
        {"click Overlay/No such window", "error click no active object Overlay/No such window"},
        {"press Overlay/No such window", "error press no active object Overlay/No such window"},
        // The action panel's holder takes no presses: a press at its centre would reach what
        // lies there instead.
        {"click /Overlay/UI Root/RelativeDialogs/MobileGameScreen/ActionPanel",
         "error click /Overlay/UI Root/RelativeDialogs/MobileGameScreen/ActionPanel is under "},
        {"moveto 1 2", "error moveto needs three numbers"},
        {"moveto 1e40 0 0", "error moveto '1e40' is no number"},
        {"state 999", "error state no element 999"},
        {"state -1", "error state '-1' is no count from 1 to 2147483647"},
        {"wait", "error wait needs event, window or frames"},
        {"wait party", "error wait cannot wait for 'party'"},
        {"wait frames 0", "error wait '0' is no count from 1 to 100000"},
        {"wait event Model.Never 50", "error wait timed out after 50 ms"},
        // Far out on the table: behind the view's edge.
        {"tap 5000 0 0", nullptr},
    };
    for (const auto& c : cases) {
        const std::string answer = client.Ask(c.Line);
        const std::string expected = c.Answer ? c.Answer : "";
        // An answer that ends in a blank goes on with what the view holds.
        if (c.Answer && expected.back() == ' ') EXPECT_EQ(answer.rfind(expected, 0), 0u) << c.Line << ": " << answer;
        else if (c.Answer) EXPECT_EQ(answer, c.Answer) << c.Line;
        else EXPECT_EQ(answer.rfind("error tap the table point is off the screen", 0), 0u) << c.Line << ": " << answer;
    }
    auto after = Dump(client);
    ASSERT_TRUE(after.is_object());
    // The frame count and the view go on by themselves.
    for (const char* moving : {"frame", "camera"}) {
        before.erase(moving);
        after.erase(moving);
    }
    EXPECT_EQ(after, before) << "a bad line changed the client";
    QuitsCleanly(client);
}

// Hot seat on one client, as scripts/run starts it: the demo table with its two seats, the
// player at the seat whose turn it is; a card dragged with the pointer and dropped; the game
// saved when the player leaves, and the next load of the table restores it.
TEST_F(ClientScenarioTest, HotSeatDragsACardAndTheNextLoadRestoresItsPose) {
    DataFolder data;
    const std::string save = data.Path() + "/cv-mobile-save-1-1.0.0.2.txt";
    const std::string start = "state 2 pos=-10.0,0.1,0.0 rot=0.0,0.0,0.0";
    std::string dropped;
    {
        DriverProcess& first = Start("Ann", data, {"--table", "1"});
        Loaded(first);
        EXPECT_EQ(first.Ask("party"), "party Playing");
        EXPECT_EQ(first.Ask("turn"), "turn 1");
        EXPECT_EQ(first.Ask("hand"), "hand seat=1 cards=");
        EXPECT_EQ(first.Ask("wait window MobileGameScreen", kLoadMs), "wait window MobileGameScreen");
        const auto dump = Dump(first);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["seats"].size(), 2u);
        ASSERT_EQ(first.Ask("state 2"), start);
        ZoomIn(first);
        EXPECT_EQ(first.Ask("drag -10 0.1 0 -16 0.1 -8 20", kLoadMs).rfind("drag ", 0), 0u);
        dropped = Settled(first, "2", start);
        EXPECT_NE(dropped, start) << "the card did not move";
        // The card falls from the height at which the drop let it go; the model takes its pose
        // once the body rests (it sleeps), a little later.
        dropped = first.AskUntil("state 2", [](const std::string& a) { return HeightOf(a) < 0.5; }, kLoadMs);
        EXPECT_LT(HeightOf(dropped), 0.5) << "the card did not come to rest: " << dropped;
        // The game screen's menu button, then the main menu's leave item: the table goes.
        for (const std::string& path : {kMenuButton, kLeaveItem}) {
            ASSERT_EQ(first.Ask(std::string("wait frames 30"), kLoadMs), "wait frames 30");
            ASSERT_EQ(first.Ask(std::string("click ") + path, kLoadMs).rfind("click ", 0), 0u) << path;
        }
        EXPECT_TRUE(first.AskUntil("dump", [](const std::string& a) { return a.find("\"table\":null") != std::string::npos; },
                                   kLoadMs)
                        .size())
            << "the table stayed";
        EXPECT_TRUE(PollUntil([&] { return std::filesystem::exists(save); }, nullptr, kLoadMs)) << "leaving saved no game";
        QuitsCleanly(first);
    }

    DriverProcess& second = Start("Ann again", data, {"--table", "1"});
    Loaded(second);
    // The card comes back where it lay on the table, at its height, and turned as it was.
    EXPECT_EQ(second.Ask("state 2"), dropped);
    QuitsCleanly(second);
}

// The face of an element in a dump, -1 when it has none.
int FaceOf(const nlohmann::json& dump, int id) {
    if (!dump.is_object()) return -1;
    for (const auto& element : dump["elements"])
        if (element["id"] == id) return element.value("face", -1);
    return -1;
}

// At the start view, as the table opens in the 1280 x 720 window, a tap on a card reaches the
// card (no widget lies over the table's middle): its action panel shows, on the screen, and
// its flip turns it over.
TEST_F(ClientScenarioTest, HotSeatTapsACardAtTheStartView) {
    DataFolder data;
    DriverProcess& client = Start("Ann", data, {"--table", "1"});
    Loaded(client);
    ASSERT_EQ(client.Ask("wait window MobileGameScreen", kLoadMs), "wait window MobileGameScreen");
    ASSERT_EQ(client.Ask("wait frames 60", kLoadMs), "wait frames 60");
    const int face = FaceOf(Dump(client), 2);
    const size_t since = client.Mark();
    EXPECT_EQ(client.Ask("tap -10 0.1 0", kLoadMs).rfind("tap ", 0), 0u);
    ASSERT_EQ(client.Ask("wait frames 20", kLoadMs), "wait frames 20");
    const std::string clicked = client.Ask("click ActionButton1", kLoadMs);
    ASSERT_EQ(clicked.rfind("click ", 0), 0u) << "the tap did not reach the card: " << clicked;
    EXPECT_TRUE(client.Saw("event Model.Element.Flipped 2", since, kLoadMs));
    EXPECT_NE(FaceOf(Dump(client), 2), face);
    QuitsCleanly(client);
}

// Play on one client through the action panel, every button pressed where the screen shows
// it (the script refuses a press off the screen or on a widget over the button): a tap on the
// deck shows its actions and its deal gives each seat a card, twice; a tap on a card and its
// flip turn the card over; a tap on the die and its roll throw it; the end-turn button passes
// the turn there and back, each time after the turn toast's OK.
TEST_F(ClientScenarioTest, HotSeatDealsFlipsRollsAndPassesTheTurn) {
    DataFolder data;
    DriverProcess& client = Start("Ann", data, {"--table", "1"});
    Loaded(client);
    ZoomIn(client);
    const auto tapThen = [&](const std::string& point, const std::string& button) {
        ASSERT_EQ(client.Ask("tap " + point, kLoadMs).rfind("tap ", 0), 0u) << point;
        ASSERT_EQ(client.Ask("wait frames 20", kLoadMs), "wait frames 20");
        const std::string clicked = client.Ask("click " + button, kLoadMs);
        ASSERT_EQ(clicked.rfind("click ", 0), 0u) << clicked;
        ASSERT_EQ(client.Ask("wait frames 30", kLoadMs), "wait frames 30");
    };
    // The deal's button (its icon 19) twice: each seat holds two of the deck's four cards.
    tapThen("0 0.1 10", "ActionButton19");
    ASSERT_EQ(client.Ask("click ActionButton19", kLoadMs).rfind("click ", 0), 0u);
    const std::string hand = client.AskUntil("hand", [](const std::string& a) {
        return a.find("cards=") != std::string::npos && a.find(',', a.find("cards=")) != std::string::npos;
    }, kLoadMs);
    EXPECT_EQ(hand.rfind("hand seat=1 cards=", 0), 0u) << hand;
    const auto dealt = Dump(client);
    ASSERT_TRUE(dealt.is_object());
    for (const auto& seat : dealt["seats"]) EXPECT_EQ(seat["hand"].size(), 2u) << seat.dump();

    // The flip's button (icon 1) on the red card: its face changes, and back.
    const int face = FaceOf(dealt, 2);
    size_t since = client.Mark();
    tapThen("-10 0.1 0", "ActionButton1");
    EXPECT_TRUE(client.Saw("event Model.Element.Flipped 2", since, kLoadMs));
    EXPECT_NE(FaceOf(Dump(client), 2), face);

    // The roll's button (icon 0) on the die: its cube of 2 units lies on the positive side of
    // its origin (5, -10).
    since = client.Mark();
    tapThen("6 0.1 -9", "ActionButton0");
    EXPECT_TRUE(client.Saw("event Model.Dice.Launched 7", since, kLoadMs));

    // The end-turn button passes the turn to the other seat, whose turn toast stays until its
    // OK; then it passes back.
    for (const char* next : {"2", "1"}) {
        since = client.Mark();
        ASSERT_EQ(client.Ask("click EndTurnButton", kLoadMs).rfind("click ", 0), 0u) << next;
        EXPECT_TRUE(client.Saw("event Model.Turnbased.TurnPassed", since, kLoadMs));
        EXPECT_EQ(client.AskUntil("turn", std::string("turn ") + next, kLoadMs), std::string("turn ") + next);
        EXPECT_EQ(client.Ask("wait window MobilePlayerNotification", kLoadMs), "wait window MobilePlayerNotification");
        ASSERT_EQ(client.Ask("click OkButton", kLoadMs).rfind("click ", 0), 0u);
        ASSERT_EQ(client.Ask("wait frames 30", kLoadMs), "wait frames 30");
    }
    QuitsCleanly(client);
}

// Online: Ann opens the demo table first and Bob joins it, each signed in as a guest; each
// takes a seat on the players panel. Ann drags a card and drops it: Bob's card ends at the
// same rounded pose and webd holds the one party-state save. Ann deals twice through the
// action panel, and each hand holds two cards; Bob puts one of his on the table; Ann flips a
// card and rolls the die, and Bob sees it. Ann passes the turn and Bob passes it back. Ann
// finishes the party from the game menu: both reach the scoring screen, the scoring master
// confirms and both show Finished. Ann quits; Bob sees her leave and becomes the master.
TEST_F(ClientScenarioTest, OnlineTwoPlayersPlayAtTheDemoTable) {
    DataFolder annData, bobData;
    DriverProcess& ann = Start("Ann", annData, {"--table", "1", "--online", "--name", "Ann"});
    Loaded(ann);
    DriverProcess& bob = Start("Bob", bobData, {"--table", "1", "--online", "--name", "Bob"});
    Loaded(bob);
    const auto idOf = [](DriverProcess& client) {
        const std::string players = client.Ask("players");
        const auto at = players.find("me=");
        return at == std::string::npos ? std::string() : players.substr(at + 3, players.find(' ', at) - at - 3);
    };
    const std::string annId = idOf(ann), bobId = idOf(bob);
    ASSERT_FALSE(annId.empty() || bobId.empty() || annId == bobId) << annId << " " << bobId;

    // The seats, on the players panel's slots; the first seated is the room's master.
    for (auto [client, color, seat] : {std::tuple{&ann, "Blue", "1"}, std::tuple{&bob, "Red", "2"}}) {
        ASSERT_EQ(client->Ask("wait window PlayersPanel", kLoadMs), "wait window PlayersPanel");
        ASSERT_EQ(client->Ask(std::string("click ") + kSlots + color, kLoadMs).rfind("click ", 0), 0u) << color;
        EXPECT_EQ(client->AskUntil("hand", std::string("hand seat=") + seat + " cards=", kLoadMs),
                  std::string("hand seat=") + seat + " cards=");
    }
    for (DriverProcess* client : {&ann, &bob}) {
        const std::string players = client->AskUntil("players", [&](const std::string& a) {
            return a.find(" master=" + annId + " ") != std::string::npos &&
                   (a.find(" online=" + annId + "," + bobId) != std::string::npos ||
                    a.find(" online=" + bobId + "," + annId) != std::string::npos);
        }, kLoadMs);
        EXPECT_NE(players.find(" master=" + annId + " "), std::string::npos) << client->Name() << ": " << players;
    }

    // A drag and drop of the red card: the same rounded pose on both, saved once.
    ZoomIn(ann);
    const std::string start = "state 2 pos=-10.0,0.1,0.0 rot=0.0,0.0,0.0";
    ASSERT_EQ(ann.Ask("state 2"), start);
    EXPECT_EQ(ann.Ask("drag -10 0.1 0 -16 0.1 -8 20", kLoadMs).rfind("drag ", 0), 0u);
    const std::string dropped = Settled(ann, "2", start);
    EXPECT_NE(dropped, start) << "the card did not move";
    EXPECT_EQ(bob.AskUntil("state 2", dropped, kLoadMs), dropped);
    EXPECT_TRUE(PollUntil([&] { return !record.BodiesTo(kSavePath).empty(); }, nullptr, kLoadMs));
    EXPECT_EQ(record.BodiesTo(kSavePath).size(), 1u) << "one drop, one party-state save";

    // The deck's deal (icon 19), twice: two cards in each hand, on both clients.
    const auto tapThen = [&](const std::string& point, const std::string& button) {
        ASSERT_EQ(ann.Ask("tap " + point, kLoadMs).rfind("tap ", 0), 0u) << point;
        ASSERT_EQ(ann.Ask("wait frames 20", kLoadMs), "wait frames 20");
        const std::string clicked = ann.Ask("click " + button, kLoadMs);
        ASSERT_EQ(clicked.rfind("click ", 0), 0u) << clicked;
        ASSERT_EQ(ann.Ask("wait frames 30", kLoadMs), "wait frames 30");
    };
    tapThen("0 0.1 10", "ActionButton19");
    tapThen("0 0.1 10", "ActionButton19");
    const auto twoCards = [](const std::string& a) {
        const auto cards = a.find("cards=");
        return cards != std::string::npos && a.find(',', cards) != std::string::npos;
    };
    EXPECT_TRUE(twoCards(ann.AskUntil("hand", twoCards, kLoadMs))) << "Ann's hand";
    EXPECT_TRUE(twoCards(bob.AskUntil("hand", twoCards, kLoadMs))) << "Bob's hand";

    // Bob drags a card of his hand's row onto the table, where Ann sees it too. (Its way back,
    // from the table over the row, is pressed in process: in this 1280 x 720 view the players
    // panel's slots lie over the spot where the card comes to rest.)
    ZoomIn(bob);
    const auto row = Dump(bob)["handRow"];
    ASSERT_TRUE(row.is_array() && row.size() == 2u) << row.dump();
    const std::string card = std::to_string(row[0]["id"].get<int32_t>());
    const std::string picture = row[0]["path"].get<std::string>();
    const std::string inHand = bob.Ask("state " + card);
    // Released above the hand's drop area (the lower part of the view), the card stays on the
    // table, a little aside of the pointer as a dragged card rides.
    for (const std::string line : {"press " + picture, std::string("moveto 10 0.1 1"), std::string("moveto 10 0.1 0.5"),
                                   std::string("moveto 10 0.1 0"), std::string("release")}) {
        ASSERT_EQ(bob.Ask(line, kLoadMs).rfind(line.substr(0, line.find(' ')), 0), 0u) << line;
        ASSERT_EQ(bob.Ask("wait frames 8", kLoadMs), "wait frames 8");
    }
    const auto oneCard = [](const std::string& a) {
        const auto cards = a.find("cards=");
        return cards != std::string::npos && a.size() > cards + 6 && a.find(',', cards) == std::string::npos;
    };
    EXPECT_TRUE(oneCard(bob.AskUntil("hand", oneCard, kLoadMs))) << "Bob's card left his hand";
    const std::string onTable = Settled(bob, card, inHand);
    EXPECT_EQ(ann.AskUntil("state " + card, onTable, kLoadMs), onTable) << "Ann sees Bob's card on the table";

    // The flip (icon 1) of the blue card and the roll (icon 0) of the die, seen by Bob.
    size_t since = bob.Mark();
    tapThen("10 0.1 0", "ActionButton1");
    EXPECT_TRUE(bob.Saw("event Model.Element.Flipped 3", since, kLoadMs));
    EXPECT_TRUE(PollUntil([&] { return FaceOf(Dump(ann), 3) == FaceOf(Dump(bob), 3); }, nullptr, kLoadMs));
    since = bob.Mark();
    tapThen("6 0.1 -9", "ActionButton0");
    EXPECT_TRUE(bob.Saw("event Model.Dice.Launched 7", since, kLoadMs));
    EXPECT_TRUE(PollUntil([&] { return FaceOf(Dump(ann), 7) == FaceOf(Dump(bob), 7); }, nullptr, kLoadMs));

    // Ann passes the turn with the end-turn button; Bob gets his turn toast, and its OK brings
    // his button, which passes the turn back.
    ASSERT_EQ(ann.Ask("turn"), "turn 1");
    ASSERT_EQ(ann.Ask("click EndTurnButton", kLoadMs).rfind("click ", 0), 0u);
    EXPECT_EQ(bob.Ask("wait window MobilePlayerNotification", kLoadMs), "wait window MobilePlayerNotification");
    EXPECT_EQ(bob.AskUntil("turn", "turn 2", kLoadMs), "turn 2");
    ASSERT_EQ(bob.Ask(std::string("click ") + kTurnToastOk, kLoadMs).rfind("click ", 0), 0u);
    ASSERT_EQ(bob.Ask("wait frames 30", kLoadMs), "wait frames 30");
    ASSERT_EQ(bob.Ask("click EndTurnButton", kLoadMs).rfind("click ", 0), 0u);
    EXPECT_EQ(ann.AskUntil("turn", "turn 1", kLoadMs), "turn 1");

    // The finish, from the game menu: both reach the scoring screen.
    since = bob.Mark();
    for (const std::string& path : {kMenuButton, overlay::MenuItem("FinishGame")}) {
        ASSERT_EQ(ann.Ask("wait frames 40", kLoadMs), "wait frames 40");
        ASSERT_EQ(ann.Ask("click " + path, kLoadMs).rfind("click ", 0), 0u) << path;
    }
    EXPECT_EQ(ann.AskUntil("party", "party Scoring", kLoadMs), "party Scoring");
    EXPECT_TRUE(bob.Saw("event Model.Game.Status.Changed Scoring", since, kLoadMs));
    EXPECT_EQ(bob.Ask("party"), "party Scoring");
    // The scoring master confirms. Which of the two claimed the role first is up to the room, so
    // each presses the confirm button in turn once its screen has settled: only the scoring
    // master's press confirms, and both show Finished. A press that finds the button gone
    // comes after the other's confirm has finished the party.
    const size_t annSince = ann.Mark();
    since = bob.Mark();
    const std::string confirm = overlay::kFinishScreen + "/ConfirmButton";
    for (DriverProcess* client : {&ann, &bob}) {
        ASSERT_EQ(client->Ask("wait frames 40", kLoadMs), "wait frames 40");
        const std::string clicked = client->Ask("click " + confirm, kLoadMs);
        if (clicked.rfind("click ", 0) != 0)
            EXPECT_EQ(client->Ask("party"), "party Finished") << client->Name() << ": " << clicked;
    }
    EXPECT_TRUE(ann.Saw("event Model.Game.Status.Changed Finished", annSince, kLoadMs));
    EXPECT_TRUE(bob.Saw("event Model.Game.Status.Changed Finished", since, kLoadMs));
    for (DriverProcess* client : {&ann, &bob})
        EXPECT_EQ(client->AskUntil("party", "party Finished", kLoadMs), "party Finished") << client->Name();
    // Ann leaves: Bob sees her go and takes the master's role.
    since = bob.Mark();
    QuitsCleanly(ann);
    EXPECT_TRUE(bob.Saw("event Model.Player.Left " + annId, since, kLoadMs));
    const std::string master = " master=" + bobId + " ";
    EXPECT_NE(bob.AskUntil("players", [&](const std::string& a) { return a.find(master) != std::string::npos; }, kLoadMs)
                  .find(master),
              std::string::npos);
    QuitsCleanly(bob);
}

// Online, after Ann's deal: every dealt card has left the table on Bob's client too, so none
// of them is active or pickable there.
TEST_F(ClientScenarioTest, OnlineADealtCardIsNotActiveOnTheOtherTable) {
    DataFolder annData, bobData;
    DriverProcess& ann = Start("Ann", annData, {"--table", "1", "--online", "--name", "Ann"});
    Loaded(ann);
    DriverProcess& bob = Start("Bob", bobData, {"--table", "1", "--online", "--name", "Bob"});
    Loaded(bob);
    for (auto [client, color, seat] : {std::tuple{&ann, "Blue", "1"}, std::tuple{&bob, "Red", "2"}}) {
        ASSERT_EQ(client->Ask("wait window PlayersPanel", kLoadMs), "wait window PlayersPanel");
        ASSERT_EQ(client->Ask(std::string("click ") + kSlots + color, kLoadMs).rfind("click ", 0), 0u) << color;
        EXPECT_EQ(client->AskUntil("hand", std::string("hand seat=") + seat + " cards=", kLoadMs),
                  std::string("hand seat=") + seat + " cards=");
    }
    ZoomIn(ann);
    ASSERT_EQ(ann.Ask("tap 0 0.1 10", kLoadMs).rfind("tap ", 0), 0u);
    ASSERT_EQ(ann.Ask("wait frames 20", kLoadMs), "wait frames 20");
    ASSERT_EQ(ann.Ask("click ActionButton19", kLoadMs).rfind("click ", 0), 0u);
    const auto oneCard = [](const std::string& a) {
        const auto cards = a.find("cards=");
        return cards != std::string::npos && a.size() > cards + 6;
    };
    ASSERT_TRUE(oneCard(bob.AskUntil("hand", oneCard, kLoadMs))) << "Bob got no card";
    ASSERT_EQ(bob.Ask("wait frames 60", kLoadMs), "wait frames 60");
    const auto dump = Dump(bob);
    ASSERT_TRUE(dump.is_object());
    std::vector<int> dealt;
    for (const auto& seat : dump["seats"])
        for (const auto& id : seat["hand"]) dealt.push_back(id.get<int>());
    ASSERT_EQ(dealt.size(), 2u) << dump["seats"].dump();
    for (const auto& element : dump["elements"]) {
        if (std::find(dealt.begin(), dealt.end(), element["id"].get<int>()) == dealt.end()) continue;
        SCOPED_TRACE(element.dump());
        EXPECT_FALSE(element["scene"].value("active", false));
        EXPECT_FALSE(element["scene"].value("pickable", false));
    }
    QuitsCleanly(ann);
    QuitsCleanly(bob);
}

// Online at the test table: Ann rests the pointer on the deck, raises its take count to 2 with
// the wheel and drags; two cards come out, ride to where the drag ends and rest there, and
// Bob's client shows each at the same rounded pose as hers. The same from the bag.
TEST_F(ClientScenarioTest, OnlineADragOutOfAContainerWithTakeCountTwoLandsBothCardsAlikeOnBothTables) {
    struct Case {
        const char* Name;
        int Container;
        float AtX, AtZ;
        float ToX, ToZ;
    };
    const Case cases[] = {
        {"deck", 6, 0, 10, 20, -8},
        {"bag", 7, -15, -12, 8, -2},
    };
    DataFolder annData, bobData;
    DriverProcess& ann = Start("Ann", annData, {"--table", "90", "--online", "--name", "Ann"});
    Loaded(ann, "90");
    DriverProcess& bob = Start("Bob", bobData, {"--table", "90", "--online", "--name", "Bob"});
    Loaded(bob, "90");
    for (auto [client, color, seat] : {std::tuple{&ann, "Blue", "1"}, std::tuple{&bob, "Red", "2"}}) {
        ASSERT_EQ(client->Ask("wait window PlayersPanel", kLoadMs), "wait window PlayersPanel");
        ASSERT_EQ(client->Ask(std::string("click ") + kSlots + color, kLoadMs).rfind("click ", 0), 0u) << color;
        EXPECT_EQ(client->AskUntil("hand", std::string("hand seat=") + seat + " cards=", kLoadMs),
                  std::string("hand seat=") + seat + " cards=");
    }
    ZoomIn(ann);
    const auto point = [](float x, float z) {
        std::ostringstream text;
        text << x << " 0.1 " << z;
        return text.str();
    };
    const auto at = [](const nlohmann::json& element) {
        const auto& pos = element["pos"];
        return std::pair{pos[0].get<double>(), pos[2].get<double>()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cards inside the container (a deck or a bag): those that name it.
        std::vector<int> inside;
        const auto start = Dump(ann);
        for (const auto& element : start["elements"])
            if (element.value("deck", 0) == c.Container) inside.push_back(element["id"].get<int>());
        ASSERT_EQ(inside.size(), 3u);
        // Resting on the container, one wheel step up: take 2. Then the drag, held at its end
        // until the cards have caught up with the pointer.
        std::vector<std::string> lines = {"moveto " + point(c.AtX, c.AtZ), "wait frames 40", "scroll 1",
                                          "wait frames 4", "press " + point(c.AtX, c.AtZ), "wait frames 2"};
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            const float f = static_cast<float>(step) / kSteps;
            lines.push_back("moveto " + point(c.AtX + (c.ToX - c.AtX) * f, c.AtZ + (c.ToZ - c.AtZ) * f));
            lines.push_back("wait frames 2");
        }
        lines.insert(lines.end(), {"wait frames 40", "release"});
        for (const std::string& line : lines)
            ASSERT_EQ(ann.Ask(line, kLoadMs).rfind(line.substr(0, line.find(' ')), 0), 0u) << line;
        // The taken cards: out of the container and away from its place.
        std::vector<int> taken;
        const auto takenOut = [&] {
            taken.clear();
            const auto now = Dump(ann);
            for (const auto& element : now["elements"]) {
                const int id = element["id"].get<int>();
                if (std::find(inside.begin(), inside.end(), id) == inside.end() || element.contains("deck")) continue;
                const auto [x, z] = at(element);
                if (std::hypot(x - c.AtX, z - c.AtZ) > 3) taken.push_back(id);
            }
            return taken.size() == 2u;
        };
        ASSERT_TRUE(PollUntil(takenOut, nullptr, kLoadMs)) << Dump(ann).dump();
        for (int id : taken) {
            const std::string name = std::to_string(id);
            SCOPED_TRACE(name);
            const std::string rests = Settled(ann, name, "");
            nlohmann::json element;
            const auto rested = Dump(ann);
            for (const auto& e : rested["elements"])
                if (e["id"] == id) element = e;
            ASSERT_TRUE(element.is_object());
            // Carried along the drag, a card's width or two aside of the pointer as taken cards
            // ride, not left beside the container it came out of: at least 0.4 of the way along the drag.
            const auto [x, z] = at(element);
            const double dx = c.ToX - c.AtX, dz = c.ToZ - c.AtZ;
            const double along = ((x - c.AtX) * dx + (z - c.AtZ) * dz) / (dx * dx + dz * dz);
            EXPECT_GT(along, 0.4) << rests;
            EXPECT_FALSE(element.contains("controlledBy")) << rests;
            EXPECT_EQ(bob.AskUntil("state " + name, rests, kLoadMs), rests) << "Bob sees it elsewhere";
        }
    }
    QuitsCleanly(ann);
    QuitsCleanly(bob);
}

// The host (the first to open webd's table) abandons the party from the phone HUD's status
// panel, after the confirmation: the other player is told.
TEST_F(ClientScenarioTest, OnlineTheHostsAbandonFromTheStatusPanelReachesTheOtherPlayer) {
    DataFolder annData, bobData;
    DriverProcess& ann = Start("Ann", annData, {"--table", "1", "--online", "--name", "Ann"});
    Loaded(ann);
    DriverProcess& bob = Start("Bob", bobData, {"--table", "1", "--online", "--name", "Bob"});
    Loaded(bob);
    for (auto [client, color] : {std::pair{&ann, "Blue"}, std::pair{&bob, "Red"}}) {
        ASSERT_EQ(client->Ask("wait window PlayersPanel", kLoadMs), "wait window PlayersPanel");
        ASSERT_EQ(client->Ask(std::string("click ") + kSlots + color, kLoadMs).rfind("click ", 0), 0u) << color;
    }
    ASSERT_EQ(ann.Ask("wait frames 30", kLoadMs), "wait frames 30");
    const size_t since = bob.Mark();
    const std::string status = "/Overlay/UI Root/RelativeDialogs/MobileGameScreen/StatusPanel";
    for (const std::string& path : {status + "/AbandonButton", overlay::kAlertYes}) {
        ASSERT_EQ(ann.Ask("wait frames 40", kLoadMs), "wait frames 40");
        const std::string clicked = ann.Ask("click " + path, kLoadMs);
        ASSERT_EQ(clicked.rfind("click ", 0), 0u) << clicked;
    }
    EXPECT_TRUE(bob.Saw("event Application.NotifyAbandonGame", since, kLoadMs));
    QuitsCleanly(ann);
    QuitsCleanly(bob);
}

// A status typed in one player's custom status window reaches the other player's table as
// typed, markup and all (the slot there shows it escaped).
TEST_F(ClientScenarioTest, OnlineACustomStatusTypedByOnePlayerReachesTheOther) {
    DataFolder annData, bobData;
    DriverProcess& ann = Start("Ann", annData, {"--table", "1", "--online", "--name", "Ann"});
    Loaded(ann);
    DriverProcess& bob = Start("Bob", bobData, {"--table", "1", "--online", "--name", "Bob"});
    Loaded(bob);
    for (auto [client, color] : {std::pair{&ann, "Blue"}, std::pair{&bob, "Red"}}) {
        ASSERT_EQ(client->Ask("wait window PlayersPanel", kLoadMs), "wait window PlayersPanel");
        ASSERT_EQ(client->Ask(std::string("click ") + kSlots + color, kLoadMs).rfind("click ", 0), 0u) << color;
    }
    ASSERT_EQ(ann.Ask("wait frames 30", kLoadMs), "wait frames 30");
    const std::string dialogs = "/Overlay/UI Root (PixelPerfect)/PixelPerfectDialogs/";
    for (const std::string& path : {std::string("/Overlay/UI Root/RelativeDialogs/PlayersPanel/StatusButton"),
                                    dialogs + "StatustMenu/RightPanelContentArea/Item/Button"}) {
        const std::string clicked = ann.Ask("click " + path, kLoadMs);
        ASSERT_EQ(clicked.rfind("click ", 0), 0u) << clicked;
        ASSERT_EQ(ann.Ask("wait frames 20", kLoadMs), "wait frames 20");
    }
    ASSERT_EQ(ann.Ask("wait window CustomStatusPanel", kLoadMs), "wait window CustomStatusPanel");
    ASSERT_EQ(ann.Ask("type [ff0000]back soon", kLoadMs), "type [ff0000]back soon");
    const std::string clicked = ann.Ask("click " + dialogs + "CustomStatusPanel/OkButton", kLoadMs);
    ASSERT_EQ(clicked.rfind("click ", 0), 0u) << clicked;
    const std::string answer = bob.AskUntil(
        "dump", [](const std::string& a) { return a.find("\"status\":\"[ff0000]back soon\"") != std::string::npos; }, kLoadMs);
    EXPECT_NE(answer.find("\"status\":\"[ff0000]back soon\""), std::string::npos) << answer;
    QuitsCleanly(ann);
    QuitsCleanly(bob);
}

}  // namespace
}  // namespace cv::test
