#pragma once
// A trigger volume that lists what lies inside it: on an object with a trigger collider (and
// a kinematic body), while collecting, it empties its list at the start of every physics
// step and takes in each collider the step reports inside the trigger, once; between steps
// the list holds what was inside during the last one. Not collecting (as made), it keeps its
// list and costs nothing per step. Cards and tiles collect while they are taken; the
// selection frame while a frame is drawn. Main thread only.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Handle.h"

namespace cv {

class SceneElement;

class CollisionDetectorScript : public Behaviour, public ITriggerHandler {
public:
    CollisionDetectorScript() { SetEnabled(false); }

    // Start or stop collecting, and enable or disable the object's own collider.
    void Enable();
    void Disable();
    bool IsCollecting() const { return Enabled(); }

    // The scene elements of the collected colliders in collection order (an element with
    // several colliders inside is listed as often); colliders of no element are left out. The
    // list is emptied afterwards.
    virtual std::vector<std::shared_ptr<SceneElement>> GetElementsInBounds();
    const std::vector<Handle<Collider>>& GetCollisions() const { return _colliders; }
    virtual bool ContainsElement(const SceneElement&) const { return false; }

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void FixedUpdate() override { _colliders.clear(); }
    // The scene element a collected collider belongs to, or null.
    static std::shared_ptr<SceneElement> ElementOf(const Handle<Collider>& collider);

    std::vector<Handle<Collider>> _colliders;

private:
    void SetColliderEnabled(bool enabled);
};

}  // namespace cv
