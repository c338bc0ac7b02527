#pragma once
// Implemented by a component that wants to know what lies inside a trigger: on the trigger's
// object (or its body's) it learns of the colliders inside; on the other side's object, of
// the trigger. After every physics step: enter for what came in, stay once for everything
// inside (those that came in too), exit for what left. Called guarded: a handler that throws
// is logged and the step goes on. Disabled or destroyed colliders leave without an exit.
namespace cv {

class Collider;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
};

}  // namespace cv
