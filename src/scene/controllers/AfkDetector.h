#pragma once
// Measures how long the local player has touched nothing. Each frame adds the frame's step
// (in whole milliseconds, rounded) to the idle time; past three minutes the player is marked
// away once, and the away camera flight is asked for. A key or button held (not the P key,
// which starts the away camera by hand) or a pointer move of more than 0.1 in a frame
// restarts the count and marks an away player present again.
#include <cstdint>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class AfkDetectorController;

class AfkDetector final : public Behaviour {
public:
    static constexpr int64_t TimeToGoAfkMs = 3 * 60 * 1000;

    void SetController(AfkDetectorController* controller) { _controller = controller; }
    bool IsAfk() const { return _isAfk; }
    void SetIsAfk(bool value) { _isAfk = value; }
    int64_t IdleMs() const { return _idleMs; }

    void ResetAfk();

protected:
    void Update() override;

private:
    bool ActivitySeen();

    AfkDetectorController* _controller = nullptr;
    int64_t _idleMs = 0;
    bool _isAfk = false;
    bool _hasPointer = false;
    Vec2 _lastPointer{0, 0};
};

}  // namespace cv
