// The local web service over plain HTTP: what it serves from its data folder, the party state
// it keeps, the requests it refuses, and its log and request record.
#include <fstream>
#include <sstream>
#include <vector>

#include "support/CostRatio.h"
#include "webd/WebdFixture.h"

namespace cv::test {
namespace {

// Every answer in this list, refusals included, must be a JSON document holding the named key: a
// refusal has to say why in a Message. The plain content file is fetched apart from the list
// because its body is not JSON.
TEST_F(WebdTest, ServesSetupsTablesAndContentFiles) {
    struct Case {
        std::string path;
        int status;
        std::string key;  // a key the answer must hold
    };
    // Setup 5 and table 7 are found while setup 6 and table 8 are not, which gives 404. The id 5x
    // gives 400 instead: an id with anything after its digits is malformed, not merely unknown.
    const std::vector<Case> cases = {
        {"/api/setups/5/manifest?Platform=Android", 200, "Manifest"},
        {"/api/setups/6/manifest?Platform=Android", 404, "Message"},
        {"/api/setups/5x/manifest", 400, "Message"},
        {"/api/tables/7/party/current/manifest?Platform=Android", 200, "GamePartyId"},
        {"/api/tables/8/party/current/manifest", 404, "Message"},
        {"/api/tables/7/friends", 200, "Friends"},
        {"/content/api/games/Android/setups/5/manifest", 200, "SetupName"},
        {"/content/api/games/iOS/setups/5/manifest", 200, "SetupName"},
        {"/content/api/games/Amiga/setups/5/manifest", 404, "Message"},
        {"/api/no/such/call", 404, "Message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto res = http->Get(c.path.c_str());
        // The result is empty when no HTTP answer came at all, so it has to be tested before it is
        // dereferenced.
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_TRUE(Json::parse(res->body).contains(c.key)) << res->body;
    }
    auto file = http->Get("/content/images/ok.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "fine");

    // The table takes what its own file leaves out from its setup, and keeps its own values.
    Json table = Table();
    EXPECT_EQ(table["GameTableId"], 7);
    EXPECT_EQ(table["SetupName"], "Small");
    EXPECT_EQ(table["Elements"].size(), 2u);
    EXPECT_EQ(table["Seats"].size(), 2u);
}

// All three answers come from one running webd while the file changes beneath it, so an answer
// kept from an earlier request would fail here. With no file yet, the answer is an empty object
// and not a 404.
TEST_F(WebdTest, TheClientConfigurationComesFromItsFileOrIsEmpty) {
    EXPECT_EQ(Json::object(), GetJson("/api/client/config?format=json"));
    Write("client-config.json", R"({"BundlesUrl": "http://cdn.test/bundles/", "PhotonUrl": "127.0.0.1:5055"})");
    Json config = GetJson("/api/client/config?format=json");
    EXPECT_EQ("http://cdn.test/bundles/", config["BundlesUrl"]);
    EXPECT_EQ("127.0.0.1:5055", config["PhotonUrl"]);
    // A value the client could not read is the data folder's fault, not an answer.
    Write("client-config.json", R"({"BundlesUrl": 3})");
    auto res = http->Get("/api/client/config?format=json");
    ASSERT_TRUE(res);
    EXPECT_EQ(500, res->status);
}

// Its data files are read with the client's reader rule: 8 MB of nesting is refused at once
// (for less than serving a flat file of that size), and a NUL byte ends no text early.
TEST_F(WebdTest, ADataFileThatIsNotOneDocumentIsRefusedAtOnce) {
    // The NUL is appended as a single character because a literal holding it would be cut there on
    // its way into std::string. What stands before it is a whole document, so a reader that
    // stopped at the NUL would accept the file.
    for (const std::string& text : {std::string(8 << 20, '['), std::string(R"({"PhotonUrl":"x"})") + '\0' + "tail"}) {
        Write("client-config.json", text);
        auto res = http->Get("/api/client/config?format=json");
        ASSERT_TRUE(res);
        EXPECT_EQ(500, res->status);
        EXPECT_NE(std::string::npos, res->body.find("the data file client-config.json is refused")) << res->body;
    }
    const std::string nested(8 << 20, '[');
    const std::string flat = R"({"PhotonUrl":")" + std::string(8 << 20, 'x') + R"("})";
    // The inner lambda keeps its own copy of the text, since it runs after served has returned.
    // Both sides write a file of about 8 MB and make one request, so what differs between them is
    // how webd takes the content.
    auto served = [&](const std::string& text) {
        return [&, text] {
            Write("client-config.json", text);
            http->Get("/api/client/config?format=json");
        };
    };
    // A ratio below 1.0 means that refusing the nested file costs less than serving the flat one.
    // It is measured in wall time because the parsing happens in webd and not in the test's own
    // code.
    EXPECT_LT(test::CostRatio(served(nested), served(flat), 1, test::WallSeconds), 1.0);
}

// Sends several property changes in one request and reads them back through the table. Each Value
// is itself JSON text inside a JSON string, so webd has to decode it a second time.
TEST_F(WebdTest, KeepsThePartyStateItIsSent) {
    const Json update = {{"State",
                          {{{"GameSetupElementId", 2}, {"Property", 1}, {"Value", R"({"X":1.5,"Y":0,"Z":-2})"}},
                           {{"GameSetupElementId", 2}, {"Property", 8}, {"Value", "false"}},
                           {{"GameSetupElementId", 3}, {"Property", 4}, {"Value", "60"}},
                           {{"GameSetupElementId", 3}, {"Property", 6}},  // no value: back to the default
                           // A deck made at the table: its record starts with the party state.
                           {{"GameSetupElementId", 60}, {"Property", 1000}, {"Value", "300"}},
                           {{"GameSetupElementId", 60}, {"Property", 5}, {"Value", "[3]"}}}}};
    auto res = Post("/api/tables/7/party/current/state/update", update.dump());
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;

    // Property 8 with the text "false" comes back as the boolean Locked, property 4 with "60" as
    // the number DeckId, and property 5 with "[3]" as the array Elements. Property 6 came without
    // a value, so element 3 shows its DeckId alone.
    Json table = Table();
    EXPECT_EQ(ElementState(table, 2), (Json{{"Locked", false}, {"Position", {{"X", 1.5}, {"Y", 0}, {"Z", -2}}}}));
    EXPECT_EQ(ElementState(table, 3), (Json{{"DeckId", 60}}));
    EXPECT_EQ(ElementState(table, 60), (Json{{"Elements", {3}}}));
    // Element 60 was not in the table before, so its record is added at the end of Elements.
    // Property 1000 becomes the record's ElementId and stays out of its state text, which held
    // only Elements above.
    EXPECT_EQ(table["Elements"].back()["ElementId"], 300);

    // A cleared property leaves the state text; the setup file itself is not changed.
    Post("/api/tables/7/party/current/state/update",
         Json{{"State", {{{"GameSetupElementId", 3}, {"Property", 4}, {"Value", "null"}}}}}.dump());
    // The text "null" clears like a missing Value does: the DeckId key is gone, where keeping it
    // with a null would not equal an empty object.
    EXPECT_EQ(ElementState(Table(), 3), Json::object());
    EXPECT_EQ(GetJson("/api/setups/5/manifest")["Elements"][0]["Properties"], "{\"Locked\":true}");
}

TEST_F(WebdTest, ElementCreateGivesANewPermanentIdEachTime) {
    std::vector<int> ids;
    auto create = [&] {
        auto res = Post("/api/tables/7/party/current/elements/create");
        EXPECT_TRUE(res && res->status == 200);
        // A failed call adds 0, so the list keeps one entry for each call and the comparison below
        // shows which one failed.
        ids.push_back(res ? Json::parse(res->body)["Id"].get<int>() : 0);
    };
    create();
    create();
    EXPECT_EQ(ids, (std::vector<int>{4, 5}));  // after the highest id of the table, 3
    // An id that a client saved on its own is not given out again.
    Post("/api/tables/7/party/current/state/update",
         Json{{"State", {{{"GameSetupElementId", 40}, {"Property", 8}, {"Value", "true"}}}}}.dump());
    // The next id is one above the highest in use, not one above the last given out: 5 was the
    // last one given, 40 has been saved since, so 41 follows.
    create();
    EXPECT_EQ(ids.back(), 41);
    // A setup counts for itself. The ids used at its table, by now up to 41, do not raise the
    // setup's next one, which is still 4.
    auto setup = Post("/api/setups/5/elements/create");
    ASSERT_TRUE(setup);
    EXPECT_EQ(Json::parse(setup->body)["Id"], 4);
}

// Sends each malformed body to the same table and looks for a piece of the expected reason in the
// answer. The status check takes anything from 400 to 499, so it is the reason that tells one
// refusal from another.
TEST_F(WebdTest, AMalformedRequestGetsA400WithItsReasonAndChangesNothing) {
    const std::string state = "/api/tables/7/party/current/state/update";
    struct Case {
        std::string path;
        std::string body;
        std::string reason;
    };
    // Some of these bodies are well-formed JSON and fail on a rule: 100 nested arrays pass the
    // limit of 64 levels, and 1e400 is beyond the largest double, about 1.8e308. An error inside
    // the State list names the index of the entry, counted from 0.
    const std::vector<Case> cases = {
        {state, "", "needs a JSON body"},
        {state, "{\"State\":[", "the body is refused: [json.exception.parse_error"},
        {state, "[1,2]", "must be a JSON object"},
        {state, R"({"State":{}})", "'State' must be an array"},
        {state, R"({"State":[7]})", "State[0]: each state must be an object"},
        {state, R"({"State":[{"Property":1,"Value":"{}"}]})", "'GameSetupElementId' is missing"},
        {state, R"({"State":[{"GameSetupElementId":2,"Property":99,"Value":"1"}]})", "unknown property 99"},
        {state, R"({"State":[{"GameSetupElementId":2,"Property":1,"Value":"{\"X\":"}]})", "'Value' is refused: [json.exception.parse_error"},
        {state, R"({"State":[{"GameSetupElementId":2,"Property":8,"Value":"1"}]})", "does not fit the property Locked"},
        {state, R"({"State":[{"GameSetupElementId":2,"Property":3,"Value":"300"}]})", "BottomFace"},
        {state, R"({"State":[{"GameSetupElementId":"2","Property":1}]})", "'GameSetupElementId' must be a whole number"},
        // The first change is good, the second is not: neither is kept.
        {state, R"({"State":[{"GameSetupElementId":2,"Property":8,"Value":"false"},{"GameSetupElementId":3,"Property":5,"Value":"[\"a\"]"}]})",
         "State[1]"},
        {state, std::string(100, '[') + std::string(100, ']'), "nested deeper than 64 levels"},
        {"/api/tables/7/party/current/turn", R"({"PlayerColor":"Red"})", "'PlayerColor' must be a whole number"},
        {"/api/tables/7/party/current/turn", R"({"PlayerColor":7})", "no seat has the colour 7"},
        {"/api/tables/7/party/current/turnstep", R"({"StepIdx":-1})", "'StepIdx'"},
        {"/api/tables/7/textstatus", R"({"SeatPosition":1,"StatusType":15})", "unknown status type 15"},
        {"/api/tables/7/seat/1/color", R"({"Color":2})", "another seat has the colour 2"},
        // A field left out or null meets the range of one that is sent.
        {"/api/tables/7/seat/1/color", R"({"Color":0})", "'Color' must be a whole number from 1 to 8"},
        {"/api/tables/7/seat/1/color", "{}", "'Color' is missing"},
        {"/api/tables/7/seat/1/color", R"({"Color":null})", "'Color' is missing"},
        // Numbers past the double range are malformed, in a body and in a state's value.
        {"/api/tables/7/party/current/turn", R"({"PlayerColor":1e400})", "number overflow"},
        {state, R"({"State":[{"GameSetupElementId":2,"Property":9,"Value":"-1e400"}]})", "'Value' is refused"},
    };
    // One snapshot serves the whole list. Since every case must leave the table alone, a single
    // comparison after the loop covers them all, including the update whose first change was good.
    const Json before = Table();
    for (const auto& c : cases) {
        // Many cases share a path, so the trace needs the body too, cut to 80 characters to keep
        // the long ones readable.
        SCOPED_TRACE(c.path + " " + c.body.substr(0, 80));
        auto res = Post(c.path, c.body);
        ASSERT_TRUE(res);
        EXPECT_GE(res->status, 400);
        EXPECT_LT(res->status, 500);
        std::string reason = Json::parse(res->body)["Message"];
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    EXPECT_EQ(Table(), before);
}

TEST_F(WebdTest, APathOutsideTheDataFolderIsRefused) {
    struct Case {
        std::string path;
        int status;
    };
    // Percent escapes count as what they decode to: %2e is a dot, %2F a slash, %5C a backslash and
    // %00 a NUL. A dot segment is refused even where it would stay inside the folder, as in
    // /content/./images/ok.txt, so such segments are not resolved first.
    const std::vector<Case> cases = {
        {"/content/../tables/7.json", 403},
        {"/content/%2e%2e/tables/7.json", 403},
        {"/content/images/%2E%2E%2F..%2Ftables%2F7.json", 403},
        {"/content/link/secret.txt", 403},  // a link that leads out of the folder
        {"/content/./images/ok.txt", 403},
        {"/content/images%5Cok.txt", 403},
        {"/content/images/ok.txt%00.png", 403},
        {"/content//images//ok.txt", 200},  // empty segments are only separators
        {"/content/images", 404},           // a folder is no file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto res = http->Get(c.path.c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        // The link's own path contains this word as well, so a refusal that repeated the requested
        // path would fail here too.
        EXPECT_EQ(res->body.find("secret"), std::string::npos);
    }
}

TEST_F(WebdTest, ABodyOverTheSizeLimitIsRefused) {
    // 9 MiB of spaces is no JSON document either, so a 413 instead of a 400 shows that the size is
    // judged before the content is parsed.
    auto res = Post("/api/tables/7/party/current/state/update", std::string(9 * 1024 * 1024, ' '));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    EXPECT_TRUE(webd->Running());
}

// The steps build on each other and cannot be reordered: Ann has to hold seat 1 for Bob's join to
// conflict, and has to have moved to seat 2 before she can leave it.
TEST_F(WebdTest, SeatsTurnsAndChatAnswerAsTheServiceWould) {
    const std::string ann = SignIn("Ann"), bob = SignIn("Bob");
    ASSERT_FALSE(ann.empty());
    auto current = http->Get("/api/security/currentuser", {{"Cookie", "cv-jwt=" + ann}});
    ASSERT_TRUE(current);
    EXPECT_EQ(Json::parse(current->body)["DisplayName"], "Ann");

    auto res = Post("/api/tables/7/seat/1/join", "", ann);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    Json seats = Json::parse(res->body);
    // The service picks the user id, so it is read from the first answer and compared with from
    // there on.
    const int annId = seats["Players"][0]["UserId"];
    EXPECT_EQ(seats["Players"][0]["DisplayName"], "Ann");
    // Seats are numbered from 1 in the path, while the array starts at 0: seat 1 is Seats[0].
    EXPECT_EQ(seats["Seats"][0]["PlayerId"], annId);

    EXPECT_EQ(Post("/api/tables/7/seat/1/join", "", bob)->status, 409);  // taken
    // Seat 2 is free at this point, so the 401 can only come from the token. In the next line the
    // token is good, but the table has no seat 9.
    EXPECT_EQ(Post("/api/tables/7/seat/2/join", "", "forged")->status, 401);
    EXPECT_EQ(Post("/api/tables/7/seat/9/join", "", bob)->status, 404);
    // Ann moves to seat 2: she sits at one seat only.
    seats = Json::parse(Post("/api/tables/7/seat/2/join", "", ann)->body);
    // A free seat has no PlayerId key at all, rather than one holding null or 0.
    EXPECT_FALSE(seats["Seats"][0].contains("PlayerId"));
    EXPECT_EQ(seats["Seats"][1]["PlayerId"], annId);
    seats = Json::parse(Post("/api/tables/7/seat/2/leave?mode=Game", "", ann)->body);
    EXPECT_FALSE(seats["Seats"][1].contains("PlayerId"));
    EXPECT_EQ(Post("/api/users/registerdemo", "{}", "")->status, 200);
    EXPECT_EQ(GetJson("/api/users/" + std::to_string(annId))["User"]["DisplayName"], "Ann");

    res = Post("/api/tables/7/party/current/turn", R"({"PlayerColor":2})");
    ASSERT_TRUE(res);
    Json turn = Json::parse(res->body);
    EXPECT_TRUE(turn.contains("ModificationTimeUtc"));
    EXPECT_EQ(turn["PlayerTurnTime"], (Json{{"Blue", 0}, {"Red", 0}}));
    Json table = Table();
    EXPECT_EQ(table["TurnbasedStateInfo"]["CurrentPlayerColor"], 2);
    // The table has to store the very time stamp that the turn request was answered with, not one
    // taken separately.
    EXPECT_EQ(table["TurnbasedStateInfo"]["CurrentPlayerModificationTime"], turn["ModificationTimeUtc"]);

    EXPECT_EQ(Post("/api/tables/7/messages", R"({"GameTableId":7,"Color":1,"Text":"hi"})", "")->status, 401);
    EXPECT_EQ(Post("/api/tables/7/messages", R"({"GameTableId":7,"Color":1,"Text":"hi"})", ann)->status, 200);
    Post("/api/tables/7/notifications/userleftgame", R"({"GameTableId":7,"User":"Bob"})", bob);
    Json chat = GetJson("/api/tables/7/messages");
    // Two entries, not three: the message refused with 401 left nothing behind, and the notice
    // that Bob left is an entry of its own, with type 10.
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[0]["Message"], "hi");
    EXPECT_EQ(chat[0]["UserId"], annId);
    EXPECT_EQ(chat[1]["EntryType"], 10);

    res = Post("/api/tables/7/textstatus", R"({"SeatPosition":1,"StatusType":30,"StatusIdx":-1,"StatusText":"brb"})");
    ASSERT_TRUE(res);
    // The braces build a JSON array with one text in it, not the bare text, so this expects a
    // history of exactly one entry.
    EXPECT_EQ(Json::parse(res->body)["HistoryTextStatuses"], (Json{"brb"}));
    EXPECT_EQ(Table()["Seats"][0]["CurrentTextStatus"]["Text"], "brb");
}

TEST_F(WebdTest, RecordsEveryRequestAndLogsOneLineWithoutSecrets) {
    // The record is checked by position, so these four requests have to stay in this order. The
    // last one is also the one whose log line is waited for below.
    http->Get("/api/setups/5/manifest?Platform=Android", {{"Cookie", "cv-jwt=secret-token-1"}});
    Post("/api/tables/7/party/current/state/update", "{bad", "secret-token-1");
    http->Get("/content/../tables/7.json");
    Post("/api/auth", R"({"UserName":"ann","Password":"pw-secret-2"})");

    std::ifstream in(record);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    // Each request is recorded before it is answered.
    ASSERT_EQ(lines.size(), 4u);
    // The whole object is compared, so a further field, such as one for the cookie, would fail.
    // The record keeps the query string, while the log line checked below ends at the path.
    EXPECT_EQ(lines[0], (Json{{"Method", "GET"}, {"Path", "/api/setups/5/manifest?Platform=Android"}, {"Body", ""}}));
    EXPECT_EQ(lines[1], (Json{{"Method", "POST"}, {"Path", "/api/tables/7/party/current/state/update"}, {"Body", "{bad"}}));
    EXPECT_EQ(lines[2]["Path"], "/content/../tables/7.json");
    // A sign-in is recorded without its password.
    EXPECT_EQ(lines[3]["Body"], R"({"UserName":"ann","Password":"<hidden>"})");

    // The line is logged once the answer is out.
    std::string log;
    // The last request's line is waited for before the earlier ones are looked up, because an
    // answer can reach the test before its line is in the log.
    EXPECT_TRUE(PollUntil([&] {
        log = webd->Log();
        return log.find("/api/auth 401\n") != std::string::npos;
    }));
    EXPECT_NE(log.find("webd: GET /api/setups/5/manifest 200\n"), std::string::npos) << log;
    EXPECT_NE(log.find("webd: POST /api/tables/7/party/current/state/update 400\n"), std::string::npos) << log;
    EXPECT_NE(log.find("webd: GET /content/../tables/7.json 403\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret-token"), std::string::npos);
    // The record is read again as raw text, so that a secret would be found in whatever field it
    // stood.
    std::ifstream again(record);
    std::stringstream all;
    all << again.rdbuf();
    EXPECT_EQ(all.str().find("secret-token"), std::string::npos);
    EXPECT_EQ(all.str().find("pw-secret"), std::string::npos);
}

}  // namespace
}  // namespace cv::test
