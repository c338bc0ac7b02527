// The common load procedure: waiting for the connection, dropping a pending load, the table
// entry points, the nearest-server lookup and the preparation for another table.
#include "base/Errors.h"
#include "model/loading/GameStateProvider.h"
#include "model/players/Player.h"
#include "service/connection/GameConnection.h"
#include "service/connection/GameConnectionFactory.h"
#include "loading/LoadingFixture.h"

namespace cv::test {
namespace {

// A connection that joins only when the test says so.
class ParkedConnection : public GameConnection {
public:
    // Announces a change while leaving the state itself alone. A waiting load thus hears from its
    // connection without finding it joined, until the test calls SetState.
    void Start() override { RaiseStateChanged(); }
    void Stop() override { RaiseStateChanged(); }
    void Close() override {}
    int32_t GetScoringMasterId() override { return -1; }
    void ClearScoringMaster() override {}
    bool IsRoomStateChanged() override { return false; }
    void SyncPlayerProperties() override {}
    void Notify(uint8_t, const RoomTable&, bool, bool) override {}
    void Service() override {}
};

// Counts the connections it hands out, which shows whether a second load made a new one or kept
// the first.
class ParkedFactory : public GameConnectionFactory {
public:
    std::shared_ptr<GameConnection> Create(Model*) override {
        ++Made;
        return GameConnection::Make<ParkedConnection>();
    }
    int Made = 0;
};

using LoadProcedureTest = LoadingTest;

// Two loads are started while the connection is still parked. When it joins, exactly one request
// may go out, and it must be for the second setup.
TEST_F(LoadProcedureTest, TheContentActionWaitsForJoinedAndANewLoadDropsThePendingOne) {
    auto factory = std::make_shared<ParkedFactory>();
    // Set before the first load, since that load is what asks the factory for a connection.
    Config::Instance().SetConnectionFactory(factory);
    // Any path is answered successfully, so a request from the dropped load would be served and
    // counted, not lost as an error.
    server.SetDefault(ScriptedReply::Ok("{}"));

    model().LoadSetup(1);
    auto connection = model().Connection();
    ASSERT_TRUE(connection);
    // Lets queued announcements be handled, so the first load has had its chance to run and is
    // still pending when the second replaces it.
    EventManager::Instance().ProcessQueue();
    model().LoadSetup(2);
    EXPECT_EQ(model().Connection(), connection);  // kept by the second load
    EXPECT_EQ(factory->Made, 1);
    Settle(50);
    EXPECT_EQ(server.RequestCount(), 0u);

    // Another connection's announcement moves nothing.
    auto stranger = GameConnection::Make<ParkedConnection>();
    // The state is the right one but the sender is not. A load that looked only at the state would
    // start here.
    stranger->SetState(ConnectionState::Joined);
    Settle(50);
    EXPECT_EQ(server.RequestCount(), 0u);

    // Only the second load runs once the model's connection is joined.
    connection->SetState(ConnectionState::Joined);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    // Loaded may come from the second load while a leftover first one is still on its way. The
    // pause gives such a request time to arrive before the count is taken.
    Settle(50);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Path, "/api/setups/2/manifest");
}

// With both factories null, the connection is already joined when LoadSetup returns, with no
// pumping in between, and the state provider is the default one.
TEST_F(LoadProcedureTest, MissingFactoriesCountAsTheBaseOnes) {
    Config::Instance().SetConnectionFactory(nullptr);
    Config::Instance().SetStateProviderFactory(nullptr);
    model().LoadSetup(3);
    ASSERT_TRUE(model().Connection());
    EXPECT_EQ(model().Connection()->State(), ConnectionState::Joined);
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultGameStateProvider>(model().StateProvider()));
}

// Both entry points set their mode before returning, and both end in Model.LoadAborted here. They
// differ in the log: a failed request gives an error with the table id, an empty body only a
// warning.
TEST_F(LoadProcedureTest, TableEntryPointsRunTheirLoaderInsideTheCallWithTheLoopBack) {
    server.Script("/api/tables/42/party/current/manifest", ScriptedReply::WithStatus(500));
    model().LoadDemo(42, true);
    EXPECT_EQ(model().Mode(), ModelMode::Demo);
    ASSERT_TRUE(WaitRequests(1));
    EXPECT_EQ(server.LastRequest().Query, "Platform=Android");
    ASSERT_TRUE(PumpUntilEvent("Model.LoadAborted"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to load model by table. Id: '42'"));

    server.Script("/api/tables/43/party/current/manifest", ScriptedReply::Ok(""));
    model().LoadTable(43);
    EXPECT_EQ(model().Mode(), ModelMode::Game);
    // A total again: the failed demo load made the first abort, so this one is the second.
    ASSERT_TRUE(PumpUntilEvent("Model.LoadAborted", 2));
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Model loaded by table: response is empty"));
}

// The undefined mode only stores the number of players and opens no connection. The setup mode
// stores it as well and then loads the setup, which is seen in its request.
TEST_F(LoadProcedureTest, LoadAnotherTableDispatchesOnTheMode) {
    model().LoadAnotherTable(ModelMode::Undefined, 5, 3, false);
    EXPECT_EQ(model().PlayersNum(), 3);
    EXPECT_EQ(model().Mode(), ModelMode::Undefined);
    EXPECT_FALSE(model().Connection());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Model->Reload: Undefined:"));

    model().LoadAnotherTable(ModelMode::Setup, 6, 2, false);
    ASSERT_TRUE(WaitRequests(1));
    EXPECT_EQ(server.LastRequest().Path, "/api/setups/6/manifest");
    EXPECT_EQ(model().PlayersNum(), 2);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Model->Reload: Setup:6"));
}

// Three lookups use the three scripted replies in turn. Only the first changes the address, from
// old to eu; the empty answer and the 503 leave eu in place, yet each still raises the event that
// lets the caller continue.
TEST_F(LoadProcedureTest, NearestServerLookup) {
    // The address in use is also what the request offers to the server, which is why the body
    // checked below contains it.
    Config::Instance().SetPhotonAddress("old.rooms.local");
    model().SetMode(ModelMode::Game);
    server.Script("/api/tables/7/gameserver/suggest",
                  std::vector<ScriptedReply>{ScriptedReply::Ok(R"({"gameServerUrl": "eu.rooms.local"})"),
                                             ScriptedReply::Ok(R"({"gameServerUrl": ""})"),
                                             ScriptedReply::WithStatus(503)});
    model().GetNearestServerAddress(7, false);
    ASSERT_TRUE(PumpUntilEvent("Model.SuggestedServerAquired", 1));
    EXPECT_EQ(server.LastRequest().Method, "POST");
    EXPECT_EQ(server.LastRequest().Body, R"({"SuggestedServerUrl":"old.rooms.local"})");
    EXPECT_EQ(Config::Instance().PhotonAddress(), "eu.rooms.local");

    // An empty answer and a failed request both keep the address and go on.
    model().GetNearestServerAddress(7, false);
    ASSERT_TRUE(PumpUntilEvent("Model.SuggestedServerAquired", 2));
    model().GetNearestServerAddress(7, false);
    ASSERT_TRUE(PumpUntilEvent("Model.SuggestedServerAquired", 3));
    EXPECT_EQ(Config::Instance().PhotonAddress(), "eu.rooms.local");
    EXPECT_FALSE(model().Connection());  // no table was asked for

    model().SetMode(ModelMode::Undefined);
    // The call throws before it returns, so there is no event to wait for. Catching by hand,
    // rather than with EXPECT_THROW, lets the message be compared as well.
    try {
        model().GetNearestServerAddress(7, false);
        FAIL() << "expected an argument error";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Missed 'Mode' in model argument. Maybe the database is corrupted. Unable to continue.");
    }
}

TEST_F(LoadProcedureTest, NearestServerLookupForAnotherTableLoadsItAfterwards) {
    server.Script("/api/setups/8/gameserver/suggest", ScriptedReply::Ok(R"({"gameServerUrl": "us.rooms.local"})"));
    model().LoadSteamOsxTable(ModelMode::Setup, 8);
    ASSERT_TRUE(PumpUntilEvent("Model.SuggestedServerAquired"));
    // The table is requested only after the lookup, so the event alone is not enough to wait for.
    // Request 0 is the lookup and request 1 the setup's manifest.
    ASSERT_TRUE(WaitRequests(2));
    EXPECT_EQ(server.Requests()[1].Path, "/api/setups/8/manifest");
    // The call passes no number of players, and the model then reports -1.
    EXPECT_EQ(model().PlayersNum(), -1);
    EXPECT_EQ(model().Mode(), ModelMode::Setup);
}

// Both modes unload the resources and then empty the model; hot seat also empties it once
// beforehand. The lists are compared whole, so order and repeats count.
TEST_F(LoadProcedureTest, PrepareTableForReloadByPlayMode) {
    struct Case {
        PlayMode Play;
        std::vector<std::string> Expected;
    };
    for (const auto& c : {Case{PlayMode::Online, {"Model.UnloadReources", "Model.Empty"}},
                          Case{PlayMode::HotSeat, {"Model.Empty", "Model.UnloadReources", "Model.Empty"}}}) {
        SCOPED_TRACE(EnumName(c.Play));
        Config::Instance().SetPlayMode(c.Play);
        model().LoadSetup(9);
        // Measured after the load, so that only names recorded during the preparation are
        // compared. Nothing is pumped in between, so those events must be raised within the call.
        const size_t before = Names().size();
        model().PrepareTableForReload();
        auto names = Names();
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(before), names.end()),
                  c.Expected);
        // The connection and the content id are both gone afterwards, so the second round's load
        // starts without those of the first.
        EXPECT_FALSE(model().Connection());
        EXPECT_FALSE(model().ContentId());
    }
}

}  // namespace
}  // namespace cv::test
