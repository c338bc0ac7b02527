#pragma once
// The current scene: its root objects, lookups over the whole scene, destruction now or at
// the end of the frame, and the loading of another scene, which keeps the objects that
// survive a scene load. Lookups answer none or an empty list for missing or destroyed
// objects. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace cv {

class Scene {
public:
    static Scene& Current();

    const std::string& Name() const { return _name; }
    const ObjectList& Roots() const { return _roots; }

    // An active object by name, or by a path of names from a root ("Canvas/Panel").
    std::shared_ptr<GameObject> Find(std::string_view nameOrPath) const;
    std::shared_ptr<GameObject> FindWithTag(std::string_view tag) const;
    std::vector<std::shared_ptr<GameObject>> FindGameObjectsWithTag(std::string_view tag) const;

    // The first component of a type or interface anywhere in the scene, roots in order.
    template <class T>
    std::shared_ptr<T> FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : _roots)
            if (auto found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& root : _roots)
            for (auto& found : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(std::move(found));
        return out;
    }

    // Destroys at the end of the current frame (the object stays usable until then).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at once, with its children and components.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    // Replaces the scene at the end of the frame: every root object that does not survive
    // a scene load is destroyed, then the builder registered under the name runs.
    void Load(std::string name);
    void RegisterBuilder(std::string name, std::function<void()> build);

    // The end-of-frame work: deferred destruction, then a pending load.
    void EndOfFrame();

    // Tests that load twice in one process: destroys every object at once (those that survive
    // scene loads too) and forgets pending work, the scene's name and its builders.
    void ResetForTests();

private:
    friend class GameObject;
    void AddRoot(std::shared_ptr<GameObject> object);
    void RemoveRoot(const GameObject* object);

    std::string _name;
    ObjectList _roots;
    std::vector<std::weak_ptr<GameObject>> _pendingObjects;
    std::vector<std::weak_ptr<Component>> _pendingComponents;
    std::optional<std::string> _pendingLoad;
    std::map<std::string, std::function<void()>, std::less<>> _builders;
};

}  // namespace cv
