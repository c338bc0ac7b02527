/*
 * Eases an object's local position towards a target, one step per Update, until it lands and
 * disables itself. Begin reuses a spring the object already has, so a new target redirects the
 * move instead of adding a second spring that pulls against the first, and it enables one that has
 * landed.
 */
#include "engine/overlay/SpringPosition.h"

#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace cv {

namespace {
constexpr float LandingDistance = 0.01f;
}  // namespace

std::shared_ptr<SpringPosition> SpringPosition::Begin(GameObject& object, const Vec3& target, float strength) {
    auto spring = object.GetComponent<SpringPosition>();
    if (!spring) spring = object.AddComponent<SpringPosition>();
    spring->Target = target;
    spring->Strength = strength;
    spring->SetEnabled(true);
    return spring;
}

void SpringPosition::Update() {
    auto& transform = GetTransform();
    const float dt = Runtime::Instance().DeltaTime();
    // The exponential makes the path independent of the frame rate: two steps of half the time
    // leave the same distance as one whole step. Strength 10 over 0.1 s covers about 0.63 of the
    // way; a strength of 0 or less lands at once.
    const float share = Strength > 0 ? 1.0f - std::exp(-Strength * dt) : 1.0f;
    Vec3 at = transform.LocalPosition() + (Target - transform.LocalPosition()) * share;
    const bool landed = glm::length(Target - at) < LandingDistance;
    transform.SetLocalPosition(landed ? Target : at);
    if (OnMove) OnMove();
    if (landed) SetEnabled(false);
}

}  // namespace cv
