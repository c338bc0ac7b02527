// The local player's deck made under a temporary id while the room's master decides, and its
// acceptance, refusal and making on the other clients.
#include <gtest/gtest.h>

#include "DeckFixture.h"
#include "commands/frame/NotificationCode.h"
#include "base/Errors.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"

namespace cv::test {
namespace {

// Follows a player's deck from the request to the master's answer. RequestCreateDeck makes the
// deck at once under a negative id and sends its cards and pose to the master. ValidateLocalDeck
// then gives that deck its persistent id, or InvalidateLocalDeck removes it and frees its cards;
// another client makes the accepted deck in one step with CreateLocalDeck. Until it is validated,
// a deck gives and takes no cards. Tests that compare events drain those of their preparation
// first.
class LocalDeckTest : public DeckFixture {
protected:
    void SetUp() override {
        DeckFixture::SetUp();
        model->SetSetup(std::make_shared<Model::SetupInfo>());
        model->Setup()->AllowHand = true;
    }

    // Later matches overwrite earlier ones, so the last event of that name is returned, or null if
    // none came. A last match of another type than E gives null too, so one check covers name and
    // type. It reads the record of received events, which DrainEvents leaves in place.
    template <class E>
    std::shared_ptr<E> LastEvent(std::string_view name) const {
        std::shared_ptr<E> found;
        for (const auto& e : events->Received())
            if (e->Name() == name) found = std::dynamic_pointer_cast<E>(e);
        return found;
    }
};

TEST_F(LocalDeckTest, RequestedDeckHidesItsCardsAtOnceAndRefusesTakesWhilePending) {
    auto cards = AddCards({12, 15});
    auto temporaryCard = AddCard(-7);
    // Stands for the mark of another pending request: making the deck must neither clear it nor
    // set one on card 15.
    cards[0]->SetIsInTempDeck(true);
    DrainEvents();

    // The pose is rounded to three decimals, 1.23456 to 1.235 and 90.0004 to 90, and the deck and
    // the request carry the same values. The return value is the temporary id.
    int32_t id = model->RequestCreateDeck({12, 15, 12, -7}, Vector3(1.23456f, 0, 2), Vector3(0, 90.0004f, 0),
                                          Vector3(1.5f, 1.5f, 1.5f), 1);

    ASSERT_LT(id, 0);
    auto deck = std::dynamic_pointer_cast<Deck>(Find(id));
    ASSERT_TRUE(deck);
    EXPECT_EQ(id, deck->Id());
    EXPECT_FALSE(deck->ServerId().has_value());
    EXPECT_EQ((Ids{12, 15}), deck->Elements()) << "repeats dropped, the temporary card left out";
    EXPECT_EQ(1, deck->DeckState()->BottomFace());
    EXPECT_TRUE(deck->DeckState()->Position().IsMatch(Vector3(1.235f, 0, 2), 0.0001f));
    EXPECT_TRUE(deck->DeckState()->Rotation().IsMatch(Vector3(0, 90, 0), 0.0001f));
    for (const auto& card : cards) {
        EXPECT_EQ(id, card->State()->DeckId()) << card->Id();
        EXPECT_TRUE(card->State()->Scale().IsMatch(Vector3(1.5f, 1.5f, 1.5f)));
        EXPECT_EQ(card == cards[0], card->IsInTempDeck()) << "another request's pending mark stays";
    }
    EXPECT_FALSE(temporaryCard->State()->DeckId().has_value());
    EXPECT_EQ((std::vector<std::string>{"Model.Element.Added"}), DrainEvents());
    // The event holds its value as a pointer to Element, and any_cast needs that exact type:
    // asking for a Deck pointer would throw.
    EXPECT_EQ(deck, std::any_cast<std::shared_ptr<Element>>(events->Received().back()->Value()));

    // The deck's description comes from the deck manifest; a deck is always flat.
    ASSERT_TRUE(deck->Manifest());
    EXPECT_NE(deckManifest, deck->Manifest());
    EXPECT_EQ(kDeckElementId, deck->Manifest()->ElementId);
    EXPECT_EQ("Deck", deck->Manifest()->ElementName);
    EXPECT_EQ(deckManifest->BoundingBox, deck->Manifest()->BoundingBox) << "shared, not copied";
    EXPECT_EQ(0, deck->Manifest()->PublicElementId);
    EXPECT_EQ(0.0f, deck->Manifest()->Scale);
    EXPECT_EQ(RepresentationType::FlatReconstruction, deck->Manifest()->Representation);

    // Without a persistent id both directions are closed: Pop gives nothing, Push returns false
    // even for a card in no deck, and the list stays 12, 15.
    EXPECT_FALSE(deck->CanPop());
    EXPECT_FALSE(deck->Pop().has_value());
    EXPECT_FALSE(deck->Push({AddCard(20)}));
    EXPECT_EQ((Ids{12, 15}), deck->Elements());

    auto requests = SentWith(NotificationCode::MasterCreateDeck);
    ASSERT_EQ(1u, requests.size());
    EXPECT_TRUE(requests[0].Reliable);
    EXPECT_TRUE(requests[0].SendAll) << "the requester's own request comes back through the room";
    const RoomTable& data = requests[0].Data;
    EXPECT_EQ((Ids{12, 15}), *data.Get<std::vector<int32_t>>(60));
    EXPECT_EQ(1, *data.Get<uint8_t>(50));
    EXPECT_EQ(id, *data.Get<int32_t>(10));
    EXPECT_EQ((std::vector<float>{1.235f, 0, 2}), *data.Get<std::vector<float>>(30));
    EXPECT_EQ((std::vector<float>{0, 90, 0}), *data.Get<std::vector<float>>(40));
    EXPECT_EQ((std::vector<float>{1.5f, 1.5f, 1.5f}), *data.Get<std::vector<float>>(45));
    EXPECT_EQ(false, *data.Get<bool>(22));
    EXPECT_EQ(kPlayerId, *data.Get<int32_t>(21));

    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Create local deck with id: " + std::to_string(id)));
}

TEST_F(LocalDeckTest, AcceptedDeckAndItsCardsTakeThePersistentId) {
    auto cards = AddCards({12, 15, 16});
    auto seat = model->AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kPlayerId);
    // Cards 15 and 16 start in the hand, while the deck is made of 12 and 15. So 15 has to leave
    // the hand, and 16 shows that a card outside the deck is left alone.
    seat->AddElementsInternal(std::vector<std::shared_ptr<Element>>{cards[1], cards[2]});
    ASSERT_EQ(1, cards[1]->State()->Seat());

    int32_t id = model->RequestCreateDeck({12, 15}, Vector3(1, 0, 1), std::nullopt, std::nullopt, 0);
    auto deck = std::dynamic_pointer_cast<Deck>(Find(id));
    ASSERT_TRUE(deck);
    for (const auto& card : cards) card->SetIsInTempDeck(true);  // as the master marks them
    DrainEvents();

    model->ValidateLocalDeck(id, 77);

    EXPECT_EQ(77, deck->Id());
    // The temporary id is kept beside the new one and also travels in the event, so a listener
    // that knows the deck by its old id can still match it.
    EXPECT_EQ(id, deck->TemporarlyId());
    EXPECT_EQ((Ids{12, 15}), deck->Elements());
    for (int i : {0, 1}) {
        EXPECT_EQ(77, cards[i]->State()->DeckId()) << cards[i]->Id();
        EXPECT_FALSE(cards[i]->State()->Seat().has_value()) << cards[i]->Id();
        EXPECT_FALSE(cards[i]->IsInTempDeck()) << cards[i]->Id();
    }
    EXPECT_TRUE(cards[2]->IsInTempDeck()) << "not a member of the deck";
    auto hand = seat->Elements();
    ASSERT_EQ(1u, hand.size()) << "the stacked card went back to the table";
    EXPECT_EQ(cards[2], hand[0]);

    EXPECT_EQ((std::vector<std::string>{"Model.Deck.Validated"}), DrainEvents());
    auto validated = LastEvent<Model::Events::DeckValidatedEvent>("Model.Deck.Validated");
    ASSERT_TRUE(validated);
    EXPECT_EQ(deck, validated->Args());
    EXPECT_EQ(id, validated->TemporaryId);
    EXPECT_EQ(model->CurrentPlayer(), validated->InitiatedBy());
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Validate deck on master: False"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Validating deck '77' with temporary id '" + std::to_string(id) + "'."));

    EXPECT_TRUE(deck->CanPop()) << "a validated deck may be taken from";
    // Cards come off the end of the list: of 12, 15 the pop takes 15.
    EXPECT_EQ((std::vector<int32_t>{15}), deck->Pop());
}

TEST_F(LocalDeckTest, RefusedDeckIsRemovedAndReleasesItsCards) {
    auto cards = AddCards({12, 15});
    int32_t id = model->RequestCreateDeck({12, 15}, std::nullopt, std::nullopt, std::nullopt, 0);
    auto deck = std::dynamic_pointer_cast<Deck>(Find(id));
    ASSERT_TRUE(deck);
    cards[0]->SetIsInTempDeck(true);
    DrainEvents();

    model->InvalidateLocalDeck(id);

    EXPECT_EQ(nullptr, Find(id));
    EXPECT_TRUE(Decks().empty());
    for (const auto& card : cards) {
        EXPECT_FALSE(card->State()->DeckId().has_value()) << card->Id();
        EXPECT_EQ(card == cards[0], card->IsInTempDeck()) << "another request's pending mark stays";
        EXPECT_EQ(model, card->Model()) << "the cards stay where they lie";
    }
    // The refusal is announced before the removal, so a listener learns why the deck goes before
    // it hears that it is gone.
    EXPECT_EQ((std::vector<std::string>{"Model.Deck.Invalidated", "Model.Element.Removed"}), DrainEvents());
    auto invalidated = LastEvent<Model::Events::DeckInvalidateEvent>("Model.Deck.Invalidated");
    ASSERT_TRUE(invalidated);
    EXPECT_EQ(deck, invalidated->Args());
    EXPECT_EQ(id, invalidated->TemporaryId);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Remove deck on master: False"));
}

TEST_F(LocalDeckTest, RefusedDeckWhoseCardsAreGoneStaysAsItIs) {
    auto card = AddCard(12);
    int32_t id = model->RequestCreateDeck({12}, std::nullopt, std::nullopt, std::nullopt, 0);
    // The deck's one card goes while the request is pending. With no card left to release, the
    // refusal removes nothing and raises no event, unlike in the test above.
    model->RemoveElementInternal(card);
    DrainEvents();

    model->InvalidateLocalDeck(id);

    auto deck = std::dynamic_pointer_cast<Deck>(Find(id));
    ASSERT_TRUE(deck) << "kept under its temporary id";
    EXPECT_FALSE(deck->CanPop());
    EXPECT_TRUE(DrainEvents().empty());
}

TEST_F(LocalDeckTest, AnswersForAnIdThatIsNoLongerADeckChangeNothing) {
    auto cards = AddCards({12, 15});
    int32_t id = model->RequestCreateDeck({12}, std::nullopt, std::nullopt, std::nullopt, 0);
    DrainEvents();
    // Three kinds of wrong id: a negative one that no element has, the id of a card, and one that
    // is not on the table. Without a check of the element's type, card 15 could be renumbered to
    // 80.
    for (int32_t answered : {id - 1, 15, 999}) {
        model->ValidateLocalDeck(answered, 80);
        model->InvalidateLocalDeck(answered);
    }
    EXPECT_EQ(id, Find(id)->Id());
    EXPECT_EQ(id, cards[0]->State()->DeckId());
    EXPECT_EQ(15, cards[1]->Id());
    EXPECT_TRUE(DrainEvents().empty());
}

TEST_F(LocalDeckTest, RemoteClientMakesTheAcceptedDeckUnderItsPersistentId) {
    auto cards = AddCards({12, 15});
    auto temporaryCard = AddCard(-7);
    for (const auto& card : cards) card->SetIsInTempDeck(true);
    temporaryCard->SetIsInTempDeck(true);
    const auto& requester = master->User();

    // Both ids are given, so the deck stands under 88 from the start, with no pending stage. Of
    // 12, -7, 99, 15, card -7 is passed over and 99 is logged as missing.
    auto deck = model->CreateLocalDeck(-4, 88, {12, -7, 99, 15}, Vector3(1.23456f, 0, 0), Vector3(0, 45, 0),
                                       Vector3(2, 2, 2), 1, requester);

    ASSERT_TRUE(deck);
    EXPECT_EQ(88, deck->Id());
    EXPECT_EQ(-4, deck->TemporarlyId());
    EXPECT_EQ(deck, Find(88));
    EXPECT_EQ((Ids{12, 15}), deck->Elements());
    EXPECT_EQ(1.23456f, deck->DeckState()->Position().X) << "taken as given";
    EXPECT_EQ(1, deck->DeckState()->BottomFace());
    for (const auto& card : cards) {
        EXPECT_EQ(88, card->State()->DeckId());
        EXPECT_TRUE(card->State()->Scale().IsMatch(Vector3(2, 2, 2)));
        EXPECT_EQ(0, card->State()->BottomFace()) << "the cards keep their faces";
        EXPECT_FALSE(card->IsInTempDeck());
    }
    EXPECT_FALSE(temporaryCard->State()->DeckId().has_value());
    // Card -7 does not join the deck, yet its pending mark is cleared: the clearing goes by the
    // list, not by membership.
    EXPECT_FALSE(temporaryCard->IsInTempDeck());
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "'99' not found"));
    EXPECT_TRUE(SentWith(NotificationCode::MasterCreateDeck).empty());

    DrainEvents();
    std::shared_ptr<Event> added;
    // Other elements' additions carry the same name, so the deck's event is picked by its value.
    // The name is tested first because any_cast throws on a value of another type.
    for (const auto& e : events->Received())
        if (e->Name() == "Model.Element.Added" && std::any_cast<std::shared_ptr<Element>>(e->Value()) == deck) added = e;
    ASSERT_TRUE(added);
    EXPECT_EQ(requester, added->InitiatedBy());
}

TEST_F(LocalDeckTest, NoDeckAndNoRequestWithoutItsFirstCardOrADeckManifest) {
    AddCards({12, 15});
    struct Case {
        const char* name;
        Ids elements;
        bool withManifest;
        const char* warning;
    };
    // An unknown first card refuses the whole deck though 12 and 15 exist, whereas the remote
    // client's test drops an unknown id further back. In both cases here the caller still gets a
    // negative id, but no element stands under it.
    for (const Case& c : {Case{"unknown first card", {99, 12, 15}, true, "First element in deck not found. Id: '99'"},
                          Case{"no deck manifest", {12, 15}, false, "Manifest for deck is not loaded."}}) {
        model->SetDeckManifest(c.withManifest ? deckManifest : nullptr);
        log->Clear();
        int32_t id = model->RequestCreateDeck(c.elements, std::nullopt, std::nullopt, std::nullopt, 0);
        EXPECT_LT(id, 0) << c.name;
        EXPECT_EQ(nullptr, Find(id)) << c.name;
        EXPECT_TRUE(Decks().empty()) << c.name;
        EXPECT_FALSE(Find(12)->State()->DeckId().has_value()) << c.name;
        EXPECT_TRUE(log->Contains(LogLevel::Warn, c.warning)) << c.name;
    }
    EXPECT_TRUE(room->Sent().empty());

    // An empty list throws instead of returning an id, so the failure line is reached only when
    // nothing was thrown.
    try {
        model->RequestCreateDeck({}, std::nullopt, std::nullopt, std::nullopt, 0);
        ADD_FAILURE() << "an empty card list is refused";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ("Empty elements not allowed for deck.", error.what());
    }
}

}  // namespace
}  // namespace cv::test
