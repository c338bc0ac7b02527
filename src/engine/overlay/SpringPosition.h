#pragma once
// Moves its object's local position towards a target like a spring: each frame the distance
// left shrinks by the share 1 - e^(-strength x dt), so the move is fast at first and slows
// down; within a hundredth of a unit the object lands on the target and the spring switches
// itself off. Layout widgets start one per child they move smoothly. Main thread only.
#include <functional>
#include <memory>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class GameObject;

class SpringPosition final : public Behaviour {
public:
    SpringPosition() = default;

    Vec3 Target{0};
    float Strength = 10;
    // After every step the spring takes.
    std::function<void()> OnMove;

    // Starts the spring of the object towards the target, or re-targets the one it has.
    static std::shared_ptr<SpringPosition> Begin(GameObject& object, const Vec3& target, float strength);

protected:
    void Update() override;
};

}  // namespace cv
