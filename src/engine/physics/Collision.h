#pragma once
// The records of contacts: what a collision-enter callback is given, and what the back ends
// report of one step. Pointers in them are valid during the callback or the step only.
#include <cstdint>
#include <span>

#include "engine/scene/EngineMath.h"

namespace cv {

class Collider;
class Rigidbody;

// One point of contact, as seen from one of the two sides.
struct ContactPoint {
    Vec3 Point{0, 0, 0};
    // Points from the other side towards this one: the way this side is pushed.
    Vec3 Normal{0, 0, 0};
    // Negative while the shapes overlap.
    float Separation = 0;
    Collider* ThisCollider = nullptr;
    Collider* OtherCollider = nullptr;
};

// What a collision-enter callback learns: the other side and the points of contact.
struct Collision {
    // The other side's collider of the first contact point, and its body (null: static).
    Collider* OtherCollider = nullptr;
    Rigidbody* OtherBody = nullptr;
    std::span<const ContactPoint> Contacts;
};

// A trigger and a collider touching it.
struct TriggerPair {
    Collider* Trigger = nullptr;
    Collider* Other = nullptr;
    friend bool operator==(const TriggerPair&, const TriggerPair&) = default;
    friend auto operator<=>(const TriggerPair&, const TriggerPair&) = default;
};

// Two sides that started touching in a step, with their contact points as seen from A.
struct ContactPair {
    Collider* A = nullptr;
    Collider* B = nullptr;
    uint32_t FirstContact = 0;
    uint32_t ContactCount = 0;
};

}  // namespace cv
