// The phone's action panel: the buttons its builders offer for an element on the table and
// for the hand's selection, what a press does (on a target that may be gone since), the deck
// stacking toggle, and the panel view that draws the buttons and builds them again after a
// press; its mediator following the selection's signals.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/UITexture.h"
#include "engine/scene/Scene.h"
#include "model/ModelExtensions.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/Counter.h"
#include "model/elements/Dice.h"
#include "model/elements/PictureCounter.h"
#include "scene/elements/SceneCounter.h"
#include "scene/elements/SceneDice.h"
#include "ui/ElementMenuFixture.h"
#include "ui/hand/HandElementView.h"
#include "ui/hud/ActionPanelMediator.h"
#include "ui/hud/ActionPanelView.h"
#include "ui/menus/ActionPanelHandElementMenu.h"

namespace cv {
namespace {

// Each entry as "icon" or "icon:value", information tiles as "(icon:value)".
std::vector<std::string> Describe(const ActionPanelElementMenu::Entries& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries) {
        std::string text = std::to_string(entry->Icon) + (entry->Value.empty() ? "" : ":" + entry->Value);
        out.push_back(entry->Info ? "(" + text + ")" : text);
    }
    return out;
}

// Tests work on two levels: Entries builds the list of buttons directly, and PanelView gives a
// view that draws such a list and handles the clicks.
class ActionPanelTest : public test::ElementMenuFixture {
protected:
    ActionPanelElementMenu::Entries Entries(SceneElement* target, SceneElement* dropTarget = nullptr) {
        // The menu is a local object and is gone when the entries are returned. Their callbacks
        // are pressed later, so they must not depend on the menu still being there.
        ActionPanelElementMenu menu(Shared(target), service, nullptr, Shared(dropTarget));
        auto entries = menu.Build();
        EXPECT_TRUE(entries);
        // A missing list is reported as a failure but replaced by an empty one, so the test can go
        // on without dereferencing null.
        return entries ? *entries : ActionPanelElementMenu::Entries{};
    }
    static std::shared_ptr<SceneElement> Shared(SceneElement* element) {
        // Null passes through, which is how a test says there is no drop target. Any other element
        // must already be owned by a shared pointer, or shared_from_this throws.
        return element ? std::static_pointer_cast<SceneElement>(element->shared_from_this()) : nullptr;
    }
    static std::shared_ptr<ActionPanelElement> WithIcon(const ActionPanelElementMenu::Entries& entries, int32_t icon) {
        // The first match is returned, which matters where icons repeat: a counter has 11 and 12
        // three times each, first without a value, then with 10 and 100.
        for (const auto& entry : entries)
            if (entry->Icon == icon) return entry;
        return nullptr;
    }
    // A card that is not drawn from a flat outline (so without the detail button).
    SceneElement* PlainCard(int32_t id = 1) {
        auto card = Domain<Card>(GameElementType::Cards, id);
        card->Manifest()->Representation = RepresentationType::Prefab;
        return Scene(card);
    }
    // A hand picture of a card of the table.
    std::shared_ptr<HandElementView> Picture(int32_t id, bool selected) {
        auto object = GameObject::Create("picture");
        objects.push_back(object);
        auto view = object->AddComponent<HandElementView>();
        // The card is looked up in the model, so it has to be placed before its picture is made.
        view->GameElement = ModelExtensions::ElementById<Element>(&model, id);
        view->IsSelected = selected;
        return view;
    }
    // The panel view with button templates of a button, an icon and a label each.
    std::shared_ptr<ActionPanelView> PanelView(size_t icons = 30) {
        auto object = GameObject::Create("ActionPanel");
        objects.push_back(object);
        auto view = object->AddComponent<ActionPanelView>();
        // One maker serves both templates, so action buttons and information tiles differ only in
        // what the view does with them. The button starts inactive.
        auto make = [](GameObject* parent) {
            ActionPanelView::ButtonParts parts;
            auto button = GameObject::Create("Button", parent);
            button->SetActive(false);
            parts.Button = button->AddComponent<Button>();
            parts.Icon = GameObject::Create("Icon", button.get())->AddComponent<UITexture>();
            parts.Label = GameObject::Create("Value", button.get())->AddComponent<Label>();
            return parts;
        };
        view->ActionButtonTemplate = make;
        view->InfoButtonTemplate = make;
        // Every icon gets a texture object of its own, so comparing pointers tells which index the
        // view picked. Passing a smaller number leaves the higher icons without a texture.
        for (size_t i = 0; i < icons; ++i) view->Icons.push_back(std::make_shared<Texture2D>(8, 8));
        return view;
    }
};

TEST_F(ActionPanelTest, ButtonsForAnElementOnTheTable) {
    EXPECT_EQ(Describe(Entries(PlainCard())), (std::vector<std::string>{"6", "1", "16", "15"}));

    // The elements are cleared because the next card uses id 1 again.
    model.ClearElements();
    auto* flat = Scene(Domain<Card>(GameElementType::Cards, 1));
    auto* other = PlainCard(2);
    // Two active elements bring in the tile "(20:2)". The list is emptied again afterwards so the
    // decks below are described without it.
    gameScene->ActiveElements = {flat, other};
    EXPECT_EQ(Describe(Entries(flat)), (std::vector<std::string>{"3", "(20:2)", "6", "1", "16", "15"}));
    gameScene->ActiveElements.clear();

    // A deck without cards draws nothing, yet its scene object stands for it.
    auto* empty = Build(MakeDeck(50, 0), false);
    gameScene->Register(*empty);
    const auto deck = Describe(Entries(empty));
    // Only the first three entries are compared in full; the rest of the deck's buttons are
    // checked by the icons that must be absent. The deck has to offer at least three entries for
    // this range to be valid.
    EXPECT_EQ(std::vector<std::string>(deck.begin(), deck.begin() + 3), (std::vector<std::string>{"3", "(18:0)", "28:0"}));
    for (const char* absent : {"13", "19"}) EXPECT_EQ(std::count(deck.begin(), deck.end(), absent), 0) << absent;

    auto* full = Scene(MakeDeck(60, 3));
    const auto threeCards = Describe(Entries(full));
    // Icons 13 and 19 were absent for the empty deck and appear once cards are in it, and the tile
    // now shows the count of 3.
    for (const char* present : {"(18:3)", "13", "19", "2"})
        EXPECT_EQ(std::count(threeCards.begin(), threeCards.end(), present), 1) << present;
}

TEST_F(ActionPanelTest, TheCounterShowsItsPendingChangeWithASign) {
    auto counter = Domain<Counter>(GameElementType::Counters, 1);
    counter->Manifest()->Representation = RepresentationType::Prefab;
    auto* scene = Scene<SceneCounter>(counter);
    struct Case {
        int32_t Value;
        std::string Shown;
    } cases[] = {{-3, "-3"}, {0, "+0"}, {4, "+4"}};
    for (const auto& c : cases) {
        counter->CounterState()->SetCounterValue(c.Value);
        // The value is set in the model, and the scene object that holds the pending change has to
        // take it over before the menu is built.
        scene->SyncValueFromModel(false);
        EXPECT_EQ(Describe(Entries(scene)),
                  (std::vector<std::string>{"6", "16", "8", "11", "12", "(27:" + c.Shown + ")", "11:10", "12:10", "11:100",
                                            "12:100"}));
    }
}

TEST_F(ActionPanelTest, CounterButtonsStepTheValueAtThePressAndSaturate) {
    auto counter = Domain<Counter>(GameElementType::Counters, 1);
    auto* scene = Scene<SceneCounter>(counter);
    auto entries = Entries(scene);
    // The list ends with the plus and minus buttons for 100, so the plus one is second to last.
    // Counting from the end keeps this independent of the buttons in front.
    auto plusHundred = entries.at(entries.size() - 2);
    ASSERT_EQ(plusHundred->Value, "100");
    // The value changes after the buttons were built. The press must add to the 5 found now,
    // giving 105; a value remembered from building would give 100.
    counter->CounterState()->SetCounterValue(5);
    plusHundred->Callback();
    EXPECT_EQ(counter->CounterState()->CounterValue(), 105);
    // Adding 100 here would pass the largest int by 50, which is undefined for signed numbers. The
    // step has to stop at INT_MAX instead.
    counter->CounterState()->SetCounterValue(INT_MAX - 50);
    plusHundred->Callback();
    EXPECT_EQ(counter->CounterState()->CounterValue(), INT_MAX);
}

TEST_F(ActionPanelTest, APictureCounterWithoutPicturesStaysPut) {
    auto counter = Domain<PictureCounter>(GameElementType::PictureCounters, 1);
    auto* scene = Build(counter, false);
    gameScene->Register(*scene);
    auto entries = Entries(scene);
    // Both directions are pressed, since with no pictures there is no other index to go to, either
    // forward or back.
    for (int32_t icon : {11, 12}) {
        auto step = WithIcon(entries, icon);
        ASSERT_TRUE(step);
        step->Callback();
        EXPECT_EQ(counter->Index(), 0);
    }
}

TEST_F(ActionPanelTest, DiceButtonsNeedADieInAGameMode) {
    // The domain object is a die in both halves; what differs is the scene object. Without a
    // SceneDice the roll button is left out, so the choice rests on the scene type.
    auto notADie = Domain<Dice>(GameElementType::Dice, 1);
    EXPECT_FALSE(WithIcon(Entries(Scene(notADie)), 0));
    auto die = Domain<Dice>(GameElementType::Dice, 2);
    auto entries = Entries(Scene<SceneDice>(die));
    ASSERT_TRUE(WithIcon(entries, 0));
    EXPECT_EQ(WithIcon(entries, 4)->Value, "+1");
    // Icon 1 is the flip button, which a die does not get.
    EXPECT_FALSE(WithIcon(entries, 1));
}

TEST_F(ActionPanelTest, APressOnATargetThatIsGoneDoesNothing) {
    auto* card = PlainCard();
    auto entries = Entries(card);
    int rotated = 0;
    rotations->AddListener([&](const std::shared_ptr<SceneElement>&, float) { ++rotated; });
    // The class name is qualified because the fixture has its own Scene helper that would be found
    // first. The card is destroyed at once, so its raw pointer must not be used after this line.
    cv::Scene::Current().DestroyImmediate(card->GetGameObject());
    // Every button is pressed, not just the two kinds checked below, so a callback that touches
    // the lost target would crash here.
    for (const auto& entry : entries) entry->Callback();
    EXPECT_EQ(rotated, 0);
    EXPECT_TRUE(gameScene->Flipped.empty());
    // Without a target Build returns no list at all, which differs from an empty one.
    EXPECT_FALSE(ActionPanelElementMenu(nullptr, service, nullptr, nullptr).Build());
}

TEST_F(ActionPanelTest, TheStackingToggleTwiceLeavesTheFlagOffAndTheIconWhite) {
    auto* card = PlainCard(1);
    auto* deck = Scene(MakeDeck(50, 2));
    // The flag is switched on beforehand to show that building resets it. If it did not, the two
    // presses below would end with the flag on.
    service->ToggleDeckStackMod();
    auto view = PanelView();
    // Building for a push starts with the flag off.
    view->BuildMenu(std::make_shared<ActionPanelElementMenu>(Shared(card), service, nullptr, Shared(deck)));
    ASSERT_FALSE(view->Entries().empty());
    // The drop target adds the stacking toggle as the last entry, so entry and button are both
    // taken from the end.
    auto toggle = view->Entries().back();
    ASSERT_TRUE(toggle->IsToggle);
    EXPECT_EQ(toggle->Icon, 26);
    auto button = view->ShownButtons().back().Button;
    auto icon = view->ShownButtons().back().Icon.lock();
    button->OnClick();
    EXPECT_TRUE(toggle->ToggleValue);
    EXPECT_EQ(icon->Color(), ActionPanelElement::ToggleOnColor);
    // A toggle does not rebuild the panel.
    EXPECT_EQ(view->Entries().back(), toggle);
    button->OnClick();
    // Reading the flag uses it up, so it is read once, at the end.
    EXPECT_FALSE(service->DeckStackMod());
    EXPECT_EQ(icon->Color(), Vec4(1, 1, 1, 1));
}

TEST_F(ActionPanelTest, AFlipPressFlipsThroughTheServiceAndRebuildsThePanel) {
    auto* card = PlainCard();
    auto view = PanelView();
    view->BuildMenu(std::make_shared<ActionPanelElementMenu>(Shared(card), service, nullptr, nullptr));
    ASSERT_EQ(view->Entries().size(), 4u);
    // The pointer keeps the old entry alive. Its address cannot be reused, so the comparison after
    // the press really tells a new entry from the old one.
    auto flip = view->Entries()[1];
    ASSERT_EQ(flip->Icon, 1);
    // The click runs the callback and then builds the panel again, which replaces the list the
    // button came from. The count of 4 afterwards shows that old buttons are removed and not added
    // to.
    view->ShownButtons()[1].Button->OnClick();
    EXPECT_EQ(gameScene->Flipped, std::vector<SceneElement*>{card});
    ASSERT_EQ(view->Entries().size(), 4u);
    EXPECT_NE(view->Entries()[1], flip);
    EXPECT_EQ(view->ShownButtons().size(), 4u);
}

TEST_F(ActionPanelTest, TheViewDrawsIconsInItsTableLabelsWhenGivenAndTilesDisabled) {
    auto* deck = Scene(MakeDeck(50, 2));
    // Twenty icons cover the numbers 0 to 19. The deck's tile 18 therefore gets a texture, while
    // an entry numbered 20 or higher has its icon object hidden.
    auto view = PanelView(20);
    view->BuildMenu(std::make_shared<ActionPanelElementMenu>(Shared(deck), service, nullptr, nullptr));
    const auto& entries = view->Entries();
    const auto& buttons = view->ShownButtons();
    ASSERT_EQ(entries.size(), buttons.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i]->Icon);
        auto icon = buttons[i].Icon.lock();
        const bool inTable = entries[i]->Icon < 20;
        EXPECT_EQ(icon->MainTexture(), inTable ? view->Icons[static_cast<size_t>(entries[i]->Icon)] : nullptr);
        EXPECT_EQ(icon->GetGameObject()->ActiveSelf(), inTable);
        // Label and click depend on separate things: an entry with a value shows its label whether
        // it is a tile or a button, and a tile is disabled whether or not it has a value.
        EXPECT_EQ(buttons[i].Label.lock()->GetGameObject()->ActiveSelf(), !entries[i]->Value.empty());
        EXPECT_EQ(buttons[i].Button->IsEnabled(), !entries[i]->Info);
    }
    view->HideMenu();
    EXPECT_TRUE(view->Entries().empty());
}

TEST_F(ActionPanelTest, HandButtonsBySelection) {
    // The cards go on the table first because a picture finds its card there by id.
    for (int32_t id = 1; id <= 5; ++id) PlainCard(id);
    struct Case {
        const char* Name;
        int32_t Total;
        int Selected;
        std::vector<std::string> Expected;
    } cases[] = {
        {"a hand of one, selected", 1, 1, {"(20:1)", "3", "1"}},
        {"a hand of five, none selected", 5, 0, {"22"}},
        {"a hand of five, all selected", 5, 5, {"(20:5)", "3", "1", "21"}},
        {"a hand of five, two selected", 5, 2, {"(20:2)", "3", "1", "22", "21"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::shared_ptr<HandElementView>> selected;
        for (int32_t id = 1; id <= c.Selected; ++id) selected.push_back(Picture(id, true));
        // The hovered picture is a separate object showing card 1, even when another picture of
        // that card is in the selection. It counts as selected only if the selection is not empty.
        auto hovered = Picture(1, c.Selected > 0);
        auto target = ActionPanelHandElementMenu::SceneElementOf(gameScene.get(), hovered.get());
        ASSERT_TRUE(target);
        ActionPanelHandElementMenu menu(c.Total, hovered, selected, target, service, nullptr);
        EXPECT_EQ(Describe(*menu.Build()), c.Expected);
    }
}

TEST_F(ActionPanelTest, TheHandMenuSkipsPicturesThatAreGone) {
    PlainCard(1);
    PlainCard(2);
    auto first = Picture(1, true);
    auto second = Picture(2, true);
    ActionPanelHandElementMenu menu(2, nullptr, {first, second}, nullptr, service, nullptr);
    // The picture goes after the menu was made but before Build, so the check has to happen while
    // building. One of two cards is then left selected, which is why 22 is offered.
    cv::Scene::Current().DestroyImmediate(second->GetGameObject());
    // Without a hovered picture there is no detail button; the count leaves the gone one out.
    EXPECT_EQ(Describe(*menu.Build()), (std::vector<std::string>{"(20:1)", "1", "22", "21"}));
}

TEST_F(ActionPanelTest, TheMediatorFollowsTheSelectionSignals) {
    auto show = std::make_shared<ShowElementActionsSignal>();
    auto hide = std::make_shared<HideElementActionsSignal>();
    auto push = std::make_shared<PushCardSignal>();
    // The signals and the service are bound before the mediator is made from the injector, and the
    // view is set before OnRegister, after which the signals take effect.
    injector.BindValue(show);
    injector.BindValue(hide);
    injector.BindValue(push);
    injector.BindValue(service);
    auto view = PanelView();
    ActionPanelMediator mediator(injector);
    mediator.SetView(*view);
    mediator.OnRegister();

    auto counter = Domain<Counter>(GameElementType::Counters, 1);
    auto* scene = Scene<SceneCounter>(counter);
    counter->CounterState()->SetCounterValue(7);
    // Showing the panel makes the current value, 7, the starting point for the pending change.
    // Going to 9 then gives 2 and not 9.
    show->Dispatch(Shared(scene));
    EXPECT_FALSE(view->Entries().empty());
    // The change counts from the value when the panel opened.
    counter->CounterState()->SetCounterValue(9);
    scene->SyncValueFromModel(false);
    EXPECT_EQ(scene->ValueDelta(), 2);

    auto* deck = Scene(MakeDeck(50, 1));
    // The second argument decides whether the deck is treated as a drop target: with true the
    // stacking toggle closes the list, with false it is gone.
    push->Dispatch(Shared(deck), true);
    EXPECT_TRUE(view->Entries().back()->IsToggle);
    push->Dispatch(Shared(deck), false);
    EXPECT_FALSE(view->Entries().back()->IsToggle);

    // Hiding needs no element. It empties the panel, and the counter's pending change must be back
    // to 0 so the next showing starts afresh.
    hide->Dispatch(nullptr);
    EXPECT_TRUE(view->Entries().empty());
    EXPECT_EQ(scene->ValueDelta(), 0);
    // After OnRemove the same signal that opened the panel before must leave it empty.
    mediator.OnRemove();
    show->Dispatch(Shared(scene));
    EXPECT_TRUE(view->Entries().empty());
}

}  // namespace
}  // namespace cv
