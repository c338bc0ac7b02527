// The table build through the online and demo loaders against the recording test HTTP
// server: a description with seats out of order, a deck naming missing cards, a hand, a bag,
// a counter and a die; failures that end in "Model.LoadAborted"; table and surface records;
// the unloading of another setup's resources.
#include <algorithm>
#include <sstream>

#include "commands/table/BaseTableAction.h"
#include "model/containers/Bag.h"
#include "model/elements/Counter.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/elements/Table.h"
#include "model/players/TurnControl.h"
#include "model/players/UserTextStatus.h"
#include "service/records/BehaviourInfo.h"
#include "support/Fixtures.h"
#include "loading/LoadingFixture.h"

namespace cv::test {
namespace {

// The scripted server picks its answer by path, so the 42 in here has to stay the id that the
// fixture's LoadTable asks for.
constexpr const char* kTablePath = "/api/tables/42/party/current/manifest";

// Each load goes through the real request path: a reply is scripted, the model asks for table 42,
// and the event queue is pumped until one of the two end events is counted. Tests then look at the
// model, the log and the event counts, which keep adding up over several loads within one test.
class TableBuildTest : public LoadingTest {
protected:
    // Config is a process-wide singleton, so the mode is set here instead of relying on what an
    // earlier test left. The desktop setting matters: on mobile a reply with a foreign table id is
    // accepted. Player 7 is the one the fixture description seats at position 2 and names as host.
    void SetUp() override {
        LoadingTest::SetUp();
        Config::Instance().SetIsMobile(false);
        Config::Instance().SetPlayMode(PlayMode::Online);
        model().UpdateCurrentPlayerId(7);
    }
    // LastResponse is static and would outlive the test, so the next one could mistake it for a
    // response of its own.
    void TearDown() override { BaseTableAction::LastResponse.reset(); }

    // Loads table 42 answered with `reply` and pumps until the load ended either way.
    void LoadTable(const ScriptedReply& reply) {
        server.Script(kTablePath, reply);
        // The two counts are summed because either event ends a load, and taken before it starts
        // because earlier loads of the same test have already raised them. A second load thus
        // waits for the sum to go from 1 to 2 instead of returning at once.
        const size_t before = Count("Model.Loaded") + Count("Model.LoadAborted");
        model().LoadTable(42);
        // The predicate has to run the event queue itself, since the model queues its end events.
        // A timeout fails the test, but ASSERT returns from this helper only, so the calling test
        // goes on with its own checks.
        ASSERT_TRUE(PumpUntil([&] {
            EventManager::Instance().ProcessQueue();
            return Count("Model.Loaded") + Count("Model.LoadAborted") > before;
        }));
        Settle(30);
    }

    // Everything the build decides, as text: elements with kind, state and members; seats with
    // player and hand.
    std::string Snapshot() {
        // One string lets a single comparison cover the model, including the order of elements and
        // of cards in a hand. It holds ids and values but no pointers, so two builds with
        // different objects can still compare equal.
        std::ostringstream out;
        model().ForEachElement([&](const std::shared_ptr<Element>& e) {
            out << e->Id() << ":" << static_cast<int>(e->Manifest()->ElementType) << ":" << e->StateToString() << "\n";
        });
        // A seat without a player is written with player 0, so taking or leaving a seat changes
        // the text as well.
        for (const auto& seat : model().Seats()) {
            out << "seat " << seat->PositionNo() << " " << static_cast<int>(seat->Color()) << " "
                << seat->PlayerId().value_or(0) << ":";
            for (const auto& e : seat->Elements()) out << " " << e->Id();
            out << "\n";
        }
        return out.str();
    }

    // Callers use the result directly, so an id that was not built shows up as a crash or a failed
    // cast rather than as a message. Check the id list first when changing the fixture
    // description.
    std::shared_ptr<Element> ById(int32_t id) {
        return model().FindElement([&](const std::shared_ptr<Element>& e) { return e->Id() == id; });
    }
};

TEST_F(TableBuildTest, TheDescriptionBuildsTheWholeTableAndOneLoadedIsQueued) {
    LoadTable(ScriptedReply::Ok(ReadFixture("table/description.json")));
    auto requests = server.RequestsTo(kTablePath);
    // The count is asserted before the first request is read, since indexing an empty list would
    // be undefined.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "GET");
    EXPECT_EQ(requests[0].Query, "Platform=Android");
    EXPECT_EQ(Count("Model.Loaded"), 1u);
    EXPECT_EQ(Count("Model.LoadAborted"), 0u);

    // Ordinary elements first, then the table, the bag and the deck; 60 has no manifest.
    std::vector<int32_t> ids;
    model().ForEachElement([&](const std::shared_ptr<Element>& e) { ids.push_back(e->Id()); });
    // The order is part of the expectation: the vector is compared as a whole, so a change in the
    // order of building fails here even if the same elements exist.
    EXPECT_EQ(ids, (std::vector<int32_t>{11, 12, 13, 14, 40, 50, 1, 30, 20}));
    // A missing manifest costs just that one element. The load still ends in Model.Loaded, as the
    // counts above show.
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Loading game: unable to find manifest by Id. Id: '60-999'"));
    EXPECT_EQ(model().Table(), ById(1));

    auto deck = std::dynamic_pointer_cast<Deck>(ById(20));
    ASSERT_TRUE(deck);
    // The deck's list keeps the cards that were really built: 11 and 12 are both in the id list
    // above, and ids without an element have been dropped.
    EXPECT_EQ(deck->DeckState()->Elements(), (std::vector<int32_t>{11, 12}));
    auto bag = std::dynamic_pointer_cast<Bag>(ById(30));
    ASSERT_TRUE(bag);
    // Membership is stored on both sides, and both must agree: the bag lists 14, and the state of
    // 14 points back with DeckId 30. The same field serves for bags and decks.
    EXPECT_EQ(bag->ContainerState()->Elements(), (std::vector<int32_t>{14}));
    EXPECT_EQ(ById(14)->State()->DeckId(), 30);
    EXPECT_FALSE(bag->Behaviour()->AllowPutToBag);
    EXPECT_FALSE(ById(11)->Behaviour()->AllowFlip);
    // This compares pointers, so the two cards share one behaviour record. Changing it through one
    // card would change it for the other.
    EXPECT_EQ(ById(11)->Behaviour(), ById(13)->Behaviour());
    EXPECT_TRUE(deck->Behaviour()->AllowFlip);  // decks take no behaviour record
    auto counter = std::dynamic_pointer_cast<Counter>(ById(40));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->CounterState()->CounterValue(), 5);
    EXPECT_EQ(ById(50)->State()->BottomFace(), 3);

    auto seats = model().Seats();
    ASSERT_EQ(seats.size(), 3u);
    // The description gives the seats out of order, so these three lines hold only if the build
    // sorts them by position.
    EXPECT_EQ(seats[0]->PositionNo(), 1);
    EXPECT_EQ(seats[1]->PositionNo(), 2);
    EXPECT_EQ(seats[2]->PositionNo(), 3);
    auto hand = seats[1]->Elements();
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0]->Id(), 13);
    // Player 7 from SetUp sits at position 2, which is index 1 after sorting, so the hand with
    // card 13 is the current player's own.
    EXPECT_EQ(model().CurrentPlayer()->Seat(), seats[1]);
    ASSERT_TRUE(seats[0]->UserTextStatus()->Current());
    EXPECT_EQ(seats[0]->UserTextStatus()->Current()->Text, "thinking");
    EXPECT_EQ(seats[0]->UserTextStatus()->SetupStatuses(), (std::vector<std::string>{"ready?"}));

    ASSERT_TRUE(model().Info());
    EXPECT_EQ(model().Info()->Title, "Castles");
    EXPECT_EQ(model().Info()->Description2, "2-4 players");
    ASSERT_TRUE(model().Setup());
    EXPECT_EQ(model().Setup()->PublicId, 55);
    EXPECT_TRUE(model().Setup()->AllowHand);  // no SetupSettings: hands and decks allowed
    EXPECT_TRUE(model().Setup()->AllowDecks);
    EXPECT_EQ(model().Setup()->FinishMode, GameFinishMode::VictoryPoints);
    ASSERT_TRUE(model().Setup()->TableSettings);
    EXPECT_TRUE(model().Setup()->TableSettings->AllowManageParty);
    EXPECT_EQ(model().HostUserId(), 7);
    ASSERT_TRUE(model().DeckManifest());
    EXPECT_EQ(model().DeckManifest()->ElementId, 300);
    ASSERT_TRUE(model().CurrentGame() && model().CurrentGame()->CurrentParty());
    EXPECT_EQ(model().CurrentGame()->CurrentParty()->Id(), 4200);
    ASSERT_TRUE(model().TurnControl());
    EXPECT_EQ(model().TurnControl()->Mode(), TurnbasedMode::TurnByTurn);
    EXPECT_EQ(model().TurnControl()->State()->CurrentPlayerColor, SeatColor::Red);
    EXPECT_EQ(model().TurnControl()->State()->OnPauseTotalSeconds, 30);
    // The event is found by its exact text, so the spelling here must stay the one the model
    // raises; otherwise a count of zero would prove nothing.
    EXPECT_EQ(Count("Model.UnloadReources"), 0u);
    ASSERT_TRUE(BaseTableAction::LastResponse);

    // The same description again gives the same model.
    const std::string first = Snapshot();
    LoadTable(ScriptedReply::Ok(ReadFixture("table/description.json")));
    EXPECT_EQ(Count("Model.Loaded"), 2u);
    EXPECT_EQ(Snapshot(), first);
}

TEST_F(TableBuildTest, AFailedUnreadableEmptyOrForeignReplyEndsInLoadAborted) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        LogLevel level;
        const char* line;
    };
    // The second reply is valid JSON with a number where a list belongs, so it fails in the
    // conversion and not in the parser. An empty body and a literal null both count as no response
    // and give a warning, while the first two give an error.
    const Case cases[] = {
        {"failed", ScriptedReply::WithStatus(500), LogLevel::Error, "Failed to load model by table. Id: '42'"},
        {"unreadable", ScriptedReply::Ok("{\"Seats\": 5}"), LogLevel::Error, "Failed to load model by table. Id: '42'"},
        {"empty", ScriptedReply::Ok(""), LogLevel::Warn, "Model loaded by table: response is empty"},
        {"null", ScriptedReply::Ok("null"), LogLevel::Warn, "Model loaded by table: response is empty"},
        {"other table", ScriptedReply::Ok(R"({"GameTableId": 7})"), LogLevel::Warn,
         "Model loaded by table: GameTableId is different than expected. Received: '7' Expected: '42'"},
    };
    // Event counts are not reset between the cases, so the expected number grows with them: 1
    // after the first case, 5 after the last.
    size_t aborted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases expect the same line, as do the third and fourth. Without clearing,
        // a line left by one would satisfy the next.
        log->Clear();
        LoadTable(c.reply);
        EXPECT_EQ(Count("Model.LoadAborted"), ++aborted);
        EXPECT_EQ(Count("Model.Loaded"), 0u);
        EXPECT_TRUE(log->Contains(c.level, c.line));
        EXPECT_FALSE(model().HasElements());
    }
}

// The same mismatch, 7 received for 42 requested, aborts the load in the desktop case above. With
// the mobile flag set it loads, and the log names the requested id.
TEST_F(TableBuildTest, OnThePhoneTheRequestedIdStandsForTheReplysOwn) {
    Config::Instance().SetIsMobile(true);
    LoadTable(ScriptedReply::Ok(R"({"GameTableId": 7, "SetupId": 5})"));
    EXPECT_EQ(Count("Model.Loaded"), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Model loaded by table: '42'"));
}

TEST_F(TableBuildTest, OnlyTheLastTableOrSurfaceRecordIsBuilt) {
    const char* manifests = R"("Manifest": [{"ElementId": 1, "ElementType": 40}, {"ElementId": 2, "ElementType": 48},
                                            {"ElementId": 3, "ElementType": 45}, {"ElementId": 4, "ElementType": 30}])";
    struct Case {
        const char* elements;
        std::vector<int32_t> built;
    };
    // Types 40 and 48 compete for one place, so the later record wins: 10 then 20 builds 20, and
    // the reverse order builds 10. Type 45 has a place of its own. In the last case 31 takes over
    // the place of 30, ahead of table 10, which gives 31, 10.
    const Case cases[] = {
        {R"([{"GameSetupElementId": 10, "ElementId": 1}, {"GameSetupElementId": 20, "ElementId": 2}])", {20}},
        {R"([{"GameSetupElementId": 20, "ElementId": 2}, {"GameSetupElementId": 10, "ElementId": 1}])", {10}},
        // Skybox first remembered, then the table; a second skybox replaces the first; random
        // elements are never built.
        {R"([{"GameSetupElementId": 30, "ElementId": 3}, {"GameSetupElementId": 10, "ElementId": 1},
             {"GameSetupElementId": 31, "ElementId": 3}, {"GameSetupElementId": 40, "ElementId": 4}])",
         {31, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elements);
        // The id must be 42 here, or the desktop check would abort the load and leave no elements
        // to compare.
        LoadTable(ScriptedReply::Ok(std::string(R"({"GameTableId": 42, )") + manifests + R"(, "Elements": )" +
                                    c.elements + "}"));
        std::vector<int32_t> ids;
        model().ForEachElement([&](const std::shared_ptr<Element>& e) { ids.push_back(e->Id()); });
        EXPECT_EQ(ids, c.built);
    }
}

// A description that lists manifests sets the deck manifest from them, none of type Decks or
// an empty list clearing it; one without a manifest list leaves it as it was.
TEST_F(TableBuildTest, APresentManifestListSetsTheDeckManifestAndAnEmptyOneClearsIt) {
    struct Case {
        const char* reply;
        bool deckManifest;
    };
    // Type 50 makes the difference between the first and the third row: it is the one that counts
    // as Decks. The last two rows show that an explicit null is treated like a missing list,
    // unlike an empty one.
    const Case cases[] = {
        {R"({"Manifest": [{"ElementId": 3, "ElementType": 1}, {"ElementId": 9, "ElementType": 50}]})", true},
        {R"({"Manifest": []})", false},
        {R"({"Manifest": [{"ElementId": 3, "ElementType": 1}]})", false},
        {R"({})", true},
        {R"({"Manifest": null})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // A deck manifest is put in place before each case, so finding none afterwards can only be
        // the work of Process.
        auto deck = std::make_shared<ManifestInfo>();
        deck->ElementType = GameElementType::Decks;
        model().SetDeckManifest(deck);
        auto response = Config::Instance().JsonConverter()->To<BaseTableAction::ApiResponse>(c.reply);
        // The parsed reply is handed straight to the action, so neither the server nor the queue
        // takes part.
        BaseTableAction(&model(), false).Process(response);
        EXPECT_EQ(model().DeckManifest() != nullptr, c.deckManifest);
    }
}

// The setup ids run 5, 5, 6. The first load has no previous setup and the second has the same one,
// so neither unloads; the change from 5 to 6 does so once.
TEST_F(TableBuildTest, AnotherSetupUnloadsTheResourcesOfThePreviousOne) {
    LoadTable(ScriptedReply::Ok(R"({"GameTableId": 42, "SetupId": 5})"));
    LoadTable(ScriptedReply::Ok(R"({"GameTableId": 42, "SetupId": 5})"));
    EXPECT_EQ(Count("Model.UnloadReources"), 0u);
    LoadTable(ScriptedReply::Ok(R"({"GameTableId": 42, "SetupId": 6})"));
    EXPECT_EQ(Count("Model.UnloadReources"), 1u);
    EXPECT_EQ(Count("Model.Loaded"), 3u);
}

TEST_F(TableBuildTest, PlayersLineOfTheDescription) {
    struct Case {
        int32_t min, max;
        const char* line;
        int32_t setupMin, setupMax;
    };
    // Equal limits collapse to one number, and 1 takes the singular. For reversed limits the two
    // results differ: 5 and 2 stay as given in the text, "5-2 players", while the setup swaps them
    // to a minimum of 2 and a maximum of 5.
    for (const auto& c : {Case{3, 3, "3 players", 3, 3}, Case{1, 1, "1 player", 1, 1}, Case{2, 4, "2-4 players", 2, 4},
                          Case{5, 2, "5-2 players", 2, 5}}) {
        BaseTableAction::ApiResponse response;
        response.PlayersMin = c.min;
        response.PlayersMax = c.max;
        EXPECT_EQ(BaseTableAction::MakeInfo(response)->Description2, c.line);
        auto setup = BaseTableAction::MakeSetup(response);
        EXPECT_EQ(setup->PlayersMin, c.setupMin);
        EXPECT_EQ(setup->PlayersMax, c.setupMax);
    }
}

}  // namespace
}  // namespace cv::test
