// The table layout widget: cells of variable size, columns centred on their own boxes, the
// whole column centred on the table's origin; its sorting, padding and directions, its one
// layout per request at the end of a frame, the clip panel it keeps within, its spring; and
// the alert dialog that re-lays out its buttons and message through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AlertDialogData.h"
#include "engine/overlay/ClipPanel.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/AlertDialogView.h"
#include "ui/dialogs/SessionDialogTemplates.h"
#include "ui/framework/UIBetterTable.h"

namespace cv::test {
namespace {

class BetterTableTest : public OverlayFixture {
protected:
    std::shared_ptr<UIBetterTable> Table(int32_t columns, GameObject* parent = nullptr) {
        auto object = GameObject::Create("Table", parent ? parent : overlay.PixelPerfectDialogs.get());
        auto table = object->AddComponent<UIBetterTable>();
        table->columns = columns;
        table->onReposition = [this] { ++layouts; };
        return table;
    }
    // A child whose one widget is `height` high and 40 wide around the child's origin by its pivot.
    static GameObject* Cell(UIBetterTable& table, const std::string& name, float height, Pivot pivot = Pivot::Center,
                            Vec3 at = Vec3(0)) {
        auto child = GameObject::Create(name, table.GetGameObject());
        auto widget = child->AddComponent<Widget>();
        widget->SetSize(40, height);
        widget->SetPivot(pivot);
        child->GetTransform().SetLocalPosition(at);
        return child.get();
    }
    static Vec3 At(const GameObject* child) { return child->GetTransform().LocalPosition(); }

    int layouts = 0;
};

// One column: G is half the column's height with its padding, so the column is centred on the
// origin; Up mirrors Down; padding leaves twice its height between cells.
TEST_F(BetterTableTest, OneColumnIsCentredOnTheOrigin) {
    struct Case {
        const char* Name;
        UIBetterTable::Direction Direction;
        Vec2 Padding;
        std::vector<float> Expected;
    };
    const Case cases[] = {
        {"down", UIBetterTable::Direction::Down, {0, 0}, {30, 0, -30}},
        {"up", UIBetterTable::Direction::Up, {0, 0}, {-30, 0, 30}},
        {"padded", UIBetterTable::Direction::Down, {3, 5}, {40, 0, -40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = Table(1);
        table->direction = c.Direction;
        table->padding = c.Padding;
        std::vector<GameObject*> cells = {Cell(*table, "a", 20), Cell(*table, "b", 40), Cell(*table, "c", 20, Pivot::Center, {7, 7, 2})};
        Frame();
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FLOAT_EQ(c.Expected[i], At(cells[i]).y) << i;
            EXPECT_FLOAT_EQ(c.Padding.x, At(cells[i]).x) << i;
        }
        EXPECT_FLOAT_EQ(2, At(cells[2]).z);  // z is kept
        Scene::Current().DestroyImmediate(table->GetGameObject());
    }
}

// With columns 0 every child has a column of its own in row 0: all share the row's y, and each
// stands on the x of its own box, so widgets that lie beside their origins stand apart.
TEST_F(BetterTableTest, WithoutColumnsEveryChildIsACellOfOneRow) {
    auto table = Table(0);
    auto left = Cell(*table, "left", 20, Pivot::Right);
    auto middle = Cell(*table, "middle", 40);
    auto right = Cell(*table, "right", 20, Pivot::Left);
    Frame();
    for (auto* cell : {left, middle, right}) EXPECT_FLOAT_EQ(At(left).y, At(cell).y);
    EXPECT_FLOAT_EQ(-20, At(left).x);
    EXPECT_FLOAT_EQ(0, At(middle).x);
    EXPECT_FLOAT_EQ(20, At(right).x);
}

TEST_F(BetterTableTest, InactiveChildrenAndScaledChildren) {
    struct Case {
        const char* Name;
        bool HideInactive;
        std::vector<float> Expected;
    };
    // b is 20 high, its hidden sibling 40, c 20 scaled by 2 (a box of 40).
    const Case cases[] = {
        {"left out", true, {20, -1, -10}},
        {"counted", false, {40, 10, -30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = Table(1);
        table->hideInactive = c.HideInactive;
        auto a = Cell(*table, "a", 20);
        auto hidden = Cell(*table, "hidden", 40, Pivot::Center, {0, -1, 0});
        hidden->SetActive(false);
        auto scaled = Cell(*table, "scaled", 20);
        scaled->GetTransform().SetLocalScale(Vec3(2));
        Frame();
        EXPECT_FLOAT_EQ(c.Expected[0], At(a).y);
        EXPECT_FLOAT_EQ(c.Expected[1], At(hidden).y);
        EXPECT_FLOAT_EQ(c.Expected[2], At(scaled).y);
        Scene::Current().DestroyImmediate(table->GetGameObject());
    }
}

TEST_F(BetterTableTest, SortingOrdersTheCells) {
    struct Case {
        UIBetterTable::Sorting Sorting;
        bool Sorted;
        std::string Order;  // top to bottom
    };
    const Case cases[] = {
        {UIBetterTable::Sorting::None, false, "cab"},
        {UIBetterTable::Sorting::None, true, "abc"},
        {UIBetterTable::Sorting::Alphabetic, false, "abc"},
        {UIBetterTable::Sorting::Custom, false, "abc"},
        {UIBetterTable::Sorting::Horizontal, false, "cba"},
        {UIBetterTable::Sorting::Vertical, false, "acb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Sorting) + (c.Sorted ? " sorted" : ""));
        auto table = Table(1);
        table->sorting = c.Sorting;
        table->sorted = c.Sorted;
        // Hierarchy order c, a, b; local x 1, 3, 2; local y 2, 3, 1.
        Cell(*table, "c", 20, Pivot::Center, {1, 2, 0});
        Cell(*table, "a", 20, Pivot::Center, {3, 3, 0});
        Cell(*table, "b", 20, Pivot::Center, {2, 1, 0});
        Frame();
        std::vector<std::pair<float, char>> placed;
        for (const auto& child : table->GetGameObject()->Children()) placed.emplace_back(-At(child.get()).y, child->Name()[0]);
        std::sort(placed.begin(), placed.end());
        std::string order;
        for (const auto& [y, name] : placed) order += name;
        EXPECT_EQ(c.Order, order);
        Scene::Current().DestroyImmediate(table->GetGameObject());
    }
}

// A table is enabled only from a request to the end of that frame: two requests in one frame
// lay out once; an empty table still keeps its panel constraint and tells its listener.
TEST_F(BetterTableTest, RequestsOfOneFrameLayOutOnceAtItsEnd) {
    auto table = Table(1);
    auto cell = Cell(*table, "a", 20, Pivot::Center, {0, 99, 0});
    Frame();
    EXPECT_EQ(1, layouts);  // the start's own layout
    EXPECT_FALSE(table->Enabled());
    cell->GetTransform().SetLocalPosition(Vec3(0, 99, 0));
    table->SetRepositionNow(true);
    table->SetRepositionNow(true);
    table->SetRepositionNow(false);
    EXPECT_FLOAT_EQ(99, At(cell).y);
    Frame();
    EXPECT_EQ(2, layouts);
    EXPECT_FLOAT_EQ(0, At(cell).y);
    EXPECT_FALSE(table->Enabled());
    Frame();
    EXPECT_EQ(2, layouts);

    auto empty = Table(1);
    Frame();
    empty->Reposition();
    EXPECT_EQ(4, layouts);
}

// Before its first start an active table only waits for that start; an inactive one lays out
// when asked.
TEST_F(BetterTableTest, ALayoutBeforeTheStartWaitsForItOnAnActiveTable) {
    auto table = Table(1);
    auto cell = Cell(*table, "a", 20, Pivot::Center, {0, 99, 0});
    table->Reposition();
    EXPECT_FLOAT_EQ(99, At(cell).y);
    Frame();
    EXPECT_FLOAT_EQ(0, At(cell).y);

    auto holder = GameObject::Create("Holder", overlay.PixelPerfectDialogs.get());
    holder->SetActive(false);
    auto idle = Table(1, holder.get());
    auto other = Cell(*idle, "b", 20, Pivot::Center, {0, 99, 0});
    idle->hideInactive = false;
    idle->Reposition();
    EXPECT_FLOAT_EQ(0, At(other).y);
}

// Kept within its clip panel: a table that sticks out is moved back inside; a smooth table
// springs its children to their cells over frames.
TEST_F(BetterTableTest, KeepWithinThePanelAndSpringThere) {
    auto panelObject = GameObject::Create("Panel", overlay.PixelPerfectDialogs.get());
    auto panel = panelObject->AddComponent<ClipPanel>();
    panel->SetClipping(true);
    panel->SetClipRegion(Vec4(0, 0, 200, 100));
    auto table = Table(1, panelObject.get());
    table->keepWithinPanel = true;
    table->GetGameObject()->GetTransform().SetLocalPosition(Vec3(150, 0, 0));
    Cell(*table, "a", 40);
    Frame();
    EXPECT_FLOAT_EQ(80, table->GetTransform().LocalPosition().x);

    auto smooth = Table(1);
    auto cell = Cell(*smooth, "a", 20, Pivot::Center, {0, 50, 0});
    Cell(*smooth, "b", 20);
    Frame();  // the start lays out at once, without the spring
    EXPECT_FLOAT_EQ(10, At(cell).y);
    smooth->animateSmoothly = true;
    cell->GetTransform().SetLocalPosition(Vec3(0, 50, 0));
    smooth->SetRepositionNow(true);
    Frame();
    Frame();
    const float moving = At(cell).y;
    EXPECT_LT(moving, 50);
    EXPECT_GT(moving, 10);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FLOAT_EQ(10, At(cell).y);
}

// The alert's buttons re-lay out in one row: three buttons share a y and stand side by side;
// the message block is laid out again after the mode.
TEST_F(BetterTableTest, AnAlertOfThreeButtonsIsLaidOutInOneRow) {
    SessionDialogTemplates::Register();
    SessionDialogTemplates::AddTo(*storage);
    auto window = manager->Show(GUIElements::MobileAlertDialog, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect);
    ASSERT_TRUE(window);
    auto view = window->GetComponent<AlertDialogView>();
    auto buttons = view->ButtonsGrid.lock();
    ASSERT_TRUE(buttons);
    auto third = GameObject::Create("LaterBtn", buttons->GetGameObject());
    third->AddComponent<Button>()->SetSize(200, 64);
    third->SetSiblingIndex(1);
    auto message = view->MessageLabel.lock()->GetGameObject();
    message->GetTransform().SetLocalPosition(Vec3(0, 500, 0));
    view->Initialize(AlertDialogs::LeaveGame, nullptr, std::make_shared<Signal<>>(), {}, nullptr);
    Frame();
    auto yes = view->YesBtn.lock(), no = view->NoBtn.lock();
    auto later = third->GetComponent<Button>();
    const float row = yes->GetTransform().LocalPosition().y;
    EXPECT_FLOAT_EQ(row, later->GetTransform().LocalPosition().y);
    EXPECT_FLOAT_EQ(row, no->GetTransform().LocalPosition().y);
    // Left to right without overlap: Yes, the third, No.
    auto span = [](const Button& b) {
        auto corners = b.WorldCorners();
        return std::pair(corners[0].x, corners[2].x);
    };
    EXPECT_LE(span(*yes).second, span(*later).first + 0.01f);
    EXPECT_LE(span(*later).second, span(*no).first + 0.01f);
    EXPECT_NE(500, message->GetTransform().LocalPosition().y);
}

}  // namespace
}  // namespace cv::test
