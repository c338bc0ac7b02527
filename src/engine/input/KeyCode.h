/*
 * Gives each key and mouse button a fixed number and registers the enumerators' names. The numbers
 * are written out because they are also used outside the code; renumbering one would change the
 * meaning of values already stored. Digits and letters carry their ASCII codes, the letters those
 * of lower case: Alpha0 is 48 and A is 97.
 */
#pragma once
// The key codes of the keyboard and the mouse buttons, numbered as the client's tables and
// stored settings know them. The names are those the hot-key hints show.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Minus = 45,
    Slash = 47,
    Alpha0 = 48, Alpha1 = 49, Alpha2 = 50, Alpha3 = 51, Alpha4 = 52,
    Alpha5 = 53, Alpha6 = 54, Alpha7 = 55, Alpha8 = 56, Alpha9 = 57,
    Equals = 61,
    Question = 63,
    A = 97, B = 98, C = 99, D = 100, E = 101, F = 102, G = 103, H = 104, I = 105, J = 106,
    K = 107, L = 108, M = 109, N = 110, O = 111, P = 112, Q = 113, R = 114, S = 115, T = 116,
    U = 117, V = 118, W = 119, X = 120, Y = 121, Z = 122,
    Delete = 127,
    // From here on the codes lie above 255, outside the range of a single byte.
    Keypad0 = 256, Keypad1 = 257, Keypad2 = 258, Keypad3 = 259, Keypad4 = 260,
    Keypad5 = 261, Keypad6 = 262, Keypad7 = 263, Keypad8 = 264, Keypad9 = 265,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281,
    F1 = 282, F2 = 283, F3 = 284, F4 = 285, F5 = 286, F6 = 287,
    F7 = 288, F8 = 289, F9 = 290, F10 = 291, F11 = 292, F12 = 293,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
    // These must stay consecutive and in button order, since the input state finds a button's
    // index by subtracting Mouse0: 325 - 323 = 2 for Mouse2.
    Mouse0 = 323, Mouse1 = 324, Mouse2 = 325,
};

}  // namespace cv

// Stands outside the namespace, hence the qualified type name. The list is kept by hand beside the
// enum, so a new key has to be entered in both places.
CV_ENUM_NAMES(cv::KeyCode, None, Backspace, Tab, Return, Escape, Space, Minus, Slash, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4,
              Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Equals, Question, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T,
              U, V, W, X, Y, Z, Delete, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7,
              Keypad8, Keypad9, KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
              UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5,
              F6, F7, F8, F9, F10, F11, F12, RightShift, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
              Mouse0, Mouse1, Mouse2);
