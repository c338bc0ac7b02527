#pragma once
// Object templates by resource path ("scene/SceneCamera"), and the table of component kinds
// that templates may name, each with the properties it reads. Instantiating builds the
// object tree in the current scene; a kind that is not registered is logged and left out,
// the rest of the tree is built.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateProperties.h"

namespace cv {

class Templates {
public:
    // Makes a component of a kind on an object from the template's properties.
    using Factory = std::function<void(GameObject& object, const ComponentTemplate& entry)>;

    // A kind with the properties its factory reads; a template read from content must give
    // each of them in its form (TemplateProperties).
    static void RegisterKind(std::string kind, Factory factory, std::vector<PropertySpec> properties = {});
    template <class T>
    static void RegisterKind(std::string kind) {
        RegisterKind(std::move(kind), [](GameObject& object, const ComponentTemplate&) { object.AddComponent<T>(); });
    }
    static bool HasKind(std::string_view kind);
    // The properties a kind reads; null for a kind that is not registered.
    static const std::vector<PropertySpec>* PropertiesOf(std::string_view kind);
    // Whether every property of the entry that its kind reads has its form; `error` names
    // the first that does not.
    static bool CheckProperties(const ComponentTemplate& entry, std::string* error = nullptr);
    // Adds the component of an entry's kind to an object, as a template build does; false,
    // logged, for a kind that is not registered or a factory that fails.
    static bool AddComponent(GameObject& object, const ComponentTemplate& entry);

    static void Register(std::string path, ObjectTemplate objectTemplate);
    static bool Has(std::string_view path);
    static const ObjectTemplate* Get(std::string_view path);

    // A new object tree from the template at `path`, or none (logged) for an unknown path.
    static std::shared_ptr<GameObject> Instantiate(std::string_view path, GameObject* parent = nullptr);
    static std::shared_ptr<GameObject> Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);

    // Tests that load twice in one process: forgets every kind and template.
    static void ResetForTests();
};

}  // namespace cv
