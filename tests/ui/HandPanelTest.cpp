// The hand row's contents and layout: resting positions by width and type groups, the hover
// fan and drawing order, the insertion gap, grouped insertion and the row kept equal to the
// seat's hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UICamera.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/HandFixture.h"

namespace cv::test {
namespace {

class HandPanelTest : public HandFixture {
protected:
    // A row of pictures of these widths and kinds, laid out and at rest.
    void Row(const std::vector<float>& widths, const std::vector<GameElementType>& types = {}) {
        HandPanelView::ElementList hand;
        for (size_t i = 0; i < widths.size(); ++i) hand.push_back(Held(types.empty() ? GameElementType::Cards : types[i]));
        panel->UpdateHand(hand);
        for (size_t i = 0; i < widths.size(); ++i) panel->Elements[i]->Width = widths[i];
        panel->MarkChanged();
        Frame();
        Settle();
    }
    // Puts the pointer over a point of the row (x from its left edge).
    void PointAt(float x) {
        Vec3 world = container->GetTransform().TransformPoint(Vec3(x, 0, 0));
        Vec3 screen = UICamera::WorldToScreenPoint(OverlayUiHelper::RelativeCamera(), world);
        scripted.MoveMouse(Vec2(screen));
        Frame();
    }
    static void ExpectXs(const std::vector<float>& expected, const std::vector<float>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(expected[i], actual[i], 0.01f) << "picture " << i;
            EXPECT_FALSE(std::isnan(actual[i])) << "picture " << i;
        }
    }

    ScriptedInput scripted;
};

TEST_F(HandPanelTest, InitSetsTheHoverOffsetAndTheContainersDepth) {
    EXPECT_FLOAT_EQ(129.6f, panel->HoverOffset());
    EXPECT_EQ(9, container->Depth());
}

// Resting positions in a row 1000 wide (pictures 240 wide unless given).
TEST_F(HandPanelTest, RestingPositionsByWidthAndGroups) {
    using T = GameElementType;
    struct Case {
        const char* name;
        float rowWidth;
        bool groups;
        std::vector<float> widths;
        std::vector<GameElementType> types;
        std::vector<float> expected;
    };
    std::vector<float> twenty(20, 240), filling;
    for (int i = 0; i < 20; ++i) filling.push_back(120 + 40.0f * static_cast<float>(i));
    const Case cases[] = {
        {"one picture in the middle", 1000, true, {240}, {}, {500}},
        {"four at the upper step, centred", 1000, true, {240, 240, 240, 240}, {}, {320, 440, 560, 680}},
        {"twenty filling the row", 1000, true, twenty, {}, filling},
        {"a gap before a narrower width", 1000, true, {240, 240, 200}, {}, {315, 435, 705}},
        {"a gap between two kinds", 1000, true, {240, 240}, {T::Cards, T::Tokens}, {355, 645}},
        {"no gaps without groups", 1000, false, {240, 240}, {T::Cards, T::Tokens}, {440, 560}},
        // The narrow picture's share of the row is exactly its width: 0 / 0 without the
        // single-picture rule, which takes the upper bound.
        {"a single picture whose share equals its width", 670, true, {300, 200}, {}, {225, 495}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel->UpdateHand({});
        container->SetSize(c.rowWidth, 160);
        panel->SetEnableGroups(c.groups);
        Row(c.widths, c.types);
        ExpectXs(c.expected, Xs());
    }
}

// Hovering the middle of five pictures fans the others out by the hover offset, raises and
// enlarges it, and draws it on top, then its left neighbours, then the right ones; the order
// stays when nothing is hovered any more.
TEST_F(HandPanelTest, TheHoverFanAndTheDrawingOrder) {
    Row({240, 240, 240, 240, 240});
    panel->Elements[2]->ProcessHover(true);
    Frame();
    Settle();
    ExpectXs({120, 240, 489.6f, 739.2f, 859.2f}, Xs());
    const auto& hovered = panel->Elements[2]->GetTransform();
    EXPECT_NEAR(0.1f * 88, hovered.LocalPosition().y, 0.01f);
    EXPECT_NEAR(1.2f, hovered.LocalScale().x, 1e-4f);
    auto depths = [&] {
        std::vector<int32_t> d;
        for (const auto& view : panel->Elements) d.push_back(view->GetDepth());
        return d;
    };
    EXPECT_EQ((std::vector<int32_t>{12, 13, 14, 11, 10}), depths());
    panel->Elements[2]->ProcessHover(false);
    Frame();
    Settle();
    ExpectXs({260, 380, 500, 620, 740}, Xs());
    EXPECT_EQ((std::vector<int32_t>{12, 13, 14, 11, 10}), depths());
}

// The insertion index follows the pointer: 0 near the first picture, n right of the last;
// moving within one index does not push the row again.
TEST_F(HandPanelTest, TheInsertionGapFollowsThePointer) {
    Row({240, 240, 240});
    PointAt(10);
    panel->RepositionForInsert();
    EXPECT_EQ(0, panel->DraggableInsertPosition);
    PointAt(990);
    panel->RepositionForInsert();
    EXPECT_EQ(3, panel->DraggableInsertPosition);
    EXPECT_EQ(3, panel->HoveredIdx());
    Settle();
    auto& last = panel->Elements[2]->GetTransform();
    last.SetLocalPosition(Vec3(1, 2, 0));
    PointAt(980);
    panel->RepositionForInsert();
    Settle();
    EXPECT_EQ(Vec3(1, 2, 0), last.LocalPosition());
}

// A picture joins its own group; a wider one goes in front of all narrower ones.
TEST_F(HandPanelTest, AddedPicturesJoinTheirGroup) {
    using T = GameElementType;
    panel->UpdateHand({Held(T::Cards), Held(T::Cards), Held(T::Tokens)});
    auto card = Held(T::Cards);
    auto wide = Held(T::Tokens, 200);
    panel->Add(card);
    panel->Add(wide);
    ASSERT_EQ(5, panel->GetCount());
    EXPECT_EQ(wide, panel->Elements[0]->GameElement);
    EXPECT_EQ(card, panel->Elements[2]->GameElement);
    EXPECT_EQ(T::Tokens, Element::GetElementType(panel->Elements[4]->GameElement));
}

// The row shows exactly the seat's hand: new elements get pictures (one sound for all, with
// the whole hand), gone ones lose theirs, another order changes nothing, an element without a
// scene object is logged and skipped, and no hand empties the row.
TEST_F(HandPanelTest, TheRowFollowsTheHand) {
    std::vector<std::pair<int32_t, size_t>> sounds;
    panel->PlayAddElemenSoundSignal.AddListener(
        [&](int32_t count, const HandPanelView::ElementList& hand) { sounds.emplace_back(count, hand.size()); });
    auto a = Held(), b = Held(), c = Held();
    panel->UpdateHand({a, b});
    EXPECT_EQ((std::vector<std::pair<int32_t, size_t>>{{2, 2}}), sounds);
    auto views = panel->Elements;
    auto viewOfA = panel->ViewOf(a.get());
    panel->UpdateHand({b, a});
    EXPECT_EQ(views, panel->Elements);
    EXPECT_EQ(1u, sounds.size());
    auto stray = std::make_shared<Card>();
    stray->SetManifest(std::make_shared<ManifestInfo>());
    stray->Manifest()->ElementName = "Stray";
    panel->UpdateHand({b, stray, c});
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Scene element not found for Stray"));
    ASSERT_EQ(2, panel->GetCount());
    // Within its group a new picture goes at most before the group's last one.
    EXPECT_EQ(c, panel->Elements[0]->GameElement);
    EXPECT_EQ(b, panel->Elements[1]->GameElement);
    EXPECT_EQ(panel->Elements.size(), panel->DefaultPositions.size());
    Frame();
    EXPECT_TRUE(viewOfA->IsDestroyed());
    panel->UpdateHand({});
    EXPECT_EQ(0, panel->GetCount());
    EXPECT_TRUE(panel->DefaultPositions.empty());
}

// The container's edges hang on the two widgets the game screen gives: the right one's left
// edge plus the right offset, the left one's left edge plus the left offset; its height stays.
TEST_F(HandPanelTest, TheRowIsAnchoredBetweenTheGivenWidgets) {
    auto place = [&](const char* name, float x) {
        auto widget = GameObject::Create(name, overlay.RelativeDialogs.get())->AddComponent<Widget>();
        widget->SetSize(200, 100);
        widget->GetTransform().SetLocalPosition(Vec3(x, 0, 0));
        return widget;
    };
    auto right = place("chat", 500);
    auto left = place("player", -500);
    panel->InitializeAnchors(right.get(), left.get());
    auto corners = container->WorldCorners();
    auto inDialogs = [&](const Vec3& world) { return overlay.RelativeDialogs->GetTransform().InverseTransformPoint(world); };
    EXPECT_NEAR(-600 + 250, inDialogs(corners[0]).x, 0.01f);
    EXPECT_NEAR(400 - 50, inDialogs(corners[2]).x, 0.01f);
    EXPECT_FLOAT_EQ(160, container->Height());
    EXPECT_FLOAT_EQ(700, container->Width());
}

// The highlight is told once per change and its frame shows only while it is on; a counter's
// change reaches its picture's number; releasing an element without a picture is logged.
TEST_F(HandPanelTest, HighlightCounterUpdatesAndReleases) {
    std::vector<bool> told;
    panel->OnHighlightChangedSignal.AddListener([&](bool on) { told.push_back(on); });
    auto frame = panel->HighlightSprite.lock()->GetGameObject();
    EXPECT_FALSE(frame->ActiveSelf());
    panel->Highlight(true);
    panel->Highlight(true);
    EXPECT_EQ(std::vector<bool>{true}, told);
    EXPECT_TRUE(frame->ActiveSelf());
    panel->Highlight(false);
    Settle();
    EXPECT_FALSE(frame->ActiveSelf());
    EXPECT_EQ((std::vector<bool>{true, false}), told);

    auto counter = Held<Counter>(GameElementType::Counters);
    panel->UpdateHand({counter});
    counter->CounterState()->SetCounterValue(5);
    panel->UpdateElementById(counter->Id());
    EXPECT_EQ("5", panel->Elements[0]->CounterLabel()->Text());

    auto stranger = Held();
    panel->ReleaseElements(HandPanelView::ElementList{stranger, counter});
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Attempt to remove element with id " + std::to_string(stranger->Id()) +
                                                   " that does not exist in Elements"));
    EXPECT_EQ(0, panel->GetCount());
    EXPECT_TRUE(panel->DefaultPositions.empty());
}

}  // namespace
}  // namespace cv::test
