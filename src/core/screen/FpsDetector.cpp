/*
 * Averages frame times into a rate held in one file-level variable, which every instance writes
 * and GetFps reads.
 */
#include "core/screen/FpsDetector.h"

#include "engine/runtime/Runtime.h"

namespace cv {
namespace {
float g_fps = 0;
}  // namespace

float FpsDetector::GetFps() { return g_fps; }

void FpsDetector::Update() {
    _smoothed += (Runtime::Instance().DeltaTime() - _smoothed) * 0.1f;
    // While the average is 0 the last rate stays, which avoids a division by zero.
    if (_smoothed > 0) g_fps = 1.0f / _smoothed;
}

}  // namespace cv
