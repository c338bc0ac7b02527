/*
 * Holds two process-wide tables, one of component kinds with their factories and property specs,
 * one of object templates by path, and turns templates into object trees. Kinds must be registered
 * before a template naming them is built, because Build looks them up as it goes. Instantiate
 * finds the template, Build makes the objects depth first with everything inactive, and the root
 * is switched on last. A component that cannot be made is logged and left out without stopping the
 * build.
 */
#include "engine/scene/Templates.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/Layers.h"

namespace cv {
namespace {
struct Kind {
    Templates::Factory Factory;
    std::vector<PropertySpec> Properties;
};
// A function-local static is made on first use, so registration works however early it runs. The
// transparent comparer lets a string_view be looked up without making a string first.
std::map<std::string, Kind, std::less<>>& Kinds() {
    static std::map<std::string, Kind, std::less<>> kinds;
    return kinds;
}
std::map<std::string, ObjectTemplate, std::less<>>& Paths() {
    static std::map<std::string, ObjectTemplate, std::less<>> paths;
    return paths;
}

// Recursive, and hands the object back still inactive: the caller decides its active state. The
// pose is set before the components are added, so a factory already finds the object in its place.
std::shared_ptr<GameObject> Build(const ObjectTemplate& t, GameObject* parent) {
    auto object = GameObject::Create(t.Name, parent);
    // Built inactive, so components wake only once the whole tree stands.
    object->SetActive(false);
    object->SetTag(t.Tag);
    if (!t.Layer.empty()) {
        int32_t layer = Layers::NameToLayer(t.Layer);
        // An unknown layer is not fatal; the object keeps the layer it was created with.
        if (layer < 0) Log::Warn(Format("Template object '{0}' names the unknown layer '{1}'", t.Name, t.Layer));
        else object->SetLayer(layer);
    }
    auto& transform = object->GetTransform();
    transform.SetLocalPosition(t.Position);
    transform.SetLocalEulerAngles(t.EulerAngles);
    transform.SetLocalScale(t.Scale);
    for (const auto& entry : t.Components) Templates::AddComponent(*object, entry);
    // The child takes its own flag while this object is still inactive, so the tree is held back
    // by its root until Instantiate activates it.
    for (const auto& child : t.Children) Build(child, object.get())->SetActive(child.Active);
    return object;
}
}  // namespace

void Templates::ResetForTests() {
    Kinds().clear();
    Paths().clear();
}

void Templates::RegisterKind(std::string kind, Factory factory, std::vector<PropertySpec> properties) {
    // Registering a kind again replaces its factory and its properties together.
    Kinds()[std::move(kind)] = Kind{std::move(factory), std::move(properties)};
}

bool Templates::AddComponent(GameObject& object, const ComponentTemplate& entry) {
    auto kind = Kinds().find(entry.Kind);
    if (kind == Kinds().end()) {
        Log::Error(Format("Template object '{0}' names the unknown component kind '{1}'", object.Name(), entry.Kind));
        return false;
    }
    try {
        // A factory reports failure by throwing a std::exception; what it did to the object before
        // that is not undone.
        kind->second.Factory(object, entry);
        return true;
    } catch (const std::exception& error) {
        Log::Error(Format("Component '{0}' of template object '{1}' failed", entry.Kind, object.Name()), error);
        return false;
    }
}

bool Templates::HasKind(std::string_view kind) { return Kinds().find(kind) != Kinds().end(); }

const std::vector<PropertySpec>* Templates::PropertiesOf(std::string_view kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : &it->second.Properties;
}

bool Templates::CheckProperties(const ComponentTemplate& entry, std::string* error) {
    const auto* specs = PropertiesOf(entry.Kind);
    if (!specs) {
        if (error) *error = "unknown component kind \"" + entry.Kind + "\"";
        return false;
    }
    for (const auto& spec : *specs) {
        auto value = entry.Properties.find(spec.Name);
        // A property the entry leaves out passes. Properties the kind does not list are not looked
        // at either.
        if (value == entry.Properties.end()) continue;
        if (!TemplateProperties::Check(spec, value->second, error)) {
            if (error) *error = entry.Kind + " " + *error;
            return false;
        }
    }
    return true;
}

void Templates::Register(std::string path, ObjectTemplate objectTemplate) { Paths()[std::move(path)] = std::move(objectTemplate); }

bool Templates::Has(std::string_view path) { return Paths().find(path) != Paths().end(); }

// The pointer leads into the table itself. Adding other paths does not move it, registering the
// same path again changes what it points to, and ResetForTests leaves it dangling.
const ObjectTemplate* Templates::Get(std::string_view path) {
    auto it = Paths().find(path);
    return it == Paths().end() ? nullptr : &it->second;
}

std::shared_ptr<GameObject> Templates::Instantiate(std::string_view path, GameObject* parent) {
    const auto* t = Get(path);
    if (!t) {
        Log::Error(Format("No object template at '{0}'", path));
        return nullptr;
    }
    return Instantiate(*t, parent);
}

// Takes a template from anywhere, registered or not.
std::shared_ptr<GameObject> Templates::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent) {
    auto object = Build(objectTemplate, parent);
    object->SetActive(objectTemplate.Active);
    return object;
}

}  // namespace cv
