/*
 * Checks the bag, a container that gives out its children at random, next to the plain container
 * that pops them in order. The container's state holds a list of child ids, and a child's state
 * points back through DeckId; push and pop keep both sides in step and place the child at the
 * container. BottomFace picks the top end of the list: with 0 it is the end, with 1 the start.
 * Refused operations return false or nullopt and leave the list as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "model/containers/Bag.h"
#include "model/elements/Card.h"
#include "model/containers/ContainerBase.h"
#include "model/containers/Deck.h"
#include "model/elements/Dice.h"
#include "base/Errors.h"
#include "model/elements/GameBoard.h"
#include "model/elements/RandomElement.h"
#include "model/elements/Token.h"
#include "service/records/ElementKindRecords.h"

namespace cv {
namespace {

using test::ElementList;
using test::Ids;

// Random draws come out in an unknown order, so they are compared sorted. The list is taken by
// value, which leaves the caller's copy alone.
Ids Sorted(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

class BagTest : public test::TableFixture {
protected:
    // Fills only the bag's side of the link: the children's DeckId stays unset unless a test
    // writes it. The position and rotation are not zero, so a child placed at the bag can be told
    // from one left at its default.
    std::shared_ptr<Bag> AddBag(int32_t id, const Ids& children, uint8_t bottomFace = 0) {
        auto bag = Add<Bag>(id, GameElementType::Bags);
        bag->ContainerState()->SetBottomFace(bottomFace);
        bag->ContainerState()->SetPosition(Vector3(4, 0, 6));
        bag->ContainerState()->SetRotation(Vector3(0, 90, 0));
        bag->ContainerState()->SetElements(children);
        return bag;
    }
};

TEST_F(BagTest, StateWriteCopiesPlacementIntoTheOwnRecordButNotScale) {
    auto bag = AddBag(50, {1, 2});
    // Keeps the record from before the write, to show that SetState copies values into it instead
    // of swapping in the given object.
    auto own = bag->ContainerState();
    auto given = std::make_shared<ElementStateInfo>();
    given->SetBottomFace(1);
    given->SetDeckId(3);
    given->SetPosition(Vector3(1, 2, 3));
    given->SetRotation(Vector3(0, 45, 0));
    given->SetSeat(2);
    given->SetLocked(true);
    // Scale and visibility get values that differ from the defaults, so a copy made by mistake
    // would show in the checks below.
    given->SetScale(Vector3(5, 5, 5));
    given->SetIsVisible(false);
    bag->SetState(given);

    EXPECT_EQ(own, bag->ContainerState());
    EXPECT_EQ(own, bag->State());
    EXPECT_EQ(1, own->BottomFace());
    EXPECT_EQ(3, own->DeckId());
    EXPECT_EQ(Vector3(1, 2, 3), own->Position());
    EXPECT_EQ(Vector3(0, 45, 0), own->Rotation());
    EXPECT_EQ(2, own->Seat());
    EXPECT_TRUE(own->Locked());
    EXPECT_EQ(Vector3(), own->Scale());
    EXPECT_TRUE(own->IsVisible());
    EXPECT_EQ((Ids{1, 2}), own->Elements()) << "a plain state carries no children";

    // A null state is not ignored: it puts the placement fields back to their defaults, still in
    // the same record.
    bag->SetState(nullptr);
    EXPECT_EQ(0, own->BottomFace());
    EXPECT_FALSE(own->DeckId().has_value());
    EXPECT_EQ(Vector3(), own->Position());
    EXPECT_EQ(Vector3(), own->Rotation());
    EXPECT_FALSE(own->Seat().has_value());
    EXPECT_FALSE(own->Locked());
    EXPECT_FALSE(bag->AllowFlip());
}

TEST_F(BagTest, StateTextReadsWritesAndResets) {
    auto bag = AddBag(50, {});
    auto own = bag->ContainerState();
    // The keys stand in the order the writer uses and default values are left out, such as Y and Z
    // of the position, because the text is later compared with the written form character by
    // character.
    const std::string text = R"({"BottomFace":1,"Locked":true,"Position":{"X":2.0},"Rotation":{},"DeckId":7,"Elements":[3,4]})";
    bag->StateFromString(text);
    EXPECT_EQ(own, bag->ContainerState());
    EXPECT_EQ((Ids{3, 4}), bag->Elements());
    EXPECT_EQ(2, bag->Count());
    // Loading a state does not count as a change made to it.
    EXPECT_FALSE(own->HasChanges());
    EXPECT_EQ(text, bag->StateToString());

    // No text at all means nothing to apply and keeps the state, unlike the empty text and the
    // JSON null further down, which reset it.
    bag->StateFromString(std::nullopt);
    EXPECT_EQ((Ids{3, 4}), bag->Elements());

    // One text is cut off and the other has the wrong type for Elements. Both throw before the
    // state is touched, so the old children and face are still there.
    EXPECT_THROW(bag->StateFromString(R"({"Elements":[1,)"), JsonParseError);
    EXPECT_THROW(bag->StateFromString(R"({"Elements":"x"})"), JsonParseError);
    EXPECT_EQ((Ids{3, 4}), bag->Elements());
    EXPECT_EQ(1, own->BottomFace());

    // A text replaces the whole state instead of merging into it, so BottomFace falls back from 1
    // to 0 because the text does not name it.
    bag->StateFromString(R"({"Seat":2})");
    EXPECT_TRUE(bag->Elements().empty()) << "a text without Elements empties the bag";
    EXPECT_EQ(2, own->Seat());
    EXPECT_EQ(0, own->BottomFace());

    for (const char* empty : {"", "null"}) {
        // Fills the fields again in each round, otherwise the second reset would have nothing to
        // clear.
        bag->StateFromString(R"({"BottomFace":2,"Locked":true,"Seat":1,"DeckId":3,"Elements":[9]})");
        bag->StateFromString(empty);
        EXPECT_EQ(0, own->BottomFace()) << empty;
        EXPECT_FALSE(own->Locked());
        EXPECT_FALSE(own->Seat().has_value());
        EXPECT_FALSE(own->DeckId().has_value());
        EXPECT_TRUE(bag->Elements().empty());
        EXPECT_FALSE(own->HasChanges());
    }
    // Position, Rotation and Elements are written even when they hold nothing, while the other
    // fields disappear at their defaults.
    EXPECT_EQ(R"({"Position":{},"Rotation":{},"Elements":[]})", bag->StateToString());
}

TEST_F(BagTest, CanPushAcceptsOnlyUnlockedElementsOfTheKindsABagHolds) {
    auto bag = AddBag(50, {});
    auto card = Make<Card>(1, GameElementType::Cards);
    auto lockedCard = Make<Card>(2, GameElementType::Cards);
    lockedCard->State()->SetLocked(true);
    auto die = Make<Dice>(3, GameElementType::Dice);
    auto token = Make<Token>(4, GameElementType::Tokens);
    auto board = Make<GameBoard>(5, GameElementType::Boards);
    auto deck = Make<Deck>(6, GameElementType::Decks);
    // The counter is a Card object with the kind Counters, which covers that kind without a class
    // of its own.
    auto counter = Make<Card>(7, GameElementType::Counters);
    // A random element is judged by the kind in its manifest's ElementsType, so this one passes as
    // a token and the one below fails as a board.
    auto tokens = Make<RandomElement>(8, GameElementType::RandomElement);
    tokens->Manifest()->RandomElementInfo = std::make_shared<RandomElementInfo>();
    tokens->Manifest()->RandomElementInfo->ElementsType = GameElementType::Tokens;
    auto boards = Make<RandomElement>(9, GameElementType::RandomElement);
    boards->Manifest()->RandomElementInfo = std::make_shared<RandomElementInfo>();
    boards->Manifest()->RandomElementInfo->ElementsType = GameElementType::Boards;
    auto otherBag = Make<Bag>(10, GameElementType::Bags);

    struct Case {
        const char* name;
        ElementList elements;
        bool expected;
    };
    // One unsuitable entry refuses the whole list, even beside a good card. An empty list has
    // nothing to object to and passes, although Push itself refuses empty input.
    const Case cases[] = {
        {"nothing", {}, true},
        {"a card", {card}, true},
        {"a locked card", {lockedCard}, false},
        {"card, die, token, counter", {card, die, token, counter}, true},
        {"a board", {board}, false},
        {"a card and a board", {card, board}, false},
        {"a deck", {deck}, false},
        {"a bag", {otherBag}, false},
        {"a random token", {tokens}, true},
        {"a random board", {boards}, false},
        {"a null entry", {card, nullptr}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, bag->CanPush(c.elements)) << c.name;
}

TEST_F(BagTest, PlainContainerCannotSayWhatItTakes) {
    auto container = Add<ContainerBase>(50, GameElementType::Bags);
    // The base class throws even for an empty list, so a container type has to bring its own rule
    // before it can be asked.
    EXPECT_THROW(container->CanPush({}), NotImplementedException);
}

TEST_F(BagTest, PushPutsTheNewIdsOnTopAndPlacesThemAtTheBag) {
    for (uint8_t face : {0, 1}) {
        SCOPED_TRACE(face);
        // Both rounds use the same ids, so the elements of the first have to leave the model
        // before the second adds them.
        _model->ClearElements();
        auto bag = AddBag(50, {10}, face);
        auto cards = AddCards<Card>({11, 12});
        auto again = Add<Card>(13, GameElementType::Cards);
        // The first card is given twice but enters the list once.
        EXPECT_TRUE(bag->Push({cards[0], cards[1], cards[0]}));
        // New ids go in as one block that keeps its order. Starting from 10, face 0 appends to
        // give 10 11 12, and face 1 puts the block in front to give 11 12 10.
        EXPECT_EQ(face == 0 ? (Ids{10, 11, 12}) : (Ids{11, 12, 10}), bag->Elements());
        for (const auto& card : cards) {
            EXPECT_EQ(50, card->State()->DeckId());
            EXPECT_EQ(Vector3(4, 0, 6), card->State()->Position());
            EXPECT_EQ(Vector3(0, 90, 0), card->State()->Rotation());
        }

        // A child already held is left out, and its state is not touched.
        cards[0]->State()->SetPosition(Vector3(9, 9, 9));
        // One new element among known ones is enough for Push to report success.
        EXPECT_TRUE(bag->Push({cards[0], again}));
        EXPECT_EQ(face == 0 ? (Ids{10, 11, 12, 13}) : (Ids{13, 11, 12, 10}), bag->Elements());
        EXPECT_EQ(Vector3(9, 9, 9), cards[0]->State()->Position());
    }
}

TEST_F(BagTest, RefusesTemporaryIdsForeignControlAndEmptyInput) {
    auto card = Add<Card>(11, GameElementType::Cards);

    // This bag ends up with only a temporary id, and the next one is controlled by another player;
    // the same refusals are expected of both.
    auto temporary = Add<Bag>(0, GameElementType::Bags);
    temporary->SetId(std::nullopt);
    temporary->SetTemporarlyId(-3);
    temporary->ContainerState()->SetElements({11});

    auto controlled = AddBag(51, {11});
    controlled->SetControlledBy(kOtherPlayerId);

    for (const auto& bag : {std::static_pointer_cast<Bag>(temporary), controlled}) {
        SCOPED_TRACE(bag->Id());
        EXPECT_FALSE(bag->CanPop());
        // A refusal is nullopt and not an empty list, so a caller can tell it from a result.
        EXPECT_EQ(std::nullopt, bag->Pop());
        EXPECT_EQ(std::nullopt, bag->PopN(1));
        EXPECT_EQ(std::nullopt, bag->PopNFiltered(1, std::nullopt));
        EXPECT_FALSE(bag->Push({card}));
        EXPECT_EQ((Ids{11}), bag->Elements());
    }
    // The refused pushes must not have marked the card as a child. Listing it in the bags above
    // did not set DeckId either.
    EXPECT_FALSE(card->State()->DeckId().has_value());

    // Nothing blocks this bag, so the refusals here come from the call itself: an empty push, and
    // a take from the back, which a bag does not give even though it holds a child.
    auto bag = AddBag(52, {11});
    EXPECT_FALSE(bag->Push({}));
    EXPECT_EQ(std::nullopt, bag->PopNFromBack(1));
    EXPECT_EQ((Ids{11}), bag->Elements());

    auto empty = AddBag(53, {});
    EXPECT_EQ(std::nullopt, empty->Pop());

    // A player who may not act on the table (a demo table without a seat) is refused too.
    _model->SetMode(ModelMode::Demo);
    EXPECT_EQ(std::nullopt, bag->Pop());
    // The card is new to the bag, so the refusal cannot come from its being held already.
    EXPECT_FALSE(bag->Push({Add<Card>(12, GameElementType::Cards)}));
}

TEST_F(BagTest, DrawTakesAtRandomWithoutSelection) {
    auto cards = AddCards<Card>({10, 11, 12});
    auto die = Add<Dice>(13, GameElementType::Dice);
    auto bag = AddBag(50, {10, 11, 12, 13});
    // The back link is written by hand here, so that the later checks can see the draw clear it.
    for (const auto& child : cards) child->State()->SetDeckId(50);
    die->State()->SetDeckId(50);

    // Five are asked for but only one child is a die. The draw gives what passes the filter, up to
    // the count, instead of failing.
    auto dice = bag->PopNFiltered(5, std::vector<GameElementType>{GameElementType::Dice});
    ASSERT_TRUE(dice.has_value());
    EXPECT_EQ((Ids{13}), *dice);
    EXPECT_EQ((Ids{10, 11, 12}), bag->Elements()) << "children that do not pass keep their order";
    EXPECT_FALSE(die->State()->DeckId().has_value());
    // A drawn child is placed where the bag stands, since its own position may be out of date.
    EXPECT_EQ(Vector3(4, 0, 6), die->State()->Position());
    // Drawing works without selecting the bag, unlike the plain container, which needs the
    // selection.
    EXPECT_FALSE(bag->SelectedBy().has_value());

    // A filter that no child passes gives nullopt, and the bag keeps its three children.
    EXPECT_EQ(std::nullopt, bag->PopNFiltered(1, std::vector<GameElementType>{GameElementType::Tokens}));
    EXPECT_EQ(3, bag->Count());

    auto one = bag->Pop();
    // Which card comes out is unknown, so only the number is checked here and the ids are compared
    // at the end.
    ASSERT_TRUE(one.has_value());
    ASSERT_EQ(1u, one->size());
    EXPECT_EQ(2, bag->Count());
    // Unlike the ordered pop, a random take of a count below 1 takes nothing.
    EXPECT_EQ(std::nullopt, bag->PopN(0));
    EXPECT_EQ(std::nullopt, bag->PopN(-2));
    EXPECT_EQ(2, bag->Count());

    // Asking for more than is left empties the bag: two of the ten wanted come back.
    auto rest = bag->PopN(10);
    ASSERT_TRUE(rest.has_value());
    Ids all = *one;
    all.insert(all.end(), rest->begin(), rest->end());
    // The single card and the rest together must be the three cards, with none lost or given
    // twice.
    EXPECT_EQ((Ids{10, 11, 12}), Sorted(all));
    EXPECT_TRUE(bag->Elements().empty());
    for (const auto& card : cards) EXPECT_FALSE(card->State()->DeckId().has_value());
}

TEST_F(BagTest, DrawReportsEveryChildItRemovedEvenWithoutAnElement) {
    AddCards<Card>({10});
    // Id 99 has no element in the model. It still leaves the list and is reported, so the result
    // matches what was removed.
    auto bag = AddBag(50, {99, 10});
    auto taken = bag->PopN(2);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ((Ids{10, 99}), Sorted(*taken));
    EXPECT_TRUE(bag->Elements().empty());
}

TEST_F(BagTest, PermissionQueriesAskEveryChildsBagBehaviour) {
    // The defaults repeat what a fresh behaviour holds: -1 for the plain actions and 0 for the
    // up-to ones. The rows below fill the fields by position, so their order matters.
    struct Child {
        CountList Deal = std::vector<int32_t>{-1};
        CountList Draw = std::vector<int32_t>{-1};
        CountList DrawUpTo = std::vector<int32_t>{0};
        CountList DealUpTo = std::vector<int32_t>{0};
    };
    // A list holding only 0 forbids the action, while an absent list allows it.
    const CountList deny = std::vector<int32_t>{0};
    struct Case {
        const char* name;
        std::vector<Child> children;
        bool deal, draw, drawUpTo, dealUpTo;
    };
    // One child that forbids an action forbids it for the whole bag, and the four actions are
    // judged apart. In the last row Deal has no list and passes, Draw is {0} and fails, DrawUpTo
    // is {3} and passes, and DealUpTo is {0} and fails.
    const Case cases[] = {
        {"empty bag", {}, true, true, true, true},
        {"fresh behaviours", {Child{}, Child{}}, true, true, false, false},
        {"null lists allow", {Child{std::nullopt, std::nullopt, std::nullopt, std::nullopt}}, true, true, true, true},
        {"one child denies dealing", {Child{}, Child{deny}}, false, true, false, false},
        {"counts allow", {Child{std::vector<int32_t>{2, 3}, std::vector<int32_t>{1}, std::vector<int32_t>{4}, std::vector<int32_t>{-1}}},
         true, true, true, true},
        {"draw denied, up-to allowed", {Child{std::nullopt, deny, std::vector<int32_t>{3}, deny}}, true, false, true, false},
    };
    // The model is not cleared between cases, so the ids run on through children and bags. They
    // end at 112 and do not reach the 999 that stands for a missing element.
    int32_t nextId = 100;
    for (const auto& c : cases) {
        Ids ids;
        for (const auto& child : c.children) {
            auto element = Add<Token>(nextId, GameElementType::Tokens);
            // Taken by reference, so the assignments change the element's own behaviour and not a
            // copy.
            auto& behaviour = element->Behaviour()->BagBehaviour;
            behaviour.Deal = child.Deal;
            behaviour.Draw = child.Draw;
            behaviour.DrawUpTo = child.DrawUpTo;
            behaviour.DealUpTo = child.DealUpTo;
            ids.push_back(nextId++);
        }
        // An id without an element in the model is skipped.
        ids.push_back(999);
        auto bag = AddBag(nextId++, ids);
        EXPECT_EQ(c.deal, bag->IsElementsAllowDeal()) << c.name;
        EXPECT_EQ(c.draw, bag->IsElementsAllowDraw()) << c.name;
        EXPECT_EQ(c.drawUpTo, bag->IsElementsAllowDrawUpTo()) << c.name;
        EXPECT_EQ(c.dealUpTo, bag->IsElementsAllowDealUpTo()) << c.name;
    }
}

// The plain container takes from the top in order, and only once the current player holds its
// selection.
TEST_F(BagTest, PlainContainerPopsFromTheTopForTheSelectingPlayer) {
    auto cards = AddCards<Card>({1, 2, 3});
    for (uint8_t face : {0, 1}) {
        SCOPED_TRACE(face);
        auto container = Add<ContainerBase>(50 + face, GameElementType::Bags);
        container->ContainerState()->SetBottomFace(face);
        container->ContainerState()->SetPosition(Vector3(1, 1, 1));
        container->ContainerState()->SetElements({1, 2, 3});
        container->SetSelectedBy(kPlayerId);
        auto popped = container->PopN(2);
        ASSERT_TRUE(popped.has_value());
        // The ids come back in the order they were taken. From 1 2 3, face 0 takes from the end
        // and gives 3 2, while face 1 takes from the start and gives 1 2.
        EXPECT_EQ(face == 0 ? (Ids{3, 2}) : (Ids{1, 2}), *popped);
        EXPECT_EQ(face == 0 ? (Ids{1}) : (Ids{3}), container->Elements());
        // Card 2 is among the popped ones for both faces, so the same check fits both rounds.
        EXPECT_EQ(Vector3(1, 1, 1), cards[1]->State()->Position());
        EXPECT_FALSE(cards[1]->State()->DeckId().has_value());

        // The ordered pop treats a count of 0 as 1 and takes the last child, which leaves the
        // container empty for the next call.
        auto last = container->PopN(0);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(1u, last->size());
        EXPECT_EQ(std::nullopt, container->PopN(1)) << "empty";
    }

    // Nobody holds the selection: the container selects itself for the current player first.
    auto unselected = Add<ContainerBase>(59, GameElementType::Bags);
    unselected->ContainerState()->SetElements({1, 2});
    auto popped = unselected->Pop();
    // The selection stays with the current player after the pop.
    EXPECT_EQ(kPlayerId, unselected->SelectedBy());
    ASSERT_TRUE(popped.has_value());
    EXPECT_EQ((Ids{2}), *popped);

    auto foreign = Add<ContainerBase>(60, GameElementType::Bags);
    foreign->ContainerState()->SetElements({1});
    // A selection held by another player is not taken over: pops from either end are refused and
    // the list stays whole.
    foreign->SetSelectedBy(kOtherPlayerId);
    EXPECT_EQ(std::nullopt, foreign->Pop());
    EXPECT_EQ(std::nullopt, foreign->PopNFromBack(1));
    EXPECT_EQ((Ids{1}), foreign->Elements());
}

}  // namespace
}  // namespace cv
