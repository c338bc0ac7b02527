/*
 * Exercises the overlay's widgets by building small object trees, changing their components and
 * checking the state or the recorded callbacks that result. Label markup and callback lists are
 * tested as plain values, the other widgets under a root on a 1920 by 1080 screen. Some effects
 * come at once from a setter; others, such as followed anchors, scripted input and running tweens,
 * need the Runtime advanced by frames. The screen, scene, pointer events, dictionary and input are
 * shared by the whole process, so what a test changes there has to be undone before the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/CallbackList.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/Localization.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/ScrollBar.h"
#include "engine/overlay/ScrollView.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/WidgetTween.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {

TEST(LabelMarkupTest, ColoursStylesAndTheEscapedBracket) {
    struct Case {
        const char* Text;
        const char* Shown;
        size_t Runs;
    };
    // A closing colour tag returns to the colour around it, so red, green and red again make three
    // runs. A doubled opening bracket shows one bracket and stops the tag from being read, while a
    // doubled closing bracket has no such meaning and stays as it is. A stray close is swallowed,
    // but tags that are unknown, malformed or unfinished are shown as text and start no run.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"[ff0000]red[-] plain", "red plain", 2},
        {"[ff0000]red [00ff00]green[-] red again[-]", "red green red again", 3},
        {"[i]slanted[/i] and [u]lined[/u]", "slanted and lined", 3},
        {"[[ff0000]not a colour", "[ff0000]not a colour", 1},
        {"a [[b]] c", "a [b]] c", 1},
        {"[-] stray close and [x] unknown tag", " stray close and [x] unknown tag", 1},
        {"[12345] short and [gg0000] not hex", "[12345] short and [gg0000] not hex", 1},
        {"unfinished [ff00", "unfinished [ff00", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Shown, Label::Plain(c.Text));
        EXPECT_EQ(c.Runs, Label::Parse(c.Text).size());
    }
    // Styles nest inside colours: o is coloured, i is coloured and slanted, n is neither. The
    // green byte 80 is 128, so its value is 128 / 255.
    auto runs = Label::Parse("[ff8000]o[i]i[/i][-]n");
    ASSERT_EQ(3u, runs.size());
    EXPECT_NEAR(128 / 255.0f, runs[0].Color->g, 1e-6f);
    EXPECT_TRUE(runs[1].Italic && runs[1].Color);
    EXPECT_FALSE(runs[2].Italic || runs[2].Color);
}

TEST(LabelMarkupTest, AnEscapedUserTextShowsExactlyAsTyped) {
    for (std::string typed : {"[ff0000]fake red", "[i]", "[[", "a[-]b", "]["}) {
        SCOPED_TRACE(typed);
        // The user's text sits between a real colour tag and its close. One run holding exactly
        // the typed text proves that nothing in it was read as markup, and that an ending bracket,
        // as in the third case, does not swallow the closing tag.
        std::string line = "[00ff00]" + Label::Escape(typed) + "[-]";
        auto runs = Label::Parse(line);
        ASSERT_EQ(1u, runs.size());
        EXPECT_EQ(typed, runs[0].Text);
        EXPECT_TRUE(runs[0].Color.has_value());
    }
}

// A run takes the callbacks present when it starts: one removed meanwhile (itself or a later
// one) is skipped and one added meanwhile waits; a copy of a callback removes the original.
TEST(CallbackListTest, ARunTakesWhatTheListHeldWhenItStarted) {
    CallbackList list;
    std::vector<std::string> ran;
    // Declared before they are assigned because the callbacks name them: first removes third, and
    // second removes itself while it is running.
    Callback second, third;
    Callback first = [&] {
        ran.push_back("first");
        list.Remove(third);
        list.Add([&] { ran.push_back("added"); });
    };
    second = [&] {
        ran.push_back("second");
        list.Remove(second);
    };
    third = [&] { ran.push_back("third"); };
    Callback fourth = [&] { ran.push_back("fourth"); };
    // The list gets copies, yet Remove finds them through the original variables: a copied
    // callback counts as the same callback.
    for (const auto& c : {first, second, third, fourth}) list.Add(c);
    list.Add({});  // an empty callback is not kept
    // first takes third out before its turn, so third is skipped, and what first adds waits for
    // the next run. second removes itself without disturbing fourth, which comes after it.
    list.Execute();
    EXPECT_EQ((std::vector<std::string>{"first", "second", "fourth"}), ran);
    ran.clear();
    Callback copy = fourth;
    // After this and the next line only the callback added during the first run is left, since
    // second and third were removed back then.
    list.Remove(copy);
    list.Remove(first);
    list.Execute();
    EXPECT_EQ((std::vector<std::string>{"added"}), ran);
    EXPECT_FALSE(list.Contains(fourth));
}

// Sets up a root with a camera and cleans up the shared scene and pointer state. It leaves the
// root's scaling at its defaults, so a test that needs one unit per pixel sets the style and
// refreshes the root itself.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        auto object = GameObject::Create("root");
        root = object->AddComponent<OverlayRoot>();
        root->SetCamera(GameObject::Create("camera", object.get())->AddComponent<UICamera>());
    }
    void TearDown() override {
        // The list is copied because destroying a root changes the scene's own list.
        auto roots = Scene::Current().Roots();
        for (const auto& r : roots) Scene::Current().DestroyImmediate(r.get());
        // The pointer system outlives the scene, so it is reset to keep one test's pointer state
        // from reaching the next.
        PointerEventSystem::Instance().Reset();
    }
    std::shared_ptr<GameObject> Child(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent : root->GetGameObject());
    }
    std::shared_ptr<OverlayRoot> root;
};

TEST_F(OverlayTest, TheRootsScaleByOneRule) {
    struct Case {
        OverlayRoot::Scaling Style;
        int32_t Manual, Min, Max;
        int32_t ScreenHeight;
        int32_t Active;
    };
    // Relative takes the manual height, raised to the minimum: 720 with a minimum of 800 gives
    // 800. PixelPerfect takes the screen's height held between minimum and maximum: 1080 becomes
    // 900 under a maximum of 900, and 300 becomes 403. A screen without height falls back to the
    // manual 720.
    const Case cases[] = {
        {OverlayRoot::Scaling::Relative, 720, 320, 1536, 1080, 720},
        {OverlayRoot::Scaling::Relative, 720, 800, 1536, 1080, 800},
        {OverlayRoot::Scaling::PixelPerfect, 720, 320, 1536, 1080, 1080},
        {OverlayRoot::Scaling::PixelPerfect, 720, 320, 900, 1080, 900},
        {OverlayRoot::Scaling::PixelPerfect, 720, 403, 1400, 300, 403},
        {OverlayRoot::Scaling::PixelPerfect, 720, 320, 1536, 0, 720},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.ScreenHeight * 2, c.ScreenHeight);
        root->SetStyle(c.Style);
        root->SetManualHeight(c.Manual);
        root->SetMinimumHeight(c.Min);
        root->SetMaximumHeight(c.Max);
        root->Refresh();
        EXPECT_EQ(c.Active, root->ActiveHeight());
        // The scale makes the active height fill the screen: 1080 / 900 = 1.2, and 1080 / 1.2
        // gives the 900 back. With no screen height the scale stays 1, so it is never 0 and can be
        // divided by.
        float scale = c.ScreenHeight > 0 ? static_cast<float>(c.ScreenHeight) / c.Active : 1.0f;
        EXPECT_FLOAT_EQ(scale, root->GetTransform().LocalScale().y);
        EXPECT_FLOAT_EQ(c.ScreenHeight / scale, root->Height());
    }
}

TEST_F(OverlayTest, CompactionKeepsTheOrderAndTiesOfActivePanels) {
    std::vector<std::shared_ptr<ClipPanel>> panels;
    for (int32_t depth : {1005, -3, 40, 40, 7}) {
        panels.push_back(Child("panel")->AddComponent<ClipPanel>());
        panels.back()->SetDepth(depth);
    }
    auto hidden = Child("hidden")->AddComponent<ClipPanel>();
    hidden->SetDepth(500);
    hidden->GetGameObject()->SetActive(false);
    ClipPanel::CompactDepths();
    std::vector<int32_t> depths;
    for (const auto& p : panels) depths.push_back(p->Depth());
    // The distinct depths in order are -3, 7, 40 and 1005, which become 0, 1, 2 and 3. The two
    // panels at 40 share 2, so their tie is kept. The inactive panel takes no number and keeps its
    // 500.
    EXPECT_EQ((std::vector<int32_t>{3, 0, 2, 2, 1}), depths);
    EXPECT_EQ(500, hidden->Depth());
}

TEST_F(OverlayTest, RaisingAnObjectMovesItsPanelsOrElseItsWidgetsInTheEnclosingPanel) {
    auto window = Child("window");
    auto own = window->AddComponent<ClipPanel>();
    auto inner = Child("inner", window.get())->AddComponent<ClipPanel>();
    // The window carries a panel itself, so the raise is added to its panel and to the one nested
    // below it.
    ClipPanel::RaiseDepth(*window, 1000);
    EXPECT_EQ(1000, own->Depth());
    EXPECT_EQ(1000, inner->Depth());

    auto panel = Child("panel")->AddComponent<ClipPanel>();
    auto plain = Child("plain", panel->GetGameObject());
    auto drawn = plain->AddComponent<Widget>();
    auto nested = Child("nested", plain.get());
    nested->AddComponent<ClipPanel>();
    auto byNested = Child("leaf", nested.get())->AddComponent<Widget>();
    // This object has no panel of its own, though one lies below it, so the raise goes to its
    // widgets instead. It stops at the nested panel, whose leaf stays at 0.
    ClipPanel::RaiseDepth(*plain, 5);
    EXPECT_EQ(5, drawn->Depth());
    EXPECT_EQ(0, byNested->Depth());  // drawn by another panel
}

TEST_F(OverlayTest, AnchorsFollowTheirTargetAndBoundsSpanTheSubtree) {
    auto target = Child("target")->AddComponent<Widget>();
    target->SetSize(200, 100);
    target->GetTransform().SetLocalPosition({50, 20, 0});
    auto anchored = Child("anchored")->AddComponent<Widget>();
    anchored->SetPivot(Pivot::BottomLeft);
    // The target spans x -50..150 and y -30..70. The offsets are added to left, bottom, right and
    // top: -40..140 is 180 wide and -25..65 is 90 high. With the pivot at the bottom left the
    // position's x is the left edge, -40. All this holds before any frame has run.
    anchored->SetAnchor(target.get(), 10, 5, -10, -5);
    EXPECT_FLOAT_EQ(180, anchored->Width());
    EXPECT_FLOAT_EQ(90, anchored->Height());
    EXPECT_FLOAT_EQ(-40, anchored->GetTransform().LocalPosition().x);
    target->SetSize(400, 100);
    // A change of the target reaches the anchored widget in the next frame: the target now spans x
    // -150..250, less 10 on either side, which leaves 380.
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_FLOAT_EQ(380, anchored->Width());

    auto group = Child("group");
    auto a = Child("a", group.get())->AddComponent<Widget>();
    a->SetSize(10, 10);
    auto b = Child("b", group.get())->AddComponent<Widget>();
    b->SetSize(10, 10);
    b->GetTransform().SetLocalPosition({100, 40, 0});
    // The bounds are taken in the root's space. The widget a covers -5..5 both ways and b covers x
    // 95..105 and y 35..45, so the union runs from -5 to 105 across and up to 45.
    Bounds bounds = Widget::CalculateBounds(*group, &root->GetTransform());
    EXPECT_FLOAT_EQ(-5, bounds.Min().x);
    EXPECT_FLOAT_EQ(105, bounds.Max().x);
    EXPECT_FLOAT_EQ(45, bounds.Max().y);
}

// A point anchor keeps the widget's pivot at a point of the target, moved by its offset, with
// the widget's own size; it follows the target as that grows.
TEST_F(OverlayTest, APointAnchorKeepsThePivotAtTheTargetsPointAndItsOwnSize) {
    auto target = Child("target")->AddComponent<Widget>();
    target->SetSize(200, 100);
    target->GetTransform().SetLocalPosition({50, 20, 0});
    struct Case {
        Pivot Point;
        Vec2 Offset;
        Vec2 At;  // with the target 200 x 100 around (50, 20)
    };
    // The target spans x -50..150 and y -30..70, and the offset is added to the named point.
    // TopLeft is (-50, 70), moved by (16, -16) to (-34, 54); Bottom is (50, -30), moved by (0, 96)
    // to (50, 66).
    const Case cases[] = {
        {Pivot::TopLeft, {16, -16}, {-34, 54}},
        {Pivot::TopRight, {-8, 0}, {142, 70}},
        {Pivot::Bottom, {0, 96}, {50, 66}},
        {Pivot::Center, {0, 0}, {50, 20}},
        {Pivot::BottomRight, {-1, 1}, {149, -29}},
    };
    for (const auto& c : cases) {
        auto pinned = Child("pinned")->AddComponent<Widget>();
        pinned->SetSize(30, 40);
        pinned->SetPointAnchor(target.get(), c.Point, c.Offset.x, c.Offset.y);
        EXPECT_EQ(Vec2(pinned->GetTransform().LocalPosition()), c.At) << EnumName(c.Point);
        EXPECT_EQ(pinned->Size(), Vec2(30, 40)) << EnumName(c.Point);
    }
    auto corner = Child("corner")->AddComponent<Widget>();
    corner->SetPointAnchor(target.get(), Pivot::TopRight, -10, -10);
    target->SetSize(400, 300);
    Runtime::Instance().Advance(1.0f / 60);
    // Grown to 400 by 300 around (50, 20), the target has its top right corner at (250, 170); the
    // offset of -10 both ways gives (240, 160).
    EXPECT_EQ(Vec2(corner->GetTransform().LocalPosition()), Vec2(240, 160));
    // Side anchors replace it.
    corner->SetAnchor(target.get());
    EXPECT_EQ(corner->Size(), Vec2(400, 300));
}

TEST_F(OverlayTest, PointerInputHitsTheDeepestWidgetUnderItWithHalfOpenEdges) {
    root->SetStyle(OverlayRoot::Scaling::PixelPerfect);
    // The clicks below are given in screen pixels and the buttons in root units, so they only
    // match at a scale of 1.
    root->Refresh();  // one virtual pixel per screen pixel
    ScriptedInput input;
    std::vector<std::string> clicks;
    auto back = Child("back")->AddComponent<Button>();
    back->SetSize(1920, 1080);
    back->OnClickSignal.AddListener([&] { clicks.push_back("back"); });
    auto front = Child("front")->AddComponent<Button>();
    front->SetPivot(Pivot::BottomLeft);
    front->SetSize(100, 50);
    // The back button covers the whole screen, so both lie under the pointer inside the front one;
    // the greater depth decides.
    front->SetDepth(3);
    front->OnClickSignal.AddListener([&] { clicks.push_back("front"); });
    // Screen centre is the root's origin: the front button spans x 960..1060, y 540..590.
    for (Vec2 at : {Vec2(960, 540), Vec2(1059, 589), Vec2(1060, 560), Vec2(1000, 590), Vec2(959, 560)}) {
        // The press and the release are put in separate scripted frames, and the loop below
        // advances far enough to play both. The left and bottom edges at 960 and 540 belong to the
        // front button, while 1060 and 590 are already outside it, so those clicks go to the one
        // behind.
        input.MoveMouse(at).MouseDown().NextFrame().MouseUp().NextFrame();
        for (int i = 0; i < 3; ++i) Runtime::Instance().Advance(1.0f / 60);
    }
    EXPECT_EQ((std::vector<std::string>{"front", "front", "back", "back", "back"}), clicks);
    // A disabled button still covers what lies behind it: the click at (970, 550) reaches neither,
    // and the count stays at 5.
    front->SetIsEnabled(false);
    input.MoveMouse({970, 550}).MouseDown().NextFrame().MouseUp().NextFrame();
    for (int i = 0; i < 3; ++i) Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ(5u, clicks.size());
}

TEST_F(OverlayTest, WidgetTweensPlayForwardAndInReverseFromWhereTheyStand) {
    auto object = Child("panel");
    auto widget = object->AddComponent<Widget>();
    auto tween = object->AddComponent<WidgetTween>();
    tween->SetFrom({0, 0, 0});
    tween->SetTo({1, 0, 0});
    tween->SetDuration(1);
    tween->PlayForward();
    // Four steps of 0.125 make half of the one second. Such steps are exact in binary, so no
    // rounding error builds up. With no property set the tween drives the alpha, from the x of its
    // two ends.
    for (int i = 0; i < 4; ++i) Runtime::Instance().Advance(0.125f);
    EXPECT_FLOAT_EQ(0.5f, widget->Alpha());
    // Reversing goes on from 0.5 instead of jumping to the end, so two steps back give 0.25. The
    // four steps after that are two more than needed: the value stops at 0 and the tween stops
    // playing.
    tween->PlayReverse();
    for (int i = 0; i < 2; ++i) Runtime::Instance().Advance(0.125f);
    EXPECT_FLOAT_EQ(0.25f, widget->Alpha());
    for (int i = 0; i < 4; ++i) Runtime::Instance().Advance(0.125f);
    EXPECT_FLOAT_EQ(0, widget->Alpha());
    EXPECT_FALSE(tween->IsPlaying());

    auto mover = Child("mover")->AddComponent<WidgetTween>();
    mover->SetProperty(WidgetTween::Property::LocalScale);
    mover->SetFrom({1, 1, 1});
    mover->SetTo({2, 2, 2});
    // A tween without a duration takes its end value within PlayForward, before any frame has run.
    mover->SetDuration(0);
    mover->PlayForward();
    EXPECT_FLOAT_EQ(2, mover->GetTransform().LocalScale().x);
}

TEST_F(OverlayTest, AnInputFieldTakesTextOnlyWithTheFocusAndShowsItAsTyped) {
    auto object = Child("field");
    auto field = object->AddComponent<InputField>();
    field->TextLabel = Child("text", object.get())->AddComponent<Label>();
    field->SetCharacterLimit(6);
    std::vector<std::string> changes, submits;
    field->OnChangeSignal.AddListener([&](const std::string& v) { changes.push_back(v); });
    field->OnSubmitSignal.AddListener([&](const std::string& v) { submits.push_back(v); });
    // Without the focus both calls are ignored, so neither leaves an entry in the records checked
    // below.
    field->Insert("ignored");
    field->Submit();
    field->OnSelect(true);
    field->Insert("[f0");
    // Three code points are already there and four are added, so the limit of 6 cuts the x. The
    // limit counts code points, not bytes: the accented letters take two bytes each. Deleting then
    // removes both bytes of the last one, so no half character is left.
    field->Insert("0\xc3\xa9\xc3\xa9x");  // cut after six code points
    field->DeleteBack();                    // one whole code point
    field->Submit();
    EXPECT_EQ((std::vector<std::string>{"[f0", "[f00\xc3\xa9\xc3\xa9", "[f00\xc3\xa9"}), changes);
    EXPECT_EQ((std::vector<std::string>{"[f00\xc3\xa9"}), submits);
    // The value starts with an opening bracket, which has to reach the label as text and not as
    // the start of a tag.
    EXPECT_EQ("[f00\xc3\xa9", field->TextLabel.lock()->ShownText());
}

// What the keyboard types reaches the field with the focus, a frame at a time: the text, the
// back key and the return key; a field without the focus takes none of it.
TEST_F(OverlayTest, TheKeyboardTypesIntoTheFieldWithTheFocus) {
    ScriptedInput input;
    auto typed = Child("typed")->AddComponent<InputField>();
    auto other = Child("other")->AddComponent<InputField>();
    std::vector<std::string> submits;
    typed->OnSubmitSignal.AddListener([&](const std::string& v) { submits.push_back(v); });
    typed->SetSelected(true);
    // The back key removes the exclamation mark typed in the frame before. Each key is released
    // again in the script, so none is left held down when the test ends.
    input.Type("ab").NextFrame().Type("\xc3\xa9!").NextFrame().KeyDown(KeyCode::Backspace).NextFrame();
    input.KeyUp(KeyCode::Backspace).KeyDown(KeyCode::Return).NextFrame().KeyUp(KeyCode::Return).NextFrame();
    // The script is five frames long; six advances play all of it.
    for (int i = 0; i < 6; ++i) Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ("ab\xc3\xa9", typed->Value());
    EXPECT_EQ((std::vector<std::string>{"ab\xc3\xa9"}), submits);
    EXPECT_EQ("", other->Value());
}

// One focus at a time. Losing it by any path (another input, deactivation, destruction, by
// code) runs onUnselect and sends false once; an input without the focus ignores a
// deselection; gaining it while another input runs its callbacks sends nothing.
TEST_F(OverlayTest, AnInputFieldsFocusHooksRunOnEveryPathTheFocusTakes) {
    std::vector<std::string> hooks;
    auto make = [&](const std::string& name) {
        auto field = Child(name)->AddComponent<InputField>();
        // The name is captured by value because the callbacks outlive this call of make. The
        // record is captured by reference, so it has to outlive each focus change the fields can
        // still go through.
        field->onSelect.Add([&hooks, name] { hooks.push_back(name + " select"); });
        field->onUnselect.Add([&hooks, name] { hooks.push_back(name + " unselect"); });
        field->SelectSignal.AddListener([&hooks, name](bool on) { hooks.push_back(name + (on ? " true" : " false")); });
        return field;
    };
    auto a = make("a"), b = make("b");
    a->SetSelected(true);
    // The old field loses the focus before the new one gains it, and for each the hook runs before
    // the signal: a unselect, a false, b select, b true.
    b->SetSelected(true);
    EXPECT_EQ(InputField::Focused(), b.get());
    EXPECT_FALSE(a->IsSelected());
    // The focus is with b by now, so this adds nothing to the record.
    a->OnSelect(false);
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
    a->SetSelected(true);
    // Destroying the object gives up the focus as well, so Focused does not go on pointing at a
    // field that is gone.
    Scene::Current().DestroyImmediate(a->GetGameObject());
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ((std::vector<std::string>{"a select", "a true", "a unselect", "a false", "b select", "b true",
                                        "b unselect", "b false", "a select", "a true", "a unselect", "a false"}),
              hooks);

    hooks.clear();
    auto c = make("c"), d = make("d");
    // The focus moves to d from inside a callback of c. c still reports its loss, but d takes the
    // focus silently: no entry of d may appear in the record.
    c->OnChangeSignal.AddListener([&](const std::string&) { d->SetSelected(true); });
    c->SetSelected(true);
    c->SetValue("x");
    EXPECT_EQ(InputField::Focused(), d.get());
    EXPECT_EQ((std::vector<std::string>{"c select", "c true", "c unselect", "c false"}), hooks);
    // If d still had the focus when TearDown destroys it, its callbacks would write into the local
    // vector after its lifetime has ended.
    d->SetSelected(false);  // before the hooks' record goes
}

TEST_F(OverlayTest, AToggleTurnsOverOnAClickAndAGridLaysOutItsActiveChildren) {
    auto toggle = Child("toggle")->AddComponent<Toggle>();
    auto mark = Child("mark", toggle->GetGameObject())->AddComponent<Widget>();
    toggle->Checkmark = mark;
    std::vector<bool> changes;
    toggle->OnChangeSignal.AddListener([&](bool on) { changes.push_back(on); });
    toggle->OnClick();
    // The click has already turned it on, so setting the same value sends nothing. The click after
    // disabling is ignored too, which leaves a single change in the record.
    toggle->SetValue(true);
    toggle->SetIsEnabled(false);
    toggle->OnClick();
    EXPECT_EQ((std::vector<bool>{true}), changes);
    EXPECT_FLOAT_EQ(1, mark->Alpha());
    // Disabling only stops clicks: code can still change the value, and the mark follows.
    toggle->SetValue(false);
    EXPECT_FLOAT_EQ(0, mark->Alpha());

    auto grid = Child("grid")->AddComponent<Grid>();
    grid->CellWidth = 10;
    grid->CellHeight = 20;
    grid->MaxPerLine = 3;
    std::vector<std::shared_ptr<GameObject>> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child("cell", grid->GetGameObject()));
    // An inactive child takes no cell and leaves no gap. Children 0, 2 and 3 fill the first line
    // at x 0, 10 and 20, and child 4 starts the second line at y -20.
    cells[1]->SetActive(false);
    grid->Reposition();
    EXPECT_EQ(4, grid->Cells());
    EXPECT_EQ(Vec3(0, 0, 0), cells[0]->GetTransform().LocalPosition());
    EXPECT_EQ(Vec3(10, 0, 0), cells[2]->GetTransform().LocalPosition());
    EXPECT_EQ(Vec3(0, -20, 0), cells[4]->GetTransform().LocalPosition());
    EXPECT_EQ(2, grid->Lines());
    // Centred rows: the full one around the origin, the short last one too.
    grid->CenterLines = true;
    grid->Reposition();
    // Each line is centred by its own count: three cells of width 10 stand at -10, 0 and 10, and
    // the single cell of the last line at 0.
    EXPECT_EQ(Vec3(-10, 0, 0), cells[0]->GetTransform().LocalPosition());
    EXPECT_EQ(Vec3(10, 0, 0), cells[3]->GetTransform().LocalPosition());
    EXPECT_EQ(Vec3(0, -20, 0), cells[4]->GetTransform().LocalPosition());
    // A smooth grid slides its cells to their places over frames instead of setting them.
    grid->CenterLines = false;
    grid->AnimateSmoothly = true;
    grid->Reposition();
    // Uncentred, the first cell belongs at 0, but with smoothing on, Reposition leaves it at its
    // old -10. One frame moves it part of the way, and the 120 frames below bring it to within
    // 0.01.
    const Vec3 start = cells[0]->GetTransform().LocalPosition();
    EXPECT_EQ(Vec3(-10, 0, 0), start);
    Runtime::Instance().Advance(1.0f / 60);
    const Vec3 between = cells[0]->GetTransform().LocalPosition();
    EXPECT_GT(between.x, start.x);
    EXPECT_LT(between.x, 0);
    for (int i = 0; i < 120; ++i) Runtime::Instance().Advance(1.0f / 60);
    EXPECT_NEAR(0, cells[0]->GetTransform().LocalPosition().x, 0.01);
}

TEST_F(OverlayTest, AScrollViewKeepsItsContentWithinBoundsAndItsBarInStep) {
    root->SetStyle(OverlayRoot::Scaling::PixelPerfect);
    root->Refresh();
    auto object = Child("list");
    object->AddComponent<ClipPanel>()->SetClipRegion({0, 0, 200, 100});
    auto content = Child("content", object.get());
    auto rows = Child("rows", content.get())->AddComponent<Widget>();
    rows->SetSize(200, 400);
    auto bar = Child("bar")->AddComponent<ScrollBar>();
    bar->SetSize(10, 100);
    auto view = object->AddComponent<ScrollView>();
    view->Content = content;
    view->VerticalScrollBar = bar;
    // The range and the bar are read after a frame, once the view has measured its content. The
    // rows are 400 high in a window of 100, so 300 can be scrolled and the bar shows 100 / 400 =
    // 0.25.
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_FLOAT_EQ(300, view->Range());
    EXPECT_FLOAT_EQ(0.25f, bar->BarSize());
    // 150 of the 300 gives a bar value of 0.5. The next scroll asks for far more than is left and
    // stops at the end, 300.
    view->Scroll(150);
    EXPECT_FLOAT_EQ(0.5f, bar->Value());
    view->Scroll(1000);
    EXPECT_FLOAT_EQ(300, content->GetTransform().LocalPosition().y);
    // The bar is 100 long and its handle a quarter of that, so the handle can travel 75. Dragging
    // by 37.5 from the end takes the view back to 0.5: the bar moves the view just as the view
    // moves the bar.
    bar->OnDrag({0, -37.5f});  // half the bar's travel of 75 pixels back
    EXPECT_FLOAT_EQ(0.5f, view->Position());
    view->ResetPosition();
    EXPECT_FLOAT_EQ(0, bar->Value());
}

TEST_F(OverlayTest, LocalizedLabelsFollowTheDictionary) {
    auto& dictionary = Localization::Instance();
    auto title = Child("title");
    auto label = title->AddComponent<Label>();
    label->SetText("Design text");
    auto localize = title->AddComponent<LocalizeLabel>("start");
    // No language yet: the label keeps what it was made with.
    EXPECT_EQ("Design text", label->Text());

    bool touch = false;
    // The dictionary asks this callback instead of storing a value, so the test can switch between
    // mouse and touch by changing the local variable.
    dictionary.SetTouchControl([&] { return touch; });
    dictionary.Load("English", {{"start", "Click to start"}, {"start Mobile", "Tap to start"}, {"quit", "Quit"}});
    EXPECT_EQ("Click to start", label->Text());
    touch = true;
    // Setting the same key again looks the text up anew. With touch control on, the entry with
    // Mobile after the key is preferred over the plain one.
    localize->SetKey("start");
    EXPECT_EQ("Tap to start", label->Text());
    // A key without a text, or without a variant, shows itself or its plain text.
    localize->SetKey("missing");
    EXPECT_EQ("missing", label->Text());
    localize->SetKey("quit");
    EXPECT_EQ("Quit", label->Text());

    // A label switched off or destroyed is left alone by later switches.
    localize->SetEnabled(false);
    dictionary.Load("Russian", {{"quit", "Vyhod"}});
    EXPECT_EQ("Quit", label->Text());
    // Switching the component on again fetches the text of the language loaded while it was off.
    localize->SetEnabled(true);
    EXPECT_EQ("Vyhod", label->Text());
    Scene::Current().DestroyImmediate(title.get());
    dictionary.Load("English", {{"quit", "Quit"}});
    // The label is still held here after its object is gone, so it can show that the last load did
    // not reach it.
    EXPECT_EQ("Vyhod", label->Text());
    // The dictionary is shared by the process, so it is reset to keep this test's language from
    // the tests that follow.
    dictionary.Reset();
}

TEST(ControlSchemeTest, TheLastPointerInputSetsTheScheme) {
    Input& input = Input::Instance();
    // This relies on no earlier test having left the shared input on touch.
    EXPECT_EQ(ControlScheme::Mouse, input.Scheme());
    input.TouchDown(0, Vec2(10, 10));
    EXPECT_EQ(ControlScheme::Touch, input.Scheme());
    // Keys and a pointer reported where it already is change nothing; the mouse moving does.
    input.SetKey(KeyCode::A, true);
    // Reset clears input state but keeps the scheme, which still stands at Touch.
    input.Reset();
    EXPECT_EQ(ControlScheme::Touch, input.Scheme());
    input.SetMousePosition(Vec2(5, 5));
    EXPECT_EQ(ControlScheme::Mouse, input.Scheme());
    input.TouchDown(1, Vec2(1, 1));
    // The mouse was already at (5, 5), so this is no movement, and the touch just before it still
    // decides the scheme.
    input.SetMousePosition(Vec2(5, 5));
    EXPECT_EQ(ControlScheme::Touch, input.Scheme());
    // A button press counts without any movement. It also leaves the scheme at Mouse, as the first
    // check of this test expects to find it.
    input.SetMouseButton(0, true);
    EXPECT_EQ(ControlScheme::Mouse, input.Scheme());
    input.Reset();
}

}  // namespace
}  // namespace cv
