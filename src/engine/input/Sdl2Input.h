#pragma once
// The input back end of an SDL2 window: keyboard, mouse, wheel and touch events of the
// frame, turned into the input state. Window positions (top-left origin) become pointer
// positions from the bottom-left; a resized window resizes the screen. Fingers get the
// lowest free id from 0 while they touch. SDL must have its event system started.
#include <cstdint>
#include <vector>

#include "engine/input/IInputBackend.h"
#include "engine/input/KeyCode.h"

namespace cv {

class Sdl2Input final : public IInputBackend {
public:
    void Poll(Input& input) override;
    // The window was asked to close.
    bool QuitRequested() const { return _quitRequested; }

    // Our key code of an SDL key; None for keys the client has no code for.
    static KeyCode FromSdlKey(int32_t sdlKey);

private:
    int32_t FingerId(int64_t sdlFinger, bool add);
    void ReleaseFinger(int64_t sdlFinger);

    std::vector<int64_t> _fingers;  // SDL finger of each of our ids; 0 marks a free id
    bool _quitRequested = false;
};

}  // namespace cv
