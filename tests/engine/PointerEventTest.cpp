/*
 * Plays scripted mouse, touch and key input through the runtime and checks which notifications the
 * pointer event system sends, to whom and in what order. Input is queued in batches separated by
 * NextFrame, and each frame the runtime advances handles one batch. The system finds the object
 * under the pointer among screen rectangles and then colliders seen by the camera, and the Probe
 * on it writes a line to the fixture's log. Most tests compare that log as a whole, so an extra or
 * reordered notification fails them too. The event system and the scene are shared between tests,
 * which is why TearDown empties both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/input/ScreenRectangle.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ScriptedPhysicsBackend.h"
#include "engine/scene/Layers.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {

// Waiting times in the tests are counted in these frames: 30 of them are 0.5 s, 40 are 0.67 s and
// 70 are 1.17 s.
constexpr float Frame = 1.0f / 60;

// Writes every notification of its object as "object.Kind(args)".
class Probe : public Component, public IPointerHandler {
public:
    // Must be set before the first notification, as Add uses it unchecked.
    std::vector<std::string>* Log = nullptr;
    void OnPress(bool isDown) override { Add(Format("Press({0})", isDown)); }
    void OnClick() override { Add("Click"); }
    void OnDoubleClick() override { Add("DoubleClick"); }
    void OnLongPress() override { Add("LongPress"); }
    void OnHover(bool isOver) override { Add(Format("Hover({0})", isOver)); }
    void OnSelect(bool selected) override { Add(Format("Select({0})", selected)); }
    void OnDragStart() override { Add("DragStart"); }
    void OnDrag(const Vec2& d) override { Add(Format("Drag({0},{1})", d.x, d.y)); }
    void OnDragOver(GameObject* dragged) override { Add("DragOver:" + dragged->Name()); }
    void OnDragOut(GameObject* dragged) override { Add("DragOut:" + dragged->Name()); }
    void OnDragEnd() override { Add("DragEnd"); }
    void OnScroll(float delta) override { Add(Format("Scroll({0})", delta)); }
    void OnTooltip(bool show) override { Add(Format("Tooltip({0})", show)); }

private:
    void Add(const std::string& what) { Log->push_back(GetGameObject()->Name() + "." + what); }
};

// A camera 10 units above the origin looking straight down on an 800 x 600 screen: screen
// right is +x, screen up is +z, and one pixel is about 0.019 units at the table.
class PointerEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        camera = GameObject::Create("camera");
        // The event system is not handed a camera by the tests; the tag is what marks this one as
        // the main camera.
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 10, 0});
        camera->GetTransform().SetEulerAngles({90, 0, 0});
        camera->AddComponent<Camera>();
        // The card is 2 units wide, so it covers roughly 52 pixels to each side of (400, 300). A
        // pointer at (420, 305) is still on it, while (700, 300), nearly 6 units to the right,
        // meets the table.
        card = MakeBox("card", {0, 0, 0}, {2, 0.2f, 2});
        table = MakeBox("table", {0, -1, 0}, {100, 0.1f, 100});
    }
    // The probes point into the fixture's log, so their objects have to go before the fixture
    // does. The list of roots is held in a variable of its own, because destroying a root changes
    // the scene while the loop runs. Reset then drops what the event system remembers of the
    // pointers.
    void TearDown() override {
        auto roots = Scene::Current().Roots();
        for (const auto& root : roots) Scene::Current().DestroyImmediate(root.get());
        PointerEventSystem::Instance().Reset();
    }

    // Unlike a bare collider, a box made here also reports to the log, so whatever it receives
    // shows up in the comparisons.
    std::shared_ptr<GameObject> MakeBox(const std::string& name, const Vec3& at, const Vec3& size) {
        auto object = GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<BoxCollider>()->SetSize(size);
        object->AddComponent<Probe>()->Log = &log;
        return object;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Runtime::Instance().Advance(Frame);
    }
    // Runs frames until every queued batch is handled.
    void Run() {
        while (input.Pending() > 1) Runtime::Instance().Advance(Frame);
        // Handles the last batch: with two queued, the loop runs one frame and this line the
        // second. With nothing queued it still runs one frame.
        Runtime::Instance().Advance(Frame);
    }

    ScriptedInput input;
    std::vector<std::string> log;
    std::shared_ptr<GameObject> camera, card, table;
};

TEST_F(PointerEventTest, CameraPicksTheNearestColliderUnderThePointer) {
    auto& events = PointerEventSystem::Instance();
    EXPECT_EQ(events.Raycast({400, 300}), card.get());
    EXPECT_EQ(events.Raycast({700, 300}), table.get());
    // Without an enabled camera there is no ray to cast, so even the table is no longer found.
    camera->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(events.Raycast({400, 300}), nullptr);
}

TEST_F(PointerEventTest, PressAndReleaseInPlaceIsAClickOnThePressedObject) {
    // The move has a frame of its own before the button goes down, which is why the hover comes
    // first here. Tests that move and press in the same batch see no hover before the press.
    input.MoveMouse({400, 300}).NextFrame().MouseDown().NextFrame().MouseUp();
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"card.Hover(True)", "card.Press(True)", "card.Select(True)",
                                             "card.Press(False)", "card.Click"}));
    EXPECT_EQ(PointerEventSystem::Instance().CurrentTouchId(), PointerEventSystem::MouseLeftId);
}

TEST_F(PointerEventTest, DragReportsItsDeltasWhatPassesUnderAndItsEnd) {
    input.MoveMouse({400, 300}).MouseDown().NextFrame();
    // Moves the pointer without a notification, but still sets the point from which the next delta
    // is measured: the drag starts at 410 with Drag(7,0), not Drag(10,0).
    input.MoveMouse({403, 300}).NextFrame();  // within the drag threshold
    input.MoveMouse({410, 300}).NextFrame();
    input.MoveMouse({420, 305}).NextFrame();
    // Leaves the card for the table. The drag itself stays with the card, which also gets the
    // release and the end, while over and out go to what lies under the pointer. The card has not
    // moved, so at first it is told of itself. No click follows a drag.
    input.MoveMouse({700, 300}).NextFrame();
    input.MouseUp();
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "card.Press(True)", "card.Select(True)", "card.DragStart", "card.Drag(7,0)",
                       "card.DragOver:card", "card.Drag(10,5)", "card.Drag(280,-5)", "card.DragOut:card",
                       "table.DragOver:card", "card.Press(False)", "table.DragOut:card", "card.DragEnd"}));
}

TEST_F(PointerEventTest, PressHeldInPlaceIsALongPressWithoutClick) {
    input.MoveMouse({400, 300}).MouseDown();
    Frames(40);  // 0.67 s
    // Moves by 2 and 1 pixels, too little for a drag, so the missing click is due to the long
    // press alone.
    input.MoveMouse({402, 301}).MouseUp();
    Frames(2);
    // The mouse came with its button down: it hovers once the button is up.
    EXPECT_EQ(log, (std::vector<std::string>{"card.Press(True)", "card.Select(True)", "card.LongPress",
                                             "card.Press(False)", "card.Hover(True)"}));
}

TEST_F(PointerEventTest, TwoClicksInTimeMakeADoubleClickAndALateOneDoesNot) {
    input.MoveMouse({400, 300}).MouseDown().NextFrame().MouseUp().NextFrame().MouseDown().NextFrame().MouseUp();
    Run();
    // Another 0.5 s without input, enough for the next click to count as a first one again.
    Frames(30);
    input.MouseDown().NextFrame().MouseUp();
    Run();
    std::vector<std::string> kinds;
    // Keeps the single and the double clicks, as both names contain "Click", and drops presses and
    // hovers. The second click is reported as a click and then as a double click.
    for (const auto& line : log)
        if (line.find("Click") != std::string::npos) kinds.push_back(line);
    EXPECT_EQ(kinds, (std::vector<std::string>{"card.Click", "card.Click", "card.DoubleClick", "card.Click"}));
}

TEST_F(PointerEventTest, WidgetOfTheHighestDepthTakesThePressBeforeTheScene) {
    auto back = GameObject::Create("back");
    auto backRect = back->AddComponent<ScreenRectangle>();
    backRect->SetRect({300, 200}, {200, 200});
    backRect->SetDepth(1);
    back->AddComponent<Probe>()->Log = &log;
    auto front = GameObject::Create("front");
    auto frontRect = front->AddComponent<ScreenRectangle>();
    // This small rectangle lies within the larger one, so (400, 300) is in both and the depth
    // decides. (320, 220) is in the larger one alone, and (100, 100) is in neither and falls
    // through to the scene.
    frontRect->SetRect({390, 290}, {20, 20});
    frontRect->SetDepth(5);
    front->AddComponent<Probe>()->Log = &log;

    auto& events = PointerEventSystem::Instance();
    EXPECT_EQ(events.Raycast({400, 300}), front.get());
    EXPECT_EQ(events.Raycast({320, 220}), back.get());
    EXPECT_EQ(events.Raycast({100, 100}), table.get());
    // An inactive widget no longer takes part, and the one behind it is found instead of the card.
    front->SetActive(false);
    EXPECT_EQ(events.Raycast({400, 300}), back.get());
}

TEST_F(PointerEventTest, GenericHandlerSeesACopyOfEveryNotification) {
    // Has no collider and no rectangle, so the pointer cannot find it; its lines come from being
    // the generic handler. Each copy follows directly after the original.
    auto generic = GameObject::Create("generic");
    generic->AddComponent<Probe>()->Log = &log;
    PointerEventSystem::Instance().SetGenericEventHandler(generic.get());
    input.MoveMouse({400, 300}).MouseDown().NextFrame().MouseUp();
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"card.Press(True)", "generic.Press(True)", "card.Select(True)",
                                             "generic.Select(True)", "card.Press(False)", "generic.Press(False)",
                                             "card.Click", "generic.Click"}));
}

TEST_F(PointerEventTest, TouchDragsOnlyPastTheFingerThresholdAndEndsWithTheFinger) {
    input.TouchDown(3, {400, 300}).NextFrame();
    input.TouchMove(3, {430, 300}).NextFrame();  // under the 40 px of a finger
    // 50 pixels from where the finger went down, so the drag begins, but the delta is counted from
    // the last position: 450 - 430 = 20.
    input.TouchMove(3, {450, 300}).NextFrame();
    input.TouchUp(3);
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"card.Press(True)", "card.Select(True)", "card.DragStart",
                                             "card.Drag(20,0)", "card.DragOver:card", "card.Press(False)",
                                             "card.DragOut:card", "card.DragEnd"}));
    EXPECT_EQ(PointerEventSystem::Instance().CurrentTouchId(), 3);
    // Lifting the finger gives no position, so the last move's remains, just as the finger's id
    // does.
    EXPECT_EQ(PointerEventSystem::Instance().LastEventPosition(), Vec2(450, 300));
}

TEST_F(PointerEventTest, HandedOverDragEndsOnTheNewObject) {
    auto other = GameObject::Create("other");
    other->AddComponent<Probe>()->Log = &log;
    input.MoveMouse({400, 300}).MouseDown().NextFrame().MoveMouse({410, 300}).NextFrame();
    Run();
    // The target lies nowhere under the pointer, so it can get the next delta, 412 - 410 = 2, and
    // the end of the drag through the handover alone.
    PointerEventSystem::Instance().HandOverDrag(other.get());
    input.MoveMouse({412, 300}).NextFrame().MouseUp();
    Run();
    EXPECT_EQ(log.back(), "other.DragEnd");
    EXPECT_NE(std::find(log.begin(), log.end(), "other.Drag(2,0)"), log.end());
}

// The tooltip waits for a mouse at rest on one object (1 s by default) and goes with the
// first move, press or change of object; the wheel reaches whatever lies under the mouse.
// A card's tall trigger box reaches over its neighbour: the neighbour still takes the tap,
// and the press, the release and the hover of the one pointer ask physics once a frame.
TEST_F(PointerEventTest, PickingLeavesTriggersOutAndAsksOncePerPointerAndFrame) {
    ScriptedPhysicsBackend physics;
    auto neighbour = MakeBox("neighbour", {2.5f, 0, 0}, {2, 0.2f, 2});
    // Reaches from x = -0.5 to 3.5 and up to y = 5, so it covers the neighbour and is closer to
    // the camera. It would win the pick if triggers counted.
    auto trigger = MakeBox("trigger", {1.5f, 0, 0}, {4, 10, 2});
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    neighbour->SetLayer(Layers::Scene);
    // 2.5 units at about 0.019 units per pixel are some 132 pixels to the right of the screen's
    // centre.
    const Vec2 atNeighbour(400 + 2.5f / 0.019f, 300);
    EXPECT_EQ(PointerEventSystem::Instance().Raycast(atNeighbour), neighbour.get());

    // The second frame presses, releases, hovers and turns the wheel at one point.
    input.MoveMouse(atNeighbour).NextFrame().MouseDown().MouseUp().Scroll(1);
    // Read after the direct Raycast above, which is not part of the count.
    const int64_t before = physics.Picks();
    Run();
    EXPECT_EQ(physics.Picks() - before, 2);  // two frames, one pointer
    EXPECT_EQ(log, (std::vector<std::string>{"neighbour.Hover(True)", "neighbour.Press(True)", "neighbour.Select(True)",
                                             "neighbour.Press(False)", "neighbour.Click", "neighbour.Scroll(1)"}));
    const PointerHit& hit = PointerEventSystem::Instance().LastRaycastHit();
    EXPECT_EQ(hit.Object.lock(), neighbour);
    EXPECT_EQ(hit.Layer, Layers::Scene);
}

TEST_F(PointerEventTest, HandedOverPressReleasesOnTheNewObjectAndAClearedHoverComesBack) {
    auto& events = PointerEventSystem::Instance();
    input.MoveMouse({400, 300}).MouseDown();
    Run();
    // The release now goes to the table. No click follows, neither on the card, which lost the
    // press, nor on the table, which never had it.
    events.HandOverPress(table.get());
    input.MouseUp();
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"card.Press(True)", "card.Select(True)", "table.Press(False)"}));

    // The release frame itself brought no hover; it takes one more frame with the button up.
    Frames(1);
    EXPECT_EQ(events.HoveredObject(), card.get());
    log.clear();
    events.ClearHovered();
    EXPECT_EQ(events.HoveredObject(), nullptr);
    EXPECT_TRUE(log.empty());  // forgotten without a word
    // The mouse has not moved, yet the card is told again, because the system no longer knows it
    // as hovered.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"card.Hover(True)"}));
}

TEST_F(PointerEventTest, ARestingMouseShowsATooltipAndTheWheelTurnsWhatLiesUnderIt) {
    input.MoveMouse({400, 300});
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"card.Hover(True)"}));
    // 70 frames at rest in all, 1.17 s, so the one second has passed; after the first 30 it had
    // not.
    Frames(40);
    EXPECT_EQ(log.back(), "card.Tooltip(True)");
    // A single pixel is enough to hide the tooltip and start the wait anew.
    input.MoveMouse({401, 300});
    Frames(1);
    EXPECT_EQ(log.back(), "card.Tooltip(False)");
    Frames(70);
    EXPECT_EQ(log.back(), "card.Tooltip(True)");
    input.MouseDown();
    Frames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "card.Press(True)"), log.end());
    // One for the move and one for the press. It is counted rather than read from the end of the
    // log, since the press adds lines of its own in that frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "card.Tooltip(False)"), 2);
    input.MouseUp().NextFrame().MoveMouse({700, 300}).Scroll(2);
    Run();
    EXPECT_EQ(log.back(), "table.Scroll(2)");
    EXPECT_EQ(std::count(log.begin(), log.end(), "card.Tooltip(True)"), 2) << "a pressed or moving mouse shows none";
}

TEST_F(PointerEventTest, KeysGoDownForOneFrameAndStayHeld) {
    Input& keys = Input::Instance();
    // Three batches: the key goes down, an empty one, the key goes up. Pressing it twice in one
    // batch has the same effect as once.
    input.KeyDown(KeyCode::F).KeyDown(KeyCode::F).NextFrame().NextFrame().KeyUp(KeyCode::F);
    Frames(1);
    EXPECT_TRUE(keys.GetKey(KeyCode::F));
    EXPECT_TRUE(keys.GetKeyDown(KeyCode::F));
    Frames(1);
    EXPECT_TRUE(keys.GetKey(KeyCode::F));
    EXPECT_FALSE(keys.GetKeyDown(KeyCode::F));
    Frames(1);
    EXPECT_FALSE(keys.GetKey(KeyCode::F));
    EXPECT_TRUE(keys.GetKeyUp(KeyCode::F));
    // Nothing is queued any more, but the frame still has to clear the key-up mark of the one
    // before.
    Frames(1);
    EXPECT_FALSE(keys.GetKeyUp(KeyCode::F));
}

}  // namespace
}  // namespace cv
