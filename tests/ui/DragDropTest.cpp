// Drag-and-drop items of the overlay and the drop areas they tell about their drags, on the
// pixel-perfect root (one virtual pixel per screen pixel, its origin at the screen centre),
// driven by scripted mouse input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/Layers.h"
#include "ui/OverlayFixture.h"
#include "ui/framework/AreaDraggableElement.h"
#include "ui/framework/DragArea.h"

namespace cv::test {
namespace {

const Vec2 Centre{960, 540};

class DragDropTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        item = Place("item", Centre, {100, 100})->GetGameObject()->AddComponent<AreaDraggableElement>();
        item->GetGameObject()->GetComponent<Widget>()->SetHitTarget(true);
        Listen(*item);
    }

    std::shared_ptr<Widget> Place(const std::string& name, Vec2 at, Vec2 size) {
        auto object = GameObject::Create(name, overlay.PixelPerfectDialogs.get());
        object->SetLayer(Layers::UI);
        auto widget = object->AddComponent<Widget>();
        widget->SetSize(size.x, size.y);
        object->GetTransform().SetPosition(
            overlay.PixelPerfectDialogs->GetTransform().TransformPoint(Vec3(at - Centre, 0)));
        return widget;
    }
    std::shared_ptr<DragArea> Area(const std::string& name, Vec2 at, DragArea::Mode mode = DragArea::Mode::Default) {
        auto area = Place(name, at, {300, 300})->GetGameObject()->AddComponent<DragArea>();
        area->RecieveMode = mode;
        area->OnDragOverSignal.AddListener([this, name](Transform*) { seen.push_back("over " + name); });
        area->OnDragOutSignal.AddListener([this, name](Transform*) { seen.push_back("out " + name); });
        area->OnDragReleaseSignal.AddListener([this, name](Transform*) { seen.push_back("release " + name); });
        return area;
    }
    void Listen(DraggableElement& element) {
        element.OnDragStartSignal->AddListener([this] { seen.push_back("start"); });
        element.OnReleaseSignal->AddListener([this](GameObject*) { seen.push_back("released"); });
    }
    // Presses at `from` and moves the mouse by `by` in two steps, one frame each.
    void DragFrom(Vec2 from, Vec2 by) {
        scripted.MoveMouse(from).NextFrame().MouseDown().NextFrame().MoveMouse(from + by * 0.5f).NextFrame().MoveMouse(
            from + by);
        Frames(4);
    }
    void Release() {
        scripted.MouseUp();
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    Vec2 ItemAt() const {
        Vec3 p = overlay.PixelPerfectDialogs->GetTransform().InverseTransformPoint(item->GetTransform().Position());
        return Vec2(p) + Centre;
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }

    ScriptedInput scripted;
    std::shared_ptr<AreaDraggableElement> item;
    std::vector<std::string> seen;
};

// A restricted item starts only along its axis; a started one follows the pointer.
TEST_F(DragDropTest, ADragStartsAlongTheRestrictedAxisOnly) {
    struct Case {
        DragDropItem::Restriction restriction;
        Vec2 by;
        bool starts;
    };
    const Case cases[] = {
        {DragDropItem::Restriction::None, {80, 20}, true},
        {DragDropItem::Restriction::Vertical, {80, 20}, false},
        {DragDropItem::Restriction::Vertical, {20, 80}, true},
        {DragDropItem::Restriction::Horizontal, {20, 80}, false},
        {DragDropItem::Restriction::Horizontal, {80, 20}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.restriction));
        item->restriction = c.restriction;
        item->GetTransform().SetPosition(overlay.PixelPerfectDialogs->GetTransform().Position());
        seen.clear();
        DragFrom(Centre, c.by);
        EXPECT_EQ(c.starts, item->IsDragStarted());
        if (c.starts) EXPECT_EQ(c.by, ItemAt() - Centre);
        else EXPECT_EQ(Centre, ItemAt());
        Release();
        EXPECT_EQ(c.starts ? 1 : 0, Count("released"));
        EXPECT_FALSE(item->IsDragStarted());
    }
}

// The touch is recorded while the item drags: a second start is ignored until the release
// clears it, and the item can then be dragged again.
TEST_F(DragDropTest, ARecordedTouchBlocksASecondStartUntilTheRelease) {
    DragFrom(Centre, {60, 0});
    ASSERT_TRUE(item->IsDragStarted());
    EXPECT_EQ(PointerEventSystem::MouseLeftId, item->TouchId());
    item->OnDragStart();
    EXPECT_EQ(1, Count("start"));
    Release();
    EXPECT_EQ(DragDropItem::NoTouch, item->TouchId());
    DragFrom(ItemAt(), {60, 0});
    EXPECT_EQ(2, Count("start"));
}

// With clone on drag the copy is dragged and the item stays; the copy shares the item's
// signals, takes the touch over and goes after its release, and every drag makes a new copy.
TEST_F(DragDropTest, CloneOnDragDragsACopyThatSharesTheSignals) {
    item->cloneOnDrag = true;
    std::vector<std::shared_ptr<AreaDraggableElement>> copies;
    item->Target = [&](GameObject* parent) {
        auto object = GameObject::Create("copy", parent);
        object->SetLayer(Layers::UI);
        object->AddComponent<Widget>()->SetSize(100, 100);
        copies.push_back(object->AddComponent<AreaDraggableElement>());
        return object;
    };
    for (int drag = 1; drag <= 2; ++drag) {
        SCOPED_TRACE(drag);
        DragFrom(Centre, {80, 0});
        ASSERT_EQ(static_cast<size_t>(drag), copies.size());
        auto copy = copies.back();
        EXPECT_EQ(Centre, ItemAt());
        EXPECT_FALSE(item->IsDragStarted());
        EXPECT_EQ(DragDropItem::NoTouch, item->TouchId());
        ASSERT_TRUE(copy->IsDragStarted());
        EXPECT_TRUE(copy->IsCopy());
        EXPECT_EQ(item->OnReleaseSignal, copy->OnReleaseSignal);
        // The pointer's later moves reach the copy.
        Vec3 start = copy->GetTransform().Position();
        scripted.MoveMouse(Centre + Vec2(120, 0));
        Frames(1);
        EXPECT_FLOAT_EQ(40, copy->GetTransform().Position().x - start.x);
        Release();
        EXPECT_EQ(drag, Count("start"));
        EXPECT_EQ(drag, Count("released"));
        EXPECT_TRUE(copy->IsDestroyed());
    }
}

// Without a copy to make, clone on drag drags nothing.
TEST_F(DragDropTest, CloneOnDragWithoutATargetDragsNothing) {
    item->cloneOnDrag = true;
    DragFrom(Centre, {80, 0});
    EXPECT_EQ(0, Count("start"));
    EXPECT_EQ(Centre, ItemAt());
}

TEST_F(DragDropTest, ForceReleaseEndsOnlyAStartedDrag) {
    item->ForceRelease();
    EXPECT_TRUE(seen.empty());
    GameObject* surface = item->GetGameObject();
    item->OnReleaseSignal->AddListener([&](GameObject* s) { surface = s; });
    DragFrom(Centre, {60, 0});
    item->ForceRelease();
    EXPECT_EQ(1, Count("released"));
    EXPECT_EQ(nullptr, surface);
    EXPECT_EQ(DragDropItem::NoTouch, item->TouchId());
    Release();
    EXPECT_EQ(1, Count("released"));
}

// The areas under the pointer hear DragOver in every frame of the drag; an exclusive one
// takes it alone, and the one it displaced hears DragOut.
TEST_F(DragDropTest, AnExclusiveAreaTakesTheDragFromTheOtherAreas) {
    Area("plain", Centre + Vec2(200, 0));
    Area("exclusive", Centre + Vec2(400, 0), DragArea::Mode::Exclusive);
    DragFrom(Centre, {150, 0});
    int overs = Count("over plain");
    EXPECT_GE(overs, 1);
    Frames(2);
    EXPECT_EQ(overs + 2, Count("over plain"));
    seen.clear();
    // (300, 0) lies in both.
    scripted.MoveMouse(Centre + Vec2(300, 0));
    Frames(1);
    EXPECT_EQ((std::vector<std::string>{"over exclusive", "out plain"}), seen);
    seen.clear();
    Release();
    EXPECT_EQ((std::vector<std::string>{"release exclusive", "released"}), seen);
}

// The areas of a drag's last frame are kept after its release: the next drag, starting
// elsewhere, tells them DragOut in its first frame.
TEST_F(DragDropTest, TheLastDragsAreasHearDragOutWhenTheNextDragStartsElsewhere) {
    Area("area", Centre + Vec2(200, 0));
    DragFrom(Centre, {200, 0});
    Release();
    ASSERT_EQ(1, Count("release area"));
    item->GetTransform().SetPosition(overlay.PixelPerfectDialogs->GetTransform().Position() + Vec3(-400, 0, 0));
    seen.clear();
    DragFrom(Centre - Vec2(400, 0), {-60, 0});
    EXPECT_EQ(1, Count("out area"));
    EXPECT_EQ(0, Count("over area"));
}

// A press-and-hold item ignores the pointer's drag start and starts once the press is held.
TEST_F(DragDropTest, APressAndHoldItemStartsAfterItsDelay) {
    item->restriction = DragDropItem::Restriction::PressAndHold;
    item->pressAndHoldDelay = 0.1f;
    scripted.MoveMouse(Centre).NextFrame().MouseDown();
    Frames(3);
    EXPECT_FALSE(item->IsDragStarted());
    Frames(5);
    EXPECT_TRUE(item->IsDragStarted());
}

}  // namespace
}  // namespace cv::test
