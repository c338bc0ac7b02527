#pragma once
// A component of a scene object. The object owns its components; a component's link back
// to its object is cleared when either is destroyed, so a component kept past its object's
// end reads as destroyed and has no object.
#include <memory>

namespace cv {

class GameObject;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is on; null once destroyed.
    GameObject* GetGameObject() const { return _gameObject; }
    Transform& GetTransform() const;
    bool IsDestroyed() const { return _destroyed; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, not destroyed, and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }

protected:
    Component() = default;

    // Called once, when the object is first active in the hierarchy with this component on it.
    virtual void Awake() {}
    // Called each time the component becomes active and enabled, and when it stops being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Called once, when the component or its object is destroyed.
    virtual void OnDestroy() {}
    // Called when the object, or one of its ancestors, moved to another parent; the world
    // pose is already the new one.
    virtual void OnTransformParentChanged() {}

    // Hooks for kinds the runtime drives: the component joined or left its object, or its
    // object left the active hierarchy.
    virtual void Attached() {}
    virtual void Detached() {}
    virtual void Deactivated() {}
    // The component became active and enabled (after OnEnable), or stopped being so (after
    // OnDisable).
    virtual void LiveChanged(bool live) {}
    // The object's layer changed.
    virtual void LayerChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    void Attach(GameObject* owner);
    // Brings the enabled state and the awake call in line with the object's activity.
    void Refresh();
    void Destroying();
    void ParentChanged();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _live = false;
    bool _wasActive = false;
    bool _destroyed = false;
};

}  // namespace cv
