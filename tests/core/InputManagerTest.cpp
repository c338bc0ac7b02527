/*
 * Plays scripted mouse, touch and key input frame by frame and checks what the input manager, its
 * receivers and their dispatchers make of it. The pointer system passes a gesture to the receiver
 * under the pointer, which forwards it to its dispatcher, whose signals are recorded as text and
 * compared in order. The card in the scene reports to a dispatcher of its own, while the manager's
 * object is the generic handler and gets copies of the same events. Scripted steps take effect
 * only as frames advance, so a test queues its input first and then calls Run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "core/input/HotKeys.h"
#include "core/input/InputDispatcher.h"
#include "core/input/InputManager.h"
#include "core/input/InputReciever.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

constexpr float Frame = 1.0f / 60;

std::string Name(const std::shared_ptr<InputReciever>& r) { return r->GetGameObject()->Name(); }

// Writes what a dispatcher's signals carry as "prefix:Kind(receiver,args)".
void Record(IInputDispatcher& d, const std::string& prefix, std::vector<std::string>& log) {
    // The prefix is copied but the log is held by reference, and the listeners below copy this
    // lambda. The log must therefore live for as long as the dispatcher may still raise a signal.
    auto add = [&log, prefix](const std::string& line) { log.push_back(prefix + ":" + line); };
    // Format writes the flag as True or False, which is the spelling the expected lines use.
    d.InputOnPress().AddListener([=](const auto& r, bool down) { add(Format("Press({0},{1})", Name(r), down)); });
    d.InputOnClick().AddListener([=](const auto& r) { add("Click(" + Name(r) + ")"); });
    d.InputOnDoubleClick().AddListener([=](const auto& r) { add("DoubleClick(" + Name(r) + ")"); });
    d.InputOnLongPress().AddListener([=](const auto& r) { add("LongPress(" + Name(r) + ")"); });
    d.InputOnDragStart().AddListener(
        [=](const auto& r, const Vec2& at) { add(Format("DragStart({0},{1},{2})", Name(r), at.x, at.y)); });
    d.InputOnDrag().AddListener(
        [=](const auto& r, const Vec2& by) { add(Format("Drag({0},{1},{2})", Name(r), by.x, by.y)); });
    d.InputOnDragEnd().AddListener([=](const auto& r) { add("DragEnd(" + Name(r) + ")"); });
    // The two generic signals carry no receiver, so their lines name none.
    d.GenericOnDrag().AddListener([=](const Vec2& by) { add(Format("GenericDrag({0},{1})", by.x, by.y)); });
    d.GenericOnDragEnd().AddListener([=] { add("GenericDragEnd"); });
}

// The scene of the pointer tests: a camera looking straight down on an 800 x 600 screen and
// a card whose receiver reports to a dispatcher of its own, as the scene view's does; and
// the input manager.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the manager exists, so that the debug line it writes on starting up is
        // captured as well.
        Log::Install(logger);
        Screen::SetSize(800, 600);
        auto camera = GameObject::Create("camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 10, 0});
        camera->GetTransform().SetEulerAngles({90, 0, 0});
        camera->AddComponent<Camera>();
        scene = GameObject::Create("scene")->AddComponent<InputDispatcher>();
        card = GameObject::Create("card");
        // The card lies around the origin right below the camera, so the screen centre at (400,
        // 300) points at it.
        card->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
        reciever = card->AddComponent<InputReciever>();
        reciever->SetRecieverType(InputRecieverType::SceneObject);
        // Without a dispatcher the receiver would pass nothing on.
        reciever->SetInputDispatcher(scene);
        manager = GameObject::Create("input")->AddComponent<InputManager>();
    }
    void TearDown() override { Log::Install(nullptr); }

    // Plays the queued steps one frame at a time. The last Advance is unconditional, so at least
    // one frame passes even when nothing is queued.
    void Run() {
        while (input.Pending() > 1) Runtime::Instance().Advance(Frame);
        Runtime::Instance().Advance(Frame);
    }
    std::shared_ptr<test::CapturingLogger> logger = std::make_shared<test::CapturingLogger>();
    ScriptedInput input;
    std::shared_ptr<InputDispatcher> scene;
    std::shared_ptr<GameObject> card;
    std::shared_ptr<InputReciever> reciever;
    std::shared_ptr<InputManager> manager;
};

TEST_F(InputManagerTest, ManagerObjectIsTheGenericHandlerAndSurvivesSceneLoads) {
    GameObject* owner = manager->GetGameObject();
    // The manager registers its own object, which is why copies of events aimed at other objects
    // reach it.
    EXPECT_EQ(PointerEventSystem::Instance().GenericEventHandler(), owner);
    EXPECT_TRUE(owner->SurvivesSceneLoad());
    EXPECT_TRUE(owner->CompareTag("input-manager"));
    EXPECT_TRUE(manager->KeyboardActive());
    // Starting up unlocks the keyboard once; the counter is already 0 and stays there.
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "UnlockKeyboard. Lock counter 0"));
}

TEST_F(InputManagerTest, KeyboardLockCounter) {
    enum Op { Lock, Unlock, Release };
    // The keyboard is active only while the counter is 0. Two locks and one unlock leave 1, still
    // locked. An unlock at 0 is not remembered: the lock after it counts to 1 instead of
    // cancelling out. Release clears three locks at once.
    struct Case {
        std::vector<Op> Ops;
        bool Active;
        const char* LastLine;
    } cases[] = {
        {{Lock, Lock, Unlock}, false, "UnlockKeyboard. Lock counter 1"},
        {{Unlock}, true, "UnlockKeyboard. Lock counter 0"},
        {{Unlock, Lock}, false, "LockKeyboard. Lock counter 1"},
        {{Lock, Lock, Lock, Release}, true, "Releas keyboard lock"},
    };
    for (const auto& c : cases) {
        // The manager is shared by the cases, so the counter left by the one before must be
        // cleared first.
        manager->ReleaseKeyboardLock();
        for (Op op : c.Ops) {
            if (op == Lock) manager->LockKeyboard();
            if (op == Unlock) manager->UnlockKeyboard();
            if (op == Release) manager->ReleaseKeyboardLock();
        }
        EXPECT_EQ(manager->KeyboardActive(), c.Active) << c.LastLine;
        // The text is compared in full, so the message's spelling has to match the code exactly.
        EXPECT_EQ(logger->Texts(LogLevel::Debug).back(), c.LastLine);
    }
}

TEST_F(InputManagerTest, LockedKeyboardHidesEveryKeyAndItsKeysDown) {
    std::vector<std::vector<KeyCode>> reported;
    // Each report brings the keys of one frame as a single list, hence the list of lists.
    manager->Dispatcher().OnKeysDown().AddListener([&](const std::vector<KeyCode>& keys) { reported.push_back(keys); });
    manager->LockKeyboard();
    input.KeyDown(KeyCode::F);
    Run();
    EXPECT_FALSE(manager->GetKeyDown(KeyCode::F));
    EXPECT_FALSE(manager->GetKey(KeyCode::F));
    EXPECT_TRUE(reported.empty());
    manager->UnlockKeyboard();
    // F was pressed during the lock and never released. The lock only hides keys, so F shows as
    // held at once, with no further frame.
    EXPECT_TRUE(manager->GetKey(KeyCode::F));
    // Both presses fall into one frame and arrive as one report.
    input.KeyDown(KeyCode::L).KeyDown(KeyCode::Q);
    Run();
    EXPECT_TRUE(manager->GetKeyDown(HotKeys::Lock.Key));
    EXPECT_EQ(reported, (std::vector<std::vector<KeyCode>>{{KeyCode::L, KeyCode::Q}})) << "held F is no new key";
}

TEST_F(InputManagerTest, ScrollProcessingWithItsDiscreteSteps) {
    struct Case {
        float Factor;
        // Each offset is divided by the factor and passed on as a smooth value: 1 becomes 0.5 with
        // factor 2 and 2 with factor 0.5. The values are also summed, and once the sum reaches a
        // whole step in either direction, one step is raised and the sum starts from zero. With
        // 0.4 three times the sums are 0.4, 0.8 and 1.2, so one step comes on the third; the two
        // that follow reach only 0.8. After -0.6 and 0.3 the sum is -0.3, so no step is raised.
        std::vector<float> Offsets, Smooth, Steps;
    } cases[] = {
        {1, {0.4f, 0.4f, 0.4f}, {0.4f, 0.4f, 0.4f}, {1}},
        {1, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, {1}},  // starts again from 0.4
        {1, {-0.6f, 0.3f}, {-0.6f, 0.3f}, {}},
        {1, {-2.5f, 0.9f}, {-2.5f, 0.9f}, {-1}},  // the rest beyond one step is dropped
        {2, {1}, {0.5f}, {}},
        {0.5f, {1}, {2}, {1}},
    };
    for (const auto& c : cases) {
        // A manager of its own for each case, because the running sum would otherwise carry over
        // into the next.
        auto host = GameObject::Create("host")->AddComponent<InputManager>();
        float factor = c.Factor;
        host->SetMouseScrollFactorSource([factor] { return factor; });
        std::vector<float> smooth, steps;
        host->Dispatcher().OnMouseScroll().AddListener([&](float v) { smooth.push_back(v); });
        host->Dispatcher().OnMouseScrollDiscrete().AddListener([&](float v) { steps.push_back(v); });
        for (float offset : c.Offsets) host->JSMouseScrollHandler(offset);
        EXPECT_EQ(smooth, c.Smooth);
        EXPECT_EQ(steps, c.Steps);
    }
}

TEST_F(InputManagerTest, WheelOfTheWindowScrollsAndTheScrollLockTimesOut) {
    std::vector<float> steps;
    int timeouts = 0;
    manager->Dispatcher().OnMouseScrollDiscrete().AddListener([&](float v) { steps.push_back(v); });
    manager->OnMouseLockTimeout().AddListener([&] { ++timeouts; });
    input.Scroll(-1);
    // The lock is set before Run plays the wheel movement, and the step is still raised: the lock
    // shows in IsMouseScrollLocked and does not hold the signal back.
    manager->LockMouse();
    Run();
    EXPECT_EQ(steps, std::vector<float>{-1});
    EXPECT_TRUE(manager->IsMouseScrollLocked());
    // 40 frames are about 0.67 seconds, long enough for the lock to run out. The single frame of
    // Run was not. The timeout is raised once and not again in the frames after it.
    for (int i = 0; i < 40; ++i) Runtime::Instance().Advance(Frame);
    EXPECT_FALSE(manager->IsMouseScrollLocked());
    EXPECT_EQ(timeouts, 1);
}

TEST_F(InputManagerTest, TouchCountLeavesOutTheJoysticksTouch) {
    input.TouchDown(0, {10, 10}).TouchDown(1, {700, 500});
    Run();
    EXPECT_EQ(manager->TouchCount(), 2);
    // An active joystick takes one touch out of the count: 2 fingers become 1. With no finger down
    // the count stays at 0 instead of becoming -1.
    manager->SetJoystickActive(true);
    EXPECT_EQ(manager->TouchCount(), 1);
    input.TouchUp(0).TouchUp(1).NextFrame();
    Run();
    EXPECT_EQ(manager->TouchCount(), 0) << "never below zero";
    EXPECT_EQ(manager->CurrentTouchId(), -1) << "finger 1 becomes -1";
}

TEST_F(InputManagerTest, ScriptedGesturesReachTheReceiverUnderThePointer) {
    std::vector<std::string> log;
    Record(*scene, "scene", log);
    // A press, a drag with its deltas and its end.
    input.MoveMouse({400, 300}).MouseDown().NextFrame();
    input.MoveMouse({410, 300}).NextFrame();
    input.MoveMouse({420, 296}).NextFrame();
    input.MouseUp();
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"scene:Press(card,True)", "scene:DragStart(card,400,300)",
                                             "scene:Drag(card,10,0)", "scene:Drag(card,10,-4)",
                                             "scene:Press(card,False)", "scene:DragEnd(card)"}));
    // A long press, then a double click.
    log.clear();
    input.MouseDown();
    // Holding for about 0.67 seconds passes the long-press time. The release that follows then
    // ends the press without a click.
    for (int i = 0; i < 40; ++i) Runtime::Instance().Advance(Frame);
    // Ends the long press, then presses and releases twice. The second click is reported as a
    // click too, with the double click right after it.
    input.MouseUp().NextFrame().MouseDown().NextFrame().MouseUp().NextFrame().MouseDown().NextFrame().MouseUp();
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"scene:Press(card,True)", "scene:LongPress(card)",
                                             "scene:Press(card,False)", "scene:Press(card,True)",
                                             "scene:Press(card,False)", "scene:Click(card)", "scene:Press(card,True)",
                                             "scene:Press(card,False)", "scene:Click(card)",
                                             "scene:DoubleClick(card)"}));
}

TEST_F(InputManagerTest, GenericDragFollowsEveryDragAndEndsWhenTheButtonChanges) {
    std::vector<std::string> log;
    // Listens to the manager's own dispatcher this time, so the receiver named in the lines is
    // "input", the manager's object, although the pointer is over the card.
    Record(manager->Dispatcher(), "manager", log);
    input.MoveMouse({400, 300}).MouseDown().NextFrame();
    // The first movement only starts the drag, so it brings no GenericDrag line. That signal
    // begins with the next movement, where it comes before the ordinary drag line of the same
    // frame.
    input.MoveMouse({410, 300}).NextFrame();
    input.MoveMouse({415, 302}).NextFrame();
    // Letting go ends the generic drag first, ahead of the release and the ordinary drag end.
    input.MouseUp();
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "manager:Press(input,True)", "manager:DragStart(input,400,300)", "manager:Drag(input,10,0)",
                       "manager:GenericDrag(5,2)", "manager:Drag(input,5,2)", "manager:GenericDragEnd",
                       "manager:Press(input,False)", "manager:DragEnd(input)"}))
        << "the copies reach the manager's own receiver";
}

TEST_F(InputManagerTest, ReceiverWithoutADispatcherSwallowsEveryNotification) {
    std::vector<std::string> log;
    Record(*scene, "scene", log);
    reciever->SetInputDispatcher(nullptr);
    // The notifications are called directly, without the pointer system, so each one runs with no
    // dispatcher set and must return quietly.
    reciever->OnPress(true);
    reciever->OnClick();
    reciever->OnDoubleClick();
    reciever->OnLongPress();
    reciever->OnHover(true);
    reciever->OnSelect(true);
    reciever->OnDragStart();
    reciever->OnDrag({1, 1});
    reciever->OnDragOver(card.get());
    reciever->OnDragOut(card.get());
    reciever->OnDragEnd();
    EXPECT_TRUE(log.empty());
    // With no dispatcher OnPress stops before it stores anything, so the position keeps its zero
    // value.
    EXPECT_EQ(reciever->LastTouchPosition(), Vec2(0)) << "not even the press position is kept";
    // A destroyed dispatcher counts as none.
    reciever->SetInputDispatcher(scene);
    // The object is destroyed while the test still holds the component, and only then is that
    // reference dropped. The receiver has to notice that its dispatcher is gone; a signal still
    // raised would add a line to the log.
    Scene::Current().DestroyImmediate(scene->GetGameObject());
    scene.reset();
    reciever->OnClick();
    EXPECT_TRUE(log.empty());
}

TEST(HotKeysTest, HintTexts) {
    struct Case {
        const char* Key;
        std::string Hint;
    } cases[] = {
        {"context_menu_flip_element", "[FF7F50]\n(F)"},
        {"context_menu_hidden_area_show", "[FF7F50]\n(F)"},
        {"context_menu_hidden_area_hide", "[FF7F50]\n(F)"},
        {"context_menu_launch_dice", "[FF7F50]\n(R)"},
        {"context_menu_element_lock", "[FF7F50]\n(L)"},
        {"context_menu_element_unlock", "[FF7F50]\n(L)"},
        {"context_menu_rotate_element", "[FF7F50]\n(Q,E)"},
        {"context_menu_picture_counter_slide", "[FF7F50]\n(F)"},
        {"context_menu_picture_counter_randomize", "[FF7F50]\n(R)"},
        {"context_menu_show_hand", "[FF7F50]\n(H)"},
        {"context_menu_hide_hand", "[FF7F50]\n(H)"},
        {"context_menu_show_help", "[FF7F50]\n(F1)"},
        {"context_menu_zoom_camera", "[FF7F50]\n(+/-)"},
        {"context_menu_goto_camera", "[FF7F50]\n(0-9)"},
        {"context_menu_set_camera", "[FF7F50]\n(Shift+0-9)"},
        {"Context_menu_flip_element", ""},
        {"context_menu_flip_element ", ""},
        {"context_menu_remove_element", ""},
        {"", ""},
    };
    // Keys are matched exactly: a capital letter or a trailing space finds no hint, and neither
    // does an unknown or empty key. Those give an empty text, not an error.
    for (const auto& c : cases) EXPECT_EQ(HotKeys::GetHotKeyString(c.Key), c.Hint) << c.Key;
    // Pins the numeric values of these key codes, so that renumbering the enum is noticed.
    EXPECT_EQ(static_cast<int>(HotKeys::ZoomPlus.Key), 270);
    EXPECT_EQ(static_cast<int>(HotKeys::ShowHelp.Key), 282);
    // Sliding and flipping share one key, which is why both hints above show F. Changing one
    // binding alone breaks this check.
    EXPECT_EQ(HotKeys::Slide.Key, HotKeys::Flip.Key);
}

}  // namespace
}  // namespace cv
