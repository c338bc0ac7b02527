#pragma once
// Object templates by resource path ("scene/SceneCamera"), and the table of component kinds
// that templates may name. Instantiating builds the object tree in the current scene; a
// kind that is not registered is logged and left out, the rest of the tree is built.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"

namespace cv {

class Templates {
public:
    // Makes a component of a kind on an object from the template's properties.
    using Factory = std::function<void(GameObject& object, const ComponentTemplate& entry)>;

    static void RegisterKind(std::string kind, Factory factory);
    template <class T>
    static void RegisterKind(std::string kind) {
        RegisterKind(std::move(kind), [](GameObject& object, const ComponentTemplate&) { object.AddComponent<T>(); });
    }
    static bool HasKind(std::string_view kind);

    static void Register(std::string path, ObjectTemplate objectTemplate);
    static bool Has(std::string_view path);
    static const ObjectTemplate* Get(std::string_view path);

    // A new object tree from the template at `path`, or none (logged) for an unknown path.
    static std::shared_ptr<GameObject> Instantiate(std::string_view path, GameObject* parent = nullptr);
    static std::shared_ptr<GameObject> Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);
};

}  // namespace cv
