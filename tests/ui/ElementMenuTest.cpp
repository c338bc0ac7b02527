// The radial menu of an element on the table: which items it offers for the element's kind,
// the mode, the permissions and the element's state, with their sub-items and defaults, and
// what a confirmed item does. The elements are real model and scene elements on the tests'
// scene facade; the menu service is the real one.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ContextMenuData.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "engine/scene/Scene.h"
#include "game/services/MenuService.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/containers/Bag.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/elements/Counter.h"
#include "model/elements/Dice.h"
#include "model/elements/GameBoard.h"
#include "model/elements/Musicbox.h"
#include "model/elements/PictureCounter.h"
#include "model/players/Seat.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpWebClientFactory.h"
#include "scene/ElementTestSupport.h"
#include "scene/elements/SceneDice.h"
#include "service/records/BehaviourInfo.h"
#include "ui/ElementMenuFixture.h"
#include "ui/menus/ComplexNumericMenuElement.h"
#include "ui/menus/ComplexTextMenuElement.h"
#include "ui/menus/RadialElementMenu.h"
#include "ui/menus/RadialMenus.h"
#include "ui/menus/ShowContextMenuCommand.h"
#include "ui/menus/radial/RadialMenuView.h"

namespace cv {
namespace {

using Keys = std::vector<std::string>;
using test::kMe;

// Fixture for the element menu tests. A test calls Open first, which replaces the menu, and then
// reads the result through Items or Item. The raw pointers that Item returns point into the
// current menu, so they must not be used after the next Open.
class ElementMenuTest : public test::ElementMenuFixture {
protected:
    // Builds the menu for the scene element; true when it opened.
    bool Open(SceneElement* element) {
        // A new menu for each call, so a loop over cases starts without the items of the case
        // before, and Items returns an empty list when Build refuses the element.
        menu = std::make_unique<RadialElementMenu>();
        // The element travels as a shared pointer to SceneElement exactly. A std::any gives back
        // only the type that was put into it, so a pointer to a derived type in the request's
        // context would not be recognised as an element.
        auto request = std::make_shared<ContextMenuData>(ContextMenus::ElementMenu, Vec2(400, 300),
                                                         std::static_pointer_cast<SceneElement>(element->shared_from_this()));
        return menu->Build(request, service, nullptr);
    }
    // Each item as "key/icon".
    Keys Items() const {
        Keys keys;
        for (const auto& item : menu->GetElements()) {
            // The cast works on a pointer, so an item that is not graphical yields null and is
            // listed as its key followed by "/-1" instead of throwing.
            auto* graphical = dynamic_cast<GraphicalMenuElement*>(item.get());
            keys.push_back(item->TextId() + "/" + std::to_string(graphical ? graphical->IconId : -1));
        }
        return keys;
    }
    // Returns the first item that has both the key and the type T. Null means that the key is
    // absent or that the item is of another class, so a null check tests presence and kind at
    // once. Without a template argument it looks for a numeric ring.
    template <class T = ComplexNumericMenuElement>
    T* Item(const std::string& key) const {
        for (const auto& item : menu->GetElements())
            if (item->TextId() == key)
                if (auto* typed = dynamic_cast<T*>(item.get())) return typed;
        return nullptr;
    }

    // Null until the first Open, and Items and Item dereference it without a check. It also keeps
    // the items alive while a test dispatches their OnSelect signals.
    std::unique_ptr<RadialElementMenu> menu;
};

// Expected entries in the form that Items builds: the text key, a slash and the icon number. A
// wrong icon therefore fails a test just as a wrong key does.
const std::string Flip = "context_menu_flip_element/7", Rotate = "context_menu_rotate_element/19",
                  Lock = "context_menu_element_lock/13", Unlock = "context_menu_element_unlock/27",
                  Remove = "context_menu_remove_elements/31", Duplicate = "context_menu_duplicate_elements/30";

// Compares whole lists, so an extra item, a missing one and a changed order all fail. A new item
// in the menu has to be added to each case that offers it, at its place.
TEST_F(ElementMenuTest, ItemsByModeSeatAndState) {
    // The table names kinds instead of holding elements, because an element can be made only after
    // the loop has cleared the model and set the mode for its case.
    enum class Kind { Card, LockedDie, Board };
    struct Case {
        const char* Name;
        ModelMode Mode;
        bool Seated;
        Kind Of;
        Keys Expected;  // empty: no menu
    } cases[] = {
        {"a locked die for a seated player: no launch, no set face, no flip or turn while locked", ModelMode::Game, true,
         Kind::LockedDie, {Unlock}},
        {"a spectator in Game gets no menu", ModelMode::Game, false, Kind::Card, {}},
        {"a spectator in Setup gets the setup menu", ModelMode::Setup, false, Kind::Card,
         {Flip, Rotate, Remove, Duplicate, Lock}},
        {"a spectator in Preview: never a lock", ModelMode::Preview, false, Kind::Card, {Flip, Rotate}},
        {"a seated player in Game", ModelMode::Game, true, Kind::Card, {Flip, Rotate, Lock}},
        {"a (locked) board in Setup: remove, duplicate, the board unlock and nothing after", ModelMode::Setup, true,
         Kind::Board, {Remove, Duplicate, "context_menu_board_unlock/27"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the element of the previous case, so that each case starts with a table of its
        // own. Seated likewise removes the existing seats before it adds one, which lets seated
        // and spectator cases follow each other in any order.
        model.ClearElements();
        model.SetMode(c.Mode);
        Seated(c.Seated);
        SceneElement* element = nullptr;
        switch (c.Of) {
            case Kind::Card: element = Scene(Domain<Card>(GameElementType::Cards)); break;
            // The die gets a SceneDice and two faces, so it has what the launch and set face items
            // need. Their absence from the expected list is then due to the lock alone.
            case Kind::LockedDie: {
                auto die = Domain<Dice>(GameElementType::Dice);
                die->State()->SetLocked(true);
                auto* scene = Scene<SceneDice>(die);
                scene->SetFaces({{0, 0, 0}, {90, 0, 0}});
                element = scene;
                break;
            }
            // Nothing here locks the board, yet the case expects an unlock item: a new board
            // already counts as locked.
            case Kind::Board: element = Scene(Domain<GameBoard>(GameElementType::Boards)); break;
        }
        // The scene's lock counter runs on through the loop, so only the difference is checked. A
        // menu that opens adds one lock; the spectator in Game, who gets no menu, must leave the
        // counter as it was.
        const int locks = gameScene->Locks;
        EXPECT_EQ(Open(element), !c.Expected.empty());
        EXPECT_EQ(Items(), c.Expected);
        EXPECT_EQ(gameScene->Locks, locks + (c.Expected.empty() ? 0 : 1));
    }
}

// Uses a card with the fixture's defaults, a seated player in Game mode, for which the menu is
// known to open.
TEST_F(ElementMenuTest, OpeningBuildsTheViewAtThePressedPoint) {
    ASSERT_TRUE(Open(Scene(Domain<Card>(GameElementType::Cards))));
    // An ASSERT, since the next lines index Shown[0] and would read past the end of an empty list.
    ASSERT_EQ(windows->Shown.size(), 1u);
    EXPECT_EQ(windows->Shown[0].Method, ShowMethod::ModalNoVisualization);
    EXPECT_EQ(windows->Shown[0].Camera, RenderCamera::PixelPerfect);
    ASSERT_TRUE(windows->View);
    // The view has to receive one entry for each item of the menu; the items themselves are
    // compared in the test above.
    EXPECT_EQ(windows->View->Elements().size(), menu->GetElements().size());
    EXPECT_EQ(windows->View->Mode(), RadialMenuView::FillMode::Full360);
    EXPECT_TRUE(windows->View->CameraLocked);
}

// Sends two requests that must be ignored and then a valid one. The refused ones come first
// because Shown only grows: it has to be still empty after each of them, and the last request must
// account for the single window.
TEST_F(ElementMenuTest, TheContextMenuCommandOpensTheElementMenuOnlyForElements) {
    // The command is constructed from the injector, so both bindings come before it. The fixture
    // builds the menu service but does not bind it, as Open passes it to Build directly.
    injector.BindValue<IRadialMenus>(std::make_shared<RadialMenus>());
    injector.BindValue(service);
    ShowContextMenuCommand command(injector);
    auto* card = Scene(Domain<Card>(GameElementType::Cards));
    const std::any context = std::static_pointer_cast<SceneElement>(card->shared_from_this());
    command.Execute(std::make_shared<ContextMenuData>(ContextMenus::GlobalMenu, Vec2(1, 1), context));
    EXPECT_TRUE(windows->Shown.empty());
    // The right menu kind with an int as its context: the wrong content must be turned down
    // quietly, without a window or an exception.
    command.Execute(std::make_shared<ContextMenuData>(ContextMenus::ElementMenu, Vec2(1, 1), std::any(42)));
    EXPECT_TRUE(windows->Shown.empty());
    command.Execute(std::make_shared<ContextMenuData>(ContextMenus::ElementMenu, Vec2(1, 1), context));
    ASSERT_EQ(windows->Shown.size(), 1u);
    EXPECT_EQ(windows->Shown[0].Gui, GUIElements::RadialMenu);
}

TEST_F(ElementMenuTest, TheCounterRingOffersMinus12To12WithoutZeroCentredOnMinusOne) {
    ASSERT_TRUE(Open(Scene(Domain<Counter>(GameElementType::Counters))));
    auto* ring = Item("context_menu_modify_counter");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->Subitems, ContextMenuBase::FillRange(-12, 12, true));
    EXPECT_TRUE(ring->ShowSign);
    // DefaultPosition is a position in Subitems, not a value. It can be -1 for an empty ring; the
    // cast turns that into a huge index, for which at() throws instead of reading outside the
    // list.
    EXPECT_EQ(ring->Subitems.at(static_cast<size_t>(ring->DefaultPosition())), -1);
    EXPECT_TRUE(Item<GraphicalMenuElement>("context_menu_reset_counter"));
}

// In Setup the labels depend on the element's form and ignore the behaviour's step: both Setup
// cases have a step of 90 and still offer 60 degrees. In Game the step decides, so a hexagonal
// card with a step of 45 gets -90, -45, 45 and 90.
TEST_F(ElementMenuTest, RotationLabelsInAndOutOfGameRules) {
    struct Case {
        const char* Name;
        ModelMode Mode;
        GameElementForm Form;
        int32_t Step;
        std::vector<std::string> Labels;
        float FirstAngle;
    } cases[] = {
        {"hexagonal in Setup", ModelMode::Setup, GameElementForm::Hexagonal, 90,
         {"-120\u00B0", "-60\u00B0", "L", "60\u00B0", "120\u00B0", "180\u00B0"}, -120},
        {"other forms in Setup", ModelMode::Setup, GameElementForm::Meeple, 90,
         {"-90\u00B0", "-60\u00B0", "L", "60\u00B0", "90\u00B0", "180\u00B0"}, -90},
        {"a step of 45 under game rules, whatever the form", ModelMode::Game, GameElementForm::Hexagonal, 45,
         {"-90\u00B0", "-45\u00B0", "L", "45\u00B0", "90\u00B0"}, -90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.ClearElements();
        model.SetMode(c.Mode);
        auto card = Domain<Card>(GameElementType::Cards);
        // Form and step are set before Open, because the labels are worked out while the menu is
        // built.
        card->Manifest()->ElementForm = c.Form;
        card->Behaviour()->SetRotation(c.Step);
        ASSERT_TRUE(Open(Scene(card)));
        auto* rotate = Item<ComplexTextMenuElement>("context_menu_rotate_element");
        ASSERT_TRUE(rotate);
        EXPECT_EQ(rotate->Subitems, c.Labels);
        // The same position is the default for each list, but it marks different angles: 120
        // degrees for the hexagonal form in Setup, 90 degrees in the other two cases.
        EXPECT_EQ(rotate->DefaultIndex, 4);
        std::vector<float> angles;
        rotations->AddListener([&](const std::shared_ptr<SceneElement>&, float angle) { angles.push_back(angle); });
        // OnSelect carries the position of the chosen label, not its angle. Position 0 of the
        // hexagonal list is the label for -120, and the signal must carry -120 as a number.
        rotate->OnSelect.Dispatch(0);
        EXPECT_EQ(angles, std::vector<float>{c.FirstAngle});
        // The signal outlives the loop body while the listener refers to this case's angles. Left
        // in place, it would write into a destroyed vector on the next dispatch.
        rotations->RemoveAllListeners();
    }
}

// A Deal of -1 offers a range from 1 up to the number of cards, but no further than 24: 30 cards
// give 1 to 24, and 3 cards give 1 to 3. A listed count larger than the deck is lowered to the
// deck's size, so {5} on 3 cards becomes {3}.
TEST_F(ElementMenuTest, DealingCountsAndDefaultsOfADeck) {
    struct Case {
        const char* Name;
        int32_t Cards;
        CountList Deal, Draw;
        std::vector<int32_t> GiveValues;
        // For these rings the default can be a count and not a position: {5} has one entry, yet
        // its default is 5. Do not index Subitems with it.
        int32_t GiveDefault;
        // Equals the default for giving in each case, even where Draw is {1, 2, 3}: with Deal {5}
        // on 10 cards, taking also starts at 5.
        int32_t TakeDefault;
    } cases[] = {
        {"Deal {-1} on 30 cards", 30, std::vector<int32_t>{-1}, std::vector<int32_t>{-1},
         ContextMenuBase::FillRange(1, 24, true), 1, 1},
        {"Deal {-1} on 3 cards", 3, std::vector<int32_t>{-1}, std::vector<int32_t>{-1}, {1, 2, 3}, 1, 1},
        {"Deal {5}, Draw {1, 2, 3} on 10 cards", 10, std::vector<int32_t>{5}, std::vector<int32_t>{1, 2, 3}, {5}, 5, 5},
        {"Deal {5}, Draw {1, 2, 3} on 3 cards", 3, std::vector<int32_t>{5}, std::vector<int32_t>{1, 2, 3}, {3}, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // MakeDeck numbers its cards from 100 in each call and the deck is always 50 here, so the
        // elements of the previous case must go before the same ids are used again.
        model.ClearElements();
        auto deck = MakeDeck(50, c.Cards, c.Deal, c.Draw);
        ASSERT_TRUE(Open(Scene(deck)));
        auto* give = Item("context_menu_give_x_elements");
        auto* take = Item("context_menu_take_x_elements");
        ASSERT_TRUE(give && take);
        EXPECT_EQ(give->Subitems, c.GiveValues);
        EXPECT_EQ(give->DefaultIndex, c.GiveDefault);
        EXPECT_EQ(take->DefaultIndex, c.TakeDefault);
    }
}

// Guards the step from a position in the ring to a count. Deal {5, 5, 2} is shown as {5, 2}, so
// position 1 means 2 cards; looked up in the original list, it would mean 5.
TEST_F(ElementMenuTest, AnExplicitListShownWithoutRepeatsPassesTheCountShown) {
    auto bag = Domain<Bag>(GameElementType::Bags, 40);
    std::vector<int32_t> children;
    for (int32_t id = 41; id <= 50; ++id) {
        Domain<Card>(GameElementType::Cards, id)->State()->SetDeckId(40);
        children.push_back(id);
    }
    // Membership is kept on both sides: each card names the bag as its deck, and the bag lists the
    // ids of its cards. Both are set so that the two agree.
    bag->ContainerState()->SetElements(children);
    bag->Behaviour()->BagBehaviour.Deal = std::vector<int32_t>{5, 5, 2};
    ASSERT_TRUE(Open(Scene(bag)));
    auto* give = Item("context_menu_give_x_elements");
    ASSERT_TRUE(give);
    EXPECT_EQ(give->Subitems, (std::vector<int32_t>{5, 2}));
    EXPECT_EQ(give->DefaultIndex, 1);
    // Confirms the second entry, the count 2. Two of the ten cards move to the only seat's hand
    // and eight stay in the bag.
    give->OnSelect.Dispatch(1);
    EXPECT_EQ(model.Seats().front()->HandSize(), 2);
    EXPECT_EQ(bag->Count(), 8);
}

// Seven slides take positions 0 to 6, so the middle is position 3. Its label is "#4" because the
// labels count from 1, while the hints and the counter's index count from 0.
TEST_F(ElementMenuTest, APictureCounterOpensItsRingOnTheMiddlePicture) {
    auto counter = Domain<PictureCounter>(GameElementType::PictureCounters);
    counter->Manifest()->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
    for (int i = 0; i < 7; ++i) counter->Manifest()->PictureCounterInfo->Slides.push_back({"slide " + std::to_string(i), i, i});
    ASSERT_TRUE(Open(Scene(counter)));
    auto* ring = Item<ComplexTextMenuElement>("context_menu_modify_counter");
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->Subitems.size(), 7u);
    EXPECT_EQ(ring->Subitems.at(static_cast<size_t>(ring->DefaultIndex)), "#4");
    EXPECT_EQ(ring->Hints->at(6), "slide 6");
    ring->OnSelect.Dispatch(5);
    EXPECT_EQ(counter->Index(), 5);
}

TEST_F(ElementMenuTest, APictureCounterWithoutSlidesOffersAnEmptyRingThatDoesNothing) {
    auto counter = Domain<PictureCounter>(GameElementType::PictureCounters);
    // Without pictures the scene object shows nothing, yet it stands for the counter.
    auto* scene = Build(counter, false);
    gameScene->Register(*scene);
    ASSERT_TRUE(Open(scene));
    auto* ring = Item<ComplexTextMenuElement>("context_menu_modify_counter");
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->Subitems.empty());
    // Position 0 has no picture behind it in an empty ring. Confirming it must neither fail nor
    // change the counter's index.
    ring->OnSelect.Dispatch(0);
    EXPECT_EQ(counter->Index(), 0);
}

// The face alone decides which item is offered: face 0 gives stop and face 1 gives play. The flip
// item is missing for both.
TEST_F(ElementMenuTest, TheMusicBoxPlaysOrStopsByItsFace) {
    for (uint8_t face : {0, 1}) {
        model.ClearElements();
        auto box = Domain<Musicbox>(GameElementType::Musicboxes);
        box->State()->SetBottomFace(face);
        ASSERT_TRUE(Open(Scene(box)));
        EXPECT_TRUE(Item<GraphicalMenuElement>(face == 0 ? "context_menu_musicdisc_stop" : "context_menu_musicdisc_play"));
        EXPECT_FALSE(Item<GraphicalMenuElement>("context_menu_flip_element"));
    }
}

// Whether the dice items appear depends on the scene object, not on the model. The first die is a
// Dice in the model but has a plain scene element, so it gets neither item.
TEST_F(ElementMenuTest, DiceItemsNeedADieAndAFacelessDieGetsAnEmptyRing) {
    auto notADie = Domain<Dice>(GameElementType::Dice, 1);
    ASSERT_TRUE(Open(Scene(notADie)));
    EXPECT_FALSE(Item<GraphicalMenuElement>("context_menu_launch_dice"));
    EXPECT_FALSE(Item("context_menu_setface_dice"));

    // A second id, since the first die is still in the model. SetFaces is not called, which leaves
    // the SceneDice without faces.
    auto faceless = Domain<Dice>(GameElementType::Dice, 2);
    ASSERT_TRUE(Open(Scene<SceneDice>(faceless)));
    EXPECT_TRUE(Item<GraphicalMenuElement>("context_menu_launch_dice"));
    auto* ring = Item("context_menu_setface_dice");
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->Subitems.empty());
    EXPECT_EQ(ring->DefaultPosition(), -1);
    // With no faces the default position is -1, so confirming the ring unchanged sends -1. The
    // handler has to accept that without using it as an index.
    ring->OnSelect.Dispatch(-1);
}

TEST_F(ElementMenuTest, AnActionOnAnElementThatIsGoneDoesNothing) {
    auto* scene = Scene(Domain<Card>(GameElementType::Cards));
    ASSERT_TRUE(Open(scene));
    auto* rotate = Item<ComplexTextMenuElement>("context_menu_rotate_element");
    ASSERT_TRUE(rotate);
    int rotated = 0;
    rotations->AddListener([&](const std::shared_ptr<SceneElement>&, float) { ++rotated; });
    // Destroys the object at once, not at the end of a frame, so it is already gone when the item
    // is confirmed. The menu still owns the item, which keeps the rotate pointer usable.
    cv::Scene::Current().DestroyImmediate(scene->GetGameObject());
    rotate->OnSelect.Dispatch(1);
    EXPECT_EQ(rotated, 0);
}

}  // namespace
}  // namespace cv
