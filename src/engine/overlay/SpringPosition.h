#pragma once
// Glides its object's local position towards a target, a little further each frame (the
// closer it gets the slower it moves), and switches itself off once it is there. Lists that
// page to an item move with it.
#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class SpringPosition final : public Behaviour {
public:
    SpringPosition() = default;

    Vec3 Target{0, 0, 0};
    // How fast it closes in: the share of the way left it covers in one second is
    // 1 - e^-Strength.
    float Strength = 10;
    // Nearer than this (local units) counts as there.
    static constexpr float Arrived = 0.5f;

    // Glides to `target` from where the object stands.
    void Begin(const Vec3& target) {
        Target = target;
        SetEnabled(true);
    }

protected:
    void Update() override;
};

}  // namespace cv
