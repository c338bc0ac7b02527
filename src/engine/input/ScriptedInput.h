#pragma once
// The input back end of the tests: a test queues what a user does, frame by frame, and the
// next frame start hands it to the input state, as a window back end would. Each call adds
// to the batch of the next frame; `NextFrame()` closes a batch, so one frame's worth of
// events waits for the frame after. Installs itself while it lives.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/IInputBackend.h"
#include "engine/input/Input.h"

namespace cv {

class ScriptedInput final : public IInputBackend {
public:
    ScriptedInput();
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    ScriptedInput& MoveMouse(const Vec2& position);
    ScriptedInput& MouseDown(int button = 0);
    ScriptedInput& MouseUp(int button = 0);
    ScriptedInput& Scroll(float y);
    ScriptedInput& TouchDown(int32_t fingerId, const Vec2& position);
    ScriptedInput& TouchMove(int32_t fingerId, const Vec2& position);
    ScriptedInput& TouchUp(int32_t fingerId);
    // Text as the keyboard types it (UTF-8).
    ScriptedInput& Type(const std::string& text);
    // Ends the current batch: what follows reaches the frame after it.
    ScriptedInput& NextFrame();
    // Frames whose batches are still waiting.
    size_t Pending() const { return _frames.size(); }

    void Poll(Input& input) override;

private:
    ScriptedInput& Add(std::function<void(Input&)> event);

    std::deque<std::vector<std::function<void(Input&)>>> _frames{1};
};

}  // namespace cv
