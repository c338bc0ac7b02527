/*
 * Queues test input as closures, one batch per frame, and replays the front batch into the input
 * state when it is polled. The builder methods append to the last batch and return the object, so
 * a test chains them. The queue holds at least one batch at all times, which is what lets an
 * append go straight to the back.
 */
#include "engine/input/ScriptedInput.h"

namespace cv {

// The state is reset before the back end goes in, so keys or touches left by an earlier test do
// not leak into this one.
ScriptedInput::ScriptedInput() {
    Input::Instance().Reset();
    Input::Instance().SetBackend(this);
}

ScriptedInput::~ScriptedInput() {
    // Uninstalls only itself: another back end may have been set since, and that one must stay.
    if (Input::Instance().Backend() == this) Input::Instance().SetBackend(nullptr);
}

ScriptedInput& ScriptedInput::Add(std::function<void(Input&)> event) {
    _frames.back().push_back(std::move(event));
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    return Add([key](Input& in) { in.SetKey(key, true); });
}
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    return Add([key](Input& in) { in.SetKey(key, false); });
}
ScriptedInput& ScriptedInput::MoveMouse(const Vec2& position) {
    return Add([position](Input& in) { in.SetMousePosition(position); });
}
ScriptedInput& ScriptedInput::MouseDown(int button) {
    return Add([button](Input& in) { in.SetMouseButton(button, true); });
}
ScriptedInput& ScriptedInput::MouseUp(int button) {
    return Add([button](Input& in) { in.SetMouseButton(button, false); });
}
ScriptedInput& ScriptedInput::Scroll(float y) {
    return Add([y](Input& in) { in.AddScroll(Vec2(0, y)); });
}
ScriptedInput& ScriptedInput::TouchDown(int32_t fingerId, const Vec2& position) {
    return Add([=](Input& in) { in.TouchDown(fingerId, position); });
}
ScriptedInput& ScriptedInput::TouchMove(int32_t fingerId, const Vec2& position) {
    return Add([=](Input& in) { in.TouchMove(fingerId, position); });
}
ScriptedInput& ScriptedInput::TouchUp(int32_t fingerId) {
    return Add([fingerId](Input& in) { in.TouchUp(fingerId); });
}
ScriptedInput& ScriptedInput::Type(const std::string& text) {
    return Add([text](Input& in) { in.AddText(text); });
}

ScriptedInput& ScriptedInput::NextFrame() {
    _frames.emplace_back();
    return *this;
}

void ScriptedInput::Poll(Input& input) {
    // The batch is taken off the queue before its events run, and an empty queue gets a fresh
    // batch, so an event that queues more input writes to a later frame.
    auto batch = std::move(_frames.front());
    _frames.pop_front();
    if (_frames.empty()) _frames.emplace_back();
    for (auto& event : batch) event(input);
}

}  // namespace cv
