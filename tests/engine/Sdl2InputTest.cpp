/*
 * Pushes hand-made events into SDL's own queue and checks what Input and Screen report once
 * Sdl2Input has polled them. Each test pushes first and then calls Frame, because the queries only
 * reflect what has been polled. Input and Screen are shared by the whole process, so the fixture
 * puts both back to a known state before each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/Sdl2Input.h"
#include "engine/runtime/Screen.h"

namespace cv {
namespace {

// SDL's event queue without a window: the test pushes what a window would report.
class Sdl2InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Expected positions follow from this size, and setting it each time also undoes the
        // resize that another test leaves behind.
        Screen::SetSize(800, 600);
        input.Reset();
    }
    void TearDown() override { SDL_Quit(); }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // The order matters: the last frame's presses and releases must end before the poll records
    // new ones, or BeginFrame would end the events just read.
    void Frame() {
        input.BeginFrame();  // no back end installed: ends the last frame only
        backend.Poll(input);
    }
    SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }

    Input& input = Input::Instance();
    Sdl2Input backend;
};

TEST_F(Sdl2InputTest, KeysMapToTheClientsCodes) {
    struct Case {
        SDL_Keycode Sdl;
        KeyCode Ours;
    } cases[] = {{SDLK_f, KeyCode::F},           {SDLK_0, KeyCode::Alpha0},        {SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_F1, KeyCode::F1},         {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_PAGEDOWN, KeyCode::PageDown},
                 {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_CAPSLOCK, KeyCode::None}};
    for (const auto& c : cases) EXPECT_EQ(Sdl2Input::FromSdlKey(c.Sdl), c.Ours) << c.Sdl;

    Push(Key(SDL_KEYDOWN, SDLK_q));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Q));
    Push(Key(SDL_KEYUP, SDLK_q));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Q));
    EXPECT_FALSE(input.GetKey(KeyCode::Q));
}

TEST_F(Sdl2InputTest, MouseAndWheelFromTheWindowsTopLeftToTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    Push(e);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    Push(wheel);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vec2(100, 550));
    EXPECT_EQ(input.MouseScrollDelta(), Vec2(0, -2));
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEMOTION;
    // SDL marks the mouse events it makes out of touches with this id; taking this one would move
    // the pointer to x 700.
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    fromTouch.motion.x = 700;
    Push(fromTouch);
    Frame();
    EXPECT_EQ(input.MousePosition(), Vec2(100, 550)) << "a touch's mouse copy is left out";
}

TEST_F(Sdl2InputTest, FingersGetSmallIdsAndAResizedWindowResizesTheScreen) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    Push(finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f));
    Push(finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);
    // Finger coordinates are fractions of the window from its top left: 0.5 * 800 = 400 and (1 -
    // 0.25) * 600 = 450.
    EXPECT_EQ(input.GetTouch(0).Position, Vec2(400, 450));
    EXPECT_EQ(input.GetTouch(1).FingerId, 1);
    Push(finger(SDL_FINGERUP, 987654321, 0.5f, 0.25f));
    Frame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    Push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Frame();
    // Finger 42 is still down and keeps id 1, so the newcomer gets the lowest free id, not 2.
    EXPECT_EQ(input.Touches().back().FingerId, 0) << "the freed id is taken again";

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1024;
    resized.window.data2 = 768;
    Push(resized);
    Frame();
    EXPECT_EQ(Screen::Width(), 1024);
    EXPECT_EQ(Screen::Height(), 768);
}

}  // namespace
}  // namespace cv
