// Decks made from another client's card list: under a persistent id at once, or under a
// temporary one that first gets a persistent id from the service or by counting, and in a
// game the save of the new deck's party state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <tuple>

#include "DeckFixture.h"
#include "commands/element/AddElementNotification.h"
#include "commands/frame/NotificationCode.h"
#include "base/Errors.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "model/states/ElementStateInfo.h"
#include "platform/http/HttpWebClientFactory.h"
#include "support/HttpPump.h"
#include "support/PartyStateEntries.h"
#include "support/TestHttpServer.h"

namespace cv::test {
namespace {

// These tests call the model directly or let the peer send a message, so no web service is needed.
// Later checks that read the event queue or the log rely on the order in which a test runs its
// steps.
class DeckLoadingTest : public DeckFixture {
protected:
    // The scripted master, player 2, acts as the one who announces the deck, so a deck's initiator
    // can be told apart from the current player, whose id is 1.
    std::shared_ptr<Player> Sender() { return master->User(); }
};

TEST_F(DeckLoadingTest, DeckUnderAPersistentIdTakesTheKnownCardsInOrder) {
    auto cards = AddCards({3, 4, 5});
    auto temporaryCard = AddCard(-8);
    // The selection belongs to player 2, who is also the sender. Another player's selection would
    // keep the deck from being made.
    for (const auto& card : cards) card->SetSelectedBy(2);
    auto sender = Sender();

    // Traced through the list: 3 and 4 are taken, the repeated 3 is dropped, -8 is left out
    // because that card has just a temporary id, 99 is unknown and skipped with a warning, and 5
    // is taken. That leaves 3, 4, 5. The list must start with a known card, or no deck is made.
    int32_t result = model->AddDeckInternal(7, {3, 4, 3, -8, 99, 5}, Vector3(1.23456f, 0, 2), Vector3(0, 180, 0),
                                            Vector3(1.23456f, 1, 1), 1, false, sender);

    EXPECT_EQ(7, result);
    auto deck = std::dynamic_pointer_cast<Deck>(Find(7));
    ASSERT_TRUE(deck);
    EXPECT_EQ(7, deck->ServerId());
    // A deck announced under a persistent id carries that id as its temporary one too, so a lookup
    // by either number finds the same deck.
    EXPECT_EQ(7, deck->TemporarlyId());
    EXPECT_EQ((Ids{3, 4, 5}), deck->Elements());
    EXPECT_EQ(1, deck->DeckState()->BottomFace());
    // 1.23456 becomes 1.235. The two differ by about 0.0004, more than the tolerance of 0.0001, so
    // an unrounded position would not match.
    EXPECT_TRUE(deck->DeckState()->Position().IsMatch(Vector3(1.235f, 0, 2), 0.0001f)) << "rounded";
    EXPECT_EQ(1.235f, deck->DeckState()->Scale().X);
    for (const auto& card : cards) {
        EXPECT_EQ(7, card->State()->DeckId()) << card->Id();
        EXPECT_EQ(1, card->State()->BottomFace()) << card->Id();
        EXPECT_EQ(1.23456f, card->State()->Scale().X) << "the cards' scale is not rounded";
        EXPECT_FALSE(card->IsSelected()) << "the cards are deselected";
    }
    EXPECT_FALSE(temporaryCard->State()->DeckId().has_value());
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "'99' not found"));
    EXPECT_TRUE(SentWith(NotificationCode::ElementAdded).empty()) << "an announced deck is not announced back";

    // Events wait in a queue, so the recorder has nothing to show for the new deck until the queue
    // is processed.
    EventManager::Instance().ProcessQueue();
    std::shared_ptr<Event> added;
    // The name alone does not identify the deck's event, so the element carried as the event's
    // value is compared as well.
    for (const auto& e : events->Received())
        if (e->Name() == "Model.Element.Added" && std::any_cast<std::shared_ptr<Element>>(e->Value()) == deck) added = e;
    ASSERT_TRUE(added);
    EXPECT_EQ(sender, added->InitiatedBy());
}

TEST_F(DeckLoadingTest, DeckMadeWithAnnouncementTellsTheOtherPlayers) {
    AddCards({3, 4});
    // The seventh argument asks for the announcement. The rotation is left out on purpose, to see
    // what is sent in its place.
    model->AddDeckInternal(7, {3, 4}, Vector3(1, 0, 2), std::nullopt, Vector3(2, 2, 2), 1, true, Sender());

    // Besides the deselection of the cards.
    ASSERT_EQ(1u, SentWith(NotificationCode::ElementAdded).size());
    // The data is read by bare numbers and exact types, so a changed key or a changed width, such
    // as 32 instead of 64 bits for the manifest's element id, fails here even if both ends of the
    // program change together.
    const auto message = SentWith(NotificationCode::ElementAdded)[0];
    EXPECT_EQ(AddElementNotification::Code, message.Code);
    EXPECT_TRUE(message.Reliable);
    EXPECT_FALSE(message.SendAll);
    EXPECT_EQ((Ids{3, 4}), *message.Data.Get<std::vector<int32_t>>(60));
    EXPECT_EQ(1, *message.Data.Get<uint8_t>(50));
    EXPECT_EQ(7, *message.Data.Get<int32_t>(10));
    EXPECT_EQ(kDeckElementId, *message.Data.Get<int64_t>(70));
    EXPECT_EQ(static_cast<int32_t>(GameElementType::Decks), *message.Data.Get<int32_t>(71));
    EXPECT_EQ((std::vector<float>{1, 0, 2}), *message.Data.Get<std::vector<float>>(30));
    // A missing rotation travels as three zeros; the key is not dropped from the message.
    EXPECT_EQ((std::vector<float>{0, 0, 0}), *message.Data.Get<std::vector<float>>(40));
    EXPECT_EQ((std::vector<float>{2, 2, 2}), *message.Data.Get<std::vector<float>>(45));
}

TEST_F(DeckLoadingTest, UnknownFirstCardMakesNoDeckAndSendsNothing) {
    AddCards({3, 4});
    // Cards 3 and 4 are known, yet the deck is given up because the first id is not. An unknown id
    // further down the list is merely skipped. The announcement is requested here, so the empty
    // list of sent messages shows that it depends on the deck being made.
    model->AddDeckInternal(7, {99, 3, 4}, std::nullopt, std::nullopt, std::nullopt, 0, true, Sender());
    EXPECT_TRUE(Decks().empty());
    EXPECT_TRUE(SentWith(NotificationCode::ElementAdded).empty());
    EXPECT_FALSE(Find(3)->State()->DeckId().has_value());
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "First element in deck not found. Id: '99'"));
}

TEST_F(DeckLoadingTest, RefusedBeforeAnythingChanges) {
    auto card = AddCard(3);
    // The selection serves as a probe: making a deck deselects its cards, so a card that is still
    // selected after the exception shows that the manifest was checked before any card was
    // touched.
    card->SetSelectedBy(2);
    model->SetDeckManifest(nullptr);
    try {
        model->AddDeckInternal(7, {3}, std::nullopt, std::nullopt, std::nullopt, 0, false, Sender());
        ADD_FAILURE() << "no deck manifest";
    } catch (const ApplicationException& error) {
        EXPECT_STREQ("Manifest for deck is not loaded.", error.what());
    }
    EXPECT_TRUE(card->IsSelected());

    model->SetDeckManifest(deckManifest);
    // The manifest is back in place, so the empty card list is the sole reason for this exception.
    EXPECT_THROW(model->AddDeckInternal(7, {}, std::nullopt, std::nullopt, std::nullopt, 0, false, Sender()),
                 ArgumentException);
    EXPECT_TRUE(Decks().empty());
}

TEST_F(DeckLoadingTest, DemoCountsTheNewDeckIdWithoutTheService) {
    struct Case {
        const char* name;
        Ids cards;
        int32_t expected;
    };
    // No web factory is installed: any web call would throw.
    for (const Case& c : {Case{"largest id 41", {41, 3}, 42}, Case{"only temporary elements", {-5}, 1}}) {
        // The model is one shared instance. Without this, deck 42 and card 41 of the first case
        // would still be there and the second case could not arrive at 1.
        model->ClearElements();
        model->SetMode(ModelMode::Demo);
        AddCards(c.cards);
        model->AddDeckInternal(-2, c.cards, std::nullopt, std::nullopt, std::nullopt, 0, false, Sender());
        auto decks = Decks();
        ASSERT_EQ(1u, decks.size()) << c.name;
        EXPECT_EQ(c.expected, decks[0]->Id()) << c.name;
        // The temporary id stays on the deck next to its new persistent one, which lets the two be
        // matched later.
        EXPECT_EQ(-2, decks[0]->TemporarlyId()) << c.name;
    }
}

TEST_F(DeckLoadingTest, TemporaryIdInPreviewOrUndefinedModeMakesNoDeck) {
    AddCards({3});
    // Neither mode has a source for a persistent id, so a request under a temporary one ends
    // without a deck and without an exception.
    for (ModelMode mode : {ModelMode::Preview, ModelMode::Undefined}) {
        model->SetMode(mode);
        model->AddDeckInternal(-2, {3}, std::nullopt, std::nullopt, std::nullopt, 0, false, Sender());
    }
    EXPECT_TRUE(Decks().empty());
}

// An announced deck takes its cards in: one that another player holds, has selected or keeps
// in its hand is left alone, and so the deck is not made.
TEST_F(DeckLoadingTest, AnAnnouncedDeckIsNotMadeOfAnotherPlayersCards) {
    auto& other = room->AddPeer(3, 3);
    // Seat 2 is given to the other player so that card 6, placed at that seat below, counts as
    // being in that player's hand.
    model->AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, other.User()->Id());
    auto cards = AddCards({3, 4, 5, 6});
    // Each of the three cards is taken in a different way: 4 is held, 5 is selected and 6 lies in
    // a hand. Card 3 stays free, so it can never be the reason for a refusal.
    cards[1]->SetControlledBy(3);
    cards[2]->SetSelectedBy(3);
    cards[3]->State()->SetSeat(2);
    int32_t deckId = 20;
    for (int32_t taken : {4, 5, 6}) {
        SCOPED_TRACE(taken);
        log->Clear();
        // The deck id goes up for each message, giving 21, 22 and 23, so a deck wrongly made in
        // one round could not hide the result of the next.
        master->Send(NotificationCode::ElementAdded,
                     {{10, RoomValue(int32_t{++deckId})},
                      {70, RoomValue(int64_t{kDeckElementId})},
                      {71, RoomValue(static_cast<int32_t>(GameElementType::Decks))},
                      {50, RoomValue(uint8_t{0})},
                      {60, RoomValue(std::vector<int32_t>{3, taken})}});
        EXPECT_FALSE(Find(deckId));
        // The free card must not be left pointing at a deck that was never made.
        EXPECT_FALSE(Find(3)->State()->DeckId().has_value());
        EXPECT_TRUE(log->Contains(LogLevel::Warn, "element '" + std::to_string(taken) + "' left alone"));
    }
    // The sender's own hold is no obstacle.
    cards[1]->SetControlledBy(kMasterId);
    // The same pair of cards that was refused as deck 21 is accepted now, since the hold on card 4
    // has passed from player 3 to the sender.
    master->Send(NotificationCode::ElementAdded, {{10, RoomValue(int32_t{30})},
                                                  {70, RoomValue(int64_t{kDeckElementId})},
                                                  {71, RoomValue(static_cast<int32_t>(GameElementType::Decks))},
                                                  {50, RoomValue(uint8_t{0})},
                                                  {60, RoomValue(std::vector<int32_t>{3, 4})}});
    EXPECT_TRUE(Find(30));
}

// A peer's deck that names more cards than the table has is refused whole, logged as a
// message that could not be handled, before its list is worked on: nothing on the table changes.
TEST_F(DeckLoadingTest, AnAnnouncedDeckNamingMoreCardsThanTheTableHasChangesNothing) {
    AddCards({3, 4});
    std::vector<int32_t> members(60000);
    // The ids run from 3 to 60002, so the list opens with the two cards that exist. The refusal
    // therefore comes from the length of the list and not from an unknown first card.
    for (size_t i = 0; i < members.size(); ++i) members[i] = static_cast<int32_t>(i) + 3;
    master->Send(NotificationCode::ElementAdded, {{10, RoomValue(int32_t{40})},
                                                  {70, RoomValue(int64_t{kDeckElementId})},
                                                  {71, RoomValue(static_cast<int32_t>(GameElementType::Decks))},
                                                  {50, RoomValue(uint8_t{0})},
                                                  {60, RoomValue(members)}});
    EXPECT_FALSE(Find(40));
    EXPECT_TRUE(Decks().empty());
    for (int32_t id : {3, 4}) EXPECT_FALSE(Find(id)->State()->DeckId().has_value());
    // Two errors are expected: the general one that names the message and the specific one that
    // gives the reason, with 60000 cards against 2 elements.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Room message 6 (ElementAdded) could not be handled"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "A deck of 60000 cards on a table of 2 elements is refused."));
}

TEST_F(DeckLoadingTest, AnnouncedDeckArrivesThroughTheMessageHandlers) {
    AddCards({3, 4});
    auto sender = Sender();
    // The rotation has two numbers where a vector needs three. It is ignored without failing the
    // message, unlike the missing face and the wrongly typed id further down.
    RoomTable data{{10, RoomValue(int32_t{12})},
                   {70, RoomValue(int64_t{kDeckElementId})},
                   {71, RoomValue(static_cast<int32_t>(GameElementType::Decks))},
                   {30, RoomValue(std::vector<float>{1, 0, 2})},
                   {40, RoomValue(std::vector<float>{0, 90})},
                   {45, RoomValue(std::vector<float>{2, 2, 2})},
                   {50, RoomValue(uint8_t{1})},
                   {60, RoomValue(std::vector<int32_t>{3, 4})}};

    master->Send(NotificationCode::ElementAdded, data);

    auto deck = std::dynamic_pointer_cast<Deck>(Find(12));
    ASSERT_TRUE(deck);
    EXPECT_EQ((Ids{3, 4}), deck->Elements());
    EXPECT_TRUE(deck->DeckState()->Position().IsMatch(Vector3(1, 0, 2)));
    EXPECT_TRUE(deck->DeckState()->Rotation().IsMatch(Vector3(0, 0, 0))) << "a short vector counts as absent";
    EXPECT_EQ(12, Find(3)->State()->DeckId());
    EXPECT_TRUE(SentWith(NotificationCode::ElementAdded).empty());

    // A message without its bottom face, with a value of another type, or while no deck
    // manifest is loaded, is a handling error that the registry logs with the code; nothing
    // is made.
    RoomTable noFace = data;
    noFace.Remove(50);
    // The id differs from that of deck 12, so the failure cannot be put down to a deck that
    // already exists.
    noFace.Set(10, RoomValue(int32_t{13}));
    RoomTable wrongType = data;
    // The value is a plausible id, but it is stored in 64 bits where the handler reads 32. It is
    // an error, not a silent conversion.
    wrongType.Set(10, RoomValue(int64_t{13}));
    for (const RoomTable* bad : {&noFace, &wrongType}) {
        log->Clear();
        master->Send(NotificationCode::ElementAdded, *bad);
        EXPECT_TRUE(log->Contains(LogLevel::Error, "Room message 6 (ElementAdded) could not be handled"));
    }
    model->SetDeckManifest(nullptr);
    data.Set(10, RoomValue(int32_t{14}));
    log->Clear();
    master->Send(NotificationCode::ElementAdded, data);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Manifest for deck is not loaded."));
    // Deck 12 from the good message is the one deck left, so none of the three failed messages
    // added another.
    EXPECT_EQ(1u, Decks().size());

    // Nothing from an actor without a player, or without a table.
    model->SetDeckManifest(deckManifest);
    data.Set(10, RoomValue(int32_t{15}));
    // No peer was added as actor 9, so this message has no player behind it. The direct call after
    // it bypasses the room and passes null as the last argument; it must return without throwing.
    room->Deliver(AddElementNotification::Code, 9, data);
    AddElementNotification::Instance()->Handle(model, sender, nullptr);
    EXPECT_EQ(1u, Decks().size());
}

// The id request and the save through a local web service.
class DeckServiceTest : public DeckFixture {
protected:
    void SetUp() override {
        // The base setup comes first because it fetches the model on which the setup info is
        // placed below.
        DeckFixture::SetUp();
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::SessionToken = "jwt-1";
        HttpWebClientFactory::Install();
        model->SetSetup(std::make_shared<Model::SetupInfo>());
        // This number becomes part of the address for a deck made in setup mode, while the game
        // modes use the table's content id, 500.
        model->Setup()->PublicId = 61;
    }

    // Runs the deck command for cards 3, -8 (temporary) and 4 under a temporary id.
    void RequestDeck() {
        AddCards({3, 4});
        AddCard(-8);
        model->AddDeckInternal(-3, {3, -8, 4}, Vector3(1.0004f, 0, 2), std::nullopt, Vector3(1.5f, 1.5f, 1.5f), 1,
                               false, std::make_shared<Player>(model));
        EXPECT_TRUE(Decks().empty()) << "the deck waits for its id";
    }

    using Entry = PartyStateEntry;
    static std::vector<Entry> Entries(const std::string& body) { return PartyStateEntries(body); }

    // The test framework builds a new fixture object for each test, so request counts start at
    // zero in each one.
    TestHttpServer server;
};

TEST_F(DeckServiceTest, GameDeckGetsItsIdThenSavesDeckAndCardEntriesInOrder) {
    model->SetMode(ModelMode::Game);
    server.Script("/api/tables/500/party/current/elements/create", ScriptedReply::Ok(R"({"Id":90})"));
    RequestDeck();

    // The first request fetches the id and the second saves the state. Waiting for the second
    // means that the deck has been built by the time it is looked up.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= 2; }));
    auto deck = std::dynamic_pointer_cast<Deck>(Find(90));
    ASSERT_TRUE(deck);
    EXPECT_EQ(-3, deck->TemporarlyId());
    EXPECT_EQ((Ids{3, 4}), deck->Elements());
    EXPECT_EQ(90, Find(3)->State()->DeckId());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Created new deck. Id: '90'"));

    auto requests = server.Requests();
    EXPECT_EQ("POST", requests[0].Method);
    EXPECT_EQ("/api/tables/500/party/current/elements/create", requests[0].Path);
    EXPECT_EQ("POST", requests[1].Method);
    EXPECT_EQ("/api/tables/500/party/current/state/update", requests[1].Path);
    // Each entry holds an element id, a kind and a JSON value. X was given as 1.0004 and is saved
    // rounded to 1.0, the zero Y is left out, and the absent rotation becomes an empty object. The
    // deck's own list is 3 and 4, without the temporary card. The comparison includes the order of
    // the entries.
    const std::vector<Entry> expected = {
        {90, 1000, "300"},
        {90, 1, R"({"X":1.0,"Z":2.0})"},
        {90, 2, "{}"},
        {90, 7, R"({"X":1.5,"Y":1.5,"Z":1.5})"},
        {90, 3, "1"},
        {90, 5, "[3,4]"},
        // Every listed card, the temporary one too.
        {3, 4, "90"},
        {-8, 4, "90"},
        {4, 4, "90"},
        {3, 3, "1"},
        {-8, 3, "1"},
        {4, 3, "1"},
    };
    EXPECT_EQ(expected, Entries(requests[1].Body));
}

TEST_F(DeckServiceTest, SetupDeckGetsItsIdFromTheSetupAndIsNotSavedAsPartyState) {
    model->SetMode(ModelMode::Setup);
    server.Script("/api/setups/61/elements/create", ScriptedReply::Ok(R"({"Id":91})"));
    RequestDeck();

    ASSERT_TRUE(PumpUntil([&] { return Find(91) != nullptr; }));
    // The deck is already there, so this extra time is for a save that should not come; checking
    // the count at once could miss a late one.
    PumpFor(50);
    EXPECT_EQ(1u, server.RequestCount());
    EXPECT_EQ("/api/setups/61/elements/create", server.LastRequest().Path);
}

TEST_F(DeckServiceTest, FailedOrEmptyIdReplyMakesNoDeck) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool logsError;
    };
    // The two failures differ in what they leave behind: the server error is logged, the empty
    // reply is not. The wait below therefore watches the log in one case and the request count in
    // the other.
    for (const Case& c : {Case{"server error", ScriptedReply::WithStatus(500), true},
                          Case{"empty reply", ScriptedReply::Ok(""), false}}) {
        // The helper adds cards 3, 4 and -8 again in each round, so the previous ones have to go
        // first.
        model->ClearElements();
        model->SetMode(ModelMode::DemoGame);
        log->Clear();
        server.Script("/api/tables/500/party/current/elements/create", c.reply);
        size_t before = server.RequestCount();
        RequestDeck();
        ASSERT_TRUE(PumpUntil([&] {
            return c.logsError ? log->Contains(LogLevel::Error, "Failed to create new deck Id.")
                               : server.RequestCount() > before;
        })) << c.name;
        // The request count rises as soon as the server has the request, possibly before its reply
        // is handled here. Pumping on gives the reply time to arrive and a wrong deck or save time
        // to show up.
        PumpFor(50);
        EXPECT_TRUE(Decks().empty()) << c.name;
        EXPECT_EQ(before + 1, server.RequestCount()) << c.name << ": nothing saved";
    }
}

}  // namespace
}  // namespace cv::test
