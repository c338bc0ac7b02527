/*
 * Drains the SDL event queue once per poll and turns each event into calls on the input state.
 * Keys and mouse buttons are mapped to the engine's own codes and dropped when they have none.
 * Positions are flipped to a bottom-left origin with the current screen height. Fingers go through
 * a slot table whose index is the id the rest of the engine sees, so a slot must stay put from
 * finger down to finger up.
 */
#include "engine/input/Sdl2Input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/runtime/Screen.h"

namespace cv {
namespace {
// Keys whose SDL code differs from ours.
constexpr std::pair<SDL_Keycode, KeyCode> Special[] = {
    {SDLK_KP_0, KeyCode::Keypad0},           {SDLK_KP_1, KeyCode::Keypad1},       {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},           {SDLK_KP_4, KeyCode::Keypad4},       {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},           {SDLK_KP_7, KeyCode::Keypad7},       {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},           {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide}, {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},   {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_UP, KeyCode::UpArrow},             {SDLK_DOWN, KeyCode::DownArrow},     {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},         {SDLK_INSERT, KeyCode::Insert},      {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},                {SDLK_PAGEUP, KeyCode::PageUp},      {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_F1, KeyCode::F1},                  {SDLK_F2, KeyCode::F2},              {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},                  {SDLK_F5, KeyCode::F5},              {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},                  {SDLK_F8, KeyCode::F8},              {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},                {SDLK_F11, KeyCode::F11},            {SDLK_F12, KeyCode::F12},
    {SDLK_RSHIFT, KeyCode::RightShift},      {SDLK_LSHIFT, KeyCode::LeftShift},   {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},      {SDLK_RALT, KeyCode::RightAlt},      {SDLK_LALT, KeyCode::LeftAlt},
};

// Only y changes: on a screen 720 high, a window y of 20 becomes 700.
Vec2 FromWindow(int32_t x, int32_t y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)};
}

// SDL numbers the middle button before the right one, so the numbers cannot be shifted across.
// Extra buttons give -1, which the caller ignores.
int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

// Tries the direct cast first, then the switch, then a linear scan of the table. SDL's letter
// codes are the lower-case characters whether or not shift is held, so the upper-case range needs
// no case here.
KeyCode Sdl2Input::FromSdlKey(int32_t sdlKey) {
    // Printable keys and the few controls below them share the numbers.
    if ((sdlKey >= 'a' && sdlKey <= 'z') || (sdlKey >= '0' && sdlKey <= '9')) return static_cast<KeyCode>(sdlKey);
    switch (sdlKey) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_QUESTION: return KeyCode::Question;
        case SDLK_DELETE: return KeyCode::Delete;
        default: break;
    }
    for (const auto& [sdl, ours] : Special)
        if (sdl == sdlKey) return ours;
    // A key found nowhere ends as None, and Poll then leaves the input state untouched.
    return KeyCode::None;
}

// Gives the slot index of a finger, or -1 for an unknown one when `add` is false. With slots
// holding 8, 0 and 10, finger 7 has id 0 and finger 9 has id 2; a new finger 20 takes the free id
// 1 and is stored as 21.
int32_t Sdl2Input::FingerId(int64_t sdlFinger, bool add) {
    // SDL's finger ids are large and never 0 on real devices; 0 is kept as the free mark by
    // storing every finger plus one.
    int64_t key = sdlFinger + 1;
    // Known fingers are looked up before a free slot is taken, so a repeated down for one finger
    // keeps its id instead of filling a second slot.
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == key) return static_cast<int32_t>(i);
    if (!add) return -1;
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == 0) {
            _fingers[i] = key;
            return static_cast<int32_t>(i);
        }
    // The table grows only when no slot is free, so its size is the largest number of fingers held
    // at once.
    _fingers.push_back(key);
    return static_cast<int32_t>(_fingers.size() - 1);
}

void Sdl2Input::ReleaseFinger(int64_t sdlFinger) {
    // The slot is zeroed, not erased: erasing would shift the ids of the later fingers that are
    // still down.
    std::replace(_fingers.begin(), _fingers.end(), sdlFinger + 1, int64_t{0});
}

void Sdl2Input::Poll(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The key symbol follows the keyboard layout, not the physical position of the
                // key.
                if (KeyCode key = FromSdlKey(e.key.keysym.sym); key != KeyCode::None)
                    input.SetKey(key, e.type == SDL_KEYDOWN);
                break;
            // Typed text arrives apart from the key events, already composed and in UTF-8.
            case SDL_TEXTINPUT: input.AddText(e.text.text); break;
            case SDL_MOUSEMOTION:
                // Touches come as fingers; their mouse copies are left out.
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.SetMousePosition(FromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The position goes in before the button, so a press or release counts at the
                // place of its own event even when no motion came first.
                input.SetMousePosition(FromWindow(e.button.x, e.button.y));
                if (int button = MouseButton(e.button.button); button >= 0)
                    input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL: {
                // A flipped wheel reports both axes negated; multiplying by -1 turns a y of -1
                // back into 1.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.AddScroll(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are fractions of the window from the top left: a y of 0.25 on
                // a screen 800 high becomes 600.
                Vec2 at(e.tfinger.x * static_cast<float>(Screen::Width()),
                        (1 - e.tfinger.y) * static_cast<float>(Screen::Height()));
                // Only a finger down may claim a slot. A motion or release of a finger without one
                // gets -1 and is dropped.
                int32_t id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) input.TouchDown(id, at);
                else if (e.type == SDL_FINGERMOTION) input.TouchMove(id, at);
                else {
                    // The release carries a position of its own, so the touch moves there before
                    // it goes up. The slot is freed last, once the input state is done with the
                    // id.
                    input.TouchMove(id, at);
                    input.TouchUp(id);
                    ReleaseFinger(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                // The size changes at once, so positions later in the same queue are already
                // converted with the new height.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize(e.window.data1, e.window.data2);
                // Keys held while the window loses focus never report their release.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.Reset();
                break;
            // The flag stays set once raised, and the rest of the queue is still handled.
            case SDL_QUIT: _quitRequested = true; break;
            default: break;
        }
    }
}

}  // namespace cv
