// The list popups on the real window manager and the built-in templates: how many rows each
// makes, which way they run, how the content area is sized, the status menu's right column,
// the icons of the phone's steps rows, and when a popup closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AudioService.h"
#include "app/signals/ApplicationSignals.h"
#include "engine/content/Texture2D.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/UITexture.h"
#include "ui/OverlayFixture.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/menus/ContextMenuMediator.h"
#include "ui/menus/EndTurnMenuMediator.h"
#include "ui/menus/GraphicalElement.h"
#include "ui/menus/ListMenuTemplates.h"
#include "ui/menus/MobileStepsMenuMediator.h"
#include "ui/menus/PopupMenuBase.h"
#include "ui/menus/StatusMenuMediator.h"
#include "ui/menus/StepsMenuMediator.h"
#include "ui/menus/VisualElement.h"

namespace cv::test {
namespace {

// Derives from the real menu base to use its element builder. The elements are shared pointers and
// outlive the local Items, but each action keeps the raw `runs` pointer, so that counter must live
// as long as an item can still be pressed; null means the runs are not counted.
class Items final : public PopupMenuBase {
public:
    // n items; each action counts in `runs`.
    static std::vector<std::shared_ptr<IMenuElement>> Make(int n, int* runs = nullptr) {
        Items items;
        for (int i = 0; i < n; ++i)
            items.AddSimpleElement("item_" + std::to_string(i), [runs] { if (runs) ++*runs; }, false);
        return items.GetElements();
    }
};

// Puts the popups on their real path: the manager shows a template from the storage, the mediator
// bound to the view serves it, and input arrives from the script frame by frame. The close signal
// is one object shared with the injector, so a test that dispatches it reaches the popup.
class ListPopupsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        // The items' click goes through the application's audio service.
        audioService->SetAudioManager(audio);
        audioService->Initialize();
        // Templates and mediator bindings must be in place before the first Open, since the shown
        // view depends on both.
        ListMenuTemplates::Register();
        ListMenuTemplates::AddTo(*storage);
        injector.BindValue(closeMenus);
        mediators.Bind<ContextMenuView, ContextMenuMediator>();
        mediators.Bind<StatusMenuView, StatusMenuMediator>();
        mediators.Bind<StepsMenuView, StepsMenuMediator>();
        mediators.Bind<MobileStepsMenuView, MobileStepsMenuMediator>();
        mediators.Bind<EndTurnMenuView, EndTurnMenuMediator>();
        // What lies behind the popups and takes the presses outside them.
        auto table = GameObject::Create("table", overlay.PixelPerfectDialogs.get())->AddComponent<Widget>();
        table->SetSize(5000, 5000);
        // Depth -100 keeps this widget below the popups, so it gets only the presses that miss
        // them.
        table->SetDepth(-100);
        table->SetHitTarget(true);
    }
    template <class V>
    std::shared_ptr<V> Open(GUIElements gui) {
        auto view = manager->Show<V>(gui, ShowMethod::Simple, RenderCamera::PixelPerfect);
        EXPECT_TRUE(view) << EnumName(gui);
        return view;
    }
    // The rows made under an area, in the order made.
    static std::vector<std::shared_ptr<VisualElement>> Rows(const std::weak_ptr<Widget>& area) {
        std::vector<std::shared_ptr<VisualElement>> rows;
        // Children without a VisualElement are skipped, so any other template pieces under the
        // area do not count as rows.
        for (const auto& child : area.lock()->GetGameObject()->Children())
            if (auto row = child->GetComponent<VisualElement>()) rows.push_back(row);
        return rows;
    }
    void PressAt(const Vec2& at) {
        // Press and release fall in separate scripted frames, so a popup that closes on the press
        // has done so before the release arrives.
        scripted.MoveMouse(at).NextFrame();
        scripted.MouseDown().NextFrame();
        scripted.MouseUp().NextFrame();
        while (scripted.Pending() > 1) Frame();
        Frame();
    }

    ScriptedInput scripted;
    std::shared_ptr<AudioService> audioService = std::make_shared<AudioService>();
    std::shared_ptr<CloseContextMenuSignal> closeMenus = std::make_shared<CloseContextMenuSignal>();
};

TEST_F(ListPopupsTest, RowsDirectionAndContentAreaByView) {
    // Step is the distance between rows and Height the expected area. The steps menus add a fixed
    // 53 to their rows, 8 * 115 + 53 = 973, while the others add nothing, 8 * 63 = 504. Steps and
    // status menus stop at eight rows; the context menu makes all ten.
    struct Case {
        const char* Name;
        GUIElements Gui;
        int Items;
        size_t Rows;
        float Step;
        bool Up;
        float Height;
    } cases[] = {
        {"steps: ten items make eight rows", GUIElements::StepsMenu, 10, 8, 115, false, 8 * 115 + 53},
        {"phone steps likewise", GUIElements::MobileStepsMenu, 10, 8, 115, false, 973},
        {"phone steps with two", GUIElements::MobileStepsMenu, 2, 2, 115, false, 2 * 115 + 53},
        {"status: upwards, 63 a row", GUIElements::StatustMenu, 3, 3, 63, true, 3 * 63},
        {"status: eight at most", GUIElements::StatustMenu, 9, 8, 63, true, 8 * 63},
        {"context: every item", GUIElements::ContextMenu, 10, 10, ListMenuTemplates::ContextItemHeight, false,
         10 * ListMenuTemplates::ContextItemHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::shared_ptr<ListPopupView> view;
        if (c.Gui == GUIElements::StepsMenu) view = Open<StepsMenuView>(c.Gui);
        if (c.Gui == GUIElements::MobileStepsMenu) view = Open<MobileStepsMenuView>(c.Gui);
        if (c.Gui == GUIElements::StatustMenu) view = Open<StatusMenuView>(c.Gui);
        if (c.Gui == GUIElements::ContextMenu) view = Open<ContextMenuView>(c.Gui);
        ASSERT_TRUE(view);
        // Read before Build, because the context menu alone may change the template's width.
        const float width = view->ContentArea.lock()->Width();
        view->Build(Items::Make(c.Items), Vec2(960, 540));
        auto rows = Rows(view->ContentArea);
        ASSERT_EQ(rows.size(), c.Rows);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_FLOAT_EQ(rows[i]->GetTransform().LocalPosition().y, (c.Up ? 1.0f : -1.0f) * c.Step * static_cast<float>(i));
        // An element gets its view when its row is made. Those beyond the limit stay in Elements()
        // but have no view.
        EXPECT_EQ(view->Elements()[c.Rows - 1]->View(), rows.back());
        if (c.Rows < static_cast<size_t>(c.Items)) { EXPECT_FALSE(view->Elements()[c.Rows]->View()); }
        EXPECT_FLOAT_EQ(view->ContentArea.lock()->Height(), c.Height);
        if (c.Gui != GUIElements::ContextMenu) { EXPECT_FLOAT_EQ(view->ContentArea.lock()->Width(), width); }
        // The extra frame lets the close finish before the next case opens a popup.
        GuiMediator::Of(*view->GetGameObject())->Close();
        Frame();
    }
}

TEST_F(ListPopupsTest, TheContextMenuTakesTheWidestRowAndScaleOne) {
    auto view = Open<ContextMenuView>(GUIElements::ContextMenu);
    const float widths[] = {180, 240, 200};
    int made = 0;
    // Copied before the member is replaced; a wrapper that called the member would call itself.
    auto sample = view->ElementSample;
    view->ElementSample = [&, sample](GameObject* parent) {
        auto piece = sample(parent);
        // Half scale goes in so that the final scale of 1 proves that Build resets it.
        piece->GetTransform().SetLocalScale(Vec3(0.5f));
        // The widest row is the middle one, so 240 cannot simply come from the first or last. The
        // index stays inside the array because the list has three items.
        piece->GetComponent<VisualElement>()->Button.lock()->Button.lock()->SetSize(widths[made++], 48);
        return piece;
    };
    view->Build(Items::Make(3), Vec2(400, 300));
    EXPECT_FLOAT_EQ(view->ContentArea.lock()->Width(), 240);
    EXPECT_FLOAT_EQ(view->ContentArea.lock()->Height(), 3 * 48);
    for (const auto& row : Rows(view->ContentArea)) EXPECT_FLOAT_EQ(row->GetTransform().LocalScale().x, 1);
}

TEST_F(ListPopupsTest, TheStatusMenusRightColumn) {
    // The right column has room for as many rows as the left, but at least 4 and at most 8: 2 left
    // and 6 right show 4, 7 and 9 show 7, 9 and 12 show 8. With fewer items than that room, as in
    // 1 and 2, all of them show.
    struct Case {
        int Left, Right;
        size_t Shown;
    } cases[] = {{2, 6, 4}, {7, 9, 7}, {1, 2, 2}, {9, 12, 8}, {3, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Format("{0} left, {1} right", c.Left, c.Right));
        auto view = Open<StatusMenuView>(GUIElements::StatustMenu);
        view->Build(Items::Make(c.Left), Items::Make(c.Right), Vec2(960, 540));
        EXPECT_EQ(Rows(view->RightPanelContentArea).size(), c.Shown);
        EXPECT_EQ(view->RightPanelBackground.lock()->GetGameObject()->ActiveSelf(), c.Right > 0);
        if (c.Right > 0) { EXPECT_FLOAT_EQ(view->RightPanelContentArea.lock()->Height(), static_cast<float>(c.Shown) * 63); }
        GuiMediator::Of(*view->GetGameObject())->Close();
        Frame();
    }
}

// Row i shows step i's icon; a row beyond the template's table shows none and reads nothing
// past it.
TEST_F(ListPopupsTest, APhoneStepsRowBeyondTheIconTableShowsNoIcon) {
    auto view = Open<MobileStepsMenuView>(GUIElements::MobileStepsMenu);
    // Set before Build, which gives the rows their icons. Two icons against three items leave the
    // last row without one.
    view->Icons = {std::make_shared<Texture2D>(4, 4), std::make_shared<Texture2D>(4, 4)};
    view->Build(Items::Make(3), Vec2(960, 540));
    auto rows = Rows(view->ContentArea);
    ASSERT_EQ(rows.size(), 3u);
    auto icon = [&](size_t i) { return dynamic_cast<GraphicalElement&>(*rows[i]).Icon.lock()->MainTexture(); };
    EXPECT_EQ(icon(0), view->Icons[0]);
    EXPECT_EQ(icon(1), view->Icons[1]);
    EXPECT_FALSE(icon(2));
}

// A press going down inside the popup (its rows fill the content area) leaves it open; one
// just outside closes it at once, without a sound and without running an item; a click on a
// row runs that row's item once and closes the popup with one click sound.
TEST_F(ListPopupsTest, PressesInsideKeepItOpenOutsideCloseItWithoutRunningAnything) {
    // The area is 240 wide and three rows of 48, or 144, high, so offsets 239 and 143 are just
    // inside and 241 and 145 just outside.
    struct Case {
        const char* Where;
        float Dx, Dy;  // from the area's bottom-left corner, in pixels
        bool Closes;
    } cases[] = {
        {"bottom-left corner", 1, 1, false},      {"top-right corner", 239, 143, false},
        {"just right of it", 241, 1, true},       {"just above it", 1, 145, true},
        {"just below it", 1, -2, true},           {"far away", -600, -300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        int runs = 0;
        auto view = Open<ContextMenuView>(GUIElements::ContextMenu);
        // The shared pointer keeps the object alive after the popup is destroyed, so IsDestroyed
        // can still be asked.
        auto window = view->GetGameObject()->shared_from_this();
        view->Build(Items::Make(3, &runs), Vec2(960, 540));
        const OverlayRect rect = OverlayUiHelper::GetUIRootRect(*view->ContentArea.lock(), RenderCamera::PixelPerfect);
        ASSERT_FLOAT_EQ(rect.Width, 240);
        // The pixel-perfect root's space is the screen's pixels about its centre.
        backend->ClearLines();
        scripted.MoveMouse(Vec2(rect.XMin() + c.Dx + 960, rect.YMin() + c.Dy + 540)).NextFrame();
        // Only the press is played here: the state is checked with the button still down.
        scripted.MouseDown().NextFrame();
        while (scripted.Pending() > 1) Frame();
        Frame();
        EXPECT_EQ(window->IsDestroyed(), c.Closes);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(Clicks(), 0);
        // The pointer leaves the row before the release, so an inside press does not become a
        // click that runs an item.
        scripted.MoveMouse(Vec2(5, 5)).NextFrame();
        scripted.MouseUp().NextFrame();
        while (scripted.Pending() > 1) Frame();
        Frame();
        if (!window->IsDestroyed()) GuiMediator::Of(*window)->Close();
        Frame();
    }
    int runs = 0;
    auto view = Open<ContextMenuView>(GUIElements::ContextMenu);
    auto window = view->GetGameObject()->shared_from_this();
    view->Build(Items::Make(3, &runs), Vec2(960, 540));
    const OverlayRect rect = OverlayUiHelper::GetUIRootRect(*view->ContentArea.lock(), RenderCamera::PixelPerfect);
    backend->ClearLines();
    // The centre of the 240 by 144 area, which is also the middle of the second row.
    PressAt(Vec2(rect.XMin() + 120 + 960, rect.YMin() + 72 + 540));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(manager->IsOpened(GUIElements::ContextMenu));
}

TEST_F(ListPopupsTest, TheStatusMenuStaysOpenForPressesInEitherColumn) {
    auto view = Open<StatusMenuView>(GUIElements::StatustMenu);
    auto window = view->GetGameObject()->shared_from_this();
    view->Build(Items::Make(2), Items::Make(2), Vec2(600, 400));
    auto right = OverlayUiHelper::GetUIRootRect(*view->RightPanelContentArea.lock(), RenderCamera::PixelPerfect);
    auto left = OverlayUiHelper::GetUIRootRect(*view->ContentArea.lock(), RenderCamera::PixelPerfect);
    // The right column must start to the side of the left one, or the press below would not test
    // it separately.
    ASSERT_GT(right.XMin(), left.XMin());
    scripted.MoveMouse(Vec2(right.XMax() + 960 - 2, right.YMax() + 540 - 2)).NextFrame();
    scripted.MouseDown().NextFrame();
    while (scripted.Pending() > 1) Frame();
    Frame();
    EXPECT_FALSE(window->IsDestroyed());
    scripted.MouseUp().NextFrame();
    PressAt(Vec2(right.XMax() + 960 + 2, right.YMin() + 540 + 1));
    EXPECT_TRUE(window->IsDestroyed());
}

TEST_F(ListPopupsTest, AnEmptyListAssertsAndTheNextPressOutsideClosesIt) {
    auto view = Open<StepsMenuView>(GUIElements::StepsMenu);
    auto window = view->GetGameObject()->shared_from_this();
    view->Build({}, Vec2(960, 540));
    // Build reports the empty list in the log and carries on: no rows, but a popup that an outside
    // press can still close.
    EXPECT_TRUE(log->ContainsAny(ListPopupView::EmptyMessage));
    EXPECT_TRUE(Rows(view->ContentArea).empty());
    PressAt(Vec2(100, 100));
    EXPECT_TRUE(window->IsDestroyed());
}

TEST_F(ListPopupsTest, TheApplicationsCloseSignalClosesThePopupAndItsItemsOutliveIt) {
    // The test holds these items itself, so they survive the popup that shows them.
    auto items = Items::Make(2);
    auto view = Open<StatusMenuView>(GUIElements::StatustMenu);
    auto window = view->GetGameObject()->shared_from_this();
    view->Build(items, Items::Make(1), Vec2(960, 540));
    closeMenus->Dispatch();
    Frame();
    EXPECT_TRUE(window->IsDestroyed());
    // The destroyed view no longer hears its items.
    EXPECT_EQ(items[0]->CloseMenuSignal().ListenerCount(), 0u);
    // Nothing is asserted afterwards; the check is that the dispatch does not reach into the
    // destroyed view.
    items[0]->CloseMenuSignal().Dispatch();
}

}  // namespace
}  // namespace cv::test
