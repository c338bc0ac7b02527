// The menu service on a table being set up: dealing to seats, drawing into the hand, pulling
// out onto the table, the take count and the stack modifier, and the operations on elements,
// seats, the camera and the interface. The scene is the tests' facade with real scene elements
// of cards, decks, boards and dice; the deck and bag commands are the model's own.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlertDialogData.h"
#include "app/INumPadDialog.h"
#include "app/scene/ICameraPresetService.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SceneCameraSignals.h"
#include "core/audio/IAudioManager.h"
#include "core/color/SeatColorAdapter.h"
#include "game/services/MenuService.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "model/events/ModelEvents.h"
#include "model/containers/Bag.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/elements/Counter.h"
#include "model/elements/Dice.h"
#include "model/elements/GameBoard.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/compose/Injector.h"
#include "scene/controllers/IElementController.h"
#include "scene/controllers/ITakeCountController.h"
#include "scene/elements/SceneDice.h"
#include "scene/ElementTestSupport.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/CameraSettings.h"
#include "support/HeardSounds.h"
#include "support/WindowsWith.h"
#include "support/TestEvents.h"

namespace cv {
namespace {

using Ids = std::vector<int32_t>;
// SetUp makes this id the model's current player, and Select marks elements with it. Seat lists
// that write a literal 1 for the player mean this same local player.
constexpr int32_t kMe = 1;

// Keeps one inner list for each release call, so a test can tell one release of four elements from
// several smaller ones. The pointers are only compared, and this recorder does not own them.
struct RecordingElementController : IElementController {
    void ReleaseElements(const std::vector<SceneElement*>& elements) override { Released.push_back(elements); }
    void LaunchActive() override { ++Launches; }
    std::vector<std::vector<SceneElement*>> Released;
    int Launches = 0;
};

// TakeCount keeps answering the number given at construction, whatever is passed to
// UpdateTakeCount. An update is only logged as an id and number pair, and with one instance for
// decks and one for bags the logs show where the service sent it.
struct FixedTakeCount : ITakeCountController {
    explicit FixedTakeCount(int32_t count) : Count(count) {}
    int32_t TakeCount() const override { return Count; }
    void UpdateTakeCount(Element& element, int32_t n) override { Updates.push_back({element.Id(), n}); }
    int32_t Count;
    std::vector<std::pair<int32_t, int32_t>> Updates;
};

// Writes the different preset operations into one list of texts, so their order relative to each
// other can be checked. The number in a text is the index as the service passed it, after its own
// conversion.
struct RecordingPresets : ICameraPresetService {
    void GotoCameraPreset(int32_t index) override { Calls.push_back("goto " + std::to_string(index)); }
    bool GotoZeroCamera() override {
        Calls.push_back("goto zero");
        return true;
    }
    void RemoveCameraPreset(int32_t index) override { Calls.push_back("remove " + std::to_string(index)); }
    void ResetZeroCamera() override { Calls.push_back("reset zero"); }
    void SaveCameraPreset(int32_t index) override { Calls.push_back("save " + std::to_string(index)); }
    void SetZeroCamera() override { Calls.push_back("set zero"); }
    void SaveLastCamera() override { Calls.push_back("save last"); }
    std::vector<std::string> Calls;
};

// A number pad window: the title it was given and the signal it answers with.
struct FakePad : Component, INumPadDialog {
    // The returned signal is the pad's own Picked, so the caller's listener and the test meet on
    // one object. Nothing is answered until the test dispatches a number on it.
    std::shared_ptr<Signal<int32_t>> Initialize(const std::string& title) override {
        Title = title;
        return Picked;
    }
    std::string Title;
    std::shared_ptr<Signal<int32_t>> Picked = std::make_shared<Signal<int32_t>>();
};
using PadWindows = test::WindowsWith<FakePad, GUIElements::NumPad>;

// The fixture joins a real model and real domain elements to recorders in place of the scene, the
// dialogs, the presets and the controllers. Model and Config are process-wide instances, so
// whatever a test leaves in them has to be undone in SetUp or TearDown.
class MenuServiceTest : public test::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        UseUnpumpedWebApi();
        Config::Instance().SetPlayMode(PlayMode::Online);
        model.SetMode(ModelMode::Setup);
        // Has to come before the next line, which writes AllowHand through the pointer that
        // Setup() returns.
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.Setup()->AllowHand = true;
        model.UpdateCurrentPlayerId(kMe);
        gameScene->Domain = &model;
        // The empty deleter lets the injector share the model without owning it. With the default
        // deleter, releasing the last reference would delete the singleton.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IGameScene>(gameScene);
        injector.BindValue<IAudioManager>(sounds.Audio);
        injector.BindValue<IElementController>(elementController);
        // Both take count controllers are bound to the same interface and differ only by the
        // binding name. Swapping the names would send deck updates to the bag's recorder.
        injector.BindValue<ITakeCountController>(deckCount, TakeCountControllers::Deck);
        injector.BindValue<ITakeCountController>(bagCount, TakeCountControllers::Bag);
        injector.BindValue<ICameraPresetService>(presets);
        injector.BindValue<IWindowsManager>(windows);
        injector.BindValue<ColorAdapter>(std::make_shared<SeatColorAdapter>(), ColorAdapters::Default);
        injector.BindValue(alerts);
        injector.BindValue(actions);
        injector.BindValue(zoomTween);
        // Comes last because the service's dependencies are drawn from the bindings made above.
        service = Injector::Construct<MenuService>(injector);
    }
    void TearDown() override {
        // Seats live in the shared model and would otherwise reach the next test. The play mode is
        // put back for the same reason, since the dealing test switches it to hot seat.
        ClearSeats();
        Config::Instance().SetPlayMode(PlayMode::Online);
        ElementFixture::TearDown();
    }

    // Seats at positions 1.. in order, each with the player of that id (none for 0) and a hand
    // of that many cards (ids from 900 on).
    void Seats(const std::vector<std::pair<int32_t, int32_t>>& playersAndHands) {
        // The position also serves as the seat's colour: 1 is blue, 2 red, 3 yellow and 4 green.
        // The hand id runs on from seat to seat so that ids stay unique: hands of 5, 3 and 7 get
        // 900 to 904, 905 to 907 and 908 to 914.
        int32_t position = 1;
        int32_t handId = 900;
        for (auto [player, hand] : playersAndHands) {
            // A player joins the model before the seat that names them is added. Player 0 skips
            // the join, and the seat is then created with no player id.
            if (player) model.JoinPlayer(player, "P" + std::to_string(player), "");
            auto seat = model.AddSeat(position, static_cast<SeatColor>(position), nullptr, nullptr, 0,
                                      player ? std::optional<int32_t>(player) : std::nullopt);
            seat->Init();
            Ids ids;
            // Starting hand cards exist in the model only, without scene elements. They are there
            // to be counted by the rules that look at hand size.
            for (int32_t i = 0; i < hand; ++i) ids.push_back(Card(handId++, false)->Id());
            seat->AddElementsInternal(ids);
            ++position;
        }
        model.UpdatePlayersSeats();
    }
    // A card face up (bottom face 1) in the model, with its scene element when asked.
    std::shared_ptr<Element> Card(int32_t id, bool withSceneElement = true) {
        // The class name needs its namespace here, because inside the fixture a plain Card means
        // this method.
        auto card = Domain<cv::Card>(GameElementType::Cards, id);
        // Starting on face 1 gives the dealing test something to detect, as it expects dealt cards
        // to end on face 0.
        card->State()->SetBottomFace(1);
        if (withSceneElement) Scene(card);
        return card;
    }
    // A deck of new cards whose top card (the first dealt) is the first id.
    std::shared_ptr<Deck> MakeDeck(int32_t id, const Ids& topFirst, bool withSceneElement = false) {
        // A deck lists its cards from the bottom up, so its top card is the last element.
        // Top-first ids {1, 2, 3} are stored as {3, 2, 1}, and dealing one card leaves {3, 2}.
        Ids stack(topFirst.rbegin(), topFirst.rend());
        // The link between card and deck is held on both sides: the card's deck id here and the
        // deck's element list below. Both are set, so the deck starts in a consistent state.
        for (int32_t card : stack) Card(card)->State()->SetDeckId(id);
        auto deck = Domain<Deck>(GameElementType::Decks, id);
        deck->DeckState()->SetElements(stack);
        if (withSceneElement) Scene(deck);
        return deck;
    }
    static Ids IdsOf(const std::vector<std::shared_ptr<Element>>& elements) {
        Ids ids;
        for (const auto& e : elements) ids.push_back(e->Id());
        return ids;
    }
    // The hand of each seat, without the cards it started with.
    std::vector<Ids> Dealt() {
        // A seat that received nothing still adds an empty list, so an entry's index matches the
        // seat's place in the model. Table cards must use ids below 900, or they would be dropped
        // here as part of a starting hand.
        std::vector<Ids> hands;
        for (const auto& seat : model.Seats()) {
            Ids ids;
            for (int32_t id : IdsOf(seat->Elements()))
                if (id < 900) ids.push_back(id);
            hands.push_back(ids);
        }
        return hands;
    }
    void Select(const std::shared_ptr<Element>& element) { element->SetSelectedBy(kMe); }
    void ClearSeats() {
        for (const auto& seat : model.Seats()) model.RemoveSeat(seat);
    }

    Model& model = Model::Instance();
    Injector injector;
    test::HeardSounds sounds;
    std::shared_ptr<RecordingElementController> elementController = std::make_shared<RecordingElementController>();
    // The deck's 3 and the bag's 5 differ on purpose: a result of 5 from GetTakeCount can only
    // have come from the bag's controller.
    std::shared_ptr<FixedTakeCount> deckCount = std::make_shared<FixedTakeCount>(3);
    std::shared_ptr<FixedTakeCount> bagCount = std::make_shared<FixedTakeCount>(5);
    std::shared_ptr<RecordingPresets> presets = std::make_shared<RecordingPresets>();
    std::shared_ptr<PadWindows> windows = std::make_shared<PadWindows>();
    std::shared_ptr<ShowAlertDialogSignal> alerts = std::make_shared<ShowAlertDialogSignal>();
    std::shared_ptr<ShowElementActionsSignal> actions = std::make_shared<ShowElementActionsSignal>();
    std::shared_ptr<TweenSceneCameraSettingsSignal> zoomTween = std::make_shared<TweenSceneCameraSettingsSignal>();
    std::shared_ptr<MenuService> service;
};

// Cards go out one at a time, seat after seat, until the seats have their due or the deck is
// empty. The fixed rule counts cards given, while the maximum rule counts what the hand already
// holds.
TEST_F(MenuServiceTest, DealingServesTheSeatsInTurn) {
    enum class Rule { Fixed, Max };
    struct Case {
        const char* Name;
        std::vector<std::pair<int32_t, int32_t>> Seats;  // player (0: none) and hand size
        bool HotSeat;
        Rule By;
        int32_t Value;
        Ids Deck;  // top first
        Ids WithoutSceneElement;
        std::vector<Ids> Expected;
        Ids Left;
    };
    // In the first case the rounds give 1, 2, 3 and then 4, 5, so the third seat gets one card
    // when the deck runs out. In the second only the hand of 3 has room below 5, so that seat
    // takes 5 - 3 = 2 cards and three stay in the deck.
    const Case cases[] = {
        {"2 each to three seats from 5", {{1, 0}, {2, 0}, {3, 0}}, false, Rule::Fixed, 2, {1, 2, 3, 4, 5}, {},
         {{1, 4}, {2, 5}, {3}}, {}},
        {"up to 5 with hands of 5, 3 and 7", {{1, 5}, {2, 3}, {3, 7}}, false, Rule::Max, 5, {1, 2, 3, 4, 5}, {},
         {{}, {1, 2}, {}}, {3, 4, 5}},
        {"hot seat deals to seats without players", {{1, 0}, {0, 0}, {0, 0}}, true, Rule::Fixed, 1, {1, 2, 3, 4}, {},
         {{1}, {2}, {3}}, {4}},
        {"free seats get nothing online", {{1, 0}, {0, 0}, {2, 0}}, false, Rule::Fixed, 1, {1, 2, 3}, {},
         {{1}, {}, {2}}, {3}},
        {"an id without a scene element is dealt from the model", {{1, 0}, {2, 0}}, false, Rule::Fixed, 1, {1, 2},
         {2}, {{1}, {2}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases reuse the same card, deck and seat numbers, so the elements, seats and
        // registered scene objects of the previous case must go first.
        model.ClearElements();
        ClearSeats();
        gameScene->Registered.clear();
        Config::Instance().SetPlayMode(c.HotSeat ? PlayMode::HotSeat : PlayMode::Online);
        Seats(c.Seats);
        Ids stack(c.Deck.rbegin(), c.Deck.rend());
        for (int32_t id : stack) {
            // True when the id is not in the exception list, which means the card does get a scene
            // element.
            const bool scene = std::find(c.WithoutSceneElement.begin(), c.WithoutSceneElement.end(), id) ==
                               c.WithoutSceneElement.end();
            Card(id, scene)->State()->SetDeckId(10);
        }
        // The deck is put together here and not through MakeDeck, which would give each card a
        // scene element and so defeat the last case.
        auto deck = Domain<Deck>(GameElementType::Decks, 10);
        deck->DeckState()->SetElements(stack);

        if (c.By == Rule::Fixed) service->GiveElementsFixed(deck.get(), c.Value);
        else service->GiveElementsMax(deck.get(), c.Value);

        EXPECT_EQ(c.Expected, Dealt());
        // Left is written top first while the deck lists from the bottom, hence the reversal: {3,
        // 4, 5} is compared as {5, 4, 3}.
        EXPECT_EQ(Ids(c.Left.rbegin(), c.Left.rend()), deck->Elements());
        // Every dealt card arrives face down and leaves the table.
        for (const auto& hand : c.Expected)
            for (int32_t id : hand) {
                EXPECT_EQ(0, ModelExtensions::ElementById(&model, id)->State()->BottomFace()) << id;
                // A card that lives only in the model has no scene element to look at, so the
                // visibility check is skipped for it. The face check above still covers it.
                if (SceneElement* scene = gameScene->GetById(id)) {
                    EXPECT_FALSE(scene->IsActive()) << id;
                }
            }
    }
}

// This relies on the online mode from SetUp, since in hot seat mode seats without players are
// dealt to. The call ends with a warning and both cards stay in the deck.
TEST_F(MenuServiceTest, GivingWithEverySeatFreeChangesNothing) {
    Seats({{0, 0}, {0, 0}});
    auto deck = MakeDeck(10, {1, 2});
    service->GiveElementsFixed(deck.get(), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "All seats are empty"));
    EXPECT_EQ(2, deck->Count());
}

// Whether the given deck is itself selected decides the source. Deck 30 is not, so it alone
// supplies cards 6 and 7 and the two selected decks stay untouched.
TEST_F(MenuServiceTest, AGivenDeckOutsideTheSelectionIsDealtAloneElseTheSelectedDecksInOrder) {
    Seats({{kMe, 0}});
    auto first = MakeDeck(10, {1, 2}, true);
    auto second = MakeDeck(20, {3, 4, 5}, true);
    auto other = MakeDeck(30, {6, 7, 8}, true);
    Select(first);
    Select(second);

    service->GiveElementsFixed(other.get(), 2);
    EXPECT_EQ((std::vector<Ids>{{6, 7}}), Dealt());

    // Deck 10 is selected, so decks 10 and 20 act as one supply in that order. The 3 is the total
    // for the seat and not a number per deck: 1 and 2 empty the first deck, then 3 comes off the
    // second and leaves {5, 4}.
    service->GiveElementsFixed(first.get(), 3);
    EXPECT_EQ((std::vector<Ids>{{6, 7, 1, 2, 3}}), Dealt());
    EXPECT_EQ(0, first->Count());
    EXPECT_EQ(Ids({5, 4}), second->Elements());
}

TEST_F(MenuServiceTest, DrawingIntoTheHand) {
    // The six starting cards count towards the maximum rule, but Dealt hides them, so the
    // expectations below list only what was drawn.
    Seats({{kMe, 6}});
    auto deck = MakeDeck(10, {1, 2, 3, 4, 5}, true);
    SceneElement* deckScene = gameScene->GetById(10);

    // Up to 4 with a hand of 6: nothing.
    service->TakeElementsMax(deckScene, 4);
    EXPECT_EQ(5, deck->Count());
    // Up to 8: two more.
    service->TakeElementsMax(deckScene, 8);
    EXPECT_EQ((std::vector<Ids>{{1, 2}}), Dealt());
    // The fixed rule ignores the hand size. One more card comes although the hand already reached
    // 8 with the draw before.
    service->TakeElementsFixed(deckScene, 1);
    EXPECT_EQ((std::vector<Ids>{{1, 2, 3}}), Dealt());
    // Only decks and bags are drawn from, and a count below 1 draws nothing.
    service->TakeElementsFixed(gameScene->GetById(4), 1);
    // This is the overload for a model element. The call before it passes the scene element of
    // card 4, which is no container, so after both calls cards 4 and 5 remain in the deck.
    service->TakeElementsFixed(deck.get(), 0);
    EXPECT_EQ(2, deck->Count());

    // A bag of ten, only two of them of a kind a hand takes: those two, the rest of the ask spent.
    auto bag = Domain<Bag>(GameElementType::Bags, 40);
    Ids children;
    // Ids 41 to 48 become boards, and only 49 and 50 are cards. Asking for 3 therefore yields two
    // cards, no board fills the third place, and 10 - 2 = 8 elements stay in the bag.
    for (int32_t id = 41; id <= 50; ++id) {
        auto child = id <= 48 ? std::static_pointer_cast<Element>(Domain<GameBoard>(GameElementType::Boards, id))
                              : Card(id);
        child->State()->SetDeckId(40);
        children.push_back(id);
    }
    bag->ContainerState()->SetElements(children);
    service->TakeElementsFixed(bag.get(), 3);
    EXPECT_EQ((std::vector<Ids>{{1, 2, 3, 49, 50}}), Dealt());
    EXPECT_EQ(8, bag->Count());
}

TEST_F(MenuServiceTest, WithoutASeatTheTakesDoNothing) {
    // Only player 2 has a seat, so the local player has no hand to draw into. The same calls on
    // the scene element and on the model element must leave all three cards in the deck and report
    // a hand size of 0.
    Seats({{2, 0}});
    auto deck = MakeDeck(10, {1, 2, 3}, true);
    service->TakeElementsFixed(gameScene->GetById(10), 1);
    service->TakeElementsMax(gameScene->GetById(10), 2);
    service->TakeElementsFixed(deck.get(), 1);
    service->TakeToHand(gameScene->GetById(1));
    EXPECT_EQ(3, deck->Count());
    EXPECT_EQ(0, service->GetHandSize());

    // The seat numbering in Seats starts at 1 again on each call, so the old seat is removed
    // before the local player gets theirs.
    ClearSeats();
    Seats({{kMe, 0}});
    service->TakeToHand(gameScene->GetById(1));
    EXPECT_EQ((std::vector<Ids>{{1}}), Dealt());
    EXPECT_EQ(1, service->GetHandSize());
}

TEST_F(MenuServiceTest, PullingOutReleasesTheContainerOnlyWhenMoreThanTwoStay) {
    // With 6 cards, pulling out 3 leaves 3, which is more than two, so the deck is released along
    // with them. With 5 cards only 2 stay, and the deck must not appear in the release.
    for (auto [size, releasedWithDeck] : {std::pair{6, true}, std::pair{5, false}}) {
        SCOPED_TRACE(size);
        model.ClearElements();
        gameScene->Registered.clear();
        gameScene->Pops.clear();
        elementController->Released.clear();
        Ids cards;
        for (int32_t id = 1; id <= size; ++id) cards.push_back(id);
        MakeDeck(10, cards, true);
        SceneElement* deck = gameScene->GetById(10);
        // Sets what the scene facade answers to the pop. The service is expected to pass these
        // elements on in this order.
        gameScene->PopAnswer = {gameScene->GetById(1), gameScene->GetById(2), gameScene->GetById(3)};

        service->DragFromContainer(deck, 3);

        ASSERT_EQ(1u, gameScene->Pops.size());
        EXPECT_EQ(deck, gameScene->Pops[0].Container);
        EXPECT_EQ(3, gameScene->Pops[0].Amount);
        auto expected = gameScene->PopAnswer;
        // The container comes after the pulled cards, and all of them go out in a single release
        // call. The comparison depends on both.
        if (releasedWithDeck) expected.push_back(deck);
        ASSERT_EQ(1u, elementController->Released.size());
        EXPECT_EQ(expected, elementController->Released[0]);
    }
    // Not a container: nothing is popped.
    service->DragFromContainer(gameScene->GetById(1), 3);
    // The one pop still recorded is from the last round of the loop, which cleared the list at its
    // start. A card as the source added none.
    EXPECT_EQ(1u, gameScene->Pops.size());
}

TEST_F(MenuServiceTest, TakeCountsAndTheStackModifier) {
    EXPECT_EQ(5, service->GetTakeCount());
    auto deck = MakeDeck(10, {1}, true);
    auto bag = Domain<Bag>(GameElementType::Bags, 20);
    service->UpdateTakeCount(deck.get(), 4);
    service->UpdateTakeCount(bag.get(), 2);
    // Card 1 is neither a deck nor a bag, so its update reaches neither controller. The exact
    // one-entry lists below would show a stray 7.
    service->UpdateTakeCount(ModelExtensions::ElementById(&model, 1).get(), 7);
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{10, 4}}), deckCount->Updates);
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{20, 2}}), bagCount->Updates);

    std::vector<SceneElement*> shown;
    actions->AddListener([&](const std::shared_ptr<SceneElement>& e) { shown.push_back(e.get()); });
    service->UpdateElementActions(deck.get());
    // The actions signal carries a scene element, so an element that has none in the scene is
    // passed over and nothing is dispatched for it.
    service->UpdateElementActions(bag.get());  // no scene element
    EXPECT_EQ(std::vector<SceneElement*>{gameScene->GetById(10)}, shown);

    service->ToggleDeckStackMod();
    // Reading the modifier also clears it: after one toggle the first read gives true and the
    // second false. Code that needs the value twice has to keep the first answer.
    EXPECT_TRUE(service->DeckStackMod());
    EXPECT_FALSE(service->DeckStackMod());
    service->ToggleDeckStackMod();
    // Clears a modifier that was switched on but not yet read, so the next read gives false.
    service->ResetDeckStackMod();
    EXPECT_FALSE(service->DeckStackMod());
}

// A target within the selection shuffles the whole selection, and a target outside it shuffles
// alone. With no target the current selection is used.
TEST_F(MenuServiceTest, ShufflingTakesTheSelectedDecksOrTheTargetAlone) {
    auto first = MakeDeck(10, {1, 2}, true);
    auto second = MakeDeck(20, {3, 4}, true);
    auto other = MakeDeck(30, {5, 6}, true);
    Select(first);
    Select(second);
    test::EventTap tap({Model::Events::DeckShuffled});
    // Each call empties the queue of shuffle events, so an expectation sees only the decks
    // shuffled since the previous check, in the order they were shuffled.
    auto shuffled = [&] {
        Ids ids;
        for (const auto& e : tap.DrainQueued())
            ids.push_back(std::dynamic_pointer_cast<Model::Events::DeckShuffledEvent>(e)->Args()->Id());
        return ids;
    };
    service->ShuffleDeck(gameScene->GetById(20));
    EXPECT_EQ(Ids({10, 20}), shuffled());
    service->ShuffleDeck(gameScene->GetById(30));
    EXPECT_EQ(Ids({30}), shuffled());
    // The shuffle took the selection of the deck it shuffled.
    service->ShuffleDeck(nullptr);
    EXPECT_EQ(Ids({10, 20, 30}), shuffled());
}

TEST_F(MenuServiceTest, CountersChangeByTheDeltaAndOtherElementsAreLeftAlone) {
    auto counter = Domain<Counter>(GameElementType::Counters, 1);
    counter->CounterState()->SetCounterValue(4);
    auto* scene = Scene(counter);
    // The delta is signed and is added to the current value: 4 - 3 = 1.
    service->ChangeCounter(scene, -3);
    EXPECT_EQ(1, counter->CounterState()->CounterValue());
    service->ResetCounter(scene);
    EXPECT_EQ(0, counter->CounterState()->CounterValue());
    // Neither of these last two calls has an expectation after it. They pass by returning normally
    // for an element that is not a counter and for null.
    service->ChangeCounter(Scene(Card(2)), 5);
    service->ResetCounter(nullptr);
}

TEST_F(MenuServiceTest, SeatOperationsRefuseWhatTheyCannotDo) {
    // Player 2 holds the blue seat and the red one is free, so each refusal below meets its own
    // wrong state. The errors are logged, and the seats must be the same afterwards.
    Seats({{2, 0}, {0, 0}});
    service->TakeSeat(model.Seats()[0]);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Blue seat already has player. Fallback"));
    service->RemovePlayer(model.Seats()[1]);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Red seat has no player. Fallback"));
    service->GiveHost(nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Can't promote null player to host. Fallback"));
    EXPECT_EQ(2, model.Seats()[0]->PlayerId());
    EXPECT_FALSE(model.Seats()[1]->PlayerId());

    // A free seat is asked for (through the web API, not pumped here).
    service->TakeSeat(model.Seats()[1]);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Take Red seat"));
    // Null seats are accepted and ignored. The test only needs these two calls to return.
    service->TakeSeat(nullptr);
    service->RemovePlayer(nullptr);
}

TEST_F(MenuServiceTest, TheNumberPadRunsTheOperationWithThePickedNumber) {
    Seats({{kMe, 0}, {2, 0}});
    auto deck = MakeDeck(10, {1, 2, 3, 4, 5}, true);
    // Passing a text in place of a number selects the overload that opens the pad with that text
    // as its title.
    service->GiveElementsFixed(deck.get(), std::string("menu_deal"));
    ASSERT_EQ(1u, windows->Shown.size());
    EXPECT_EQ(GUIElements::NumPad, windows->Shown[0].Gui);
    EXPECT_EQ(ShowMethod::ModalNoVisualization, windows->Shown[0].Method);
    EXPECT_EQ(RenderCamera::Relative, windows->Shown[0].Camera);
    ASSERT_TRUE(windows->View);
    EXPECT_EQ("menu_deal", windows->View->Title);
    EXPECT_EQ((std::vector<Ids>{{}, {}}), Dealt()) << "nothing before the pick";
    // The picked 2 is used as a fixed deal of two each. Dealing in turn gives 1 and 3 to the first
    // seat and 2 and 4 to the second, leaving only card 5 for the draw that follows.
    windows->View->Picked->Dispatch(2);
    EXPECT_EQ((std::vector<Ids>{{1, 3}, {2, 4}}), Dealt());

    // The scene element forms too; each question has a pad of its own.
    service->TakeElementsFixed(gameScene->GetById(10), std::string("menu_draw"));
    ASSERT_EQ(2u, windows->Shown.size());
    EXPECT_EQ("menu_draw", windows->View->Title);
    windows->View->Picked->Dispatch(1);
    EXPECT_EQ((std::vector<Ids>{{1, 3, 5}, {2, 4}}), Dealt());
}

TEST_F(MenuServiceTest, LockingKeepsBoardsOut) {
    auto a = Scene(Card(1));
    auto b = Scene(Card(2));
    auto board = Scene(Domain<GameBoard>(GameElementType::Boards, 3));
    auto locked = Scene(Card(4));
    locked->DomainElement()->State()->SetLocked(true);
    // The mixed order shows that filtering keeps the order of the active elements: the board drops
    // out from between a and b. The fourth element is already locked, so it is skipped when
    // locking and is the only one found when unlocking.
    gameScene->ActiveElements = {a, board, b, locked};

    service->LockSelected(a);
    ASSERT_EQ(1u, gameScene->LockCalls.size());
    EXPECT_TRUE(gameScene->LockCalls[0].DoLock);
    EXPECT_EQ((IGameScene::SceneElements{a, b}), gameScene->LockCalls[0].Elements);
    service->UnlockSelected(a);
    EXPECT_FALSE(gameScene->LockCalls[1].DoLock);
    // The facade records the lock call without locking anything. That is why a and b are missing
    // here although LockSelected was called for them just before.
    EXPECT_EQ((IGameScene::SceneElements{locked}), gameScene->LockCalls[1].Elements);
    EXPECT_EQ((std::vector<bool>{true, false}), gameScene->LockActiveCalls);
}

TEST_F(MenuServiceTest, DeletingAsksFirst) {
    auto board = Domain<GameBoard>(GameElementType::Boards, 1);
    board->State()->SetLocked(true);
    auto boardScene = Scene(board);
    std::vector<std::shared_ptr<AlertDialogData>> asked;
    // The requests are kept so that they can be answered later through their signals, and not in
    // the order they were asked.
    alerts->AddListener([&](const std::shared_ptr<AlertDialogData>& data) { asked.push_back(data); });

    // A locked board alone, not selected.
    service->DeleteSelected(boardScene);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(AlertDialogs::RemoveNElements, asked[0]->Target);
    EXPECT_EQ(1, std::any_cast<int32_t>(asked[0]->Context));
    EXPECT_FALSE(asked[0]->NegativeSignal);
    EXPECT_FALSE(asked[0]->IsExclusive);
    EXPECT_FALSE(board->IsSelected());

    // A card of a three-element selection asks about three; cancelling removes nothing.
    Select(Card(2));
    Select(Card(3));
    // Card 4 is not selected beforehand. Asking to delete it adds it to the selection of 2 and 3,
    // which makes the count 3, unlike the locked board above, which stays unselected.
    auto card = Card(4);
    service->DeleteSelected(gameScene->GetById(4));
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ(3, std::any_cast<int32_t>(asked[1]->Context));
    EXPECT_TRUE(card->IsSelected());
    EXPECT_TRUE(ModelExtensions::ElementById(&model, 2));
    EXPECT_TRUE(sounds.Take().empty());

    // Confirming the board's removes the board only, with the sound.
    asked[0]->PositiveSignal->Dispatch();
    // The first request is confirmed while the second is still open, and it removes the element it
    // was asked about. Card 4 stays although it is part of the current selection by now.
    EXPECT_FALSE(ModelExtensions::ElementById(&model, 1));
    EXPECT_TRUE(ModelExtensions::ElementById(&model, 4));
    EXPECT_EQ(std::vector<std::string>{"item_delete"}, sounds.Take());
}

TEST_F(MenuServiceTest, SetDiceFaceTurnsTheSelectedDiceThatShowAnotherFace) {
    auto onTwo = Domain<Dice>(GameElementType::Dice, 1);
    auto onZero = Domain<Dice>(GameElementType::Dice, 2);
    auto card = Card(3);
    onTwo->State()->SetBottomFace(2);
    auto* given = Scene<SceneDice>(onTwo);
    Scene<SceneDice>(onZero);
    Select(onZero);
    Select(card);
    // Opened after the starting faces are set, so only flips made by the service are counted.
    test::EventTap tap({Model::Events::ElementFlipped});

    // The given die joins the selected ones although it is not selected itself. It already shows
    // 2, so only the other die flips, and the selected card is left on face 1.
    service->SetDiceFace(given, 2);
    EXPECT_EQ(2, onTwo->State()->BottomFace());
    EXPECT_EQ(2, onZero->State()->BottomFace());
    EXPECT_EQ(1, card->State()->BottomFace()) << "not a die";
    EXPECT_EQ(1u, tap.DrainQueued().size()) << "only the die on another face flips";
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "On SetDiceFace, element: 1"));
}

TEST_F(MenuServiceTest, ColoursOfferedLeaveOutTheTakenAndTheSeatsOwn) {
    Seats({{kMe, 0}, {2, 0}, {0, 0}, {3, 0}});  // blue, red, yellow (free), green
    const SeatColorAdapter palette;
    // Red and green are taken and blue is the seat's own, so these three are missing. Yellow stays
    // on offer because its seat has no player. The comparison also fixes the order of the colours.
    std::vector<Color> expected;
    for (auto c : {SeatColor::Yellow, SeatColor::White, SeatColor::Purple, SeatColor::Brown, SeatColor::Black})
        expected.push_back(palette.ToColor(c));
    EXPECT_EQ(expected, service->GetPlayersColors(model.Seats()[0]));
    EXPECT_TRUE(service->IsLocalPlayerSeat(model.Seats()[0]));
    EXPECT_FALSE(service->IsLocalPlayerSeat(model.Seats()[1]));
}

TEST_F(MenuServiceTest, APresetCountsAsSavedUnlessItIsEmptyOrAllZero) {
    Seats({{kMe, 0}});
    // A reference to the seat's own slots, so writing slots[0] in the loop changes what the
    // service reads.
    auto& slots = model.Seats()[0]->CameraPresets();
    struct Case {
        const char* Name;
        std::shared_ptr<CameraSettings> Preset;
        int32_t Number;
        bool Saved;
    };
    const Case cases[] = {
        {"all zero at the origin", std::make_shared<CameraSettings>(Vector3(0, 0, 0), 0, 0, 0), 1, false},
        {"moved to (1, 0, 0)", std::make_shared<CameraSettings>(Vector3(1, 0, 0), 0, 0, 0), 1, true},
        {"zoomed", std::make_shared<CameraSettings>(Vector3(0, 0, 0), 0, 2, 0), 1, true},
        {"turned", std::make_shared<CameraSettings>(Vector3(0, 0, 0), 0, 0, 30), 1, true},
        {"an empty slot", nullptr, 1, false},
        {"number 0", std::make_shared<CameraSettings>(Vector3(1, 0, 0), 0, 0, 0), 0, false},
        {"past the slots", std::make_shared<CameraSettings>(Vector3(1, 0, 0), 0, 0, 0), 10, false},
    };
    for (const auto& c : cases) {
        // The preset always goes into the first slot, which number 1 addresses. Numbers 0 and 10
        // are tried with that slot filled, so their false comes from the range 1 to 9 and not from
        // an empty slot.
        slots[0] = c.Preset;
        EXPECT_EQ(c.Saved, service->IsCameraPresetSaved(c.Number)) << c.Name;
    }
    EXPECT_EQ(9, service->GetCameraPresetsTotal());
}

TEST_F(MenuServiceTest, PresetNumbersAddressIndexesFromZeroAndTheCameraIsUnlocked) {
    gameScene->Locks = 5;
    service->GoToCamera(1);
    service->SaveCamera(1);
    service->RemoveCamera(1);
    EXPECT_EQ((std::vector<std::string>{"goto 0", "save 0", "remove 0"}), presets->Calls);
    // The three preset operations together take two locks off the camera, from 5 down to 3.
    EXPECT_EQ(3, gameScene->Locks);
    EXPECT_TRUE(sounds.Take().empty());

    presets->Calls.clear();
    service->ResetZeroCamera();
    // The reset has to come before the move, as the camera then goes to the zero view that was
    // just reset. Each of the two steps has its own sound, in the same order.
    EXPECT_EQ((std::vector<std::string>{"reset zero", "goto zero"}), presets->Calls);
    EXPECT_EQ((std::vector<std::string>{"save_camera", "go_to_saved_camera"}), sounds.Take());

    // A zoom keeps the rest of the view.
    gameScene->CameraPosition = Vec3(1, 0, 2);
    gameScene->CameraAngle = 45;
    gameScene->CameraRotation = 90;
    std::vector<CameraSettingsData> tweens;
    zoomTween->AddListener([&](const CameraSettingsData& data) { tweens.push_back(data); });
    // Only the zoom comes from the argument. Position, angle and rotation are read from the
    // scene's current camera, and all four travel in one tween.
    service->SetCameraZoom(12);
    ASSERT_EQ(1u, tweens.size());
    EXPECT_EQ(Vec3(1, 0, 2), tweens[0].Position);
    EXPECT_FLOAT_EQ(45, tweens[0].Angle);
    EXPECT_FLOAT_EQ(12, tweens[0].Zoom);
    EXPECT_FLOAT_EQ(90, tweens[0].Rotation);
    EXPECT_EQ(std::vector<std::string>{"zoom"}, sounds.Take());
}

TEST_F(MenuServiceTest, SeatCamerasStayWithinASeatListWithGaps) {
    Seats({{kMe, 0}});
    // Leaves position 2 without a seat. The result has one entry for each existing seat, so it
    // holds 2 entries and not 3, and the seat at position 3 is found at index 1.
    model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, std::nullopt);
    auto first = std::make_shared<CameraSettings>(Vector3(1, 0, 0), 10, 1, 0);
    model.Seats()[0]->CameraPresets()[0] = first;
    const auto cameras = service->GetSeatsCameras();
    ASSERT_EQ(2u, cameras.size());
    EXPECT_EQ(first, cameras[0]);
    // A seat without a saved first preset keeps its place in the list as null, so callers must
    // check an entry before using it.
    EXPECT_EQ(nullptr, cameras[1]);
}

}  // namespace
}  // namespace cv
