/*
 * Checks the ModelExtensions helpers: look-ups by id, permission checks, and the wrappers that
 * select, lock, flip, move, drop or simulate elements. The tests place elements into the fixture's
 * model, call a helper, then compare its return value with the state of the elements and with Ran,
 * which tells whether an action of that name was run. Ran looks back over everything since the
 * last logger->Clear(), so a check that an action did not run has to come before the call that
 * runs it, or after a clear.
 */
#include <vector>

#include "elements/ElementFixture.h"
#include "model/elements/Card.h"
#include "model/containers/Deck.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/records/TableRecords.h"

namespace cv {
namespace {

using test::ElementFixture;
using List = ModelExtensions::ElementList;

class ModelExtensionsTest : public ElementFixture {};

// Ids are not unique in a model: the card and the deck both carry 5. A single look-up picks the
// one placed last, the deck.
TEST_F(ModelExtensionsTest, LookUpsByIdTakeTheLatestElement) {
    auto card = Place<Card>(GameElementType::Cards, 5);
    auto deck = Place<Deck>(GameElementType::Decks, 5);
    auto three = Place<Card>(GameElementType::Cards, 3);
    EXPECT_EQ(deck, ModelExtensions::ElementById<Deck>(model, 5));
    // The type is applied after the pick, not while searching: the latest element with id 5 is a
    // deck, so asking for a Card gives null although a card with that id exists.
    EXPECT_EQ(nullptr, ModelExtensions::ElementById<Card>(model, 5));
    EXPECT_EQ(deck, ModelExtensions::ElementById(model, 5));
    EXPECT_EQ(nullptr, ModelExtensions::ElementById(model, 6));
    EXPECT_EQ(nullptr, ModelExtensions::ElementById(nullptr, 5));

    // The list is built id by id, so an id asked for twice gives its element twice.
    EXPECT_EQ((List{three, three}), ModelExtensions::ElementsById(model, {3, 3}));
    // Id 5 gives both of its holders in the order they were placed, the unknown 9 adds nothing and
    // leaves no null, then 3 gives its card.
    EXPECT_EQ((List{card, deck, three}), ModelExtensions::ElementsById(model, {5, 9, 3}));
    EXPECT_TRUE(ModelExtensions::ElementsById(model, {}).empty());
    EXPECT_TRUE(ModelExtensions::ElementsById(nullptr, {3}).empty());
}

// The look-ups run on an index: it must follow every change of an id while the element is in
// the model, keep the model's order, and forget removed and cleared elements.
TEST_F(ModelExtensionsTest, LookUpsFollowIdChangesAndKeepTheModelsOrder) {
    auto first = Place<Card>(GameElementType::Cards, 5);
    auto second = Place<Card>(GameElementType::Cards, std::nullopt);
    // An element without an id is found by its temporary one.
    second->SetTemporarlyId(-3);
    auto third = Place<Card>(GameElementType::Cards, 8);
    EXPECT_EQ(second, ModelExtensions::ElementById(model, -3));

    second->SetId(5);  // numbered by the service
    // Once a real id is set, the temporary one must stop finding the element.
    EXPECT_EQ(nullptr, ModelExtensions::ElementById(model, -3));
    EXPECT_EQ(second, ModelExtensions::ElementById(model, 5));
    third->SetId(5);
    first->SetId(std::nullopt);
    first->SetTemporarlyId(-1);
    first->SetId(5);  // back to 5: the earliest of the three again
    EXPECT_EQ((List{first, second, third}), ModelExtensions::ElementsById(model, {5}));
    // Unlike ElementsById, this lists each element once, however often its id is asked for; 8 adds
    // nothing, since third has moved from 8 to 5.
    EXPECT_EQ((List{first, second, third}), model->ElementsWithIds({5, 8, 5}));
    // Latest means last in the model, not last numbered: first got its 5 after third did, yet
    // third is found.
    EXPECT_EQ(third, ModelExtensions::ElementById(model, 5));

    model->RemoveElementInternal(third);
    third->SetId(9);  // no longer in the model: the index does not see it
    EXPECT_EQ(nullptr, ModelExtensions::ElementById(model, 9));
    // With third gone, second is the last holder of 5 still in the model.
    EXPECT_EQ(second, ModelExtensions::ElementById(model, 5));
    model->ClearElements();
    EXPECT_EQ(nullptr, ModelExtensions::ElementById(model, 5));
    EXPECT_TRUE(ModelExtensions::ElementsById(model, {5}).empty());
}

TEST_F(ModelExtensionsTest, AbleInteract) {
    auto card = Place<Card>(GameElementType::Cards);
    Card loose;
    EXPECT_TRUE(ModelExtensions::AbleInteract(model));
    EXPECT_TRUE(ModelExtensions::AbleInteract(card));
    EXPECT_TRUE(ModelExtensions::AbleInteract(Me()));
    // The typed null pointers choose the overload under test, which a bare nullptr would not make
    // plain.
    EXPECT_FALSE(ModelExtensions::AbleInteract(static_cast<const Model*>(nullptr)));
    EXPECT_FALSE(ModelExtensions::AbleInteract(std::shared_ptr<Element>()));
    // This card was never placed in a model, which is enough to refuse it.
    EXPECT_FALSE(ModelExtensions::AbleInteract(&loose));
    EXPECT_FALSE(ModelExtensions::AbleInteract(std::shared_ptr<Player>()));
    // Demo mode and a player without a seat are set together; the model itself and the elements in
    // it are then refused.
    model->SetMode(ModelMode::Demo);
    Me()->SetSeat(nullptr);
    EXPECT_FALSE(ModelExtensions::AbleInteract(model));
    EXPECT_FALSE(ModelExtensions::AbleInteract(card));
    EXPECT_FALSE(ModelExtensions::InteractionAllowed({card}));
    // An empty list is allowed even now, as it holds no element that could be refused.
    EXPECT_TRUE(ModelExtensions::InteractionAllowed({}));
}

TEST_F(ModelExtensionsTest, HandTypesAreAFreshList) {
    auto types = ModelExtensions::AllowedElementTypesInHand();
    EXPECT_EQ((std::vector<GameElementType>{GameElementType::Tiles, GameElementType::Cards, GameElementType::Tokens,
                                            GameElementType::GamePieces, GameElementType::Decks, GameElementType::Dice,
                                            GameElementType::Counters, GameElementType::PictureCounters}),
              types);
    // Emptying the returned list must not affect what the next caller gets.
    types.clear();
    EXPECT_EQ(8u, ModelExtensions::AllowedElementTypesInHand().size());
}

TEST_F(ModelExtensionsTest, RulesNeedAPage) {
    EXPECT_FALSE(ModelExtensions::HasRules(nullptr));
    EXPECT_FALSE(ModelExtensions::HasRules(model));
    auto rules = std::make_shared<GameRulesInfo>();
    rules->Rules.emplace();
    rules->Rules->emplace_back();
    // The model holds on to this same rules object, so the page added below is seen without
    // initializing again. Until then, one rules entry without pages does not count as rules.
    model->InitializeGame(nullptr, nullptr, rules, 1, GamePartyStatus::Playing, DateTime{}, {});
    EXPECT_FALSE(ModelExtensions::HasRules(model));
    rules->Rules->back().Pages.emplace_back();
    EXPECT_TRUE(ModelExtensions::HasRules(model));
}

TEST_F(ModelExtensionsTest, WrappersKeepTheElementsThatMayTakePart) {
    auto free = Place<Card>(GameElementType::Cards, 1);
    auto held = Place<Card>(GameElementType::Cards, 2);
    // Control by another player is what keeps this card out of the three wrappers; each returns
    // just the elements it acted on.
    held->SetControlledBy(kOtherPlayerId);

    EXPECT_EQ((List{free}), ModelExtensions::SelectElements(model, {free, held}));
    EXPECT_EQ(kPlayerId, free->SelectedBy());
    EXPECT_EQ((List{free}), ModelExtensions::DeselectElements(model, {free, held}));
    EXPECT_FALSE(free->SelectedBy().has_value());
    EXPECT_EQ((List{free}), ModelExtensions::SwitchElementsLockState(model, {free, held}, true));
    EXPECT_TRUE(Ran("LockElementsAction"));
    EXPECT_TRUE(ModelExtensions::SelectElements(nullptr, {free}).empty());
    EXPECT_TRUE(ModelExtensions::SelectElements(model, {}).empty());
}

TEST_F(ModelExtensionsTest, FlipLeavesOutDecksThatMayNotBeFlipped) {
    auto impossible = Record(Model::Events::ImposibleUserAction);
    auto deck = Place<Deck>(GameElementType::Decks, 4);
    deck->Behaviour()->AllowFlip = false;
    // The only element is filtered out, so no action runs and the player is told through an event
    // instead.
    EXPECT_TRUE(ModelExtensions::FlipElements(model, {deck}).empty());
    EXPECT_FALSE(Ran("FlipElementsAction"));
    // The event is queued, so the recorder has nothing to count until the queue is processed.
    EventManager::Instance().ProcessQueue();
    ASSERT_EQ(1u, impossible->Count());
    EXPECT_EQ(Me(), impossible->Received()[0]->InitiatedBy());

    auto card = Place<Card>(GameElementType::Cards, 5);
    // One deck that may not be flipped does not stop the rest: the card still goes through.
    EXPECT_EQ((List{card}), ModelExtensions::FlipElements(model, {deck, card}, 1));
    EXPECT_TRUE(Ran("FlipElementsAction"));
}

TEST_F(ModelExtensionsTest, MoveAndDropChecks) {
    auto card = Place<Card>(GameElementType::Cards, 5);
    card->State()->SetLocked(true);
    // True does not mean that something moved: a locked card is skipped and no action runs, yet
    // the call succeeds. Only the empty list further down gives false.
    EXPECT_TRUE(ModelExtensions::MoveElements(model, {card}, {0.1f}));
    EXPECT_FALSE(Ran("MoveElementsAction"));
    card->State()->SetLocked(false);
    EXPECT_TRUE(ModelExtensions::MoveElements(model, {card}, {0.1f}));
    EXPECT_TRUE(Ran("MoveElementsAction"));
    EXPECT_FALSE(ModelExtensions::MoveElements(model, {}, {}));

    auto other = Place<Card>(GameElementType::Cards, 6);
    // Both vector lists must have one entry per element: here two elements meet a first list of
    // one, and in the next call one element meets two empty lists.
    EXPECT_FALSE(ModelExtensions::DropElements(model, {card, other}, {Vector3()}, {Vector3(), Vector3()}));
    EXPECT_FALSE(ModelExtensions::DropElements(model, {card}, {}, {}));
    EXPECT_FALSE(Ran("DropElementsAction"));
    EXPECT_TRUE(ModelExtensions::DropElements(model, {card, other}, {Vector3(), Vector3()}, {Vector3(), Vector3()}));
    EXPECT_TRUE(Ran("DropElementsAction"));
}

TEST_F(ModelExtensionsTest, PhysicsAndControl) {
    auto locked = Place<Card>(GameElementType::Cards, 5);
    locked->State()->SetLocked(true);
    // A lock does not prevent taking control, unlike moving.
    EXPECT_TRUE(ModelExtensions::TakeControl(model, {locked}));
    EXPECT_TRUE(Ran("ControlChangedAction"));
    // Taking and removing control run an action of the same name, so without this clear the next
    // Ran would pass on the earlier one.
    logger->Clear();
    EXPECT_TRUE(ModelExtensions::RemoveControl(model, {locked}));
    EXPECT_TRUE(Ran("ControlChangedAction"));
    EXPECT_FALSE(ModelExtensions::TakeControl(model, {}));

    logger->Clear();
    // The card is now locked and held by another player, and physics still accepts it: the logged
    // count is 1.
    locked->SetControlledBy(kOtherPlayerId);
    EXPECT_TRUE(ModelExtensions::SimulatePhysics(model, {locked}));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Simulate physics. Elements count: '1'"));
    EXPECT_TRUE(Ran("SimulateElementsAction"));
    EXPECT_TRUE(ModelExtensions::StopPhysics(model, {locked}));
    EXPECT_FALSE(ModelExtensions::StopPhysics(nullptr, {locked}));

    logger->Clear();
    ModelExtensions::HiddenAreaTransferElements(model, {locked});
    EXPECT_TRUE(Ran("HiddenAreaElementsTransferAction"));
    // The transfer above did run, so its trace has to go before the refused calls can be shown to
    // run nothing.
    logger->Clear();
    model->SetMode(ModelMode::Demo);
    Me()->SetSeat(nullptr);
    ModelExtensions::HiddenAreaTransferElements(model, {locked});
    ModelExtensions::HiddenAreaTransferElements(nullptr, {locked});
    EXPECT_FALSE(Ran("HiddenAreaElementsTransferAction"));
}

}  // namespace
}  // namespace cv
