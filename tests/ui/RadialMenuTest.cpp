// The radial menu: the segments' arcs, sprites and labels, the outer rings of complex items,
// selection by the pointer's direction and distance, and confirmation by a click or by
// letting go of the secondary button after a drag. The window is the built-in template under
// the headless overlay, the pointer scripted.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/input/HotKeys.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/UITexture.h"
#include "engine/scene/Scene.h"
#include "support/RecordingLocalCursor.h"
#include "ui/OverlayFixture.h"
#include "ui/menus/ContextMenuBase.h"
#include "ui/menus/radial/NumericOuterCircleStrategy.h"
#include "ui/menus/radial/RadialMenuMediator.h"
#include "ui/menus/radial/RadialMenuTemplates.h"
#include "ui/menus/radial/RadialMenuView.h"
#include "ui/menus/radial/TextOuterCircleStrategy.h"

namespace cv::test {
namespace {

using FillMode = RadialMenuView::FillMode;
using Items = std::vector<std::shared_ptr<IMenuElement>>;

// A builder that only collects its items.
class Collector final : public ContextMenuBase {
public:
    // Has nothing to build: the tests add their items directly and read them with GetElements.
    bool Build(const std::shared_ptr<ContextMenuData>&, const std::shared_ptr<MenuService>&,
               const std::shared_ptr<ILocalizer>&) override {
        return true;
    }
};

constexpr float Deg = 3.14159265f / 180.0f;
// The middle of the fixture's 1920 x 1080 screen. Menus open here and At measures from here, so
// both must use the same point.
const Vec2 Centre{960, 540};

// The screen point at distance r and angle a (degrees) from the menu's centre.
Vec2 At(float r, float a) { return Centre + Vec2(r * std::cos(a * Deg), r * std::sin(a * Deg)); }

// Opens the menu as the game does, with the scene locked, and drives it with a scripted pointer.
// An action leaves its item's index in `runs`, so a test can tell which item ran and how often.
class RadialMenuTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        RadialMenuTemplates::Register();
        RadialMenuTemplates::AddTo(*storage);
        mediators.Bind<RadialMenuView, RadialMenuMediator>();
        // The pointer starts at the menu's centre, where no segment is selected. Tests that press
        // without moving first depend on it.
        input.MoveMouse(Centre);
        Frame();
    }

    // Simple items that count their runs, `n` of them.
    Items Simple(int n) {
        for (int i = 0; i < n; ++i) {
            // The index is captured by value, so each action still reports its own item after the
            // loop has ended.
            builder.AddGraphicalElement("item_" + std::to_string(i), i, [this, i] { runs.push_back(i); });
        }
        return builder.GetElements();
    }
    // Shows the window, fills it, then locks the scene and marks the view as holder of that lock,
    // so that closing the menu gives it back. Tests that must change the view before Build, or
    // leave the lock out, call Show themselves.
    std::shared_ptr<RadialMenuView> Open(const Items& items, FillMode mode = FillMode::Full360) {
        view = manager->Show<RadialMenuView>(GUIElements::RadialMenu, ShowMethod::ModalNoVisualization,
                                             RenderCamera::PixelPerfect);
        // EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(view);
        view->Build(items, Centre, mode);
        // The builder's lock, as the element menu takes it.
        scene->Lock();
        view->CameraLocked = true;
        return view;
    }
    // Moves the pointer and runs a frame.
    void PointAt(const Vec2& point) {
        // The menu sees the new position only when a frame runs.
        input.MoveMouse(point);
        Frame();
    }
    bool IsMenuOpen() const { return manager->IsOpened(GUIElements::RadialMenu); }
    // The cast is unchecked: inner elements are taken to be InnerCircleElement. An index past the
    // end throws from at(), and the reference is good only as long as the view keeps its elements.
    InnerCircleElement& Segment(size_t i) { return static_cast<InnerCircleElement&>(*view->ViewElements.at(i)); }

    // Hides the base fixture's `input`, which is the InputManager. In these tests the name means
    // the scripted pointer.
    ScriptedInput input;
    Collector builder;
    std::shared_ptr<RadialMenuView> view;
    std::vector<int> runs;
};

TEST_F(RadialMenuTest, SegmentsCoverTheirArcsInItemOrder) {
    struct Arc {
        float Left, Right, Rotation;
    };
    // Each fill is the segment's share of the circle less a gap of 0.005: 1/4 gives 0.245, and a
    // third of the half circle gives 0.485 / 3. The rotation is the left angle less 90, wrapped:
    // 180 gives 90, and 0 gives 270.
    struct Case {
        const char* Name;
        int Items;
        FillMode Mode;
        float Fill;
        std::vector<Arc> Arcs;
    } cases[] = {
        {"one item, full circle", 1, FillMode::Full360, 0.995f, {{90, 90, 0}}},
        {"four items, full circle", 4, FillMode::Full360, 0.245f,
         {{90, 180, 0}, {180, 270, 90}, {270, 360, 180}, {0, 90, 270}}},
        {"three items, bottom half", 3, FillMode::Bottom180, (0.5f - 0.015f) / 3,
         {{0, 60, 270}, {60, 120, 330}, {120, 180, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh builder drops the previous case's items, so the number of segments matches this
        // case.
        builder = Collector();
        Open(Simple(c.Items), c.Mode);
        Frame(0.3f);  // the segments' opening turn ends
        ASSERT_EQ(view->ViewElements.size(), c.Arcs.size());
        for (size_t i = 0; i < c.Arcs.size(); ++i) {
            auto& segment = Segment(i);
            EXPECT_NEAR(segment.Sprite.lock()->FillAmount(), c.Fill, 1e-5f);
            EXPECT_NEAR(segment.LeftAngle, c.Arcs[i].Left, 1e-3f);
            EXPECT_NEAR(segment.RightAngle, c.Arcs[i].Right, 1e-3f);
            EXPECT_NEAR(segment.TargetRotation(), c.Arcs[i].Rotation, 1e-3f);
            const float turned = segment.GetTransform().LocalEulerAngles().z;
            // Adding 360 before the remainder brings negative angles into range: -90 and 270 both
            // compare as 270.
            EXPECT_NEAR(std::fmod(turned + 360, 360.0f), std::fmod(c.Arcs[i].Rotation, 360.0f), 1e-2f);
        }
        // A single segment has equal left and right angles (90 and 90), which must mean the whole
        // circle and not an empty arc.
        if (c.Items == 1) {
            for (float a : {0.0f, 90.0f, 179.0f, 359.0f}) EXPECT_TRUE(Segment(0).IsAngleBelong(a)) << a;
        }
        // Confirming closes the menu, and the frame after it carries out the destruction, so the
        // next case starts without an open window.
        view->Confirm();
        Frame();
    }
}

// A left angle greater than the right one means that the arc passes through zero: 330 to 30 holds
// 350, 0, 360 and 10. The right edge itself, 30, is outside. WrapAngle360 leaves 360 as it is, so
// one direction can arrive as 0 or as 360, and both must belong.
TEST(RadialAnglesTest, AnArcAcrossZeroAndTheWrap) {
    struct Case {
        float Angle;
        bool Belongs;
    } cases[] = {{350, true}, {10, true}, {0, true}, {360, true}, {30, false}, {329, false}};
    for (const auto& c : cases) EXPECT_EQ(RadialMenuElementBase::IsAngleBelong(c.Angle, 330, 30), c.Belongs) << c.Angle;
    EXPECT_FLOAT_EQ(RadialMenuElementBase::WrapAngle360(360), 360);
    EXPECT_FLOAT_EQ(RadialMenuElementBase::WrapAngle360(-90), 270);
    EXPECT_FLOAT_EQ(RadialMenuElementBase::WrapAngle360(450), 90);
}

TEST_F(RadialMenuTest, SegmentLabelsByKind) {
    builder.AddSimpleElement("plain_a", nullptr);
    builder.AddSimpleElement("plain_b", nullptr);
    // The three numeric items differ in their labels: this one and the last get a colour tag and
    // their hot key, while the second shows its default value, 3, on a second line. The hot key
    // text is asked from HotKeys, so the test does not depend on which key is set.
    builder.AddComplexNumericMenuElement("context_menu_modify_counter", 14, nullptr, {1, 2, 3, 4, 5}, 5, true);
    builder.AddComplexNumericMenuElement("context_menu_take_from_container", 26, nullptr, {1, 2, 3, 4}, 3, false);
    builder.AddComplexNumericMenuElement("context_menu_give_x_elements", 3, nullptr, {1, 2, 3, 4}, 1, false);
    Open(builder.GetElements());
    const std::string counter = "context_menu_modify_counter";
    const std::string give = "context_menu_give_x_elements";
    EXPECT_EQ(Segment(0).LabelText(), "Element 1");
    EXPECT_EQ(Segment(1).LabelText(), "Element 2");
    EXPECT_EQ(Segment(2).LabelText(), "[F5FFFA]" + counter + HotKeys::GetHotKeyString(counter));
    EXPECT_EQ(Segment(3).LabelText(), "context_menu_take_from_container\n3");
    EXPECT_EQ(Segment(4).LabelText(), "[F5FFFA]" + give + HotKeys::GetHotKeyString(give));
}

TEST_F(RadialMenuTest, AnIconIdOutsideTheTableDrawsNoIcon) {
    builder.AddGraphicalElement("inside", 2, nullptr);
    // Five past the table's size, so there is no entry to read. The segment is still built, with a
    // null texture.
    builder.AddGraphicalElement("outside", RadialMenuTemplates::IconCount + 5, nullptr);
    Open(builder.GetElements());
    EXPECT_EQ(Segment(0).Icon.lock()->MainTexture(), view->Icons[2]);
    EXPECT_EQ(Segment(1).Icon.lock()->MainTexture(), nullptr);
}

TEST_F(RadialMenuTest, AColourItemWithoutTheSwatchTextureStillShowsItsColours) {
    builder.AddComplexColorMenuElement("colours", 1, nullptr, {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}, 0);
    view = manager->Show<RadialMenuView>(GUIElements::RadialMenu, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect);
    // The icons must be gone before Build, which is why this test does not use Open.
    view->OuterIcons.clear();
    view->Build(builder.GetElements(), Centre, FillMode::Full360);
    // One item fills the circle, so any angle selects it. Selecting it brings up the ring that is
    // examined next.
    PointAt(At(100, 200));
    ASSERT_TRUE(view->HaveSelected());
    auto* ring = dynamic_cast<OuterCircleStrategyBase*>(Segment(0).Strategy.get());
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->Elements.size(), 2u);
    // The second sub-item must be blue: the colour comes from the tint and needs no texture.
    auto swatch = ring->Elements[1]->OuterIcon.lock();
    EXPECT_EQ(swatch->Color(), Vec4(0, 0, 1, 1));
    EXPECT_EQ(swatch->MainTexture(), nullptr);
}

TEST_F(RadialMenuTest, ThePointerSelectsInTheBandAndNotAtTheInnerRadius) {
    Open(Simple(4));
    // With four items the first arc runs from 90 to 180 degrees and the second from 180 to 270, so
    // 135 and 225 are their middles. A distance of 100 lies within the band that selects.
    PointAt(At(100, 135));
    EXPECT_EQ(view->SelectedElementBase(), &Segment(0));
    EXPECT_EQ(scene->Locks, 1);
    // Exactly at the inner radius over another segment: neither a new selection nor a drop.
    PointAt(Centre + Vec2(-view->InnerRadius, 0));
    EXPECT_EQ(view->SelectedElementBase(), &Segment(0));
    PointAt(At(100, 225));
    EXPECT_EQ(view->SelectedElementBase(), &Segment(1));
    // Beyond 1.25 x the outer radius the simple segment's selection goes.
    PointAt(At(view->InnerDeselectRadius() + 5, 225));
    EXPECT_FALSE(view->HaveSelected());
}

TEST_F(RadialMenuTest, APressWithNothingSelectedOnlyCloses) {
    Open(Simple(4));
    // The pointer is still at the centre from SetUp, so the press finds no selection. The menu
    // closes without running an item and the camera lock is given back.
    input.MouseDown(0);
    Frame();
    Frame();
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(IsMenuOpen());
    EXPECT_EQ(scene->Locks, 0);
}

TEST_F(RadialMenuTest, APressOnAnUnselectedSegmentSelectsAndConfirmsItInOneFrame) {
    Open(Simple(4));
    // Move and press are both set before a single frame, so the selection has to be made before
    // the press is handled in that frame. Angle 45 lies in the last arc, 0 to 90, which belongs to
    // item 3.
    input.MoveMouse(At(100, 45)).MouseDown(0);
    Frame();
    EXPECT_EQ(runs, std::vector<int>{3});
    Frame();
    EXPECT_FALSE(IsMenuOpen());
    EXPECT_EQ(scene->Locks, 0);
}

TEST_F(RadialMenuTest, LettingGoOfTheSecondaryButtonConfirmsOnlyAfterMoreThanTenPixels) {
    struct Case {
        float Drag;
        bool Confirms;
    } cases[] = {{11, true}, {10, false}};
    // The limit is strict: 11 pixels confirm and exactly 10 do not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Drag);
        runs.clear();
        builder = Collector();
        // The menu opens while the secondary button is held, the pointer over the last segment.
        input.MoveMouse(At(100, 10)).MouseDown(1);
        Frame();
        Open(Simple(4));
        // The drag stays within the last segment: from 10 degrees, 11 pixels turn the pointer to
        // about 16, well inside 0 to 90.
        PointAt(At(100, 10) + Vec2(0, c.Drag));
        input.MouseUp(1);
        Frame();
        // Nothing has run in the frame of the release; the action comes one frame later.
        EXPECT_TRUE(runs.empty());
        Frame();
        EXPECT_EQ(runs, c.Confirms ? std::vector<int>{3} : std::vector<int>{});
        if (!c.Confirms) {
            EXPECT_TRUE(IsMenuOpen());
            // The short drag left the menu up, so it is confirmed by hand and both cases end with
            // a closed window.
            view->Confirm();
        }
        Frame();
        EXPECT_FALSE(IsMenuOpen());
    }
}

TEST_F(RadialMenuTest, AComplexItemConfirmsTheActiveOuterPosition) {
    std::vector<int32_t> chosen;
    // The callback is given a position in the list and not the value there, as the last check
    // shows.
    builder.AddComplexNumericMenuElement("context_menu_take_from_container", 26, [&](int32_t i) { chosen.push_back(i); },
                                         {1, 2, 3, 4, 5}, 1, false);
    builder.AddGraphicalElement("other", 1, nullptr);
    Open(builder.GetElements());
    PointAt(At(100, 135));
    ASSERT_EQ(view->SelectedElementBase(), &Segment(0));
    auto* ring = dynamic_cast<OuterCircleStrategyBase*>(Segment(0).Strategy.get());
    // The ring must be built before its sub-items' angles can be used to aim the pointer.
    ASSERT_TRUE(ring && ring->Built);
    // Out on the ring over its third sub-item: the selection holds and that sub-item is active.
    PointAt(At(200, ring->Elements[2]->Angle));
    EXPECT_EQ(view->SelectedElementBase(), &Segment(0));
    EXPECT_EQ(Segment(0).GetOuterIndex(), 2);
    view->Confirm();
    // Position 2 holds the value 3; the action receives 2.
    EXPECT_EQ(chosen, std::vector<int32_t>{2});
}

TEST_F(RadialMenuTest, AnEmptyRingConfirmsMinusOne) {
    std::vector<int32_t> chosen;
    // The value list is empty. The action still runs on confirmation and gets -1, so actions of
    // complex items have to expect it.
    builder.AddComplexNumericMenuElement("context_menu_setface_dice", 21, [&](int32_t i) { chosen.push_back(i); }, {}, 1,
                                         false);
    Open(builder.GetElements());
    PointAt(At(100, 30));
    ASSERT_TRUE(view->HaveSelected());
    PointAt(At(200, 30));
    view->Confirm();
    EXPECT_EQ(chosen, std::vector<int32_t>{-1});
}

// The cursor states the mediator asks for.
class CursorStates final : public test::RecordingLocalCursor {
public:
    // Keeps each request in order, repeats included, so the test can compare the whole sequence.
    void SetCursorState(LocalCursorState state) override { States.push_back(state); }
    std::vector<LocalCursorState> States;
};

TEST_F(RadialMenuTest, TheMediatorClicksOnSelectionAndSetsTheCursor) {
    WithClickAudio();
    auto cursor = std::make_shared<CursorStates>();
    // Bound before the window opens, so that the mediator paired with it can find the cursor.
    injector.BindValue<ILocalCursor>(cursor);
    Open(Simple(4));
    PointAt(At(100, 135));
    PointAt(At(100, 225));
    // Going straight from one segment to another counts as a new selection, with its own click and
    // cursor request. Returning to the centre only sets the cursor back: two clicks, but three
    // states.
    PointAt(Centre);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(cursor->States, (std::vector<LocalCursorState>{LocalCursorState::CanDrag, LocalCursorState::CanDrag,
                                                              LocalCursorState::Pointer}));
}

TEST_F(RadialMenuTest, AMenuWindowDestroyedUnconfirmedGivesTheCameraBack) {
    Open(Simple(2));
    ASSERT_EQ(scene->Locks, 1);
    // Destruction is deferred, so the lock comes back only with the frame that follows.
    cv::Scene::Current().Destroy(view->GetGameObject());
    Frame();
    EXPECT_EQ(scene->Locks, 0);
    // A menu opened without the builder's lock gives back none.
    scene->Lock();
    view = manager->Show<RadialMenuView>(GUIElements::RadialMenu, ShowMethod::ModalNoVisualization,
                                         RenderCamera::PixelPerfect);
    view->Build(Simple(1), Centre, FillMode::Full360);
    view->Confirm();
    Frame();
    EXPECT_EQ(scene->Locks, 1);
}

// ---- Outer rings on their own ------------------------------------------------------------------

class RecordingMenuView final : public IContextMenuView {
public:
    // The rings play their tick through this signal, so a listener on it hears what they ask for.
    Signal<SystemSounds>& PlaySystemSoundSignal() override { return Sounds; }
    Signal<SystemSounds> Sounds;
};

// Builds the rings directly, without a window or pointer, and feeds them angles through Process.
class OuterRingTest : public OverlayFixture {
protected:
    OuterCircleStrategyBase::ElementFactory Sample() {
        // Stands in for the template's outer item with only a label, which is set by hand.
        return [](GameObject* parent) {
            auto object = GameObject::Create("OuterItem", parent);
            auto item = object->AddComponent<OuterCircleElement>();
            item->Label = GameObject::Create("Label", object.get())->AddComponent<Label>();
            return item;
        };
    }
    // Initialize places the ring around `centre` and Show follows it. The ring is handed plain
    // pointers to the fixture's menu view and parent object, so it must not outlive the test body.
    template <class Ring, class... Args>
    std::unique_ptr<Ring> Make(float centre, Args&&... args) {
        auto ring = std::make_unique<Ring>(&menuView, Sample(), parent.get(), 150.0f, std::forward<Args>(args)...);
        ring->Initialize(centre, 45);
        ring->Show();
        return ring;
    }
    static std::vector<float> Angles(const OuterCircleStrategyBase& ring) {
        std::vector<float> angles;
        for (const auto& item : ring.Elements) angles.push_back(item->Angle);
        return angles;
    }
    static std::vector<std::string> Labels(const OuterCircleStrategyBase& ring) {
        std::vector<std::string> labels;
        for (const auto& item : ring.Elements) labels.push_back(item->LabelText());
        return labels;
    }

    RecordingMenuView menuView;
    std::shared_ptr<GameObject> parent = GameObject::Create("content");
};

// The size check returns before the loop could read past a shorter list, but it ends only this
// helper and not the calling test.
void ExpectAngles(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << i;
}

TEST_F(OuterRingTest, FiveTextSubItemsStandFifteenDegreesApartAroundTheDefault) {
    auto ring = Make<TextOuterCircleStrategy>(90, std::vector<std::string>{"a", "b", "c", "d", "e"}, 4,
                                              std::vector<std::string>{"hint a", "hint b"});
    // The default is a position here: 4 is "e", which stands at the centre less 1.5, 88.5. Each
    // earlier item is 15 degrees further on, so "a" is at 88.5 + 4 x 15 = 148.5 and reaches 7.5 to
    // either side, from 141 to 156.
    ExpectAngles(Angles(*ring), {148.5f, 133.5f, 118.5f, 103.5f, 88.5f});
    EXPECT_NEAR(ring->Elements[0]->LeftAngle, 141, 1e-3f);
    EXPECT_NEAR(ring->Elements[0]->RightAngle, 156, 1e-3f);
    EXPECT_NEAR(ring->FirstElementAngle, 64.5f, 1e-3f);
    const Vec2 range = ring->GetAngleRange();
    EXPECT_NEAR(range.x + 90, 83.5f, 1e-3f);
    EXPECT_NEAR(range.y, 71, 1e-3f);
    // Texts as they are; no hint beyond the hint list.
    EXPECT_EQ(Labels(*ring), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(ring->Elements[1]->Hint, "hint b");
    // Only two hints were given for five texts, so the third item gets an empty one.
    EXPECT_EQ(ring->Elements[2]->Hint, "");
}

TEST_F(OuterRingTest, WhereTheRingIsCentred) {
    struct Case {
        const char* Name;
        std::vector<int32_t> Values;
        int32_t Default;
        // For numbers the default is a value, and the ring is centred on the position where it is
        // found: 0 in -12 to 12 is position 12. That item stands at 200 - 1.5 = 198.5. A default
        // of 3 is not in {7}, and the single item still takes the centre.
        size_t CentredPosition;
    } cases[] = {
        {"values 1 to 5, default 1", ContextMenuBase::FillRange(1, 5, true), 1, 0},
        {"values -12 to 12, default 0", ContextMenuBase::FillRange(-12, 12, false), 0, 12},
        {"one value sits at the centre whatever the default", {7}, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto ring = Make<NumericOuterCircleStrategy>(200, c.Values, c.Default, false);
        EXPECT_NEAR(ring->Elements.at(c.CentredPosition)->Angle, 198.5f, 1e-3f);
    }
}

TEST_F(OuterRingTest, TheSignIsWrittenOnlyForPositiveValuesWhenAsked) {
    // Zero gets no sign even when signs are asked for, and a negative number keeps its minus
    // either way.
    EXPECT_EQ(Labels(*Make<NumericOuterCircleStrategy>(90, std::vector<int32_t>{-3, 0, 3}, 0, true)),
              (std::vector<std::string>{"-3", "0", "+3"}));
    EXPECT_EQ(Labels(*Make<NumericOuterCircleStrategy>(90, std::vector<int32_t>{-3, 0, 3}, 0, false)),
              (std::vector<std::string>{"-3", "0", "3"}));
}

TEST_F(OuterRingTest, OffEveryItemTheNearestByThePlainDifferenceIsActive) {
    // Around 90 the five items stand at 148.5 down to 88.5, so 40 is nearest the last and 200
    // nearest the first. In the case across 0 the items are at 355 and 340: the plain differences
    // from 20 are 335 and 320, so the second wins, although 355 is closer around the circle.
    struct Case {
        const char* Name;
        float Centre;
        float Pointer;
        int32_t Active;
    } cases[] = {
        {"beyond the last item", 90, 40, 4},
        {"beyond the first item", 90, 200, 0},
        {"across 0: the item at 355 is far from 20", 356.5f, 20, 1},
        {"on an item", 90, 119, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int32_t n = c.Centre > 300 ? 2 : 5;
        // The default is the last value in the rings of five and the first in the ring of two,
        // which puts that item at the centre less 1.5.
        auto ring = Make<NumericOuterCircleStrategy>(c.Centre, ContextMenuBase::FillRange(1, n, true), n == 2 ? 1 : 5, false);
        ring->Process(c.Pointer);
        EXPECT_EQ(ring->GetSelectedIndex(), c.Active);
        EXPECT_TRUE(ring->Elements[static_cast<size_t>(c.Active)]->IsSelected);
    }
}

TEST_F(OuterRingTest, AnEmptyRingHasNoItemsAndReportsMinusOne) {
    auto ring = Make<NumericOuterCircleStrategy>(90, std::vector<int32_t>{}, 1, false);
    // Processing an angle must cope with having no items: the ring still counts as built and the
    // index is -1.
    ring->Process(90);
    EXPECT_TRUE(ring->Built);
    EXPECT_TRUE(ring->Elements.empty());
    EXPECT_EQ(ring->GetSelectedIndex(), -1);
}

TEST_F(OuterRingTest, TheTickSoundsOnEveryChangeOfTheActiveItemTwiceForTexts) {
    std::vector<SystemSounds> heard;
    // Listening starts before the ring is made, so a sound during its construction would be
    // counted too.
    menuView.Sounds.AddListener([&](SystemSounds s) { heard.push_back(s); });
    auto numbers = Make<NumericOuterCircleStrategy>(90, std::vector<int32_t>{1, 2, 3}, 2, false);
    numbers->Process(numbers->Elements[0]->Angle);
    // The same angle again changes nothing and stays silent. The ring starts on its default, the
    // second item, so moving to the first and back makes two changes and two ticks.
    numbers->Process(numbers->Elements[0]->Angle);
    numbers->Process(numbers->Elements[1]->Angle);
    EXPECT_EQ(heard.size(), 2u);
    heard.clear();
    auto texts = Make<TextOuterCircleStrategy>(90, std::vector<std::string>{"a", "b"}, 0, std::nullopt);
    texts->Process(texts->Elements[1]->Angle);
    // One change of a text item sounds the tick twice, where a number sounds it once.
    EXPECT_EQ(heard, (std::vector<SystemSounds>{SystemSounds::batch_quantity, SystemSounds::batch_quantity}));
}

}  // namespace
}  // namespace cv::test
