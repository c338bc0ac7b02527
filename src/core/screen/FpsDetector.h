#pragma once
// A smoothed frame-rate meter: once per frame the smoothed frame time moves a tenth of the
// way towards the frame's time; the process-wide rate is its inverse.
#include "engine/runtime/Behaviour.h"

namespace cv {

class FpsDetector final : public Behaviour {
public:
    FpsDetector() = default;
    // The process-wide frame rate; 0 before the first frame.
    static float GetFps();

protected:
    void Update() override;

private:
    float _smoothed = 0;
};

}  // namespace cv
