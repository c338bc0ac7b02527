#include "engine/overlay/SpringPosition.h"

#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace cv {

void SpringPosition::Update() {
    auto& transform = GetTransform();
    const Vec3 at = transform.LocalPosition();
    const float step = 1 - std::exp(-Strength * Runtime::Instance().DeltaTime());
    const Vec3 next = at + (Target - at) * step;
    if (glm::length(Target - next) < Arrived) {
        transform.SetLocalPosition(Target);
        SetEnabled(false);
        return;
    }
    transform.SetLocalPosition(next);
}

}  // namespace cv
