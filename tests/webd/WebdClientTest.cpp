// The client's own web calls and loaders against webd serving the demo table: the setup load
// through the model, the table description read with the client's records, and the main
// calls of a party.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <httplib.h>

#include "core/resources/BaseResourceLoader.h"
#include "model/Config.h"
#include "model/elements/Counter.h"
#include "model/containers/Deck.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/ElementStateText.h"
#include "model/events/EventManager.h"
#include "model/players/GamePartyStatus.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/web/ApiExtension.h"
#include "service/records/BehaviourInfo.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"
#include "service/records/SeatRecords.h"
#include "service/records/TablePlayer.h"
#include "service/records/TableRecords.h"
#include "service/records/TurnbasedInfo.h"
#include "service/web/WebClientResult.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/TestEvents.h"
#include "support/WebOutcome.h"
#include "support/WebdProcess.h"

namespace cv {
// The table and party description as the table loaders read it.
struct WebdTableDescription {
    std::vector<ManifestInfo> Manifest;
    std::vector<ElementBehaviourInfo> ElementsBehaviour;
    std::vector<ElementSetupState> Elements;
    std::vector<GameTableSeat> Seats;
    std::vector<TablePlayer> Players;
    int32_t GameTableId = 0;
    std::optional<int32_t> GamePartyId;
    // The type is written with cv:: because the member has the same name: inside the struct the
    // bare name stands for the member once that is declared. The pointers below follow the same
    // rule.
    cv::GamePartyStatus Status = cv::GamePartyStatus::Unknown;
    std::string SetupName;
    int32_t SetupId = 0;
    std::shared_ptr<ApiExtension::SetupSettings> SetupSettings;
    std::shared_ptr<cv::TurnbasedInfo> TurnbasedInfo;
    std::shared_ptr<cv::TurnbasedStateInfo> TurnbasedStateInfo;
    std::shared_ptr<cv::GameTableSettings> TableSettings;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(WebdTableDescription, Manifest, ElementsBehaviour, Elements, Seats, Players, GameTableId, GamePartyId,
               Status, SetupName, SetupId, SetupSettings, TurnbasedInfo, TurnbasedStateInfo, TableSettings)

struct WebdGuestLogin {
    std::string Login;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(WebdGuestLogin, Login)

struct WebdNewId {
    int32_t Id = 0;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(WebdNewId, Id)
}  // namespace cv

namespace cv::test {
namespace {

// The demo table online through the web API, and hot-seat on the phone from the content
// host's setup manifest.
struct LoadCase {
    bool mobile;
    PlayMode mode;
};
constexpr LoadCase kOnlineAndHotSeat[] = {{false, PlayMode::Online}, {true, PlayMode::HotSeat}};

// GoogleTest builds a new fixture object for each test, so each one talks to a webd process of its
// own, started before SetUp() runs. Config, Model and the event manager are shared by the tests in
// one program, which is why SetUp() writes the settings anew.
class WebdClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetApiUrl(webd.Url("/api/"));
        Config::Instance().SetContentUrl(webd.Url("/content/"));
        Config::Instance().SetPlatform(ClientPlatformType::Android);
        Config::Instance().SetRequestTimeout(5);
        // The token is static and outlives a test. Without this, a sign-in from an earlier test
        // would still be in place for the calls of the next.
        HttpWebClientFactory::SessionToken.clear();
        HttpWebClientFactory::Install();
    }

    // Runs one call to its end; its reply read as T (null when the call failed).
    template <class T>
    std::shared_ptr<T> Call(const std::shared_ptr<IWebClient>& client) {
        EXPECT_TRUE(client);
        if (!client) return nullptr;
        std::shared_ptr<T> reply;
        // The callback and the watcher are both attached before Execute(), so the result cannot be
        // missed. Completed is a count and must be exactly 1; after a failed call the reply is
        // still null, which the caller has to check.
        client->AddOnComplete([&](IWebClient& c) { reply = c.Result<T>(); });
        auto outcome = WatchOutcome(*client);
        client->Execute();
        EXPECT_TRUE(PumpUntil([&] { return outcome->Done(); }));
        EXPECT_EQ(outcome->Completed, 1) << outcome->Status;
        return reply;
    }
    bool Succeeds(const std::shared_ptr<IWebClient>& client) {
        EXPECT_TRUE(client);
        if (!client) return false;
        auto outcome = WatchOutcome(*client);
        client->Execute();
        EXPECT_TRUE(PumpUntil([&] { return outcome->Done(); }));
        return outcome->Completed == 1;
    }

    WebdProcess webd{CV_DEMO_DIR};
    std::shared_ptr<CapturingLogger> log;
};

TEST_F(WebdClientTest, TheDemoSetupLoadsThroughTheModel) {
    auto loaded = std::make_shared<RecordingProcessor>();
    // Subscribed before the load starts, so the event cannot be missed. Only success is listened
    // for here, so a failed load shows as the wait running out.
    EventManager::Instance().Subscribe(loaded, "Model.Loaded");
    auto& model = Model::Instance();
    model.LoadSetup(1);
    ASSERT_TRUE(PumpUntil([&] {
        // Events are queued and reach the recorder when the queue is processed. The condition
        // therefore does that on each turn; otherwise the count would stay at 0 and the wait could
        // not succeed.
        EventManager::Instance().ProcessQueue();
        return loaded->Count() > 0;
    }));

    EXPECT_EQ(model.Elements().size(), 10u);
    ASSERT_TRUE(model.Info());
    EXPECT_EQ(model.Info()->Title, "Corvana demo");
    ASSERT_EQ(model.Seats().size(), 2u);
    EXPECT_EQ(model.Seats()[1]->Color(), SeatColor::Red);
    ASSERT_TRUE(model.DeckManifest());
    EXPECT_EQ(model.DeckManifest()->ElementId, 30);
    std::shared_ptr<Deck> deck;
    std::shared_ptr<Counter> counter;
    // The list holds elements by their base type, so the deck and the counter are found by cast.
    // With several of a kind, the last one in the list would be checked.
    for (const auto& element : model.Elements()) {
        if (auto d = std::dynamic_pointer_cast<Deck>(element)) deck = d;
        if (auto c = std::dynamic_pointer_cast<Counter>(element)) counter = c;
    }
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->DeckState()->Elements(), (std::vector<int32_t>{4, 5, 9, 10}));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->CounterState()->CounterValue(), 3);
    // The log has been filling since SetUp(), so an error at any point of the load fails the test
    // even if the model looks right.
    for (const auto& line : log->Lines()) EXPECT_NE(line.Level, LogLevel::Error) << line.Text;

    // Every file the demo's descriptions name is served, at the address the loader makes of
    // the name relative to the web API's host.
    std::set<std::string> files;
    // The set keeps each address once, since elements can name the same image. A missing manifest,
    // atlas resource or prefab is passed over.
    for (const auto& element : model.Elements()) {
        const auto& manifest = element->Manifest();
        if (!manifest) continue;
        for (const auto& atlas : manifest->AtlasList())
            if (atlas.Resource) files.insert(atlas.Resource->Uri);
        if (manifest->Prefab) files.insert(manifest->Prefab->Uri);
    }
    EXPECT_EQ(files, (std::set<std::string>{"/content/board/counters.png", "/content/bundles/die.unity3d", "/content/cards.png",
                                     "/content/table.png"}));
    // The loader gets just the API address. From that and /content/table.png it must build the
    // host's address followed by /content/table.png, with the /api/ part left out.
    HackUriContext context;
    context.ApiUrl = Config::Instance().ApiUrl();
    for (const auto& file : files) {
        const std::string url = BaseResourceLoader::HackUri(file, context);
        EXPECT_EQ(webd.Url(file), url);
        httplib::Client http("http://" + webd.Address());
        auto reply = http.Get(file);
        ASSERT_TRUE(reply) << url;
        EXPECT_EQ(200, reply->status) << url;
        EXPECT_FALSE(reply->body.empty()) << url;
    }
}

TEST_F(WebdClientTest, TheDemoTableLoadsThroughTheTableBuild) {
    for (const auto& c : kOnlineAndHotSeat) {
        SCOPED_TRACE(c.mobile);
        Config::Instance().SetIsMobile(c.mobile);
        Config::Instance().SetPlayMode(c.mode);
        auto loaded = std::make_shared<RecordingProcessor>();
        EventManager::Instance().Subscribe(loaded, "Model.Loaded");
        // An aborted load is recorded too, so the wait ends at once and the comparison of names
        // below shows which event came.
        EventManager::Instance().Subscribe(loaded, "Model.LoadAborted");
        auto& model = Model::Instance();
        model.UpdateCurrentPlayerId(1);
        if (c.mobile) model.LoadAnotherTable(ModelMode::Demo, 1, 2, false);
        else model.LoadTable(1);
        ASSERT_TRUE(PumpUntil([&] {
            EventManager::Instance().ProcessQueue();
            return loaded->Count() > 0;
        }));
        EventManager::Instance().Unsubscribe(loaded);
        EXPECT_EQ(loaded->Names(), (std::vector<std::string>{"Model.Loaded"}));

        EXPECT_EQ(model.Elements().size(), 10u);
        ASSERT_TRUE(model.Table());
        ASSERT_EQ(model.Seats().size(), 2u);
        EXPECT_EQ(model.Seats()[0]->Color(), SeatColor::Blue);
        std::shared_ptr<Deck> deck;
        std::shared_ptr<Counter> counter;
        for (const auto& element : model.Elements()) {
            if (auto d = std::dynamic_pointer_cast<Deck>(element)) deck = d;
            if (auto k = std::dynamic_pointer_cast<Counter>(element)) counter = k;
        }
        ASSERT_TRUE(deck);
        EXPECT_EQ(deck->DeckState()->Elements().size(), 4u);
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->CounterState()->CounterValue(), 3);
        ASSERT_TRUE(model.TurnControl());
        EXPECT_EQ(model.TurnControl()->State()->CurrentPlayerColor, SeatColor::Blue);
        ASSERT_TRUE(model.CurrentGame());
        if (c.mobile) {
            EXPECT_EQ(model.Seats()[0]->PlayerId(), 1);
        }
        // Searching backwards from position 0 looks only at the start of the line, so the result
        // is 0 just when the line begins with this text. The same words further on are allowed.
        for (const auto& line : log->Lines())
            EXPECT_NE(line.Text.rfind("Loading game:", 0), 0u) << line.Text;
    }
}

TEST_F(WebdClientTest, TheDemoTableReadsWithTheClientsRecords) {
    for (const auto& c : kOnlineAndHotSeat) {
        SCOPED_TRACE(c.mobile);
        Config::Instance().SetIsMobile(c.mobile);
        Config::Instance().SetPlayMode(c.mode);
        // The same call serves both modes. What it fetches depends on the Config values set just
        // above, so they must come first.
        auto table = Call<WebdTableDescription>(ApiExtension::TableById(1));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->SetupId, 1);
        EXPECT_EQ(table->Manifest.size(), 7u);
        EXPECT_EQ(table->Seats.size(), 2u);
        ASSERT_TRUE(table->TurnbasedInfo);
        EXPECT_EQ(table->TurnbasedInfo->Mode, TurnbasedMode::TurnByTurn);
        ASSERT_EQ(table->Elements.size(), 10u);
        // Properties holds the state as text inside the JSON, so reading the table does not prove
        // that this text parses. Each one is read on its own, and a failure names its element.
        for (const auto& element : table->Elements)
            EXPECT_NO_THROW(ElementStateText::Read(element.Properties)) << element.GameSetupElementId;
        // The hot-seat description comes from the setup manifest, so the party's own data is
        // checked just for the online table.
        if (!c.mobile) {
            EXPECT_EQ(table->GameTableId, 1);
            EXPECT_EQ(table->Status, GamePartyStatus::Playing);
            ASSERT_TRUE(table->TurnbasedStateInfo);
            EXPECT_EQ(table->TurnbasedStateInfo->CurrentPlayerColor, SeatColor::Blue);
            ASSERT_TRUE(table->TableSettings);
            EXPECT_TRUE(table->TableSettings->AllowManageParty);
        }
    }
}

TEST_F(WebdClientTest, TheMainCallsOfAPartySucceed) {
    auto guest = Call<WebdGuestLogin>(ApiExtension::CreateDemoLogin("Ann"));
    ASSERT_TRUE(guest);
    auto login = Call<ApiExtension::LoginResponse>(ApiExtension::Login(guest->Login, ""));
    ASSERT_TRUE(login);
    // Later calls go out in the guest's session. CurrentUser() has to come after this line, since
    // it is expected to report an authenticated user.
    HttpWebClientFactory::SessionToken = login->Token;
    auto user = Call<ApiExtension::CurrentUserResponse>(ApiExtension::CurrentUser());
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->IsAuthenticated);
    EXPECT_TRUE(Succeeds(ApiExtension::PingSession()));

    EXPECT_TRUE(Succeeds(ApiExtension::JoinSeat(1, 2)));
    auto id = Call<WebdNewId>(ApiExtension::CreateGamePartyElement(1));
    ASSERT_TRUE(id);
    // The demo has 10 elements, so the first one created in the party gets 11.
    EXPECT_EQ(id->Id, 11);

    const auto& json = *Config::Instance().JsonConverter();
    // Each entry names an element, one of its properties and the new value as JSON. Together they
    // move element 2 and make element 11 a deck of manifest 30 that holds elements 2 and 3.
    ElementPartyState moved{2, ElementProperty::Position, json.From(Vector3(1.25f, 0.1f, -3))};
    ElementPartyState deck{id->Id, ElementProperty::ElementId, json.From(30)};
    ElementPartyState members{id->Id, ElementProperty::Elements, json.From(std::vector<int32_t>{2, 3})};
    EXPECT_TRUE(Succeeds(ApiExtension::UpdateGamePartyElements(1, {moved, deck, members})));
    // The demo starts with Blue to move, so reading Red back further down proves that this call
    // took effect.
    EXPECT_TRUE(Succeeds(ApiExtension::TurnbasedSetTurn(1, SeatColor::Red)));
    EXPECT_TRUE(Succeeds(ApiExtension::TurnbasedSetStep(1, 0)));
    EXPECT_TRUE(Succeeds(ApiExtension::SendChatMessage(1, SeatColor::Red, "hello")));
    EXPECT_TRUE(Succeeds(ApiExtension::SetTextStatus(1, 2, TextStatusType::User, -1, "thinking")));

    // A successful reply alone does not show that a change was stored, so the table is read again
    // after the changes.
    auto table = Call<WebdTableDescription>(ApiExtension::TableById(1));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Seats[1].PlayerId, user->UserId);
    ASSERT_EQ(table->Players.size(), 1u);
    EXPECT_EQ(table->Players[0].DisplayName, "Ann");
    EXPECT_EQ(table->TurnbasedStateInfo->CurrentPlayerColor, SeatColor::Red);
    ASSERT_EQ(table->Elements.size(), 11u);
    // The elements are expected in id order from 1, so the moved element 2 is at index 1 and the
    // new element 11 at index 10.
    auto state = ElementStateText::Read(table->Elements[1].Properties);
    ASSERT_TRUE(state);
    EXPECT_FLOAT_EQ(state->Position().X, 1.25f);
    EXPECT_FLOAT_EQ(state->Position().Z, -3.0f);
    EXPECT_EQ(table->Elements[10].GameSetupElementId, 11);
    EXPECT_EQ(table->Elements[10].ElementId, 30);

    auto chat = Call<std::vector<ApiExtension::ChatMessage>>(ApiExtension::LoadChatLog(1));
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->size(), 1u);
    EXPECT_EQ((*chat)[0].Message, "hello");
    EXPECT_EQ((*chat)[0].Color, SeatColor::Red);
    // The message was sent without a name, so webd has to add the guest's display name itself.
    EXPECT_EQ((*chat)[0].UserDisplayName, "Ann");
    // Goes through the lines of the whole test, sign-in included: the session token must not be
    // written to the log.
    for (const auto& line : log->Lines()) EXPECT_EQ(line.Text.find(login->Token), std::string::npos);
}

}  // namespace
}  // namespace cv::test
