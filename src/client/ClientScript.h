#pragma once
// One line of the client's script (`corvana --headless --script FILE`) read into a command:
//   press X Y Z | moveto X Y Z | release      the pointer at the screen point of a table point
//   press PATH | moveto PATH                  ... or at the centre of an overlay object
//   tap X Y Z | secondary X Y Z               press and release (primary / secondary button)
//   drag X1 Y1 Z1 X2 Y2 Z2 [FRAMES]           press, move over FRAMES frames (10), release
//   click PATH                                press and release on the centre of the overlay
//                                             object at that scene path (the rest of the line)
// A point of the table or an object's centre must lie on the screen, and an object pressed
// (press PATH, click PATH) must take the press there, not a widget over it: as a player's
// finger, the script presses only what the screen shows.
//   key NAME | keydown NAME | keyup NAME      a key by its key-code name (Escape, A, Space, ...)
//   scroll STEPS                              the wheel turned by STEPS (up positive) where the
//                                             pointer is
//   type TEXT                                 the rest of the line typed on the keyboard, into
//                                             the input that has the focus
//   wait event NAME [MS] | wait window NAME [MS] | wait frames N
//   state ID | hand | party | turn | players | windows | dump
//   quit
// A blank line or one that starts with '#' is no command. Words are separated by blanks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class ClientScript {
public:
    enum class Verb {
        Press, MoveTo, Release, Tap, Secondary, Drag, Click,
        Key, KeyDown, KeyUp, Scroll, Type,
        WaitEvent, WaitWindow, WaitFrames,
        State, Hand, Party, Turn, Players, Windows, Dump,
        Quit,
    };
    struct Command {
        Verb Kind = Verb::Quit;
        // The command's first word: its answer starts with it.
        std::string Name;
        Vec3 From{0};
        Vec3 To{0};
        // Drag frames, or the frames to wait.
        int32_t Frames = 0;
        int32_t Milliseconds = 0;
        int32_t Id = 0;
        KeyCode Key = KeyCode::None;
        // The wheel's turn of a scroll.
        float Wheel = 0;
        // The path of a click, press or move, the event or window name of a wait, the typed text.
        std::string Text;
    };

    static constexpr int32_t DefaultDragFrames = 10;
    static constexpr int32_t DefaultWaitMilliseconds = 10000;
    static constexpr int32_t MaxWaitMilliseconds = 600000;
    static constexpr int32_t MaxFrames = 100000;

    // The command of a line; none for a line without one (then `error` stays empty) and for a
    // bad line, whose "error NAME REASON" answer `error` holds.
    static std::optional<Command> Parse(std::string_view line, std::string& error);
};

}  // namespace cv
