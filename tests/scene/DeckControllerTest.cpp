// The deck controller on a table with a scripted peer: the take count and its cursor texts,
// pops that empty a deck, drops onto decks and single cards, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayersTableFixture.h"
#include "app/signals/DomainSignals.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "core/input/InputReciever.h"
#include "model/ModelExtensions.h"
#include "model/events/ModelEvents.h"
#include "model/states/ElementStateInfo.h"
#include "scene/IMenuService.h"
#include "scene/controllers/DeckController.h"
#include "scene/controllers/IElementHover.h"
#include "scene/view/ElementHighlightView.h"

namespace cv::test {
namespace {

// Stands in for the menu and records what the controller asks of it: dealt counts, ids taken to
// hand and the number of action refreshes.
class StackMenu : public IMenuService {
public:
    void GiveElementsFixed(IContainer*, int32_t value) override { Dealt.push_back(value); }
    void TakeToHand(SceneElement* element) override { Taken.push_back(element->Id()); }
    // Reading the modifier also clears it, so a second read during the same drop would get false.
    // The drop test relies on this to show that the flag was consumed.
    bool DeckStackMod() override { return std::exchange(Mod, false); }
    void UpdateElementActions(Element*) override { ++Refreshes; }
    bool Mod = false;
    int Refreshes = 0;
    std::vector<int32_t> Dealt, Taken;
};

// Drives the controller through its real inputs: hover signals, the wheel, drags and menu signals.
// Results are read from the deck's member list, the cursor texts, the audio log and the messages
// sent to the room.
class DeckControllerTest : public PlayersTableFixture {
protected:
    void SetUp() override {
        PlayersTableFixture::SetUp();
        model.SetDeckManifest(FlatManifest(GameElementType::Decks));
        DeckController::Dependencies d;
        d.GameScene = scene;
        d.SceneView = view;
        d.Elements = &scene->Registry();
        d.Routines = runner.get();
        d.Input = &keys;
        d.DomainModel = &model;
        d.Events = &EventManager::Instance();
        d.Audio = audio.get();
        d.Cursor = &cursor;
        d.Util = util.get();
        // The menu and the object under the pointer are passed as functions that read the
        // fixture's fields when called. That lets a test set the object under the pointer long
        // after the controller was built.
        d.MenuService = [this] { return menu; };
        d.ObjectUnderPointer = [this] { return under; };
        d.DealCards = deal;
        d.TakeCard = take;
        d.HideElementActions = hide;
        controller = std::make_shared<DeckController>(std::move(d));
        controller->Init();
    }
    // The controller goes before the base fixture, whose scene, runner, audio and cursor it holds,
    // several of them as plain pointers.
    void TearDown() override {
        controller->Dispose();
        PlayersTableFixture::TearDown();
    }
    std::shared_ptr<SceneElement> Ref(SceneElement* element) {
        return std::static_pointer_cast<SceneElement>(element->shared_from_this());
    }
    std::shared_ptr<InputReciever> ReceiverOf(SceneElement* element) {
        return std::static_pointer_cast<InputReciever>(element->InputReciever()->shared_from_this());
    }
    // Counts the sounds of a changed take count by searching the whole audio log, so the number
    // grows over a test and is never reset here.
    int BatchSounds() const {
        return static_cast<int>(std::count_if(audioBackend->Lines().begin(), audioBackend->Lines().end(),
                                              [](const std::string& line) { return line.find("batch_quantity") != std::string::npos; }));
    }
    // Cards this client holds in a drag.
    std::vector<SceneElement*> Dragged(const std::vector<int32_t>& ids) {
        std::vector<SceneElement*> cards;
        for (int32_t id : ids) {
            SceneElement* card = PlaceCard(id, {10, 0, 10});
            // Control by this client and the Take call together make the card part of a local
            // drag. Placing it at (10, 0, 10) keeps it away from a target at another spot.
            card->DomainElement()->SetControlledBy(me);
            card->Take(Vec3(10, 0, 10), Vec3(0));
            cards.push_back(card);
        }
        return cards;
    }
    // Drags the first card over the target until it is highlighted, and drops it there.
    bool DropOnto(SceneElement* first, SceneElement* target) {
        // The order matters: the drag-over names the target, the frames give the highlight time to
        // appear, and the pointer's object is set last, just before the drop reads it. The result
        // tells whether the controller dealt with the drop.
        view->InputOnDragOver().Dispatch(ReceiverOf(target), first->InputReciever()->GetGameObject()->shared_from_this());
        RunFrames(90);
        under = target->InputReciever()->GetGameObject()->shared_from_this();
        return controller->HandleViewOnDragEnd(ReceiverOf(first));
    }
    // The list runs from the bottom card to the top one, so cards put on top of a deck appear at
    // its end.
    std::vector<int32_t> Members(SceneElement* deck) {
        return std::dynamic_pointer_cast<Deck>(deck->DomainElement())->DeckState()->Elements();
    }

    std::shared_ptr<StackMenu> menu = std::make_shared<StackMenu>();
    std::shared_ptr<DealCardsSignal> deal = std::make_shared<DealCardsSignal>();
    std::shared_ptr<TakeCardSignal> take = std::make_shared<TakeCardSignal>();
    std::shared_ptr<HideElementActionsSignal> hide = std::make_shared<HideElementActionsSignal>();
    std::shared_ptr<GameObject> under;
    std::shared_ptr<DeckController> controller;
};

TEST_F(DeckControllerTest, HoverShowsTheCountAndTheWheelTheTakeCountUpToTheDecksSize) {
    SceneElement* deck = PlaceDeck(30, {31, 32, 33, 34, 35});
    scene->Hover()->ElementOnSetHover().Dispatch(Ref(deck));
    EXPECT_EQ("5", cursor.Count);
    EXPECT_EQ("", cursor.Info);
    EXPECT_FALSE(scene->Camera()->ScrollEnebled());

    // The count starts at 1, for which the cursor shows no text. One step makes it 2, and the
    // text, the sound and the refresh of the actions follow from that change.
    keys.Dispatcher().OnMouseScrollDiscrete().Dispatch(1);
    EXPECT_EQ(2, controller->TakeCount());
    EXPECT_EQ("Take 2", cursor.Info);
    EXPECT_EQ(1, BatchSounds());
    EXPECT_EQ(1, menu->Refreshes);

    // From 2 the five steps give 3, 4, 5, 5 and 5. Three of them change the count, so the sounds
    // go from one to four.
    for (int i = 0; i < 5; ++i) keys.Dispatcher().OnMouseScrollDiscrete().Dispatch(1);
    EXPECT_EQ(5, controller->TakeCount());
    EXPECT_EQ(4, BatchSounds()) << "no sound once the ceiling holds";

    // The count survives the end of the hover, and goes back to 1 when the deck's actions hide.
    scene->Hover()->ElementOnResetHover().Dispatch(Ref(deck));
    EXPECT_EQ(5, controller->TakeCount());
    EXPECT_EQ("", cursor.Count);
    EXPECT_TRUE(scene->Camera()->ScrollEnebled());
    scene->Hover()->ElementOnSetHover().Dispatch(Ref(deck));
    EXPECT_EQ("Take 5", cursor.Info);
    hide->Dispatch(Ref(deck));
    EXPECT_EQ(1, controller->TakeCount());
}

TEST_F(DeckControllerTest, AnEmptyDecksTakeCountIsZero) {
    auto deck = Place<Deck>(GameElementType::Decks, 30);
    // The request for 3 is cut to the deck's size, and that wins over the usual lowest count of 1:
    // an empty deck gives 0.
    controller->UpdateTakeCount(*deck, 3);
    EXPECT_EQ(0, controller->TakeCount());
    EXPECT_EQ("", cursor.Info);
}

TEST_F(DeckControllerTest, EmptyingADeckRemovesItNextFrameLocallyAndAtOnceForAPeer) {
    SceneElement* mine = PlaceDeck(30, {31, 32});
    auto myDeck = std::dynamic_pointer_cast<Deck>(mine->DomainElement());
    // Taking one of two cards would leave a deck of a single card, which is not kept, so the
    // member list ends up empty.
    ASSERT_TRUE(myDeck->PopN(1));
    Drain();
    EXPECT_TRUE(Members(mine).empty()) << "the last card left goes with the one taken";
    // Drain handles what is queued without running a frame, so the object must still be there. The
    // frames that follow are what removes it.
    Drain();
    EXPECT_NE(nullptr, ObjectOf(30)) << "removed on the next frame, not within the event";
    RunFrames(2);
    EXPECT_EQ(nullptr, ObjectOf(30));

    SceneElement* theirs = PlaceDeck(40, {41});
    auto theirDeck = std::dynamic_pointer_cast<Deck>(theirs->DomainElement());
    // The peer's deck is emptied by hand first, because the event reports a pop that has already
    // happened. No frame runs after Raise, so the object has to be gone when it returns.
    theirDeck->DeckState()->SetElements({});
    EventManager::Instance().Raise(std::make_shared<Model::Events::DeckPopEvent>(
        theirDeck, std::vector<std::shared_ptr<Element>>{}, peer->User()));
    EXPECT_EQ(nullptr, ObjectOf(40));
}

TEST_F(DeckControllerTest, CardsDroppedOnAHighlightedDeckGoOnTopOrUnderIt) {
    struct Case {
        const char* Name;
        bool Shift;
        bool Mod;
        std::vector<int32_t> Expected;
    };
    // The dragged cards keep their own order in each case, 41 before 42. Without a modifier they
    // go after 31 and 32, on top; shift or the menu's modifier puts the pair in front, underneath.
    for (const auto& c : {Case{"plain", false, false, {31, 32, 41, 42}}, Case{"shift", true, false, {41, 42, 31, 32}},
                          Case{"modifier", false, true, {41, 42, 31, 32}}}) {
        SCOPED_TRACE(c.Name);
        SceneElement* deck = PlaceDeck(30, {31, 32});
        auto cards = Dragged({41, 42});
        if (c.Shift) keys.Held = {KeyCode::LeftShift};
        menu->Mod = c.Mod;
        EXPECT_TRUE(DropOnto(cards[0], deck));
        // The held key is released before the next case, which would otherwise run with shift as
        // well.
        keys.Held.clear();
        EXPECT_EQ(c.Expected, Members(deck));
        EXPECT_FALSE(menu->Mod) << "the modifier is read once";
        // Both the scene and the model are emptied, since the next case places the same ids again.
        scene->Registry().Clear();
        model.ClearElements();
    }
}

TEST_F(DeckControllerTest, ACardDroppedOnASingleCardAsksForADeckInTheFaceOrder) {
    struct Case {
        const char* Name;
        uint8_t TargetFace;
        bool Shift;
        std::vector<int32_t> Expected;
    };
    // On face 0 the target 20 comes first and the dragged 41 goes on it. Face 1 reverses that, and
    // shift reverses it once more, so face 1 with shift gives {20, 41} again.
    for (const auto& c : {Case{"face 0", 0, false, {20, 41}}, Case{"face 0, shift", 0, true, {41, 20}},
                          Case{"face 1", 1, false, {41, 20}}, Case{"face 1, shift", 1, true, {20, 41}}}) {
        SCOPED_TRACE(c.Name);
        SceneElement* target = PlaceCard(20);
        target->DomainElement()->State()->SetBottomFace(c.TargetFace);
        auto cards = Dragged({41});
        if (c.Shift) keys.Held = {KeyCode::LeftShift};
        EXPECT_TRUE(DropOnto(cards[0], target));
        keys.Held.clear();
        std::shared_ptr<Deck> made;
        // The test does not choose the new deck's id, so it finds the deck by type. The model was
        // cleared after the previous case, so no older deck can be picked up.
        for (const auto& element : model.Elements())
            if (auto deck = std::dynamic_pointer_cast<Deck>(element)) made = deck;
        ASSERT_TRUE(made);
        EXPECT_EQ(c.Expected, made->DeckState()->Elements());
        EXPECT_FALSE(cards[0]->IsActive()) << "hidden until the deck shows it";
        EXPECT_TRUE(target->IsActive());
        scene->Registry().Clear();
        model.ClearElements();
    }
}

TEST_F(DeckControllerTest, TheGameModeRefusesWhatMayNotGoIntoADeckAndSetupDoesNot) {
    for (ModelMode mode : {ModelMode::Game, ModelMode::Setup}) {
        SCOPED_TRACE(EnumName(mode));
        model.SetMode(mode);
        SceneElement* deck = PlaceDeck(30, {31});
        auto cards = Dragged({41});
        // The flag is put on the dragged card, not on the deck. In game mode it makes the drop
        // return false; in setup mode the same drop is accepted.
        cards[0]->DomainElement()->Behaviour()->AllowPutToDeck = false;
        EXPECT_EQ(mode == ModelMode::Setup, DropOnto(cards[0], deck));
        scene->Registry().Clear();
        model.ClearElements();
    }
}

// The target was taken by another player meanwhile: the drop ends here, and the dragged
// cards fall where they are instead of hanging still in the air.
TEST_F(DeckControllerTest, ADropOnADeckThatBecameAnotherPlayersLetsTheCardsFall) {
    SceneElement* deck = PlaceDeck(30, {31});
    auto cards = Dragged({41});
    // The steps of DropOnto are written out here because the deck has to change hands between the
    // highlight and the drop. It is still free when the highlight starts.
    view->InputOnDragOver().Dispatch(ReceiverOf(deck), cards[0]->InputReciever()->GetGameObject()->shared_from_this());
    RunFrames(90);
    deck->DomainElement()->SetControlledBy(peerId);
    under = deck->InputReciever()->GetGameObject()->shared_from_this();
    // Messages sent while the drag was prepared are discarded, so a simulation change found below
    // must come from the drop.
    room->ClearSent();
    // True means that the drop was dealt with, not that the cards went in: the deck still holds
    // just 31.
    EXPECT_TRUE(controller->HandleViewOnDragEnd(ReceiverOf(cards[0])));
    EXPECT_EQ(std::vector<int32_t>{31}, Members(deck));
    EXPECT_FALSE(room->SentWith(NotificationCode::ElementsSimulationChange).empty());
}

TEST_F(DeckControllerTest, TheMenuSignalsGoToTheMenuService) {
    SceneElement* deck = PlaceDeck(30, {31, 32});
    // The count 2 has to pass through unchanged to the menu, and the taken card is known there by
    // its id. The controller is the link between these signals and the menu.
    deal->Dispatch(std::dynamic_pointer_cast<IContainer>(deck->DomainElement()), 2);
    take->Dispatch(ObjectOf(31)->DomainElement());
    EXPECT_EQ(std::vector<int32_t>{2}, menu->Dealt);
    EXPECT_EQ(std::vector<int32_t>{31}, menu->Taken);
}

}  // namespace
}  // namespace cv::test
