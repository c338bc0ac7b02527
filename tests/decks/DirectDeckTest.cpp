// The two deck messages that skip the master's resolution: the direct deck request under a
// given id, and the deck made everywhere once its persistent id is known.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <tuple>

#include "DeckFixture.h"
#include "commands/container/CreateDeckNotification.h"
#include "commands/container/RequestCreateDeckNotification.h"
#include "model/containers/CreateDeckAction.h"
#include "model/ModelInfo.h"
#include "model/containers/RequestCreateDeckAction.h"
#include "platform/http/HttpWebClientFactory.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"

namespace cv::test {
namespace {

// Runs the two deck actions and checks the deck, its cards and what goes to the room. A request
// action makes its deck at once under the given negative id. A create action turns such an id into
// a persistent one, counted on the table in demo mode or fetched from the web service in game
// mode, where the new state is then saved too. The messages go out with SendAll off, unlike a
// player's request to the master.
class DirectDeckTest : public DeckFixture {};

TEST_F(DirectDeckTest, DirectRequestStacksTheCardsOnTheDeckAndAnnouncesIt) {
    auto cards = AddCards({12, 15});
    auto temporaryCard = AddCard(-7);
    // The list holds a repeat of 12, the card -7 with a temporary id, and 99, which names no card.
    // What remains is 12, 15 in the order given.
    Model::RequestCreateDeckAction action(model, {12, 15, 12, -7, 99}, -9, Vector3(1.23456f, 0, 2),
                                          Vector3(0, 90, 0), 1);
    action.Execute();

    auto deck = action.Deck();
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck, Find(-9));
    EXPECT_EQ((Ids{12, 15}), deck->Elements());
    for (const auto& card : cards) {
        EXPECT_EQ(-9, card->State()->DeckId());
        // The position is rounded to three decimals, 1.23456 to 1.235, and the message below
        // carries the same rounded value.
        EXPECT_TRUE(card->State()->Position().IsMatch(Vector3(1.235f, 0, 2), 0.0001f));
        EXPECT_EQ(1, card->State()->BottomFace());
    }
    EXPECT_FALSE(temporaryCard->State()->DeckId().has_value());
    EXPECT_FALSE(deck->CanPop());

    auto sent = SentWith(NotificationCode::RequestCreateDeck);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    EXPECT_EQ((Ids{12, 15}), *sent[0].Data.Get<std::vector<int32_t>>(60));
    EXPECT_EQ(1, *sent[0].Data.Get<uint8_t>(50));
    EXPECT_EQ(-9, *sent[0].Data.Get<int32_t>(10));
    EXPECT_EQ((std::vector<float>{1.235f, 0, 2}), *sent[0].Data.Get<std::vector<float>>(30));
}

TEST_F(DirectDeckTest, CountedDeckIsValidatedOnTheCreatorsClientAndMadeOnAnyOther) {
    model->SetMode(ModelMode::Demo);
    const auto& other = master->User();
    struct Case {
        const char* name;
        bool byCurrentPlayer;
    };
    for (const Case& c : {Case{"creator", true}, Case{"other client", false}}) {
        // Each pass starts from an empty table, so the new id is 16 both times, one above the
        // highest card id, 15, and a deck left over cannot raise the count.
        model->ClearElements();
        room->ClearSent();
        AddCards({12, 15});
        auto creator = c.byCurrentPlayer ? model->CurrentPlayer() : other;
        // The creator already holds the deck under -9 with no persistent id, as after its own
        // request. The action must then renumber that deck, not add a second one; the other client
        // has nothing under -9 and makes it fresh.
        if (c.byCurrentPlayer) {
            ASSERT_TRUE(model->CreateLocalDeck(-9, std::nullopt, {12, 15}, std::nullopt, std::nullopt, std::nullopt, 0,
                                               creator));
        }
        std::make_shared<Model::CreateDeckAction>(model, std::vector<int32_t>{12, 15}, -9, Vector3(1, 0, 2), std::nullopt, 0,
                                                  creator)
            ->Execute();

        auto decks = Decks();
        ASSERT_EQ(1u, decks.size()) << c.name;
        EXPECT_EQ(16, decks[0]->Id()) << c.name;
        EXPECT_EQ(-9, decks[0]->TemporarlyId()) << c.name;
        EXPECT_EQ((Ids{12, 15}), decks[0]->Elements()) << c.name;
        EXPECT_EQ(16, Find(12)->State()->DeckId()) << c.name;

        auto sent = SentWith(NotificationCode::CreateDeck);
        ASSERT_EQ(1u, sent.size()) << c.name;
        EXPECT_FALSE(sent[0].SendAll);
        EXPECT_EQ(creator->Id(), *sent[0].Data.Get<int32_t>(21));
        // Both ids travel together, so a client that holds the deck as -9 can match it to 16.
        EXPECT_EQ(-9, *sent[0].Data.Get<int32_t>(70));
        EXPECT_EQ(16, *sent[0].Data.Get<int32_t>(10));
        EXPECT_EQ((Ids{12, 15}), *sent[0].Data.Get<std::vector<int32_t>>(60));
    }

    // A persistent id needs no request.
    room->ClearSent();
    std::make_shared<Model::CreateDeckAction>(model, std::vector<int32_t>{12}, 30, std::nullopt, std::nullopt, 0, other)->Execute();
    EXPECT_TRUE(room->Sent().empty());
}

TEST_F(DirectDeckTest, GameDeckIdFromTheServiceIsAnnouncedAndSavedWithoutAScaleEntry) {
    TestHttpServer server;
    Config::Instance().SetApiUrl(server.Url("/api/"));
    Config::Instance().SetRequestTimeout(5);
    HttpWebClientFactory::Install();
    server.Script("/api/tables/500/party/current/elements/create", ScriptedReply::Ok(R"({"Id":95})"));
    model->SetMode(ModelMode::Game);
    AddCards({12, 15});
    const auto& other = master->User();

    std::make_shared<Model::CreateDeckAction>(model, std::vector<int32_t>{12, 15}, -9, Vector3(0, 0, 2), std::nullopt, 1,
                                              other)
        ->Execute();
    // The save can only follow the reply that brings id 95, so it is the second request. Waiting
    // for both also makes index 1 valid below.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= 2; }));

    EXPECT_TRUE(log->Contains(LogLevel::Info, "Requesting element id with API"));
    EXPECT_EQ(1u, SentWith(NotificationCode::CreateDeck).size());
    ASSERT_TRUE(Find(95));
    auto request = server.Requests()[1];
    EXPECT_EQ("/api/tables/500/party/current/state/update", request.Path);
    std::vector<std::tuple<int32_t, int32_t, std::string>> entries;
    const auto tree = nlohmann::json::parse(request.Body);
    for (const auto& state : tree.at("State"))
        entries.emplace_back(state.at("GameSetupElementId").get<int32_t>(), state.at("Property").get<int32_t>(),
                             state.at("Value").get<std::string>());
    // Order counts: the deck's entries come first, then the cards' by property. The position (0,
    // 0, 2) under 1 leaves out its zero coordinates, 5 lists the cards, 4 names each card's deck,
    // and 3 is the bottom face.
    const std::vector<std::tuple<int32_t, int32_t, std::string>> expected = {
        {95, 1000, "300"}, {95, 1, R"({"Z":2.0})"}, {95, 2, "{}"}, {95, 3, "1"}, {95, 5, "[12,15]"},
        {12, 4, "95"},     {15, 4, "95"},            {12, 3, "1"},  {15, 3, "1"},
    };
    EXPECT_EQ(expected, entries);
}

}  // namespace
}  // namespace cv::test
