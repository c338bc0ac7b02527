/*
 * Searches the tree of root objects and carries out destruction and scene changes. Deferred
 * requests are queued as weak references, and the end-of-frame step passes them to the immediate
 * forms, components before objects, and only then performs a pending load. That load clears the
 * roots that don't survive it before the new scene's builder runs.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <iterator>

#include "base/Format.h"
#include "base/Log.h"

namespace cv {
namespace {

// Depth first, parent before children. An inactive object ends the search of its whole branch,
// since nothing below it can be active in the hierarchy.
std::shared_ptr<GameObject> FindActive(const std::shared_ptr<GameObject>& object, std::string_view name) {
    if (!object->ActiveInHierarchy()) return nullptr;
    if (object->Name() == name) return object;
    for (const auto& child : object->Children())
        if (auto found = FindActive(child, name)) return found;
    return nullptr;
}

// Visits inactive objects too; the visitor has to filter them.
template <class F>
void Walk(const std::shared_ptr<GameObject>& object, F& visit) {
    visit(object);
    for (const auto& child : object->Children()) Walk(child, visit);
}

}  // namespace

Scene& Scene::Current() {
    static Scene scene;
    return scene;
}

std::shared_ptr<GameObject> Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& root : _roots)
            if (auto found = FindActive(root, nameOrPath)) return found;
        return nullptr;
    }
    // "/Canvas/Panel" becomes "Canvas/Panel": the root name is "Canvas" and "Panel" is looked up
    // below it. Without a further slash, the root itself is the answer.
    if (slash == 0) {  // "/Root/Child" names a root explicitly
        nameOrPath.remove_prefix(1);
        slash = nameOrPath.find('/');
    }
    auto rootName = nameOrPath.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
        if (slash == std::string_view::npos) return root;
        auto found = root->Find(nameOrPath.substr(slash + 1));
        // A miss goes on to the next root, because several roots may share a name.
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

std::shared_ptr<GameObject> Scene::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<GameObject>> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<std::shared_ptr<GameObject>> out;
    auto visit = [&](const std::shared_ptr<GameObject>& o) {
        if (o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o);
    };
    for (const auto& root : _roots) Walk(root, visit);
    return out;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Asking twice is harmless: by the second entry the object is either gone or already marked
    // destroyed, and both are passed over.
    _pendingObjects.push_back(object->weak_from_this());
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    _pendingComponents.push_back(component->weak_from_this());
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Keeps the object alive while its parent lets go of it.
    auto keep = object->shared_from_this();
    object->DestroyNow();
}

void Scene::DestroyImmediate(Component* component) {
    if (!component || component->IsDestroyed()) return;
    // This also catches a deferred request, which ends up here at the end of the frame.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("A Transform can't be destroyed; destroy its object instead");
        return;
    }
    // Holds the component through its own teardown and its removal from the owner, either of which
    // might drop the last other reference.
    auto keep = component->shared_from_this();
    auto* owner = component->GetGameObject();
    component->Destroying();
    if (owner) owner->RemoveComponent(*component);
}

// A later call in the same frame replaces the earlier name.
void Scene::Load(std::string name) { _pendingLoad = std::move(name); }

void Scene::RegisterBuilder(std::string name, std::function<void()> build) { _builders[std::move(name)] = std::move(build); }

void Scene::EndOfFrame() {
    // Destruction may ask for more destruction; that waits for the next frame.
    auto components = std::move(_pendingComponents);
    // Emptied before the loop, so requests made during destruction collect here for the next
    // frame.
    _pendingComponents.clear();
    for (auto& weak : components)
        if (auto c = weak.lock()) DestroyImmediate(c.get());
    auto objects = std::move(_pendingObjects);
    _pendingObjects.clear();
    for (auto& weak : objects)
        if (auto o = weak.lock()) DestroyImmediate(o.get());

    if (!_pendingLoad) return;
    std::string name = std::move(*_pendingLoad);
    // Cleared before the builder runs, so a load requested by the builder is kept for the next
    // frame.
    _pendingLoad.reset();
    // Loops over a copy, because destruction may add roots, which would invalidate iterators into
    // the live list.
    auto roots = _roots;
    for (const auto& root : roots)
        if (!root->SurvivesSceneLoad()) DestroyImmediate(root.get());
    // The old roots are gone by now, so an unknown name or a failing builder doesn't bring the
    // former scene back.
    _name = name;
    auto builder = _builders.find(name);
    if (builder == _builders.end()) {
        Log::Error(Format("Scene '{0}' couldn't be loaded: no such scene", name));
        return;
    }
    try {
        builder->second();
    } catch (const std::exception& error) {
        Log::Error(Format("Scene '{0}' failed to load", name), error);
    }
}

void Scene::ResetForTests() {
    _pendingObjects.clear();
    _pendingComponents.clear();
    _pendingLoad.reset();
    // A component's OnDestroy may make new objects: a few passes take those too.
    for (int pass = 0; pass < 8 && !_roots.empty(); ++pass) {
        auto roots = _roots;
        for (const auto& root : roots) DestroyImmediate(root.get());
    }
    // Destruction in the passes above may have queued more work.
    _pendingObjects.clear();
    _pendingComponents.clear();
    _name.clear();
    _builders.clear();
}

void Scene::AddRoot(std::shared_ptr<GameObject> object) { _roots.Add(std::move(object)); }

void Scene::RemoveRoot(const GameObject* object) { _roots.Remove(*object); }

}  // namespace cv
