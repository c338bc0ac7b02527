#pragma once
// Implemented by a component that wants to know when its object's colliders (or, on a
// body's object, any part of the body) start touching another collider. Called after the
// physics step, guarded: a handler that throws is logged and the step goes on.
#include "engine/physics/Collision.h"

namespace cv {

class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

}  // namespace cv
