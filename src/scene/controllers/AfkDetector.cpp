/*
 * Counts idle time per frame and tells the controller when it passes the limit. Input is looked at
 * after the count, and ResetAfk then clears the time and ends an away state. The away flag is
 * written through the controller's SetAfk, which calls back SetIsAfk.
 */
#include "scene/controllers/AfkDetector.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "model/Model.h"
#include "scene/SceneSignals.h"
#include "scene/controllers/AfkDetectorController.h"
#include "scene/controllers/SceneControllerSignals.h"

namespace cv {

void AfkDetector::Update() {
    _idleMs += static_cast<int64_t>(std::llround(static_cast<double>(Runtime::Instance().DeltaTime()) * 1000.0));
    if (_idleMs > TimeToGoAfkMs && !_isAfk && _controller) {
        _controller->SetAfk(true);
        _controller->StartAfkCamera();
    }
    if (ActivitySeen()) ResetAfk();
}

bool AfkDetector::ActivitySeen() {
    const auto& input = Input::Instance();
    const Vec2 pointer = input.MousePosition();
    const Vec2 delta = _hasPointer ? pointer - _lastPointer : Vec2(0);
    _lastPointer = pointer;
    _hasPointer = true;
    if (std::abs(delta.x) > 0.1f || std::abs(delta.y) > 0.1f) return true;
    // Comes after the pointer test, so a moved pointer still counts while P is held, but other
    // keys and buttons do not.
    if (input.GetKey(KeyCode::P)) return false;
    if (input.AnyKey()) return true;
    for (int button = 0; button < Input::MouseButtons; ++button)
        if (input.GetMouseButton(button)) return true;
    return false;
}

void AfkDetector::ResetAfk() {
    // Without a current player the idle time keeps running.
    if (!_controller || !_controller->ClientModel() || !_controller->ClientModel()->CurrentPlayer()) return;
    _idleMs = 0;
    if (!_isAfk) return;
    _controller->SetAfk(false);
    if (const auto& quit = _controller->AfkQuit()) quit->Dispatch();
}

}  // namespace cv
