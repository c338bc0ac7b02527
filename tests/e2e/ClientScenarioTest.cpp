// The whole client end to end: the application itself (`corvana --headless --script -`), each
// player a process of its own with a data folder of its own, at the demo table that webd
// serves from assets/demo, with roomd for online play. The script's lines go in on standard
// input; answers and events come back on standard output.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/DriverProcess.h"
#include "e2e/RecordFile.h"
#include "support/ExpectedClientErrors.h"
#include "support/OverlayPaths.h"
#include "support/RoomdProcess.h"
#include "support/WebdProcess.h"

namespace cv::test {
namespace {

// The error-level lines of a log that the client's expected lines (support/ExpectedClientErrors.h) do not explain.
std::vector<std::string> UnexpectedErrors(const std::string& log) {
    std::vector<std::string> unexpected;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::string message;
        for (const char* level : {"[error] ", "[exception] ", "[assert] "})
            if (line.rfind(level, 0) == 0) message = line.substr(std::string(level).size());
        if (message.empty()) continue;
        if (!IsExpectedClientError(message)) unexpected.push_back(line);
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

struct Point {
    double X, Z;
};

// An element's position in a state line ("state 3 pos=-14.000,0.100,-12.000 rot=...").
Point PosOf(const std::string& state) {
    Point p{1e9, 1e9};
    const auto at = state.find(" pos=");
    if (at == std::string::npos) return p;
    std::sscanf(state.c_str() + at + 5, "%lf,%*lf,%lf", &p.X, &p.Z);
    return p;
}

std::string At(Point p, double y = 0) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f", p.X, y, p.Z);
    return text;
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
    static void Loaded(DriverProcess& client, const std::string& table = "") {
        const std::string loaded = client.Ask("wait event Model.Loaded " + std::to_string(kLoadMs), kLoadMs + 5000);
        if (table.empty())
            ASSERT_EQ(loaded.rfind("wait event Model.Loaded ", 0), 0u) << client.Name() << " did not load its table: " << loaded;
        else
            ASSERT_EQ(loaded, "wait event Model.Loaded " + table) << client.Name() << " did not load table " << table;
    }
    // Ann and Bob online at `table`, Ann seated at Blue and Bob at Red by a click on the free
    // slots of their players panels, each with the hand of the seat.
    void StartSeated(const std::string& table, DataFolder& annData, DataFolder& bobData, DriverProcess*& ann,
                     DriverProcess*& bob) {
        ann = &Start("Ann", annData, {"--table", table, "--online", "--name", "Ann"});
        Loaded(*ann, table);
        bob = &Start("Bob", bobData, {"--table", table, "--online", "--name", "Bob"});
        Loaded(*bob, table);
        for (auto [client, color, seat] : {std::tuple{ann, "Blue", "1"}, std::tuple{bob, "Red", "2"}}) {
            ASSERT_EQ(client->Ask("wait window PlayersPanel", kLoadMs), "wait window PlayersPanel");
            ASSERT_EQ(client->Ask(std::string("click ") + kSlots + color, kLoadMs).rfind("click ", 0), 0u) << color;
            EXPECT_EQ(client->AskUntil("hand", std::string("hand seat=") + seat + " cards=", kLoadMs),
                      std::string("hand seat=") + seat + " cards=");
        }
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
    // A tap on the element, then a press of one of its action buttons.
    static void Act(DriverProcess& client, Point at, const std::string& button, double y = 0) {
        ASSERT_EQ(client.Ask("tap " + At(at, y), kLoadMs).rfind("tap ", 0), 0u) << button;
        ASSERT_EQ(client.Ask("wait frames 20", kLoadMs), "wait frames 20");
        const std::string clicked = client.Ask("click " + button, kLoadMs);
        ASSERT_EQ(clicked.rfind("click ", 0), 0u) << clicked;
        ASSERT_EQ(client.Ask("wait frames 30", kLoadMs), "wait frames 30");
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

// A start that fails for good shows on screen: the alert says what failed and offers Try
// Again and Exit (Exit alone where the start-up itself stopped: nothing can be tried again).
// Exit quits with exit code 1; so does a quit while the failure stands, even after a Try
// Again that failed as well.
TEST_F(ClientScenarioTest, AFailedStartShowsItsAlertAndExitsWithAFailure) {
    const std::string unreachable = "http://127.0.0.1:1/";
    struct Case {
        const char* Name;
        std::vector<std::string> Options;
        const char* Reason;  // the start of the logged reason, which the alert shows
        bool TryAgainFirst;
        const std::string& ExitButton;
    } cases[] = {
        {"a table the service does not have", {"--table", "999"}, "The table could not be loaded", true, overlay::kAlertNo},
        {"an unreachable web service", {"--api", unreachable + "api/", "--content", unreachable + "content/", "--table", "1"},
         "The table could not be loaded", false, overlay::kAlertNo},
        {"a content address that is no URL", {"--content", "no address", "--table", "1"}, "The table could not be loaded",
         false, overlay::kAlertNo},
        {"a web service address that is no URL", {"--api", "no address", "--content", "no address", "--table", "1"},
         "The client could not start", false, overlay::kAlertYes},
        {"a guest sign-in at an unreachable service", {"--api", unreachable + "api/", "--table", "1", "--online"},
         "The sign-in at the web service failed", false, overlay::kAlertNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DataFolder data;
        DriverProcess& client = Start(c.Name, data, c.Options);
        ASSERT_EQ(client.Ask("wait window MobileAlertDialog " + std::to_string(kLoadMs), kLoadMs + 5000),
                  "wait window MobileAlertDialog");
        EXPECT_NE(client.Log().find(std::string("[error] The start failed: ") + c.Reason), std::string::npos)
            << client.Log();
        if (c.TryAgainFirst) {
            const size_t since = client.Mark();
            ASSERT_EQ(client.Ask("click " + overlay::kAlertYes, kLoadMs).rfind("click ", 0), 0u);
            // The table is asked for again, and fails again: the alert comes back.
            EXPECT_TRUE(client.Saw("event Model.LoadAborted", since, kLoadMs)) << client.Transcript();
            ASSERT_EQ(client.Ask("wait window MobileAlertDialog " + std::to_string(kLoadMs), kLoadMs + 5000),
                      "wait window MobileAlertDialog");
            EXPECT_EQ(client.Quit(), 1) << "a quit while the failure stands";
            continue;
        }
        const std::string clicked = client.Ask("click " + c.ExitButton, kLoadMs);
        EXPECT_EQ(clicked.rfind("click ", 0), 0u) << clicked;
        EXPECT_TRUE(PollUntil([&] { return !client.Running(); }, nullptr, kLoadMs)) << "Exit did not quit";
        EXPECT_EQ(client.ExitCode(), 1);
    }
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

// Hot seat, a crash's and a hasty quit's worth: a card dropped and the client quit at once
// comes back at the next load where it came to rest, not in the air where it was let go; a
// save that cannot be read whole (its entries lack their element) is kept aside, the player
// is told, and the new game's saves never write over it.
TEST_F(ClientScenarioTest, HotSeatSavesTheRestingPoseAtAQuitAndKeepsAnUnreadableSaveAside) {
    DataFolder data;
    const std::string save = data.Path() + "/cv-mobile-save-1-1.0.0.2.txt";
    const std::string start = "state 2 pos=-10.0,0.1,0.0 rot=0.0,0.0,0.0";
    {
        DriverProcess& first = Start("Ann", data, {"--table", "1"});
        Loaded(first);
        ZoomIn(first);
        EXPECT_EQ(first.Ask("drag -10 0.1 0 -16 0.1 -8 20", kLoadMs).rfind("drag ", 0), 0u);
        QuitsCleanly(first);
    }
    {
        DriverProcess& second = Start("Ann again", data, {"--table", "1"});
        Loaded(second);
        const std::string state = second.Ask("state 2");
        EXPECT_NE(state, start) << "the drop was not saved";
        EXPECT_LT(HeightOf(state), 0.5) << "saved in the air: " << state;
        QuitsCleanly(second);
    }

    const std::string broken = R"({"Elements":[{"GameSetupElementId":2,"Properties":"{}"}]})";
    std::ofstream(save, std::ios::binary | std::ios::trunc) << broken;
    {
        DriverProcess& third = Start("Ann once more", data, {"--table", "1"});
        Loaded(third);
        EXPECT_EQ(third.Ask("state 2"), start) << "a new game";
        EXPECT_EQ(third.Ask("wait window Notification", kLoadMs), "wait window Notification")
            << third.Ask("windows");
        EXPECT_EQ(third.Quit(), 0);
        EXPECT_EQ(UnexpectedErrors(third.Log()),
                  std::vector<std::string>{"[error] The saved state has an entry without its element: " + save});
    }
    std::ifstream kept(save + ".unreadable-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), broken);
    std::ifstream fresh(save, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(fresh)), {});
    EXPECT_NE(text.find("\"ElementId\""), std::string::npos) << "the new game's save: " << text;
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
    // The deal's button (its icon 19) twice: each seat holds two of the deck's four cards.
    Act(client, {0, 10}, "ActionButton19", 0.1);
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
    Act(client, {-10, 0}, "ActionButton1", 0.1);
    EXPECT_TRUE(client.Saw("event Model.Element.Flipped 2", since, kLoadMs));
    EXPECT_NE(FaceOf(Dump(client), 2), face);

    // The roll's button (icon 0) on the die: its cube of 2 units lies on the positive side of
    // its origin (5, -10).
    since = client.Mark();
    Act(client, {6, -9}, "ActionButton0", 0.1);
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
    Act(ann, {0, 10}, "ActionButton19", 0.1);
    Act(ann, {0, 10}, "ActionButton19", 0.1);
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
    Act(ann, {10, 0}, "ActionButton1", 0.1);
    EXPECT_TRUE(bob.Saw("event Model.Element.Flipped 3", since, kLoadMs));
    EXPECT_TRUE(PollUntil([&] { return FaceOf(Dump(ann), 3) == FaceOf(Dump(bob), 3); }, nullptr, kLoadMs));
    since = bob.Mark();
    Act(ann, {6, -9}, "ActionButton0", 0.1);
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
    DriverProcess *annClient = nullptr, *bobClient = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSeated("1", annData, bobData, annClient, bobClient));
    DriverProcess& ann = *annClient;
    DriverProcess& bob = *bobClient;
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
    DriverProcess *annClient = nullptr, *bobClient = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSeated("90", annData, bobData, annClient, bobClient));
    DriverProcess& ann = *annClient;
    DriverProcess& bob = *bobClient;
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

// Online, restarts: Ann and Bob take seats and Ann deals each a card. Ann quits (Bob takes
// the master's role), then Bob quits: every seat is held by a player who is gone. Each starts
// again with its data folder and signs in as the same user, so each is back at its seat with
// its card in hand; Ann, the first one back and the only one seated and online, is the room's
// master, and stays it when Bob comes back.
TEST_F(ClientScenarioTest, OnlinePlayersRestartedWithTheirDataFoldersKeepSeatHandAndMaster) {
    DataFolder annData, bobData;
    const std::vector<std::string> annOptions = {"--table", "1", "--online", "--name", "Ann"};
    const std::vector<std::string> bobOptions = {"--table", "1", "--online", "--name", "Bob"};
    DriverProcess* ann = &Start("Ann", annData, annOptions);
    Loaded(*ann);
    DriverProcess* bob = &Start("Bob", bobData, bobOptions);
    Loaded(*bob);
    const auto idOf = [](DriverProcess& client) {
        const std::string players = client.Ask("players");
        const auto at = players.find("me=");
        return at == std::string::npos ? std::string() : players.substr(at + 3, players.find(' ', at) - at - 3);
    };
    const std::string annId = idOf(*ann), bobId = idOf(*bob);
    ASSERT_FALSE(annId.empty() || bobId.empty() || annId == bobId) << annId << " " << bobId;
    for (auto [client, color, seat] : {std::tuple{ann, "Blue", "1"}, std::tuple{bob, "Red", "2"}}) {
        ASSERT_EQ(client->Ask("wait window PlayersPanel", kLoadMs), "wait window PlayersPanel");
        ASSERT_EQ(client->Ask(std::string("click ") + kSlots + color, kLoadMs).rfind("click ", 0), 0u) << color;
        EXPECT_EQ(client->AskUntil("hand", std::string("hand seat=") + seat + " cards=", kLoadMs),
                  std::string("hand seat=") + seat + " cards=");
    }
    const auto hasMaster = [](const std::string& id) {
        return [master = " master=" + id + " "](const std::string& a) { return a.find(master) != std::string::npos; };
    };
    const auto isMaster = [&](DriverProcess& client, const std::string& id) {
        return hasMaster(id)(client.AskUntil("players", hasMaster(id), kLoadMs));
    };
    ASSERT_TRUE(isMaster(*bob, annId));

    // The deck's deal (icon 19): one card in each hand.
    ZoomIn(*ann);
    ASSERT_EQ(ann->Ask("tap 0 0.1 10", kLoadMs).rfind("tap ", 0), 0u);
    ASSERT_EQ(ann->Ask("wait frames 20", kLoadMs), "wait frames 20");
    ASSERT_EQ(ann->Ask("click ActionButton19", kLoadMs).rfind("click ", 0), 0u);
    const auto oneCard = [](const std::string& a) {
        const auto cards = a.find("cards=");
        return cards != std::string::npos && a.size() > cards + 6 && a.find(',', cards) == std::string::npos;
    };
    const std::string annHand = ann->AskUntil("hand", oneCard, kLoadMs);
    const std::string bobHand = bob->AskUntil("hand", oneCard, kLoadMs);
    ASSERT_TRUE(oneCard(annHand)) << annHand;
    ASSERT_TRUE(oneCard(bobHand)) << bobHand;

    const size_t since = bob->Mark();
    QuitsCleanly(*ann);
    EXPECT_TRUE(bob->Saw("event Model.Player.Left " + annId, since, kLoadMs));
    EXPECT_TRUE(isMaster(*bob, bobId)) << "Bob did not take over";
    QuitsCleanly(*bob);

    ann = &Start("Ann again", annData, annOptions);
    Loaded(*ann);
    EXPECT_EQ(idOf(*ann), annId) << "Ann signed in as another user";
    EXPECT_EQ(ann->AskUntil("hand", annHand, kLoadMs), annHand);
    EXPECT_TRUE(isMaster(*ann, annId)) << "no master while every seat's player was gone";

    bob = &Start("Bob again", bobData, bobOptions);
    Loaded(*bob);
    EXPECT_EQ(idOf(*bob), bobId) << "Bob signed in as another user";
    EXPECT_EQ(bob->AskUntil("hand", bobHand, kLoadMs), bobHand);
    for (DriverProcess* client : {ann, bob}) EXPECT_TRUE(isMaster(*client, annId)) << client->Name();
    QuitsCleanly(*ann);
    QuitsCleanly(*bob);
}

// ---- The card table (2) and the board table (3) -------------------------------------------------

// The elements of a dump by their kind.
std::map<std::string, std::vector<int>> KindsOf(const nlohmann::json& dump) {
    std::map<std::string, std::vector<int>> kinds;
    if (!dump.is_object()) return kinds;
    for (const auto& element : dump["elements"]) kinds[element.value("kind", "")].push_back(element["id"].get<int>());
    return kinds;
}

const nlohmann::json* ElementOf(const nlohmann::json& dump, int id) {
    if (!dump.is_object()) return nullptr;
    for (const auto& element : dump["elements"])
        if (element["id"] == id) return &element;
    return nullptr;
}

// The elements that have no object on the table yet, by id; the table, its sky and its surface
// are the table service's and the skybox command's, and never have one.
std::vector<int> UnbuiltOf(const nlohmann::json& dump) {
    std::vector<int> unbuilt;
    if (!dump.is_object()) return unbuilt;
    for (const auto& element : dump["elements"]) {
        const std::string kind = element.value("kind", "");
        if (kind != "GameTables" && kind != "Skyboxes" && kind != "Surfaces" && element["scene"].is_null())
            unbuilt.push_back(element["id"].get<int>());
    }
    return unbuilt;
}

class DemoTableScenarioTest : public ClientScenarioTest {
protected:
    // A table as scripts/run opens it, once the scene has built every element (the phone's
    // creation queue builds one a frame, after its pictures have come) and its camera has come
    // to the seat's view.
    DriverProcess& Open(const std::string& name, const DataFolder& data, const std::string& table,
                        std::vector<std::string> more = {}) {
        std::vector<std::string> options = {"--table", table};
        options.insert(options.end(), more.begin(), more.end());
        DriverProcess& client = Start(name, data, options);
        Loaded(client);
        std::vector<int> unbuilt;
        EXPECT_TRUE(PollUntil([&] { return (unbuilt = UnbuiltOf(Dump(client))).empty(); },
                              [&] { client.Ask("wait frames 10", kLoadMs); }, kLoadMs))
            << unbuilt.size() << " elements never built, the first " << (unbuilt.empty() ? 0 : unbuilt.front());
        EXPECT_EQ(client.Ask("wait frames 60", kLoadMs), "wait frames 60");
        return client;
    }

    // Drags the element lying at `from` so that it comes down at `to`. A dragged element rides
    // a little aside of the pointer (clear of the finger), so the pointer's way is measured once
    // the element has been taken; the pointer then rests over the target before it lets go.
    static std::string DropAt(DriverProcess& client, int id, Point from, Point to) {
        const std::string state = "state " + std::to_string(id);
        for (const std::string line : {"press " + At(from), std::string("wait frames 10")})
            EXPECT_EQ(client.Ask(line, kLoadMs).rfind(line.substr(0, line.find(' ')), 0), 0u) << line;
        const Point pointer{from.X, from.Z + 1};
        client.Ask("moveto " + At(pointer), kLoadMs);
        client.Ask("wait frames 15", kLoadMs);
        const Point riding = PosOf(client.Ask(state));
        const Point target{to.X - (riding.X - pointer.X), to.Z - (riding.Z - pointer.Z)};
        for (double k : {0.5, 1.0}) {
            client.Ask("moveto " + At({pointer.X + (target.X - pointer.X) * k, pointer.Z + (target.Z - pointer.Z) * k}), kLoadMs);
            client.Ask("wait frames 15", kLoadMs);
        }
        EXPECT_EQ(client.Ask("release", kLoadMs).rfind("release", 0), 0u);
        return Settled(client, std::to_string(id), "");
    }

    static double Distance(Point a, Point b) { return std::hypot(a.X - b.X, a.Z - b.Z); }

    // The number of a container's members once it holds `expected` (or the last count seen).
    static size_t MembersOf(DriverProcess& client, int id, size_t expected) {
        size_t count = 0;
        PollUntil([&] {
            const auto dump = Dump(client);
            const auto* container = ElementOf(dump, id);
            count = container ? (*container)["members"].size() : 0;
            return count == expected;
        }, nullptr, kLoadMs);
        return count;
    }
};

// Hot seat at the card table: every kind it holds is built, with no error line; the kinds a
// player moves are dragged to new places (the deck gives a card to a drag), those with faces are
// turned; the discard mat (a board) stays locked and the hidden areas stay where the setup put
// them, as a game keeps them.
TEST_F(DemoTableScenarioTest, HotSeatCardTableBuildsEveryKindAndEachIsMovedAndTurned) {
    DataFolder data;
    DriverProcess& client = Open("Ann", data, "2");
    const auto start = Dump(client);
    const auto kinds = KindsOf(start);
    for (const char* kind : {"GameTables", "Skyboxes", "Cards", "Decks", "Boards", "HiddenAreas", "PictureCounters",
                             "Musicboxes"})
        EXPECT_TRUE(kinds.contains(kind)) << kind << " missing from " << start.dump();
    EXPECT_EQ(kinds.at("Cards").size(), 54u);
    EXPECT_EQ(kinds.at("HiddenAreas").size(), 4u);

    // Dragged: a face-up card, the trump and the music box; the deck gives its top card.
    struct Move {
        int Id;
        Point From, To;
    };
    for (const Move& m : {Move{3, {-14, -12}, {-18, -2}}, Move{58, {-26, 4}, {-24, 12}}, Move{59, {28, 4}, {24, 12}}}) {
        const std::string settled = DropAt(client, m.Id, m.From, m.To);
        EXPECT_LT(Distance(PosOf(settled), m.To), 1.5) << m.Id << " did not come down where dropped: " << settled;
    }
    const size_t inDeck = (*ElementOf(start, 100))["members"].size();
    ASSERT_EQ(client.Ask("drag " + At({-6, 4}) + " " + At({8, 4}) + " 20", kLoadMs).rfind("drag ", 0), 0u);
    EXPECT_EQ(MembersOf(client, 100, inDeck - 1), inDeck - 1) << "the drag took no card off the deck";

    // Turned: the card, the deck, the music box (it plays face up), the hidden area of the seat
    // (it opens), the trump (its next suit). The deck is tapped beside the card the drag took
    // (which waits above it: see below).
    struct Turn {
        int Id;
        Point At;
        const char* Button;
    };
    for (const Turn& t : {Turn{3, {-18, -2}, "ActionButton1"}, Turn{100, {-6, 6.5}, "ActionButton1"},
                          Turn{59, {24, 12}, "ActionButton9"}, Turn{60, {0, -28}, "ActionButton25"}}) {
        const int face = FaceOf(Dump(client), t.Id);
        const size_t since = client.Mark();
        Act(client, t.At, t.Button);
        EXPECT_TRUE(client.Saw("event Model.Element.Flipped " + std::to_string(t.Id), since, kLoadMs)) << t.Id;
        EXPECT_NE(FaceOf(Dump(client), t.Id), face) << t.Id;
    }
    Act(client, {-24, 12}, "ActionButton11");
    EXPECT_EQ((*ElementOf(Dump(client), 58))["value"], 1) << "the trump did not go on to hearts";

    // The discard mat and the hidden areas keep their places: a drag on the mat takes the card
    // lying on it, and a game moves no hidden area.
    const auto before = Dump(client);
    DropAt(client, 9, {12, 4}, {16, -2});
    DropAt(client, 61, {-41, 0}, {-30, 0});
    const auto after = Dump(client);
    for (int fixed : {8, 61}) EXPECT_EQ((*ElementOf(after, fixed))["pos"], (*ElementOf(before, fixed))["pos"]) << fixed;
    EXPECT_NE((*ElementOf(after, 9))["pos"], (*ElementOf(before, 9))["pos"]) << "the card on the mat stayed";
    QuitsCleanly(client);
}

// Hot seat at the board table: every kind is built with no error line (the mystery terrain has
// become one of its tiles); pieces, standees, tiles, dice, counters are dragged, and those with
// faces turned; a piece dropped near a square comes to rest on its centre; a hexagonal tile
// turns by 60 degrees; the bag gives a coin to a drag.
TEST_F(DemoTableScenarioTest, HotSeatBoardTableBuildsEveryKindAndAPieceSnapsToASquare) {
    DataFolder data;
    DriverProcess& client = Open("Ann", data, "3");
    const auto start = Dump(client);
    const auto kinds = KindsOf(start);
    for (const char* kind : {"Surfaces", "Skyboxes", "Boards", "Tokens", "VerticalTokens", "Tiles", "Dice", "Counters", "Bags"})
        EXPECT_TRUE(kinds.contains(kind)) << kind << " missing from " << start.dump();
    EXPECT_FALSE(kinds.contains("RandomElement")) << "a new game deals the mystery terrain";
    const auto* mystery = ElementOf(start, 22);
    ASSERT_NE(nullptr, mystery) << "the mystery terrain";
    EXPECT_EQ((*mystery)["kind"], "Tiles");

    // The board's squares are 4.375 apart, their centres at -15.3125 + 4.375 k.
    const auto onSquare = [](Point p) {
        const double step = 4.375, first = -15.3125;
        const double kx = std::round((p.X - first) / step), kz = std::round((p.Z - first) / step);
        return std::abs(p.X - (first + kx * step)) < 0.02 && std::abs(p.Z - (first + kz * step)) < 0.02 && kx >= 0 &&
               kx < 8 && kz >= 0 && kz < 8;
    };
    // A crimson piece dropped a unit off the centre of the square (1, 4) comes to rest on it.
    const Point piece = PosOf(DropAt(client, 5, {-15.3125, 15.3125}, {-10.2, 3.0}));
    EXPECT_TRUE(onSquare(piece)) << "the piece lies off the squares at " << piece.X << ", " << piece.Z;
    EXPECT_LT(Distance(piece, {-10.9375, 2.1875}), 0.05) << "not the square it was dropped on";

    // Dragged: the wizard onto another square (it snaps too), a hexagonal and a square tile, both
    // dice and a counter.
    struct Move {
        int Id;
        Point From, To;
        bool Square;
    };
    for (const Move& m : {Move{21, {2.1875, 10.9375}, {6.9, 6.3}, true}, Move{23, {-40, 8.93}, {-38, 20}, false},
                          Move{31, {24, 0.2}, {24, 14}, false}, Move{33, {29, -12}, {27, -2}, false},
                          Move{34, {29, -5}, {31, 5}, false}, Move{36, {-27, 17}, {-25, 22}, false}}) {
        const Point at = PosOf(DropAt(client, m.Id, m.From, m.To));
        if (m.Square) EXPECT_TRUE(onSquare(at)) << m.Id << " lies off the squares at " << at.X << ", " << at.Z;
        EXPECT_LT(Distance(at, m.To), 2.5) << m.Id << " did not come down where dropped";
    }

    // Turned: the piece, the wizard (a standee turns about its upright), both tiles, the die
    // stepped on by its flip; the die rolled; the counter stepped up; the hexagon turned by 60.
    // (Dice are tapped at their middle's height: their foot is their silhouette's edge.)
    struct Turn {
        int Id;
        Point At;
        const char* Button;
        const char* Event;
        double Y = 0;
    };
    for (const Turn& t : {Turn{5, piece, "ActionButton1", "Model.Element.Flipped"},
                          Turn{21, {6.5625, 6.5625}, "ActionButton1", "Model.Element.Flipped"},
                          Turn{23, {-38, 20}, "ActionButton1", "Model.Element.Flipped"},
                          Turn{31, {24, 14}, "ActionButton1", "Model.Element.Flipped"},
                          Turn{33, {27, -2}, "ActionButton4", "Model.Element.Flipped", 1.2},
                          Turn{34, {31, 5}, "ActionButton0", "Model.Dice.Launched", 1.2}}) {
        const size_t since = client.Mark();
        Act(client, t.At, t.Button, t.Y);
        EXPECT_TRUE(client.Saw(std::string("event ") + t.Event + " " + std::to_string(t.Id), since, kLoadMs)) << t.Id;
    }
    Act(client, {-25, 22}, "ActionButton11");
    EXPECT_EQ((*ElementOf(Dump(client), 36))["value"], 1) << "the counter did not step up";
    Act(client, {-38, 20}, "ActionButton16");
    const auto turned = Dump(client);
    ASSERT_NE(nullptr, ElementOf(turned, 23));
    EXPECT_NEAR((*ElementOf(turned, 23))["rot"][1].get<double>(), 60.0, 0.5) << "the hexagon turns by 60 degrees";

    // A drag on the bag takes a coin out of it.
    const size_t inBag = (*ElementOf(turned, 37))["members"].size();
    ASSERT_EQ(client.Ask("drag " + At({31, 14}, 1) + " " + At({24, 20}, 1) + " 20", kLoadMs).rfind("drag ", 0), 0u);
    EXPECT_EQ(MembersOf(client, 37, inBag - 1), inBag - 1) << "the bag gave no coin to the drag";
    QuitsCleanly(client);
}

// What a drag takes out of a deck or a bag comes down where the drag ends: the card table's
// deck and the board table's bag of coins.
TEST_F(DemoTableScenarioTest, WhatADragTakesOutOfADeckOrABagComesDownWhereTheDragEnds) {
    struct Case {
        const char* Table;
        int Container;
        Point From, To;
    };
    for (const Case& c : {Case{"2", 100, {-6, 4}, {10, 12}}, Case{"3", 37, {31, 14}, {22, 20}}}) {
        SCOPED_TRACE(std::string("table ") + c.Table);
        DataFolder data;
        DriverProcess& client = Open("Ann", data, c.Table);
        const auto before = Dump(client);
        const auto members = (*ElementOf(before, c.Container))["members"];
        ASSERT_EQ(client.Ask("drag " + At(c.From, 1) + " " + At(c.To, 1) + " 20", kLoadMs).rfind("drag ", 0), 0u);
        ASSERT_EQ(MembersOf(client, c.Container, members.size() - 1), members.size() - 1);
        const auto after = Dump(client);
        for (const auto& id : members) {
            if (ElementOf(after, c.Container) && std::find((*ElementOf(after, c.Container))["members"].begin(),
                                                           (*ElementOf(after, c.Container))["members"].end(),
                                                           id) != (*ElementOf(after, c.Container))["members"].end())
                continue;
            const std::string taken = std::to_string(id.get<int>());
            const Point at = PosOf(Settled(client, taken, ""));
            EXPECT_GT(Distance(at, c.From), 6) << taken << " stayed at its container";
            EXPECT_LT(HeightOf(client.Ask("state " + taken)), 2) << taken << " hangs in the air";
        }
        QuitsCleanly(client);
        clients.clear();
    }
}

// Online at both tables: two players, each on a client of their own, seated on the players
// panel; at the card table the deck deals each seat a card and a card Ann drops lies at the same
// pose for Bob; at the board table Ann rolls both dice and Bob's dice show the same faces.
TEST_F(DemoTableScenarioTest, OnlineBothTablesPlayWithTwoPlayers) {
    for (const std::string table : {"2", "3"}) {
        SCOPED_TRACE("table " + table);
        DataFolder annData, bobData;
        DriverProcess& ann = Open("Ann", annData, table, {"--online", "--name", "Ann"});
        DriverProcess& bob = Open("Bob", bobData, table, {"--online", "--name", "Bob"});
        const auto annKinds = KindsOf(Dump(ann)), bobKinds = KindsOf(Dump(bob));
        EXPECT_EQ(annKinds, bobKinds) << "the two clients hold different tables";
        const char* second = table == "2" ? "Yellow" : "Red";
        for (auto [client, color] : {std::pair{&ann, "Blue"}, std::pair{&bob, second}}) {
            ASSERT_EQ(client->Ask("wait window PlayersPanel", kLoadMs), "wait window PlayersPanel");
            ASSERT_EQ(client->Ask(std::string("click ") + kSlots + color, kLoadMs).rfind("click ", 0), 0u) << color;
            EXPECT_NE(client->AskUntil("hand", [](const std::string& a) { return a.rfind("hand seat=", 0) == 0 &&
                                                                                 a.rfind("hand seat=0", 0) != 0; },
                                       kLoadMs)
                          .rfind("hand seat=", 0),
                      std::string::npos);
        }
        ASSERT_EQ(ann.Ask("wait frames 60", kLoadMs), "wait frames 60");
        if (table == "2") {
            Act(ann, {-6, 4}, "ActionButton19");
            const auto oneCard = [](const std::string& a) {
                const auto cards = a.find("cards=");
                return cards != std::string::npos && a.size() > cards + 6;
            };
            EXPECT_TRUE(oneCard(ann.AskUntil("hand", oneCard, kLoadMs))) << "Ann's hand";
            EXPECT_TRUE(oneCard(bob.AskUntil("hand", oneCard, kLoadMs))) << "Bob's hand";
            const std::string dropped = DropAt(ann, 4, {-7, -12}, {-8, -2});
            EXPECT_EQ(bob.AskUntil("state 4", dropped, kLoadMs), dropped) << "Bob sees the card where Ann let it go";
        } else {
            for (const auto& [id, at] : {std::pair{33, Point{29, -12}}, std::pair{34, Point{29, -5}}}) {
                const size_t since = bob.Mark();
                Act(ann, at, "ActionButton0", 1.2);
                EXPECT_TRUE(bob.Saw("event Model.Dice.Launched " + std::to_string(id), since, kLoadMs)) << id;
                EXPECT_TRUE(PollUntil([&, id = id] { return FaceOf(Dump(ann), id) == FaceOf(Dump(bob), id); }, nullptr,
                                      kLoadMs))
                    << "the die " << id << " shows another face on each client";
            }
        }
        QuitsCleanly(ann);
        QuitsCleanly(bob);
        clients.clear();
    }
}

// The host (the first to open webd's table) abandons the party from the phone HUD's status
// panel, after the confirmation: the other player is told.
TEST_F(ClientScenarioTest, OnlineTheHostsAbandonFromTheStatusPanelReachesTheOtherPlayer) {
    DataFolder annData, bobData;
    DriverProcess *annClient = nullptr, *bobClient = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSeated("1", annData, bobData, annClient, bobClient));
    DriverProcess& ann = *annClient;
    DriverProcess& bob = *bobClient;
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
    DriverProcess *annClient = nullptr, *bobClient = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSeated("1", annData, bobData, annClient, bobClient));
    DriverProcess& ann = *annClient;
    DriverProcess& bob = *bobClient;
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
