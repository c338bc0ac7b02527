// The menu builders of the players panel, the steps and turn-based panels and the table: what
// the status, steps and end-turn popups, the list and radial table and player menus, the hand
// menu and the catalog menu offer, where and how they open, and what their items run. The
// model is the real one with real seats and players; the menu service is the real one.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/AlertDialogData.h"
#include "app/ContextMenuData.h"
#include "app/WindowSignals.h"
#include "service/records/CameraSettings.h"
#include "ui/menus/RadialElementMenu.h"
#include "app/signals/ApplicationSignals.h"
#include "core/color/SeatColorAdapter.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "model/players/Player.h"
#include "model/players/TurnControl.h"
#include "model/players/UserTextStatus.h"
#include "model/states/TurnbasedStateInfo.h"
#include "ui/ElementMenuFixture.h"
#include "ui/hud/PlayerSlotView.h"
#include "app/signals/DomainSignals.h"
#include "engine/runtime/Screen.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/hud/TurnbasedPanelMediator.h"
#include "ui/hud/StepsPanelMediator.h"
#include "ui/hud/PlayersPanelView.h"
#include "ui/hud/PlayerSlotMediator.h"
#include "ui/framework/TextButton.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/HandPanelView.h"
#include "ui/menus/ContextMenuView.h"
#include "ui/menus/EndTurnMenu.h"
#include "ui/menus/GlobalMenu.h"
#include "ui/menus/HandContextMenuInfo.h"
#include "ui/menus/LiteralMenuElement.h"
#include "ui/menus/MobileStepsMenu.h"
#include "ui/menus/MobileStepsMenuView.h"
#include "ui/menus/PlayerMenu.h"
#include "ui/menus/PlayerMenuData.h"
#include "ui/menus/RadialCatalogMenu.h"
#include "ui/menus/RadialGlobalMenu.h"
#include "ui/menus/RadialHandMenu.h"
#include "ui/menus/RadialPlayerMenu.h"
#include "ui/menus/StatusMenu.h"
#include "ui/menus/StatusMenuView.h"
#include "ui/menus/StepsMenu.h"
#include "ui/menus/StepsMenuView.h"
#include "ui/menus/TableRadialMenus.h"
#include "ui/menus/VisualElement.h"

namespace cv {
namespace {

using Keys = std::vector<std::string>;
using test::kMe;
// Joined as a second player in SetUp and seated by ThreeSeats. The id happens to equal the
// position of that player's seat, but SeatAt takes positions while the player checks take ids.
constexpr int32_t kOther = 2;

// A window manager whose windows carry the view each menu asks for.
struct ListWindows : test::MenuWindows {
    // The base opens and records the window first, then the matching view is added to it, so the
    // component is there when the menu gets the window back. Each pointer holds the view of the
    // latest window of its kind, which lets a test read what Build handed over.
    std::shared_ptr<GameObject> Show(GUIElements gui, ShowMethod method, RenderCamera camera, bool depth) override {
        auto window = test::MenuWindows::Show(gui, method, camera, depth);
        if (gui == GUIElements::StatustMenu) Status = window->AddComponent<StatusMenuView>();
        // StepsMenu and MobileStepsMenu both ask for this one window, so it carries both views and
        // each menu can find its own.
        if (gui == GUIElements::MobileStepsMenu) {
            MobileSteps = window->AddComponent<MobileStepsMenuView>();
            Steps = window->AddComponent<StepsMenuView>();
        }
        if (gui == GUIElements::ContextMenu) List = window->AddComponent<ContextMenuView>();
        // The view is added with its visibility already set. With Hand empty the window still
        // opens, but carries no hand view.
        if (gui == GUIElements::HandPanel && Hand) window->AddComponent<HandPanelView>()->SetVisible(*Hand);
        return window;
    }
    std::shared_ptr<StatusMenuView> Status;
    std::shared_ptr<MobileStepsMenuView> MobileSteps;
    std::shared_ptr<StepsMenuView> Steps;
    std::shared_ptr<ContextMenuView> List;
    // Three states: empty for no hand view, true for a visible hand and false for a hidden one.
    // Show reads it, so set it before opening the hand panel.
    std::optional<bool> Hand;
};

// Flattens a menu to strings in item order, so one comparison checks the keys, their order and, on
// request, the icons. A graphical item with text step_1 and icon 1 becomes "step_1/1"; an item
// that is not graphical ends in "/-1".
Keys KeysOf(const std::vector<std::shared_ptr<IMenuElement>>& items, bool withIcons = false) {
    Keys keys;
    for (const auto& item : items) {
        auto* graphical = dynamic_cast<GraphicalMenuElement*>(item.get());
        keys.push_back(item->TextId() + (withIcons ? "/" + std::to_string(graphical ? graphical->IconId : -1) : ""));
    }
    return keys;
}

// Runs an item's action straight from its signal, with no view attached. The cast is to a
// reference, so an item of another kind throws and fails the test instead of being skipped.
void Choose(const std::shared_ptr<IMenuElement>& item) { dynamic_cast<MenuElemenetBase&>(*item).OnSelect.Dispatch(); }

class SeatAndTableMenusTest : public test::ElementMenuFixture {
protected:
    // The base fixture comes first because the model and injector used below are its own. The
    // service is constructed last, once the windows, colours and alerts it may need are bound.
    void SetUp() override {
        ElementMenuFixture::SetUp();
        // The name starts with colour markup on purpose: tests can then tell an escaped name from
        // one passed on raw.
        model.JoinPlayer(kOther, "[ff0000]Red", "");
        injector.BindValue<IWindowsManager>(lists);
        injector.BindValue<ColorAdapter>(std::make_shared<SeatColorAdapter>(), ColorAdapters::Default);
        injector.BindValue(alerts);
        // Alerts are collected instead of shown, so a test can check that a question was asked and
        // then leave it unanswered.
        alerts->AddListener([this](const std::shared_ptr<AlertDialogData>& alert) { shownAlerts.push_back(alert); });
        service = Injector::Construct<MenuService>(injector);
    }
    void TearDown() override {
        // The configuration is one shared instance that outlives the test, so the play mode is put
        // back here and cannot leak into the next one.
        Config::Instance().SetPlayMode(PlayMode::Online);
        ElementMenuFixture::TearDown();
    }
    // Me on seat 1, the other player on seat 2, seat 3 free.
    void ThreeSeats() {
        // Seats from the base fixture go first, leaving positions 1 to 3 as the whole table. Tests
        // that need step titles call this before FiveSteps, because turns are not allowed with a
        // single seat.
        for (const auto& seat : model.Seats()) model.RemoveSeat(seat);
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kMe)->Init();
        model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, kOther)->Init();
        model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, std::nullopt)->Init();
        model.UpdatePlayersSeats();
    }
    // Looks up by position number, not by index in the list, and returns null when no seat has
    // that position. Most callers use the result directly, so they must run ThreeSeats first.
    std::shared_ptr<Seat> SeatAt(int32_t position) {
        for (const auto& seat : model.Seats())
            if (seat->PositionNo() == position) return seat;
        return nullptr;
    }
    // Five steps, the second and third turn by turn.
    void FiveSteps(std::optional<int32_t> current, SeatColor holder = SeatColor::Unknown) {
        // The step list lives in the setup, while the state holds just an index into it and the
        // colour whose turn it is. The setup is therefore filled before turn control is
        // initialised from the state.
        auto info = std::make_shared<TurnbasedInfo>();
        info->Mode = TurnbasedMode::TurnByTurn;
        for (int i = 0; i < 5; ++i) {
            auto step = std::make_shared<TurnbasedStepInfo>();
            step->Name = "step_" + std::to_string(i);
            // Indexes count from zero: steps 1 and 2 are turn by turn, while 0, 3 and 4 are free
            // play. Tests pick the current step by this split.
            step->TurnControlType = i == 1 || i == 2 ? TurnControlType::TurnByTurn : TurnControlType::Off;
            info->Steps.push_back(step);
        }
        model.Setup()->TurnbasedInfo = info;
        auto state = std::make_shared<TurnbasedStateInfo>();
        state->CurrentStepIdx = current;
        state->CurrentPlayerColor = holder;
        model.InitializeTurnControl(TurnbasedMode::TurnByTurn, state);
    }
    // The context is type-erased, and a builder must find its own type in it. Passing {} makes an
    // empty context, which the global menu accepts and the player menu refuses.
    std::shared_ptr<ContextMenuData> Request(ContextMenus target, std::any context) {
        return std::make_shared<ContextMenuData>(target, Vec2(300, 200), std::move(context));
    }
    // The seat may be null, which is how a test asks for a menu on no seat. The asking player is
    // whoever is current at the time of the call.
    std::shared_ptr<ContextMenuData> SeatRequest(const std::shared_ptr<Seat>& seat) {
        return Request(ContextMenus::PlayerMenu, PlayerMenuData(seat, model.CurrentPlayer()));
    }

    std::shared_ptr<ListWindows> lists = std::make_shared<ListWindows>();
    std::shared_ptr<ShowAlertDialogSignal> alerts = std::make_shared<ShowAlertDialogSignal>();
    std::vector<std::shared_ptr<AlertDialogData>> shownAlerts;
};

// ---- Status, steps and end turn ---------------------------------------------------------------

TEST_F(SeatAndTableMenusTest, TheStatusMenuOffersTheSystemAndSetupKeysAndThePlayersOwnTexts) {
    model.Setup()->SetupStatuses = {"setup_thinking", "setup_busy"};
    auto statuses = model.CurrentPlayer()->Seat()->UserTextStatus();
    ASSERT_TRUE(statuses);
    // The second text is deliberately spelled like a system key. It must still be treated as
    // something the player typed, and the checks on the attached view below depend on this clash.
    statuses->Init(nullptr, std::vector<std::string>{"[00ff00]brb", "text_status_system_1"});
    StatusMenu menu;
    EXPECT_TRUE(menu.Build(service, Vec2(100, 700)));
    // System keys come before those of the setup, and the player's own texts stay out of this
    // list.
    EXPECT_EQ(KeysOf(menu.GetElements()),
              (Keys{"text_status_system_1", "text_status_system_2", "setup_thinking", "setup_busy"}));
    // The entry for a custom status leads, followed by the player's texts in the order they were
    // given, with the markup still unescaped at this stage.
    EXPECT_EQ(KeysOf(menu.RightPanelElements()), (Keys{"text_status_custom", "[00ff00]brb", "text_status_system_1"}));
    for (const auto& item : menu.GetElements()) EXPECT_FALSE(item->IsHighlighted());
    ASSERT_EQ(lists->Shown.size(), 1u);
    EXPECT_EQ(lists->Shown[0].Gui, GUIElements::StatustMenu);
    EXPECT_EQ(lists->Shown[0].Method, ShowMethod::Simple);
    EXPECT_EQ(lists->Shown[0].Camera, RenderCamera::PixelPerfect);
    ASSERT_TRUE(lists->Status);
    EXPECT_EQ(lists->Status->Elements().size(), 4u);
    EXPECT_EQ(lists->Status->RightPanelElements().size(), 3u);
    EXPECT_EQ(lists->Status->Position(), Vec3(100, 700, 0));

    // The player's own texts are shown as typed, never as keys: no key, markup escaped.
    auto object = GameObject::Create("Item");
    // A menu piece put together by hand: the visual element points to the button, the button to
    // its label. The localising component sits beside the label, so a text wrongly passed as a key
    // would have somewhere to show up.
    auto piece = object->AddComponent<VisualElement>();
    auto text = object->AddComponent<TextButton>();
    auto label = GameObject::Create("Label", object.get());
    text->Label = label->AddComponent<Label>();
    label->AddComponent<LocalizeLabel>();
    piece->Button = text;
    // Item 0 is the custom status entry, a real key, so the loop starts at 1. Both texts are
    // attached to the same piece, so the second must replace what the first one left there.
    for (size_t i : {1u, 2u}) {
        const auto& item = menu.RightPanelElements()[i];
        ASSERT_TRUE(dynamic_cast<LiteralMenuElement*>(item.get()));
        item->AttachView(piece);
        EXPECT_EQ(text->TextId(), "");
        EXPECT_EQ(text->Text(), Label::Escape(item->TextId()));
    }
    EXPECT_NE(text->Text(), "text_status_system_1" + std::string("x"));
    // The custom status entry and the system statuses stay ordinary items, so they are still
    // looked up as keys.
    EXPECT_FALSE(dynamic_cast<LiteralMenuElement*>(menu.RightPanelElements()[0].get()));
    EXPECT_FALSE(dynamic_cast<LiteralMenuElement*>(menu.GetElements()[0].get()));
    // Guards the comparison in the loop: if escaping returned its input unchanged, that check
    // would pass without proving anything.
    EXPECT_NE(Label::Escape("[00ff00]brb"), "[00ff00]brb");
}

TEST_F(SeatAndTableMenusTest, TheStatusMenuWithoutASeatStillOffersTheCustomStatus) {
    // Without a seat there is no source for statuses or own texts, so the main list is empty, yet
    // Build still succeeds on the strength of the right panel.
    Seated(false);
    StatusMenu menu;
    EXPECT_TRUE(menu.Build(service, Vec2(0, 0)));
    EXPECT_TRUE(menu.GetElements().empty());
    EXPECT_EQ(KeysOf(menu.RightPanelElements()), Keys{"text_status_custom"});
}

TEST_F(SeatAndTableMenusTest, StepsMenusOfferTheFirstThreeStepsWithTheCurrentOneHighlighted) {
    ThreeSeats();
    struct Case {
        std::optional<int32_t> Current;
        // With step 4 current, the fifth of five, the highlighted step lies outside the three on
        // offer, so no item is lit. Steps 0 and 1 are on offer and light the item with the same
        // index.
        int Highlighted;  // -1: none
    } cases[] = {{1, 1}, {4, -1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Current ? *c.Current : -1);
        // Turn control is set up afresh for each case, and the menu is built after it because the
        // highlight depends on the current step.
        FiveSteps(c.Current);
        MobileStepsMenu menu;
        EXPECT_TRUE(menu.Build(service, Vec2(960, 540)));
        // The icon number equals the step's index, hence "step_2/2" for the third step. Steps 3
        // and 4 are left out.
        EXPECT_EQ(KeysOf(menu.GetElements(), true), (Keys{"step_0/0", "step_1/1", "step_2/2"}));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(menu.GetElements()[static_cast<size_t>(i)]->IsHighlighted(), i == c.Highlighted);
        ASSERT_TRUE(lists->MobileSteps);
        EXPECT_EQ(lists->Shown.back().Gui, GUIElements::MobileStepsMenu);
        EXPECT_EQ(lists->MobileSteps->Elements().size(), 3u);
        EXPECT_EQ(lists->MobileSteps->Position(), Vec3(960, 540, 0));
    }
    // The desktop twin asks the phone's window for its own view.
    StepsMenu desktop;
    EXPECT_TRUE(desktop.Build(service, Vec2(10, 20)));
    EXPECT_EQ(lists->Shown.back().Gui, GUIElements::MobileStepsMenu);
    // This view came with the window the desktop menu has just opened, so its three items are from
    // this Build and not from an earlier case.
    EXPECT_EQ(lists->Steps->Elements().size(), 3u);
}

TEST_F(SeatAndTableMenusTest, AStepsClickPassesWhetherShiftIsHeldAtTheClick) {
    ThreeSeats();
    FiveSteps(0);
    std::vector<std::string> switched;
    MobileStepsMenu menu;
    // The items are added with a callback in place of the real step switch, so the click can be
    // observed without a window or a change of turn.
    ASSERT_TRUE(MobileStepsMenu::AddSteps(menu, service, [&](int32_t step, bool mod) {
        switched.push_back(Format("{0} {1}", step, mod));
    }));
    ScriptedInput scripted;
    // The script prepares a frame with Shift down, and BeginFrame makes the input take it over.
    // Without that call the click would still see the earlier key state.
    scripted.KeyDown(KeyCode::LeftShift).NextFrame();
    Input::Instance().BeginFrame();
    Choose(menu.GetElements()[2]);
    scripted.KeyUp(KeyCode::LeftShift).NextFrame();
    Input::Instance().BeginFrame();
    // Same menu, built before Shift was ever pressed: the clicks give "2 True" and then "1 False",
    // so the key is read when the item is chosen and not stored at Build.
    Choose(menu.GetElements()[1]);
    EXPECT_EQ(switched, (std::vector<std::string>{"2 True", "1 False"}));
}

TEST_F(SeatAndTableMenusTest, WithoutTurnStepsAndForTheEndTurnNoWindowOpens) {
    // One seat: turns are not allowed, so there are no step titles.
    FiveSteps(0);
    MobileStepsMenu steps;
    EXPECT_FALSE(steps.Build(service, Vec2(0, 0)));
    StepsMenu desktop;
    EXPECT_FALSE(desktop.Build(service, Vec2(0, 0)));
    EndTurnMenu endTurn;
    EXPECT_FALSE(endTurn.Build(service, Vec2(0, 0)));
    EXPECT_TRUE(endTurn.GetElements().empty());
    // One check at the end covers the three attempts above: a Build that returns false must not
    // have opened a window on the way.
    EXPECT_TRUE(lists->Shown.empty());
}

// ---- The list menus of the table and a seat ---------------------------------------------------

TEST_F(SeatAndTableMenusTest, TheListGlobalMenuByMode) {
    struct Case {
        ModelMode Mode;
        Keys Expected;
    } cases[] = {
        {ModelMode::Preview, {"context_menu_show_help"}},
        {ModelMode::Setup, {"context_menu_show_interface", "context_menu_change_table_resolution", "context_menu_show_help"}},
        {ModelMode::Game, {"context_menu_show_interface", "context_menu_show_help"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Mode));
        // The mode decides the items, so it is set before Build. Changing the table resolution is
        // offered in Setup alone, and Preview is left with help.
        model.SetMode(c.Mode);
        GlobalMenu menu;
        EXPECT_TRUE(menu.Build(Request(ContextMenus::GlobalMenu, {}), service, nullptr));
        EXPECT_EQ(KeysOf(menu.GetElements()), c.Expected);
        EXPECT_EQ(lists->Shown.back().Gui, GUIElements::ContextMenu);
        EXPECT_EQ(lists->Shown.back().Method, ShowMethod::ModalNoVisualization);
        EXPECT_EQ(lists->List->Elements().size(), c.Expected.size());
    }
}

TEST_F(SeatAndTableMenusTest, TheListPlayerMenuOffersTheSeatActions) {
    ThreeSeats();
    // The local player is made host, which lets the same player act on someone else's seat as well
    // as on their own.
    model.SetHostUserId(kMe);
    PlayerMenu own;
    EXPECT_TRUE(own.Build(SeatRequest(SeatAt(1)), service, nullptr));
    // The first item depends on whose seat it is: leaving for one's own, removing for another's.
    // Changing the colour is offered for both.
    EXPECT_EQ(KeysOf(own.GetElements()), (Keys{"main_menu_leave_seat", "context_menu_change_seat_color"}));
    PlayerMenu other;
    EXPECT_TRUE(other.Build(SeatRequest(SeatAt(2)), service, nullptr));
    EXPECT_EQ(KeysOf(other.GetElements()), (Keys{"context_menu_remove_player", "context_menu_change_seat_color"}));
    PlayerMenu none;
    // An empty context holds no seat data, so there is nothing to build from and Build reports
    // false.
    EXPECT_FALSE(none.Build(Request(ContextMenus::PlayerMenu, {}), service, nullptr));
}

// ---- Radial menus ---------------------------------------------------------------------------

TEST_F(SeatAndTableMenusTest, TheRadialGlobalMenuByModeTableHandAndPresets) {
    struct Case {
        const char* Name;
        ModelMode Mode;
        bool Table;
        std::optional<bool> HandShown;  // none: no desktop hand panel open
        int Presets;
        Keys Expected;
    } cases[] = {
        {"Preview: help only", ModelMode::Preview, true, true, 9, {"context_menu_show_help/10"}},
        {"Setup without a table: no resolution, hand or presets", ModelMode::Setup, false, true, 9,
         {"context_menu_show_interface/22", "context_menu_zoom_camera/28", "context_menu_set_zero_camera/1",
          "context_menu_reset_zero_camera/39", "context_menu_goto_zero_camera/0", "context_menu_show_help/10"}},
        {"Game with the hand shown and presets", ModelMode::Game, false, true, 9,
         {"context_menu_show_interface/22", "context_menu_hide_hand/37", "context_menu_zoom_camera/28",
          "context_menu_set_camera/1", "context_menu_goto_camera/0", "context_menu_show_help/10"}},
        {"Game with the hand hidden, no presets", ModelMode::Game, false, false, 0,
         {"context_menu_show_interface/22", "context_menu_show_hand/36", "context_menu_zoom_camera/28",
          "context_menu_show_help/10"}},
        {"Game without a desktop hand panel", ModelMode::Game, false, std::nullopt, 0,
         {"context_menu_show_interface/22", "context_menu_zoom_camera/28", "context_menu_show_help/10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        lists->Shown.clear();
        // The order matters: Show reads Hand when the window opens, and the menu looks at the open
        // panel during Build. In the last case the panel is not opened at all, so neither the show
        // nor the hide item appears.
        lists->Hand = c.HandShown;
        if (c.HandShown) lists->Show(GUIElements::HandPanel, ShowMethod::Simple, RenderCamera::Relative, true);
        model.SetMode(c.Mode);
        // Growing the list adds empty slots. Nine of them are enough in Game for both the set and
        // the go-to camera items, although nothing is saved; with zero slots both items disappear.
        model.CurrentPlayer()->Seat()->CameraPresets().resize(static_cast<size_t>(c.Presets));
        RadialGlobalMenu menu;
        // Locks from earlier cases may still be held, so the count is compared with its value just
        // before Build: each menu adds exactly one.
        const int locks = gameScene->Locks;
        EXPECT_TRUE(menu.Build(Request(ContextMenus::GlobalMenu, {}), service, nullptr));
        Keys keys;
        for (const auto& item : menu.GetElements()) keys.push_back(item->TextId());
        EXPECT_EQ(KeysOf(menu.GetElements(), true), c.Expected);
        ASSERT_TRUE(windows->View || lists->View);
        EXPECT_EQ(lists->View->Mode(), RadialMenuView::FillMode::Full360);
        EXPECT_EQ(gameScene->Locks, locks + 1);
    }
}

TEST_F(SeatAndTableMenusTest, ThirtyPresetSlotsTheZoomRingAndTheGoToChoices) {
    // A reference to the seat's own list, so the later assign changes what the next menu sees.
    auto& presets = model.CurrentPlayer()->Seat()->CameraPresets();
    presets.assign(30, nullptr);
    auto saved = std::make_shared<CameraSettings>();
    saved->Zoom = 2;
    // Slots are numbered from 1 and indexes from 0, so index 2 appears in the go-to ring as 3.
    presets[2] = saved;   // slot 3
    presets[25] = saved;  // slot 26: beyond the 23 the go-to ring offers
    RadialGlobalMenu menu;
    ASSERT_TRUE(menu.Build(Request(ContextMenus::GlobalMenu, {}), service, nullptr));
    // The pointer belongs to the menu and stays valid as long as the menu keeps its items. Null
    // means the key is not on offer.
    auto find = [&](const std::string& key) -> IMenuElement* {
        for (const auto& item : menu.GetElements())
            if (item->TextId() == key) return item.get();
        return nullptr;
    };
    auto* save = dynamic_cast<ComplexNumericMenuElement*>(find("context_menu_set_camera"));
    auto* go = dynamic_cast<ComplexNumericMenuElement*>(find("context_menu_goto_camera"));
    auto* zoom = dynamic_cast<ComplexTextMenuElement*>(find("context_menu_zoom_camera"));
    ASSERT_TRUE(save && go && zoom);
    // The save ring stops short of the thirty slots and ignores whether a slot is filled, since an
    // empty one can be saved to.
    EXPECT_EQ(save->Subitems, ContextMenuBase::FillRange(1, 24, true));
    // 0 stands for the zero camera and 3 for the saved slot. Slot 26 is filled too but lies past
    // the ring's limit, and the empty slots are skipped.
    EXPECT_EQ(go->Subitems, (std::vector<int32_t>{0, 3}));
    // The default is an index into the zoom texts, so the check goes through it: the ring must
    // start at "100%", wherever that sits among the seven.
    EXPECT_EQ(zoom->Subitems[static_cast<size_t>(zoom->DefaultPosition())], "100%");
    EXPECT_EQ(zoom->Subitems.size(), 7u);

    // Without a saved preset the go-to item holds only the zero camera.
    presets.assign(30, nullptr);
    RadialGlobalMenu empty;
    ASSERT_TRUE(empty.Build(Request(ContextMenus::GlobalMenu, {}), service, nullptr));
    // Without this flag the test would pass if the go-to item were absent, as the comparison
    // inside the loop would never run.
    bool found = false;
    for (const auto& item : empty.GetElements())
        if (auto* numeric = dynamic_cast<ComplexNumericMenuElement*>(item.get()); numeric && item->TextId() == "context_menu_goto_camera") {
            found = true;
            EXPECT_EQ(numeric->Subitems, std::vector<int32_t>{0});
        }
    EXPECT_TRUE(found);
}

TEST_F(SeatAndTableMenusTest, TheColourRingsDefaultPosition) {
    // In these cases up to five colours give 2, six give 3, and seven or more give 4. The result
    // is not limited by the count: a single colour still gives 2.
    const std::pair<int32_t, int32_t> cases[] = {{1, 2}, {2, 2}, {3, 2}, {5, 2}, {6, 3}, {7, 4}, {9, 4}, {12, 4}};
    for (auto [colors, expected] : cases) EXPECT_EQ(RadialPlayerMenu::ColorDefault(colors), expected) << colors;
}

TEST_F(SeatAndTableMenusTest, TheRadialPlayerMenuItemsRingsAndTheKickConfirmation) {
    ThreeSeats();
    model.SetHostUserId(kMe);
    RadialPlayerMenu own;
    ASSERT_TRUE(own.Build(SeatRequest(SeatAt(1)), service, nullptr));
    EXPECT_EQ(KeysOf(own.GetElements(), true), (Keys{"main_menu_leave_seat/12", "context_menu_change_seat_color/2"}));
    // The fill depends on the seat: one's own opens towards the bottom left, another player's over
    // the top half.
    EXPECT_EQ(lists->View->Mode(), RadialMenuView::FillMode::BottomLeft180);
    auto* colors = dynamic_cast<ComplexColorMenuElement*>(own.GetElements()[1].get());
    ASSERT_TRUE(colors);
    // The colour count comes from the model and the adapter, so the expected index is worked out
    // from the ring itself instead of being fixed here.
    EXPECT_EQ(colors->DefaultIndex, RadialPlayerMenu::ColorDefault(static_cast<int32_t>(colors->Subitems.size())));

    RadialPlayerMenu other;
    ASSERT_TRUE(other.Build(SeatRequest(SeatAt(2)), service, nullptr));
    EXPECT_EQ(KeysOf(other.GetElements(), true), (Keys{"context_menu_remove_player/12", "context_menu_change_seat_color/2"}));
    EXPECT_EQ(lists->View->Mode(), RadialMenuView::FillMode::Top180);
    // Removing asks first, naming the player as typed; the player stays until confirmed.
    Choose(other.GetElements()[0]);
    ASSERT_EQ(shownAlerts.size(), 1u);
    EXPECT_EQ(shownAlerts[0]->Target, AlertDialogs::KickPlayer);
    // The cast needs a plain string and throws on anything else. The name must arrive escaped, or
    // its "[ff0000]" would colour the dialog's text; the next check proves that escaping changed
    // it.
    EXPECT_EQ(std::any_cast<std::string>(shownAlerts[0]->Context), Label::Escape("[ff0000]Red"));
    EXPECT_NE(std::any_cast<std::string>(shownAlerts[0]->Context), "[ff0000]Red");
    // Choosing the item has raised the question and nothing more: the seat still holds its player.
    EXPECT_EQ(SeatAt(2)->PlayerId(), std::optional<int32_t>(kOther));
}

TEST_F(SeatAndTableMenusTest, AMenuWithoutASeatCountsAsASeatWithoutAPlayer) {
    ThreeSeats();
    model.SetHostUserId(kMe);
    // Host, turn-by-turn step and the turn on Blue are the conditions under which delegation is
    // offered for another's seat. With them met, the absent seat is what keeps the menu empty.
    FiveSteps(1, SeatColor::Blue);
    RadialPlayerMenu menu;
    EXPECT_FALSE(menu.Build(SeatRequest(nullptr), service, nullptr));
    EXPECT_TRUE(log->ContainsAny("Seat is null"));
    EXPECT_TRUE(menu.GetElements().empty());
    // No menu was built before this one, so zero shows that a refused Build leaves the scene
    // unlocked.
    EXPECT_EQ(gameScene->Locks, 0);
}

TEST_F(SeatAndTableMenusTest, TurnDelegationRules) {
    ThreeSeats();
    // The first row meets every condition and is offered. Each later row changes a single one of
    // them, so a failure points at the rule that broke.
    struct Case {
        const char* Name;
        ModelMode Mode;
        bool Host;
        int32_t Step;
        // The colour whose turn it is. Seat 2 is Red, so Red together with target 2 means handing
        // the turn to the player who already has it.
        SeatColor Holder;
        int32_t Target;
        bool Offered;
    } cases[] = {
        {"host, turn-by-turn step, another's seat", ModelMode::Game, true, 1, SeatColor::Blue, 2, true},
        {"the player making the turn", ModelMode::Game, true, 1, SeatColor::Red, 2, false},
        {"a free-play step", ModelMode::Game, true, 0, SeatColor::Blue, 2, false},
        {"not the host, no managing right", ModelMode::Game, false, 1, SeatColor::Blue, 2, false},
        {"a seat without a player", ModelMode::Game, true, 1, SeatColor::Blue, 3, false},
        {"DemoGame", ModelMode::DemoGame, true, 1, SeatColor::Blue, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.SetMode(c.Mode);
        // No host at all stands for "not the host", so the local player has no claim to manage the
        // turn.
        model.SetHostUserId(c.Host ? std::optional<int64_t>(kMe) : std::nullopt);
        FiveSteps(c.Step, c.Holder);
        RadialPlayerMenu menu;
        // The result is left unchecked because the row asks about one item. If the menu comes out
        // empty, the loop below does not run and the item counts as not offered.
        menu.Build(SeatRequest(SeatAt(c.Target)), service, nullptr);
        bool offered = false;
        for (const auto& item : menu.GetElements()) offered |= item->TextId() == "turnbased_delegate";
        EXPECT_EQ(offered, c.Offered);
    }
}

TEST_F(SeatAndTableMenusTest, TheHandMenuFlipAndSelection) {
    auto hand = GameObject::Create("Hand")->AddComponent<HandPanelView>();
    auto seat = model.CurrentPlayer()->Seat();
    std::vector<std::shared_ptr<HandElementView>> pictures;
    // Each card exists twice over: as a picture in the hand view, which carries the selection, and
    // by id on the seat, which gives the hand size. The two must agree for the selection rows to
    // make sense.
    for (int32_t id : {1, 2}) {
        auto card = Domain<Card>(GameElementType::Cards, id);
        auto picture = GameObject::Create("Picture", hand->GetGameObject())->AddComponent<HandElementView>();
        picture->GameElement = card;
        hand->Elements.push_back(picture);
        pictures.push_back(picture);
    }
    seat->AddElementsInternal(std::vector<int32_t>{1, 2});
    ASSERT_EQ(seat->HandSize(), 2);
    struct Case {
        const char* Name;
        bool FirstSelected, SecondSelected, TargetFirst, FirstFlippable;
        Keys Expected;
    } cases[] = {
        {"nothing selected, over a flippable card", false, false, true, true,
         {"context_menu_flip_element/7", "context_menu_select_all/20"}},
        {"nothing selected, over nothing", false, false, false, true, {"context_menu_select_all/20"}},
        {"one fewer than all selected", true, false, false, true,
         {"context_menu_flip_element/7", "context_menu_select_all/20"}},
        {"all selected", true, true, false, true, {"context_menu_flip_element/7", "context_menu_deselect_all/35"}},
        {"over a card that may not be flipped", false, false, true, false, {"context_menu_select_all/20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same two pictures serve all rows, so selection and flip rights are set again each
        // time and nothing carries over.
        pictures[0]->IsSelected = c.FirstSelected;
        pictures[1]->IsSelected = c.SecondSelected;
        pictures[0]->GameElement->Behaviour()->AllowFlip = c.FirstFlippable;
        // The second card can never be flipped. With both selected the flip is still offered, so
        // one flippable card in the selection is enough.
        pictures[1]->GameElement->Behaviour()->AllowFlip = false;
        RadialHandMenu menu;
        // A null picture means the press was over no card. The flip then depends on the selection
        // alone: none selected gives no flip, while the first card selected does.
        EXPECT_TRUE(menu.Build(Request(ContextMenus::HandElementMenu,
                                       HandContextMenuInfo{hand, c.TargetFirst ? pictures[0] : nullptr}),
                               service, nullptr));
        EXPECT_EQ(KeysOf(menu.GetElements(), true), c.Expected);
        EXPECT_EQ(lists->View->Mode(), RadialMenuView::FillMode::Bottom180);
    }
    // Without a seat, or without a hand view, no menu.
    RadialHandMenu noView;
    EXPECT_FALSE(noView.Build(Request(ContextMenus::HandElementMenu, HandContextMenuInfo{nullptr, nullptr}), service, nullptr));
    // The seat is taken away only after the view check, so each refusal has one cause: first no
    // view with a seat, then no seat with a view.
    Seated(false);
    RadialHandMenu noSeat;
    EXPECT_FALSE(noSeat.Build(Request(ContextMenus::HandElementMenu, HandContextMenuInfo{hand, nullptr}), service, nullptr));
}

TEST_F(SeatAndTableMenusTest, TheCatalogMenuAndEveryTargetsBuilder) {
    RadialCatalogMenu menu;
    // The context must be exactly a 64-bit integer. The same number as a string is refused further
    // down, as the stored type decides and no conversion takes place.
    EXPECT_TRUE(menu.Build(Request(ContextMenus::CatalogMenu, int64_t{77}), service, nullptr));
    EXPECT_EQ(KeysOf(menu.GetElements(), true), Keys{"context_menu_update_catalog_element/38"});
    EXPECT_EQ(lists->View->Mode(), RadialMenuView::FillMode::Bottom180);
    RadialCatalogMenu wrong;
    EXPECT_FALSE(wrong.Build(Request(ContextMenus::CatalogMenu, std::string("77")), service, nullptr));

    TableRadialMenus menus;
    EXPECT_TRUE(dynamic_cast<RadialPlayerMenu*>(menus.Create(ContextMenus::PlayerMenu).get()));
    EXPECT_TRUE(dynamic_cast<RadialElementMenu*>(menus.Create(ContextMenus::ElementMenu).get()));
    EXPECT_TRUE(dynamic_cast<RadialHandMenu*>(menus.Create(ContextMenus::HandElementMenu).get()));
    EXPECT_TRUE(dynamic_cast<RadialGlobalMenu*>(menus.Create(ContextMenus::GlobalMenu).get()));
    EXPECT_TRUE(dynamic_cast<RadialCatalogMenu*>(menus.Create(ContextMenus::CatalogMenu).get()));
    // A target with no builder yields null, so callers have to check before they build.
    EXPECT_FALSE(menus.Create(ContextMenus::Undefined));
}

// ---- The panels that open these menus ------------------------------------------------------

TEST_F(SeatAndTableMenusTest, ASlotsSecondaryPressAsksForItsPlayerMenu) {
    ThreeSeats();
    auto shows = std::make_shared<ShowContextMenuSignal>();
    // The signal is bound before the mediator is made and registered, so that the slot's press
    // reaches this listener.
    injector.BindValue(shows);
    std::vector<std::shared_ptr<ContextMenuData>> asked;
    shows->AddListener([&](const std::shared_ptr<ContextMenuData>& data) { asked.push_back(data); });
    auto object = GameObject::Create("Slot");
    auto slot = object->AddComponent<PlayerSlotView>();
    slot->SetSeat(SeatAt(2));
    PlayerSlotMediator mediator(injector);
    mediator.SetView(*slot);
    mediator.OnRegister();
    struct Case {
        bool Down;
        int32_t Touch;
        bool Asks;
    } cases[] = {{true, -2, true}, {false, -2, false}, {true, -1, false}, {true, 0, false}};
    // All four presses go out before the count is checked, so one request means that the release
    // and the touches -1 and 0 asked for nothing. Only a press down with touch -2 counts.
    for (const auto& c : cases) slot->PressSignal.Dispatch(c.Down, c.Touch);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->Target, ContextMenus::PlayerMenu);
    // The context is read by reference and the cast throws if it holds another type. It carries
    // the slot's seat and the asking player, which is what the player menu needs to build.
    const auto& data = std::any_cast<const PlayerMenuData&>(asked[0]->Context);
    EXPECT_EQ(data.TargetSeat, SeatAt(2));
    EXPECT_EQ(data.CurrentPlayer, model.CurrentPlayer());
    mediator.OnRemove();
    // Repeats the press that asked before. The count stays at one, so removal has cut the mediator
    // off from the slot.
    slot->PressSignal.Dispatch(true, -2);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SeatAndTableMenusTest, ThePlayersPanelMakesASlotPerSeatAndFindsTheLocalOne) {
    ThreeSeats();
    auto object = GameObject::Create("Panel");
    // The panel stays inactive until its grid and slot sample are set, so it is not switched on
    // half assembled.
    object->SetActive(false);
    auto panel = object->AddComponent<PlayersPanelView>();
    panel->SlotsGrid = TemplateParts::Grid(*object, 0, 0, 100, 40, 1);
    // Called to make a slot under the given parent. It returns the slot inactive, with its name
    // label in place, and leaves switching it on to the panel.
    panel->SlotSample = [](GameObject* parent) {
        auto slot = GameObject::Create("Slot", parent);
        slot->SetActive(false);
        auto view = slot->AddComponent<PlayerSlotView>();
        view->NameLabel = TemplateParts::Child<Label>(*slot, "Name", 0, 0, 100, 40);
        return slot;
    };
    object->SetActive(true);
    panel->Init(&model, model.Seats(), model.CurrentPlayer(), nullptr);
    ASSERT_EQ(panel->Slots().size(), 3u);
    // The local player sits on seat 1, the first in the list, so the local slot is the first one.
    // The free third seat still gets a slot, with an empty name.
    EXPECT_EQ(panel->CurrentPlayerSlot(), panel->Slots()[0]);
    EXPECT_EQ(panel->Slots()[1]->NameLabel.lock()->Text(), Label::Escape("[ff0000]Red"));
    EXPECT_EQ(panel->Slots()[2]->NameLabel.lock()->Text(), "");
    Seated(false);
    // A second Init on the same panel must drop the earlier local slot: with no seat there is none
    // to point to.
    panel->Init(&model, model.Seats(), model.CurrentPlayer(), nullptr);
    EXPECT_FALSE(panel->CurrentPlayerSlot());
}

TEST_F(SeatAndTableMenusTest, TheStepsAndTurnBasedPanelsOpenTheirMenus) {
    ThreeSeats();
    FiveSteps(0);
    // The panels' mediators open their menus through the service, so it has to be bound before
    // they are created.
    injector.BindValue(service);
    auto stepsObject = GameObject::Create("Steps");
    auto steps = stepsObject->AddComponent<StepsPanelView>();
    StepsPanelMediator stepsMediator(injector);
    stepsMediator.SetView(*steps);
    stepsMediator.OnRegister();
    steps->StepClickedSignal.Dispatch();
    ASSERT_EQ(lists->Shown.size(), 1u);
    EXPECT_EQ(lists->Shown[0].Gui, GUIElements::MobileStepsMenu);
    // The steps menu opens at the middle of the screen, wherever the panel itself is.
    EXPECT_EQ(lists->MobileSteps->Position(), Vec3(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0));
    stepsMediator.OnRemove();

    auto ends = std::make_shared<ShowEndTurnButtonSignal>();
    // Bound before the mediator registers, because the end-turn button appears in answer to this
    // signal.
    injector.BindValue(ends);
    auto turnObject = GameObject::Create("Turns");
    turnObject->SetActive(false);
    auto turns = turnObject->AddComponent<TurnbasedPanelView>();
    turns->MenuButton = TemplateParts::Child<Button>(*turnObject, "Menu", 0, 0, 40, 40);
    turns->EndTurnButton = TemplateParts::Child<Button>(*turnObject, "EndTurn", 60, 0, 40, 40);
    turnObject->SetActive(true);
    TurnbasedPanelMediator turnMediator(injector);
    turnMediator.SetView(*turns);
    turnMediator.OnRegister();
    // Registering leaves the button hidden. It takes the signal to show it, and a click hides it
    // again until the next signal.
    EXPECT_FALSE(turns->IsEndTurnButtonShown());
    turns->MenuClickedSignal.Dispatch();
    EXPECT_EQ(lists->Shown.size(), 1u);  // the end-turn menu opens nothing
    ends->Dispatch();
    EXPECT_TRUE(turns->IsEndTurnButtonShown());
    turns->EndTurnButton.lock()->OnClickSignal.Dispatch();
    EXPECT_FALSE(turns->IsEndTurnButtonShown());
    turnMediator.OnRemove();
    // After removal the signal must no longer reach the panel. The button was hidden by the click,
    // so it would show up here if the mediator were still listening.
    ends->Dispatch();
    EXPECT_FALSE(turns->IsEndTurnButtonShown());
}

}  // namespace
}  // namespace cv
