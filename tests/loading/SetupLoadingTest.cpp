// Loading a setup through the common load procedure and the loop-back connection, against a
// local web service: events, seats, behaviours, hands, failures, reload and unload.
#include <algorithm>

#include "model/elements/Element.h"
#include "model/loading/LoadSetupAction.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/records/BehaviourInfo.h"
#include "service/connection/GameConnection.h"
#include "service/records/ManifestInfo.h"
#include "loading/LoadingFixture.h"

namespace cv::test {
namespace {

// Seats out of order; two copies of card 100 (public id 10), a token, a deck description; one
// element with a malformed state text and one without a description.
const char* kSetup = R"({
  "Manifest": [
    {"ElementId": 100, "PublicElementId": 10, "ElementName": "Card", "ElementType": 1, "Representation": 10},
    {"ElementId": 200, "PublicElementId": 20, "ElementName": "Token", "ElementType": 3, "Representation": 20},
    {"ElementId": 300, "PublicElementId": 30, "ElementName": "Deck", "ElementType": 50, "Representation": 10}
  ],
  "Seats": [
    {"Position": 2, "Color": 2, "Elements": []},
    {"Position": 1, "Color": 1, "Elements": [11, 99]}
  ],
  "Elements": [
    {"GameSetupElementId": 11, "ElementId": 100, "Properties": "{\"Position\":{\"X\":1.5,\"Y\":0,\"Z\":2},\"Seat\":1}"},
    {"GameSetupElementId": 12, "ElementId": 100, "Properties": "{not json"},
    {"GameSetupElementId": 13, "ElementId": 200, "Properties": ""},
    {"GameSetupElementId": 14, "ElementId": 999, "Properties": ""}
  ],
  "SetupId": 77, "SetupPublicId": 7700, "SetupName": "Standard", "GameName": "Castles",
  "TitleImageUrl": "http://img.local/castles.png", "PlayersMin": 4, "PlayersMax": 2,
  "BundleUrl": "http://cdn.local/b", "BundleSize": 2.5,
  "ElementsBehaviour": [{"PublicElementId": 10, "Behaviour": {"AllowFlip": false}}]
})";

class SetupLoadingTest : public LoadingTest {
protected:
    // The path carries id 77, the id the tests here load. It is called before the load is pumped,
    // because the client sends its request on the pump and the reply has to be in place by then.
    void ServeSetup(const std::string& body = kSetup) { server.Script("/api/setups/77/manifest", ScriptedReply::Ok(body)); }
};

// Goes in two stages: what the call and the sent request settle by themselves, then, once
// "Model.Loaded" has been seen, what the model built from the reply. The expected values come from
// kSetup.
TEST_F(SetupLoadingTest, LoadsTheSetupInsideTheCallAndAnnouncesElementsThenLoaded) {
    ServeSetup();
    model().LoadSetup(77);
    // The loop-back connection is joined at once: the content action ran inside the call.
    EXPECT_TRUE(log->Contains(LogLevel::Debug,
                              "GameConnectionChangedProcessor->Process: executing model action: 'LoadSetupAction'"));
    // LoadSetup does not put the request on the wire itself; the client sends on its pump. Without
    // this wait there would be no request for LastRequest to return.
    ASSERT_TRUE(WaitRequests(1));
    auto request = server.LastRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Path, "/api/setups/77/manifest");
    // The query value follows from the platform that the fixture's SetUp puts into Config.
    EXPECT_EQ(request.Query, "Platform=Android");
    // Mode, content id and connection are checked before the wait for "Model.Loaded", so they must
    // not depend on the finished build.
    EXPECT_EQ(model().Mode(), ModelMode::Setup);
    EXPECT_EQ(model().ContentId(), 77);
    ASSERT_TRUE(model().Connection());
    EXPECT_EQ(model().Connection()->State(), ConnectionState::Joined);

    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    std::vector<std::string> names = Names();
    // Dropping "Model.Empty" keeps the order of the other names, so the comparison still shows
    // that the additions come before "Model.Loaded". Three additions are expected from four
    // entries: entry 14 names manifest id 999, which the manifest lacks.
    names.erase(std::remove(names.begin(), names.end(), "Model.Empty"), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Model.Element.Added", "Model.Element.Added", "Model.Element.Added",
                                               "Model.Loaded"}));

    auto elements = model().Elements();
    // Stops the test on a wrong count, since the lines below index up to elements[2].
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->Id(), 11);
    EXPECT_EQ(elements[1]->Id(), 12);
    EXPECT_EQ(elements[2]->Id(), 13);
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Loading setup: unable to find manifest by Id. Id: '999'"));

    // Stored state; the malformed one keeps its default state and the load goes on.
    EXPECT_FLOAT_EQ(elements[0]->State()->Position().X, 1.5f);
    EXPECT_FLOAT_EQ(elements[0]->State()->Position().Z, 2.0f);
    // Element 12 has the text "{not json", so X stays at the default 0, while element 11 of the
    // same card got 1.5 from its own text.
    EXPECT_FLOAT_EQ(elements[1]->State()->Position().X, 0.0f);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to read the state of element '12'"));
    // Applying stored state during a load must not count as a change. That holds for element 11
    // with a readable text, 12 with a malformed one and 13 with none.
    for (const auto& element : elements) EXPECT_FALSE(element->State()->HasChanges()) << element->Id();

    // One behaviour object per public id, shared by its elements.
    EXPECT_EQ(elements[0]->Behaviour(), elements[1]->Behaviour());
    // False comes from the ElementsBehaviour entry for public id 10. The token has public id 20
    // and no entry, so it gets an object of its own in which AllowFlip is true.
    EXPECT_FALSE(elements[0]->Behaviour()->AllowFlip);
    EXPECT_NE(elements[2]->Behaviour(), elements[0]->Behaviour());
    EXPECT_TRUE(elements[2]->Behaviour()->AllowFlip);

    // Seats in position order; the hand of seat 1 holds element 11 (99 names no element).
    auto seats = model().Seats();
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0]->PositionNo(), 1);
    EXPECT_EQ(seats[0]->Color(), SeatColor::Blue);
    EXPECT_EQ(seats[1]->PositionNo(), 2);
    EXPECT_EQ(seats[1]->Color(), SeatColor::Red);
    auto hand = seats[0]->Elements();
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0]->Id(), 11);
    EXPECT_TRUE(seats[1]->Elements().empty());

    // The deck description is manifest entry 300. No entry under "Elements" refers to it, so it
    // reaches the model through the manifest and not as a placed element.
    ASSERT_TRUE(model().DeckManifest());
    EXPECT_EQ(model().DeckManifest()->ElementId, 300);
    EXPECT_EQ(model().SetupElementsInfo.size(), 3u);

    ASSERT_TRUE(model().Info());
    EXPECT_EQ(model().Info()->Title, "Castles");
    EXPECT_EQ(model().Info()->Description, "Standard");
    EXPECT_EQ(model().Info()->TitleImageUrl, "http://img.local/castles.png");
    // The reply gives PlayersMin 4 and PlayersMax 2. The text keeps that order, "4-2 players",
    // while the setup record checked below holds the two in ascending order, 2 and 4.
    EXPECT_EQ(model().Info()->Description2, "4-2 players");
    ASSERT_TRUE(model().Setup());
    EXPECT_EQ(model().Setup()->Id, 77);
    EXPECT_EQ(model().Setup()->PublicId, 7700);
    EXPECT_EQ(model().Setup()->PlayersMin, 2);
    EXPECT_EQ(model().Setup()->PlayersMax, 4);
    // The reply names neither AllowHand nor AllowDecks, so these two show the values that stand
    // when the fields are absent.
    EXPECT_TRUE(model().Setup()->AllowHand);
    EXPECT_TRUE(model().Setup()->AllowDecks);
    EXPECT_FLOAT_EQ(model().Setup()->BundleSize, 2.5f);
}

// Seat 1's default view is unreadable; the token is the second element placed.
const char* kSeatsAndTwoElements = R"({
  "Manifest": [
    {"ElementId": 100, "PublicElementId": 10, "ElementName": "Card", "ElementType": 1, "Representation": 10},
    {"ElementId": 200, "PublicElementId": 20, "ElementName": "Token", "ElementType": 3, "Representation": 20}
  ],
  "Seats": [
    {"Position": 1, "Color": 1, "DefaultCamera": "{broken", "Elements": [11]},
    {"Position": 2, "Color": 2, "DefaultCamera": "{\"Zoom\":4}", "Elements": []}
  ],
  "Elements": [
    {"GameSetupElementId": 11, "ElementId": 100, "Properties": ""},
    {"GameSetupElementId": 13, "ElementId": 200, "Properties": ""}
  ],
  "SetupId": 77, "GameName": "Castles"
})";

// Seat 1 has the view text "{broken" and seat 2 a readable one with Zoom 4. The first must end as
// no view plus a warning, with both seats, both elements and the load itself kept.
TEST_F(SetupLoadingTest, AnUnreadableSeatViewCostsOnlyThatView) {
    ServeSetup(kSeatsAndTwoElements);
    model().LoadSetup(77);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    auto seats = model().Seats();
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_FALSE(seats[0]->DefaultCamera());
    ASSERT_TRUE(seats[1]->DefaultCamera());
    EXPECT_FLOAT_EQ(seats[1]->DefaultCamera()->Zoom, 4);
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Unreadable default camera of seat 1"));
    EXPECT_EQ(model().Elements().size(), 2u);
    EXPECT_EQ(Count("Model.LoadAborted"), 0u);
}

// A logger that fails once, on the first line holding a text: a failure in the middle of a
// build that nothing in the reply can cause.
class FailingLogger : public CapturingLogger {
public:
    explicit FailingLogger(std::string trigger) : _trigger(std::move(trigger)) {}
    // The line is recorded before the throw, so it can still be found in the log. The flag is set
    // before the throw too, so later lines, such as the error reporting the aborted load, pass
    // even if they hold the trigger.
    void Write(LogLevel level, std::string_view message, const std::exception* error) override {
        CapturingLogger::Write(level, message, error);
        if (!_failed && message.find(_trigger) != std::string_view::npos) {
            _failed = true;
            throw std::runtime_error("log device failed");
        }
    }

private:
    std::string _trigger;
    bool _failed = false;
};

TEST_F(SetupLoadingTest, ABuildThatFailsPartWayTakesBackItsSeatsElementsAndAnnouncements) {
    // 200 is the token's manifest id, not its setup element id 13. The token comes second, so
    // element 11 is already in place when the logger throws and there is something to take back.
    auto failing = std::make_shared<FailingLogger>("Element added. Id: '200'");
    Config::Instance().SetLog(failing);
    // The fixture's pointer has to follow the logger now in Config; otherwise the check for the
    // error line below would search the one installed by SetUp.
    log = failing;
    ServeSetup(kSeatsAndTwoElements);
    model().LoadSetup(77);
    ASSERT_TRUE(PumpUntilEvent("Model.LoadAborted"));
    // Keeps pumping and draining after the abort, so that an announcement still on its way would
    // be counted. Without it the zero counts below would prove little.
    Settle(50);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to load model by setup. SetupId: '77'"));
    EXPECT_TRUE(model().Elements().empty());
    EXPECT_TRUE(model().Seats().empty());
    EXPECT_TRUE(model().SetupElementsInfo.empty());
    EXPECT_FALSE(model().DeckManifest());
    // Zero although element 11 was added before the failure: its announcement must be withdrawn
    // before it reaches the subscribers.
    EXPECT_EQ(Count("Model.Element.Added"), 0u);
    EXPECT_EQ(Count("Model.Loaded"), 0u);
}

TEST_F(SetupLoadingTest, PlayersLine) {
    struct Case {
        int32_t Min, Max;
        const char* Expected;
    };
    // Equal bounds give one number, singular for 1 and plural for 3. Different bounds give a range
    // in the order passed, so 5 and 2 stay "5-2 players" and are not swapped.
    for (const auto& c : {Case{1, 1, "1 player"}, Case{3, 3, "3 players"}, Case{2, 4, "2-4 players"},
                          Case{5, 2, "5-2 players"}})
        EXPECT_EQ(Model::LoadSetupAction::PlayersLine(c.Min, c.Max), c.Expected) << c.Min << "-" << c.Max;
}

TEST_F(SetupLoadingTest, AFailedOrMalformedReplyLeavesTheModelEmptyAndReportsTheFailure) {
    struct Case {
        const char* Name;
        ScriptedReply Reply;
    };
    // Two cases fail by status and two by content. "malformed" is JSON cut short; "wrong types" is
    // valid JSON with the right SetupId, so what fails there is the text given for Seats and not
    // the id.
    const std::vector<Case> cases = {
        {"server error", ScriptedReply::WithStatus(500, "oops")},
        {"not found", ScriptedReply::WithStatus(404)},
        {"malformed", ScriptedReply::Ok("{\"Manifest\": [")},
        {"wrong types", ScriptedReply::Ok("{\"Seats\": \"many\", \"SetupId\": 77}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases expect the same error line, so one left from the case before would satisfy the
        // check. The recorder is not cleared; its counts are compared with the values taken here.
        log->Clear();
        const size_t aborted = Count("Model.LoadAborted");
        const size_t loaded = Count("Model.Loaded");
        server.Script("/api/setups/77/manifest", c.Reply);
        model().LoadSetup(77);
        ASSERT_TRUE(PumpUntilEvent("Model.LoadAborted", aborted + 1));
        EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to load model by setup. SetupId: '77'"));
        EXPECT_TRUE(model().Elements().empty());
        EXPECT_TRUE(model().Seats().empty());
        EXPECT_FALSE(model().Info());
        Settle(50);
        EXPECT_EQ(Count("Model.Loaded"), loaded);
    }
}

TEST_F(SetupLoadingTest, AReplyForAnotherSetupOrNoReplyLoadsAnEmptyModel) {
    // One body belongs to setup 78 and the others carry no setup. Unlike the failures in the test
    // above, these replies end in "Model.Loaded" with an empty model.
    for (const char* body : {"{\"SetupId\": 78, \"GameName\": \"Other\"}", "null", ""}) {
        SCOPED_TRACE(body);
        const size_t loaded = Count("Model.Loaded");
        ServeSetup(body);
        model().LoadSetup(77);
        ASSERT_TRUE(PumpUntilEvent("Model.Loaded", loaded + 1));
        EXPECT_TRUE(model().Elements().empty());
        EXPECT_TRUE(model().Seats().empty());
        EXPECT_FALSE(model().Info());
    }
}

TEST_F(SetupLoadingTest, ReloadRepeatsTheLoadOnTheKeptConnectionAndStartsIt) {
    ServeSetup();
    model().LoadSetup(77);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    auto connection = model().Connection();
    auto provider = model().StateProvider();
    ASSERT_TRUE(provider);
    // Clears the flag so that finding it true at the end can only come from the reload.
    model().CurrentPlayer()->SetIsMaster(false);

    model().Reload();
    EXPECT_EQ(model().Connection(), connection);
    // The connection is kept but the state provider is replaced, so code that holds the provider
    // across a reload has to fetch it again.
    EXPECT_NE(model().StateProvider(), provider);
    EXPECT_TRUE(model().Elements().empty());  // cleared until the reply is in
    // The server counts requests from the start of the test: one for the load and one for the
    // reload.
    ASSERT_TRUE(WaitRequests(2));
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded", 2));
    EXPECT_EQ(model().Elements().size(), 3u);
    EXPECT_EQ(model().Seats().size(), 2u);
    // The reload's "Model.Loaded" started the kept connection: the local player is master.
    EXPECT_TRUE(model().CurrentPlayer()->IsMaster());
    // The recorder also keeps counting across both loads: three additions from the first and three
    // from the reload make 6.
    EXPECT_EQ(Count("Model.Element.Added"), 6u);
}

TEST_F(SetupLoadingTest, UnloadClearsTheModelAndAReloadAfterItDoesNothing) {
    ServeSetup();
    model().LoadSetup(77);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    const size_t empty = Count("Model.Empty");

    model().Unload();
    // Nothing pumps or drains between Unload and this check, so the event has to be delivered
    // inside the call.
    EXPECT_EQ(Count("Model.Empty"), empty + 1);
    EXPECT_FALSE(model().Connection());
    EXPECT_FALSE(model().ContentId());
    EXPECT_TRUE(model().Elements().empty());
    EXPECT_TRUE(model().Seats().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, ">>>>>>> About to close Connection..."));

    model().Reload();
    // Gives a request 100 ms to appear, because the client would send it on the pump. The count
    // then has to be still 1, the request of the first load.
    Settle(100);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(Count("Model.Loaded"), 1u);
}

TEST_F(SetupLoadingTest, ReloadCurrentTableAnnouncesTheEmptyingFirst) {
    ServeSetup();
    model().LoadSetup(77);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    // Marks where the names recorded so far end, so that the slice below starts with the first
    // event of ReloadCurrentTable.
    const size_t before = Names().size();
    model().ReloadCurrentTable();
    auto names = Names();
    std::vector<std::string> after(names.begin() + static_cast<std::ptrdiff_t>(before), names.end());
    // At least three, because the first three are indexed below; further events may follow them.
    // They are read without pumping, so they must arrive during the call.
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0], "Model.Empty");
    EXPECT_EQ(after[1], "Model.UnloadReources");
    EXPECT_EQ(after[2], "Model.Empty");
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded", 2));
}

}  // namespace
}  // namespace cv::test
