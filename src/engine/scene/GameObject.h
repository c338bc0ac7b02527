#pragma once
// A scene object: name, tag, layer, its own active flag and the one it has in the hierarchy,
// a parent, ordered children, the survive-scene-load flag and its components, the first of
// which is always its Transform. Objects belong to the current Scene: a root object to the
// scene, a child to its parent. Adding and removing a child (or a root) cost the same however
// many it has, in any order (ObjectList.h). Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectList.h"
#include "engine/scene/Transform.h"

namespace cv {

class Scene;

class GameObject final : public std::enable_shared_from_this<GameObject> {
public:
    // A new active object with a Transform, a root of the current scene or a child of `parent`.
    static std::shared_ptr<GameObject> Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int32_t Layer() const { return _layer; }
    void SetLayer(int32_t layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    // Kept when another scene is loaded; applies to root objects.
    bool SurvivesSceneLoad() const { return _survivesSceneLoad; }
    void SetSurvivesSceneLoad(bool survives) { _survivesSceneLoad = survives; }

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }

    GameObject* Parent() const { return _parent; }
    const ObjectList& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    std::shared_ptr<GameObject> GetChild(size_t index) const;
    // Moves the object under `parent` (null: to the scene's roots) as its last child. With
    // `keepWorldPose` the world position, rotation and scale stay as they were.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    // The place among its parent's children (0 first; past the end: last); nothing for a root.
    void SetSiblingIndex(size_t index);
    bool IsChildOf(const GameObject& ancestor) const;
    // A descendant by name or by a path of names ("Panel/Button"), inactive ones included.
    std::shared_ptr<GameObject> Find(std::string_view path) const;

    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        AddComponent(std::static_pointer_cast<Component>(component));
        return component;
    }
    void AddComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

    // The first component of a type or interface on this object.
    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& c : _components)
            if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !c->IsDestroyed()) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        std::vector<std::shared_ptr<T>> out;
        CollectComponents(out);
        return out;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto found = GetComponent<T>()) return found;
        for (const auto& child : _children)
            if (auto found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<std::shared_ptr<T>> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors outwards.
    template <class T>
    std::shared_ptr<T> GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy)
                if (auto found = o->GetComponent<T>()) return found;
        return nullptr;
    }

private:
    friend class Scene;
    friend class Component;
    friend class ObjectList;
    explicit GameObject(std::string name);

    template <class T>
    void CollectComponents(std::vector<std::shared_ptr<T>>& out) const {
        for (const auto& c : _components)
            if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !c->IsDestroyed()) out.push_back(std::move(typed));
    }
    template <class T>
    void CollectInChildren(std::vector<std::shared_ptr<T>>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        CollectComponents(out);
        for (const auto& child : _children) child->CollectInChildren(out, includeInactive);
    }

    void RefreshActivity();
    // Tells the components of this object and of its descendants that the parent changed.
    void ParentChanged();
    // Destroys the components and children now; called by the scene.
    void DestroyNow();
    void RemoveComponent(Component& component);
    void Detach();

    std::string _name;
    std::string _tag = "Untagged";
    int32_t _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _survivesSceneLoad = false;
    GameObject* _parent = nullptr;
    ObjectList _children;
    // The object's place in the list that holds it: its parent's children or the scene's roots.
    size_t _listSlot = 0;
    std::vector<std::shared_ptr<Component>> _components;
    Transform* _transform = nullptr;
};

}  // namespace cv
