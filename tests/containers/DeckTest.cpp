/*
 * Runs Deck against the process-wide Model: taking and adding cards, asking the cards for
 * permission, shuffling, and moving state in and out. A deck's state holds card ids only, while
 * the cards are separate model elements found by id, so a typical test adds cards, adds a deck
 * that names them, calls one operation and checks both the id list and the cards' own states. The
 * bottom face decides which end of the list is the top. Queries about cards go through a cache
 * that a marked change of the deck's state drops. Shuffling draws from RandomProvider, which is
 * global as well, so tests install a scripted source and the fixture removes it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SequenceRandom.h"
#include "TableFixture.h"
#include "model/containers/Bag.h"
#include "model/elements/Card.h"
#include "model/containers/Deck.h"
#include "base/Errors.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "base/RandomProvider.h"
#include "model/players/Seat.h"

namespace cv {
namespace {

using test::ElementList;
using test::Ids;

class DeckTest : public test::TableFixture {
protected:
    void SetUp() override {
        // Has to come first: it sets _model, which the next lines use.
        TableFixture::SetUp();
        _model->SetSetup(std::make_shared<Model::SetupInfo>());
        // The deal and draw queries refuse without a setup that allows hands, so each test starts
        // with one that does.
        _model->Setup()->AllowHand = true;
    }
    // The provider outlives the test, so a scripted sequence left installed would carry over into
    // the next one.
    void TearDown() override { RandomProvider::Install(nullptr); }

    // Stores the ids as given: the cards need not exist, and their own DeckId isn't set. The
    // position and rotation differ from the defaults so that tests can see them copied onto cards.
    std::shared_ptr<Deck> AddDeck(int32_t id, const Ids& children, uint8_t bottomFace = 0) {
        auto deck = Add<Deck>(id, GameElementType::Decks);
        deck->DeckState()->SetBottomFace(bottomFace);
        deck->DeckState()->SetPosition(Vector3(2, 0, 3));
        deck->DeckState()->SetRotation(Vector3(0, 180, 0));
        deck->DeckState()->SetElements(children);
        return deck;
    }

    std::shared_ptr<Card> Child(int32_t id) { return ModelExtensions::ElementById<Card>(_model, id); }
};

TEST_F(DeckTest, TopCardFollowsTheBottomFace) {
    AddCards<Card>({5, 7, 9});
    auto deck = AddDeck(50, {5, 7, 9});
    // With face 0 the top is the end of the list, 9; with face 1 the stack is turned over and the
    // top is the start, 5.
    EXPECT_EQ(9, deck->RepresentativeElement()->Id());
    deck->DeckState()->SetBottomFace(1);
    EXPECT_EQ(5, deck->RepresentativeElement()->Id());

    EXPECT_EQ(nullptr, AddDeck(51, {})->RepresentativeElement());
    // The lookup doesn't fall back to card 5, although that one exists.
    EXPECT_EQ(nullptr, AddDeck(52, {5, 99})->RepresentativeElement()) << "the top id has no element";
    EXPECT_EQ(nullptr, Make<Deck>(53, GameElementType::Decks)->RepresentativeElement()) << "no model";
}

TEST_F(DeckTest, PopsTakeTheOutermostCardsFirst) {
    struct Case {
        const char* name;
        uint8_t face;
        bool fromBack;
        int32_t total;
        Ids popped;
        Ids left;
    };
    // Taking from the top with face 0 works from the list's end; face 1 or fromBack turns that
    // round, and both together cancel out. So "bottom, face 1" with a total of 2 takes 9, then 7,
    // and leaves 5. The popped ids are in the order taken, and the total is held between one and
    // the number of cards.
    const Case cases[] = {
        {"top, face 0", 0, false, 1, {9}, {5, 7}},
        {"bottom, face 0", 0, true, 1, {5}, {7, 9}},
        {"top, face 1", 1, false, 1, {5}, {7, 9}},
        {"bottom, face 1", 1, true, 2, {9, 7}, {5}},
        {"zero takes one", 0, false, 0, {9}, {5, 7}},
        {"negative takes one", 0, true, -3, {5}, {7, 9}},
        {"more than held takes all", 0, false, 10, {9, 7, 5}, {}},
    };
    for (const auto& c : cases) {
        // The rows reuse the same ids, so the elements of the previous row have to go before
        // lookups by id can find the new ones.
        _model->ClearElements();
        AddCards<Card>({5, 7, 9});
        auto deck = AddDeck(50, {5, 7, 9}, c.face);
        // AddDeck leaves the cards unlinked; without this the check that popping clears DeckId
        // would pass on its own.
        for (int32_t id : {5, 7, 9}) Child(id)->State()->SetDeckId(50);
        auto popped = c.fromBack ? deck->PopNFromBack(c.total) : deck->PopN(c.total);
        ASSERT_TRUE(popped.has_value()) << c.name;
        EXPECT_EQ(c.popped, *popped) << c.name;
        EXPECT_EQ(c.left, deck->Elements()) << c.name;
        // A card that leaves takes over the deck's face, position and rotation, so it lies where
        // the deck is.
        for (int32_t id : c.popped) {
            auto state = Child(id)->State();
            EXPECT_FALSE(state->DeckId().has_value()) << c.name;
            EXPECT_EQ(c.face, state->BottomFace()) << c.name;
            EXPECT_EQ(Vector3(2, 0, 3), state->Position()) << c.name;
            EXPECT_EQ(Vector3(0, 180, 0), state->Rotation()) << c.name;
        }
    }
}

TEST_F(DeckTest, PopWrappersAndTheirRefusals) {
    AddCards<Card>({5, 7, 9});
    auto deck = AddDeck(50, {5, 7, 9});
    auto one = deck->Pop();
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ((Ids{9}), *one);
    EXPECT_FALSE(deck->SelectedBy().has_value()) << "taking needs no selection";

    // Hands out elements rather than ids, in the same outermost-first order: 7 was on top once 9
    // had gone.
    auto elements = deck->PopAllElements();
    ASSERT_EQ(2u, elements.size());
    EXPECT_EQ(7, elements[0]->Id());
    EXPECT_EQ(5, elements[1]->Id());
    EXPECT_TRUE(deck->PopElements(1).empty()) << "an empty deck gives an empty array";
    // The id form reports an empty deck as nullopt, whereas the element form above gives an empty
    // vector, so callers have to test them differently.
    EXPECT_EQ(std::nullopt, deck->Pop());
}

TEST_F(DeckTest, PushesGoOnTopOrUnderTheStack) {
    struct Case {
        uint8_t face;
        bool toBack;
        Ids expected;
    };
    // Face 0 puts pushed cards at the list's end and face 1 at its start, with toBack reversing
    // either. The given order is kept in the list, so after a plain push the top card is 12 with
    // face 0 but 11 with face 1.
    const Case cases[] = {
        {0, false, {5, 7, 9, 11, 12}},
        {0, true, {11, 12, 5, 7, 9}},
        {1, false, {11, 12, 5, 7, 9}},
        {1, true, {5, 7, 9, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "face " << int(c.face) << " toBack " << c.toBack);
        _model->ClearElements();
        AddCards<Card>({5, 7, 9});
        auto pushed = AddCards<Card>({11, 12});
        // Gives card 11 a seat, so that the check below can show the push clearing it.
        pushed[0]->State()->SetSeat(2);
        auto deck = AddDeck(50, {5, 7, 9}, c.face);
        // 7 is already in the deck and is left out; 11 given twice goes in once.
        ElementList elements{pushed[0], Child(7), pushed[1], pushed[0]};
        // Moves card 7 away from the deck's position; the last check of the loop then shows that a
        // card left out is not moved either.
        Child(7)->State()->SetPosition(Vector3(8, 8, 8));
        // The push succeeds even though some of the given cards were left out.
        EXPECT_TRUE(c.toBack ? deck->PushToBack(elements) : deck->Push(elements));
        EXPECT_EQ(c.expected, deck->Elements());
        for (const auto& card : pushed) {
            auto state = card->State();
            EXPECT_EQ(50, state->DeckId());
            EXPECT_EQ(c.face, state->BottomFace());
            EXPECT_EQ(Vector3(2, 0, 3), state->Position());
            EXPECT_EQ(Vector3(0, 180, 0), state->Rotation());
            EXPECT_FALSE(state->Seat().has_value());
        }
        EXPECT_EQ(Vector3(8, 8, 8), Child(7)->State()->Position());
    }
}

TEST_F(DeckTest, PushedCardLeavesTheHandItLayIn) {
    auto cards = AddCards<Card>({5, 11, 12});
    auto seat = _model->AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kPlayerId);
    seat->AddElementsInternal({cards[1], cards[2]});
    // Adding to the seat also writes the seat number on the card, so the push has two places to
    // clear: the seat's list and the card's state.
    ASSERT_EQ(1, cards[1]->State()->Seat());
    auto deck = AddDeck(50, {5});
    EXPECT_TRUE(deck->Push({cards[1]}));
    EXPECT_EQ((Ids{5, 11}), deck->Elements());
    ASSERT_EQ(1u, seat->Elements().size());
    EXPECT_EQ(cards[2], seat->Elements()[0]);
    EXPECT_FALSE(cards[1]->State()->Seat().has_value());
    EXPECT_EQ(50, cards[1]->State()->DeckId());
}

TEST_F(DeckTest, TemporaryOrForeignDeckRefusesEveryPopAndPush) {
    auto cards = AddCards<Card>({5, 11});
    auto temporary = AddDeck(0, {5});
    // Swaps the service id for a temporary one, which alone is enough for the deck to refuse.
    temporary->SetId(std::nullopt);
    temporary->SetTemporarlyId(-2);
    auto foreign = AddDeck(51, {5});
    // The current player is 1, so control by player 2 makes this deck foreign.
    foreign->SetControlledBy(kOtherPlayerId);
    for (const auto& deck : {temporary, foreign}) {
        SCOPED_TRACE(deck->Id());
        EXPECT_FALSE(deck->AllowInteract());
        EXPECT_FALSE(deck->CanPop());
        EXPECT_EQ(std::nullopt, deck->Pop());
        EXPECT_EQ(std::nullopt, deck->PopN(1));
        EXPECT_EQ(std::nullopt, deck->PopNFromBack(1));
        EXPECT_TRUE(deck->PopElements(1).empty());
        EXPECT_FALSE(deck->Push({cards[1]}));
        EXPECT_FALSE(deck->PushToBack({cards[1]}));
        // A refusal leaves the deck's list untouched; the check after the loop shows the same for
        // the card offered.
        EXPECT_EQ((Ids{5}), deck->Elements());
    }
    EXPECT_FALSE(cards[1]->State()->DeckId().has_value());
    EXPECT_FALSE(foreign->Shuffle());
    auto deck = AddDeck(52, {5});
    // An empty push returns false for want of cards, not of permission: the next line shows that
    // this deck may be used.
    EXPECT_FALSE(deck->Push({}));
    EXPECT_TRUE(deck->AllowInteract());
}

// Count lists of the cards; "any" is {-1}, "denied" {0}, null the missing list.
TEST_F(DeckTest, CountQueriesCombineTheCardsListsIntoTheDecksOwn) {
    const CountList any = std::vector<int32_t>{-1};
    const CountList denied = std::vector<int32_t>{0};
    const CountList none = std::nullopt;
    // list({}) gives a list that is present but empty, which is not equal to the missing list
    // none.
    auto list = [](std::vector<int32_t> v) { return CountList(std::move(v)); };

    enum class Query { Deal, Draw, DrawUpTo, DealUpTo, Take };
    struct Case {
        const char* name;
        Query query;
        std::vector<CountList> cards;
        bool result;
        CountList own;    // the deck's list of the query afterwards
        // Left null in the Take rows, which have no paired list to check.
        CountList other;  // the deck's paired list afterwards (Deal/DealUpTo, Draw/DrawUpTo)
    };
    // Numbers are merged, sorted and freed of duplicates: {2,3} with {3,4} gives {2,3,4}. "Any"
    // adds no number, so {3,1} with any gives {1,3}, while a null list or a deck without cards
    // turns the result into any. One denying card doesn't stop Deal when another gives counts, but
    // it does stop DrawUpTo, DealUpTo and Take, whose lists are still rewritten. A Deal or Draw
    // query also sets its up-to partner to denied, and the other way round.
    const Case cases[] = {
        {"deal: overlapping counts", Query::Deal, {list({2, 3}), list({3, 4})}, true, list({2, 3, 4}), denied},
        {"deal: one allows", Query::Deal, {list({2}), denied}, true, list({2}), denied},
        {"deal: null and denied", Query::Deal, {none, denied}, false, any, denied},
        {"deal: null and counts", Query::Deal, {none, list({2})}, true, any, denied},
        {"deal: all denied", Query::Deal, {denied, denied}, false, list({}), denied},
        {"deal: empty deck", Query::Deal, {}, false, any, denied},
        {"draw: counts and any", Query::Draw, {list({3, 1}), any}, true, list({1, 3}), denied},
        {"draw: null alone", Query::Draw, {none}, true, any, denied},
        {"draw up to: one denies", Query::DrawUpTo, {list({3}), denied}, false, list({3}), denied},
        {"draw up to: all allow", Query::DrawUpTo, {list({3}), list({5})}, true, list({3, 5}), denied},
        {"draw up to: null and denied", Query::DrawUpTo, {none, denied}, false, any, denied},
        {"draw up to: empty deck", Query::DrawUpTo, {}, true, any, denied},
        {"deal up to: null and counts", Query::DealUpTo, {none, list({2})}, true, any, denied},
        {"deal up to: one denies", Query::DealUpTo, {list({2}), denied}, false, list({2}), denied},
        {"take: one denies", Query::Take, {list({1, 2}), denied}, false, list({1, 2}), std::nullopt},
        {"take: null", Query::Take, {none, list({5})}, true, any, std::nullopt},
        {"take: empty deck", Query::Take, {}, true, any, std::nullopt},
    };

    // Keeps rising across the rows, because the model isn't cleared between them and ids must not
    // clash.
    int32_t nextId = 100;
    for (const auto& c : cases) {
        Ids ids;
        for (const auto& cardList : c.cards) {
            auto card = Add<Card>(nextId, GameElementType::Cards);
            auto& behaviour = card->Behaviour()->DeckBehaviour;
            switch (c.query) {
                case Query::Deal: behaviour.Deal = cardList; break;
                case Query::Draw: behaviour.Draw = cardList; break;
                case Query::DrawUpTo: behaviour.DrawUpTo = cardList; break;
                case Query::DealUpTo: behaviour.DealUpTo = cardList; break;
                case Query::Take: behaviour.Take = cardList; break;
            }
            ids.push_back(nextId++);
        }
        // The "empty deck" rows therefore hold this one id, and a deck whose ids find no element
        // counts as empty.
        ids.push_back(999);  // no element in the model: left out
        auto deck = AddDeck(nextId++, ids);
        // The deck has a behaviour record of its own from Make, so this reference also sees what
        // the query writes later.
        auto& own = deck->Behaviour()->DeckBehaviour;
        bool result = false;
        CountList ownList, otherList;
        // The lists are copied after the call, since rewriting them is a side effect of the query.
        switch (c.query) {
            case Query::Deal:
                result = deck->IsElementsAllowDeal();
                ownList = own.Deal;
                otherList = own.DealUpTo;
                break;
            case Query::Draw:
                result = deck->IsElementsAllowDraw();
                ownList = own.Draw;
                otherList = own.DrawUpTo;
                break;
            case Query::DrawUpTo:
                result = deck->IsElementsAllowDrawUpTo();
                ownList = own.DrawUpTo;
                otherList = own.Draw;
                break;
            case Query::DealUpTo:
                result = deck->IsElementsAllowDealUpTo();
                ownList = own.DealUpTo;
                otherList = own.Deal;
                break;
            case Query::Take:
                result = deck->IsElementsAllowTake();
                ownList = own.Take;
                break;
        }
        EXPECT_EQ(c.result, result) << c.name;
        EXPECT_EQ(c.own, ownList) << c.name;
        if (c.other) {
            EXPECT_EQ(c.other, otherList) << c.name;
        }
    }
}

// A deck keeps the default behaviour until a count query rewrites its lists: the rewrite
// goes into a record of the deck's own, and every other element keeps the shared default.
TEST_F(DeckTest, CountQueriesRewriteOnlyTheDecksOwnLists) {
    auto cards = AddCards<Card>({5});
    cards[0]->Behaviour()->DeckBehaviour.Deal = std::vector<int32_t>{2};
    auto deck = AddDeck(50, {5});
    auto other = AddDeck(51, {});
    // As a built table's decks, which take no behaviour record.
    deck->SetBehaviour(nullptr);
    other->SetBehaviour(nullptr);
    // Compared by address: a deck without a record reads the one shared default object, so writing
    // to it in place would change other elements as well.
    EXPECT_EQ(Element::DefaultBehaviour().get(), &deck->ConstBehaviour());

    EXPECT_TRUE(deck->IsElementsAllowDeal());
    EXPECT_EQ(CountList(std::vector<int32_t>{2}), deck->ConstBehaviour().DeckBehaviour.Deal);
    // The other deck still reads any, and the default keeps both its lists, including the denied
    // DealUpTo that the query would have written.
    EXPECT_EQ(CountList(std::vector<int32_t>{-1}), other->ConstBehaviour().DeckBehaviour.Deal);
    EXPECT_EQ(CountList(std::vector<int32_t>{-1}), Element::DefaultBehaviour()->DeckBehaviour.Deal);
    EXPECT_EQ(CountList(std::vector<int32_t>{0}), Element::DefaultBehaviour()->DeckBehaviour.DealUpTo);
}

TEST_F(DeckTest, HandQueriesNeedASetupThatAllowsHands) {
    AddCards<Card>({5});
    auto deck = AddDeck(50, {5});
    auto& own = deck->Behaviour()->DeckBehaviour;
    // 7 is neither any nor denied, so a rewrite of any of these lists would show.
    own.Deal = std::vector<int32_t>{7};
    own.Draw = std::vector<int32_t>{7};
    own.Take = std::vector<int32_t>{7};
    _model->Setup()->AllowHand = false;
    EXPECT_FALSE(deck->IsElementsAllowDeal());
    EXPECT_FALSE(deck->IsElementsAllowDraw());
    EXPECT_FALSE(deck->IsElementsAllowDrawUpTo());
    EXPECT_FALSE(deck->IsElementsAllowDealUpTo());
    EXPECT_EQ(CountList(std::vector<int32_t>{7}), own.Deal) << "a failed gate rewrites nothing";
    EXPECT_EQ(CountList(std::vector<int32_t>{7}), own.Draw);
    EXPECT_TRUE(deck->IsElementsAllowTake()) << "taking does not ask the hand setting";
    // The marker is gone, which proves that the query ran in full with hands switched off.
    EXPECT_EQ(CountList(std::vector<int32_t>{-1}), own.Take);

    _model->SetSetup(nullptr);
    // A model with no setup at all is treated like one that forbids hands.
    EXPECT_FALSE(deck->IsElementsAllowDeal());
}

TEST_F(DeckTest, FlagQueriesAskEveryCard) {
    auto cards = AddCards<Card>({5, 7});
    // 999 has no element and is passed over, so it doesn't count as a refusal.
    auto deck = AddDeck(50, {5, 7, 999});
    EXPECT_TRUE(deck->IsElementsAllowShuffle());
    EXPECT_TRUE(deck->IsElementsAllowFlip());
    EXPECT_TRUE(deck->IsElementsAllowRotate());
    EXPECT_TRUE(deck->IsElementsAllowChangeLock());
    EXPECT_TRUE(deck->IsElementsAllowSelect());

    // Card 7 alone now refuses, which is enough to refuse for the whole deck. The change shows at
    // once although the deck's state wasn't touched: the cache keeps the cards, not their answers.
    auto& behaviour = *cards[1]->Behaviour();
    behaviour.DeckBehaviour.AllowShuffle = false;
    behaviour.AllowFlip = false;
    behaviour.AllowRotate = false;
    behaviour.AllowChangeLock = false;
    behaviour.AllowSelect = false;
    EXPECT_FALSE(deck->IsElementsAllowFlip());
    EXPECT_FALSE(deck->IsElementsAllowRotate());
    EXPECT_FALSE(deck->IsElementsAllowChangeLock());
    EXPECT_FALSE(deck->IsElementsAllowSelect());

    // In these modes the cards' AllowShuffle isn't consulted, so the deck may be shuffled despite
    // card 7; in the three modes of the next loop it is.
    for (auto mode : {ModelMode::Undefined, ModelMode::Preview, ModelMode::Setup}) {
        _model->SetMode(mode);
        EXPECT_TRUE(deck->IsElementsAllowShuffle()) << EnumName(mode);
    }
    for (auto mode : {ModelMode::Game, ModelMode::Demo, ModelMode::DemoGame}) {
        _model->SetMode(mode);
        EXPECT_FALSE(deck->IsElementsAllowShuffle()) << EnumName(mode);
    }
}

TEST_F(DeckTest, CacheHoldsTheCardsUntilTheDecksStateChanges) {
    AddCards<Card>({5});
    // Names card 6 before that element exists, so the cache built by the first query holds card 5
    // only.
    auto deck = AddDeck(50, {5, 6});
    EXPECT_TRUE(deck->IsElementsAllowFlip());

    // Card 6 arrives after the cache was built; the cache does not see it ...
    auto late = Add<Card>(6, GameElementType::Cards);
    late->Behaviour()->AllowFlip = false;
    EXPECT_TRUE(deck->IsElementsAllowFlip());
    // ... until a marked change of the deck's state drops the cache.
    deck->DeckState()->SetPosition(Vector3(1, 0, 0));
    EXPECT_FALSE(deck->IsElementsAllowFlip());

    // A state text read restores the observer, so later changes still drop the cache.
    deck->StateFromString(R"({"Elements":[5]})");
    // The read drops the cache as well: card 6 is no longer listed, so its refusal stops counting.
    EXPECT_TRUE(deck->IsElementsAllowFlip());
    deck->DeckState()->SetElements({5, 6});
    EXPECT_FALSE(deck->IsElementsAllowFlip());
}

TEST_F(DeckTest, ShuffleFollowsTheInjectedRandomSource) {
    AddCards<Card>({1, 2, 3, 4, 5});
    auto deck = AddDeck(50, {1, 2, 3, 4, 5});
    // Selected up front, so this shuffle doesn't have to select the deck itself.
    deck->SetSelectedBy(kPlayerId);
    deck->DeckState()->AcceptChanges();
    // Keeps the address of the list, to tell reordering in place from replacing it.
    const auto* stored = &deck->Elements();
    // One draw r is used for each position i of n cards: the swap partner is j = i + int(r * (n -
    // i)). For i=0 that is int(0.3 * 5) = 1, giving 2,1,3,4,5; for i=1 it is 1 + int(0.9 * 4) = 4,
    // giving 2,5,3,4,1; the swap at i=3 then exchanges 4 and 1.
    RandomProvider::Install(std::make_shared<test::SequenceRandom>(std::vector<double>{0.3, 0.9, 0.1, 0.7, 0.0}));
    EXPECT_TRUE(deck->Shuffle());
    // i=0: j=1; i=1: j=1+3=4; i=2: j=2; i=3: j=3+1=4; i=4: j=4.
    EXPECT_EQ((Ids{2, 5, 3, 1, 4}), deck->Elements());
    EXPECT_EQ(stored, &deck->Elements()) << "shuffled in place";
    EXPECT_FALSE(deck->DeckState()->HasChanges()) << "a shuffle marks no change";

    // Close to the upper end of the range, yet int(0.999 * 1) is 0, so the index stays inside a
    // list of one.
    RandomProvider::Install(std::make_shared<test::SequenceRandom>(std::vector<double>{0.999}));
    auto single = AddDeck(51, {1});
    single->SetSelectedBy(kPlayerId);
    EXPECT_TRUE(single->Shuffle());
    EXPECT_EQ((Ids{1}), single->Elements());

    // Nobody holds the selection: the deck is selected for the current player first.
    RandomProvider::Install(std::make_shared<test::SequenceRandom>(std::vector<double>{0.999}));
    auto unselected = AddDeck(53, {1, 2, 3, 4});
    EXPECT_TRUE(unselected->Shuffle());
    EXPECT_EQ(kPlayerId, unselected->SelectedBy());
    // With 0.999 each position swaps with the last one: 4,2,3,1, then 4,1,3,2, then 4,1,2,3.
    EXPECT_EQ((Ids{4, 1, 2, 3}), unselected->Elements());

    auto foreign = AddDeck(52, {1, 2});
    // A selection held by another player is not taken over, unlike the free one above.
    foreign->SetSelectedBy(kOtherPlayerId);
    EXPECT_FALSE(foreign->Shuffle());
    EXPECT_EQ((Ids{1, 2}), foreign->Elements());

    _model->SetMode(ModelMode::Demo);  // no seat: may not act
    // This deck is still selected by the current player, so the refusal comes from the mode.
    EXPECT_FALSE(deck->Shuffle());
}

TEST_F(DeckTest, StateTextCarriesScaleAndElements) {
    auto deck = AddDeck(50, {});
    // AddDeck sets a position and rotation; resetting both gives the text of a default state.
    deck->DeckState()->SetPosition(Vector3());
    deck->DeckState()->SetRotation(Vector3());
    EXPECT_EQ(R"({"Position":{},"Rotation":{},"Scale":{},"Elements":[]})", deck->StateToString());

    const std::string text =
        R"({"BottomFace":1,"Position":{"X":1.5},"Rotation":{"Y":90.0},"Scale":{"X":2.0,"Y":2.0,"Z":2.0},"Seat":3,"Elements":[4,5]})";
    deck->StateFromString(text);
    // Values that were read count as the stored state, so they leave nothing marked as changed.
    EXPECT_FALSE(deck->DeckState()->HasChanges());
    // The text can match character for character because it uses the writer's field order and
    // number form, such as 90.0.
    EXPECT_EQ(text, deck->StateToString());
    EXPECT_EQ((Ids{4, 5}), deck->Elements());

    EXPECT_THROW(deck->StateFromString("{"), JsonParseError);
    // A failed read throws before the deck's state is replaced, so the old elements survive.
    EXPECT_EQ((Ids{4, 5}), deck->Elements());

    deck->StateFromString("");
    // The state is replaced rather than merged: face, scale, seat and elements from the earlier
    // read are all back at their defaults, again with no change marked.
    EXPECT_EQ(0, deck->DeckState()->BottomFace());
    EXPECT_EQ(Vector3(), deck->DeckState()->Scale());
    EXPECT_FALSE(deck->DeckState()->Seat().has_value());
    EXPECT_TRUE(deck->Elements().empty());
    EXPECT_FALSE(deck->DeckState()->HasChanges());
}

TEST_F(DeckTest, RegistryMakesDecksAndBagsOfTheirDescriptions) {
    auto deckManifest = std::make_shared<ManifestInfo>();
    deckManifest->ElementType = GameElementType::Decks;
    deckManifest->Representation = RepresentationType::MultiTexture;
    // The manifest's ElementType picks the class; the cast proves it, since the call returns a
    // base pointer.
    auto deck = std::dynamic_pointer_cast<Deck>(_model->CreateByResource(deckManifest, -1, nullptr));
    ASSERT_NE(nullptr, deck);
    // The deck replaces the representation it was given, here MultiTexture, with its own.
    EXPECT_EQ(RepresentationType::FlatReconstruction, deck->Manifest()->Representation);
    EXPECT_TRUE(deck->Elements().empty());

    auto bagManifest = std::make_shared<ManifestInfo>();
    bagManifest->ElementType = GameElementType::Bags;
    auto bag = _model->CreateByResource(bagManifest, -2, nullptr);
    ASSERT_NE(nullptr, std::dynamic_pointer_cast<Bag>(bag));
    EXPECT_FALSE(bag->AllowFlip());
}

TEST_F(DeckTest, StateWriteCopiesScaleAndManifestIsFlat) {
    auto deck = AddDeck(50, {1});
    // A plain element state has no element list, so SetState has to copy single values into the
    // deck's record; replacing the record would lose the cards.
    auto given = std::make_shared<ElementStateInfo>();
    given->SetScale(Vector3(3, 3, 3));
    given->SetLocked(true);
    given->SetIsVisible(false);
    deck->SetState(given);
    EXPECT_EQ(Vector3(3, 3, 3), deck->DeckState()->Scale());
    EXPECT_TRUE(deck->DeckState()->Locked());
    // Visibility isn't among the copied values: the given state says false and the deck stays
    // visible.
    EXPECT_TRUE(deck->DeckState()->IsVisible());
    EXPECT_EQ((Ids{1}), deck->Elements());
    // Null resets the copied values to their defaults, so the scale goes back to zero and the lock
    // is released.
    deck->SetState(nullptr);
    EXPECT_EQ(Vector3(), deck->DeckState()->Scale());
    EXPECT_FALSE(deck->DeckState()->Locked());

    auto manifest = std::make_shared<ManifestInfo>();
    manifest->Representation = RepresentationType::Prefab;
    deck->SetManifest(manifest);
    EXPECT_EQ(RepresentationType::FlatReconstruction, deck->Manifest()->Representation);
}

}  // namespace
}  // namespace cv
