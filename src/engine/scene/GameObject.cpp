/*
 * Builds, reparents, searches and destroys the tree of scene objects. Each object is owned by the
 * list that holds it, its parent's children or the current scene's roots, while the link to its
 * parent is a raw pointer. Changes of activity, parent and layer are pushed to the components, the
 * first two down through the descendants as well. Those callbacks may alter the tree, so the loops
 * that make them work on copies or held references.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace cv {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::Create(std::string name, GameObject* parent) {
    std::shared_ptr<GameObject> object(new GameObject(std::move(name)));
    auto transform = std::make_shared<Transform>();
    object->_transform = transform.get();
    object->_components.push_back(transform);
    if (parent && !parent->IsDestroyed()) {
        object->_parent = parent;
        object->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.Add(object);
    } else {
        Scene::Current().AddRoot(object);
    }
    // Comes last because attaching wakes the transform according to the object's activity, which
    // the parent has settled above.
    transform->Attach(object.get());
    return object;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    _activeSelf = active;
    RefreshActivity();
}

void GameObject::RefreshActivity() {
    // An object switched off itself stays inactive when its parent comes on, so the early return
    // below leaves its whole subtree untouched.
    bool inHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (inHierarchy == _activeInHierarchy) return;
    _activeInHierarchy = inHierarchy;
    // Copies: a callback may add or destroy components and children.
    auto components = _components;
    for (const auto& c : components) c->Refresh();
    auto children = _children;
    for (const auto& child : children)
        if (!child->_destroyed) child->RefreshActivity();
}

std::shared_ptr<GameObject> GameObject::GetChild(size_t index) const { return _children[index]; }

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::Detach() {
    // Held: the list may hold the last reference.
    auto self = shared_from_this();
    if (_parent) {
        _parent->_children.Remove(*this);
        _parent = nullptr;
    } else {
        Scene::Current().RemoveRoot(this);
    }
}

void GameObject::SetSiblingIndex(size_t index) {
    if (_parent) _parent->_children.Move(*this, index);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (_destroyed || parent == _parent) return;
    // Refusing the object itself and its descendants keeps the tree free of cycles, which the
    // walks along _parent rely on to end.
    if (parent && (parent == this || parent->IsChildOf(*this) || parent->IsDestroyed())) return;
    // The world pose is read while the old parent is still in place; it is turned into local
    // values once the new one is set.
    Vec3 position = _transform->Position();
    Quat rotation = _transform->Rotation();
    Vec3 scale = _transform->LossyScale();
    auto self = shared_from_this();
    Detach();
    if (parent) {
        _parent = parent;
        parent->_children.Add(self);
    } else {
        Scene::Current().AddRoot(self);
    }
    if (keepWorldPose) {
        const Transform* parentTransform = parent ? &parent->GetTransform() : nullptr;
        Vec3 localPosition = parentTransform ? parentTransform->InverseTransformPoint(position) : position;
        Quat localRotation = parentTransform ? glm::inverse(parentTransform->Rotation()) * rotation : rotation;
        Vec3 parentScale = parentTransform ? parentTransform->LossyScale() : Vec3(1, 1, 1);
        // A world scale of 6 under a parent scale of 3 becomes a local 2; on an axis where the
        // parent's scale is 0, the world value is kept as it is.
        auto divide = [](float s, float p) { return p == 0 ? s : s / p; };
        Vec3 localScale{divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
        // Recomputed even when the local values come out the same: the parent is new.
        _transform->_localPosition = localPosition;
        _transform->_localRotation = glm::normalize(localRotation);
        _transform->_localScale = localScale;
    }
    // The pose is settled before the hooks run, and activity comes last, so components woken by
    // the move already see the new parent and pose.
    _transform->Recompute();
    ParentChanged();
    RefreshActivity();
}

void GameObject::ParentChanged() {
    // Copies: a hook may add or destroy components and children.
    auto components = _components;
    for (const auto& c : components) c->ParentChanged();
    auto children = _children;
    for (const auto& child : children)
        if (!child->_destroyed) child->ParentChanged();
}

void GameObject::SetLayer(int32_t layer) {
    if (_layer == layer) return;
    _layer = layer;
    // The size is read again on each pass, so a component added by a hook is reached too.
    for (size_t i = 0; i < _components.size(); ++i) {
        // Held, in case the hook removes it.
        auto component = _components[i];
        component->LayerChanged();
    }
}

// With a path, the first name must be a direct child; if the rest is not found under it, the next
// child of that name is tried. A single name is looked for among all direct children before going
// deeper, so a near match wins over one further down.
std::shared_ptr<GameObject> GameObject::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto name = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->_name != name) continue;
        if (slash == std::string_view::npos) return child;
        if (auto found = child->Find(path.substr(slash + 1))) return found;
    }
    if (slash != std::string_view::npos) return nullptr;
    for (const auto& child : _children)
        if (auto found = child->Find(path)) return found;
    return nullptr;
}

void GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component || _destroyed || component->GetGameObject()) return;
    // Listed before it is attached, so its Awake can already find it through the object.
    _components.push_back(component);
    component->Attach(this);
}

void GameObject::RemoveComponent(Component& component) {
    _components.erase(std::remove_if(_components.begin(), _components.end(),
                                     [&](const auto& c) { return c.get() == &component; }),
                      _components.end());
}

void GameObject::DestroyNow() {
    if (_destroyed) return;
    auto self = shared_from_this();
    // Each child takes itself out of _children as it is destroyed, hence the copy.
    auto children = _children;
    for (const auto& child : children) child->DestroyNow();
    auto components = _components;
    // Runs in reverse order of adding, so the Transform, added first, is told last. The object's
    // own _destroyed is still false during these callbacks.
    for (auto it = components.rbegin(); it != components.rend(); ++it) (*it)->Destroying();
    _destroyed = true;
    _activeInHierarchy = false;
    Detach();
    // The Transform stays, so a kept reference can still read the last pose.
    _components.erase(std::remove_if(_components.begin(), _components.end(),
                                     [&](const auto& c) { return c.get() != _transform; }),
                      _components.end());
}

}  // namespace cv
