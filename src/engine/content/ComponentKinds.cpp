#include "engine/content/ComponentKinds.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace cv {
namespace {

const std::string* Text(const ComponentTemplate& entry, const std::string& property) {
    auto it = entry.Properties.find(property);
    return it == entry.Properties.end() ? nullptr : &it->second;
}

// A property's value, read in its form. A template read from content was checked already; one
// registered in code is checked here, and a bad value fails the component (logged by the build).
template <class T, class Read>
std::optional<T> Value(const ComponentTemplate& entry, const PropertySpec& spec, Read read) {
    const std::string* text = Text(entry, spec.Name);
    if (!text) return std::nullopt;
    std::optional<T> value = read(*text);
    if (!value) {
        std::string why;
        TemplateProperties::Check(spec, *text, &why);
        throw std::invalid_argument(entry.Kind + " " + why);
    }
    return value;
}

// The asset an asset property names, when the template brought it; a warning when it did not.
template <class T>
std::shared_ptr<T> AssetOf(const GameObject& object, const ComponentTemplate& entry, const std::string& property) {
    const std::string* name = Text(entry, property);
    if (!name) return nullptr;
    auto it = entry.Assets.find(property);
    auto asset = it == entry.Assets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    if (!asset)
        Log::Warn(Format("{0} of '{1}' names the {2} '{3}', which its template did not bring", entry.Kind, object.Name(),
                         T::StaticTypeName(), *name));
    return asset;
}

const PropertySpec MeshProperty{"Mesh", PropertyForm::Asset, 0, 0, std::string(Mesh::StaticTypeName())};
const PropertySpec ShaderProperty{"Shader", PropertyForm::Text};
const PropertySpec ColorProperty{"Color", PropertyForm::Color};
const PropertySpec MainTextureProperty{"MainTexture", PropertyForm::Asset, 0, 0, std::string(Texture2D::StaticTypeName())};
const PropertySpec RenderQueueProperty{"RenderQueue", PropertyForm::Integer, 0, Shader::MaxQueue};
const PropertySpec CenterProperty{"Center", PropertyForm::Vector3};
const PropertySpec SizeProperty{"Size", PropertyForm::Vector3, 0};
const PropertySpec IsTriggerProperty{"IsTrigger", PropertyForm::Bool};

auto Vector(const PropertySpec& spec) {
    return [&spec](const std::string& text) { return TemplateProperties::ReadVector3(text, spec.Min, spec.Max); };
}

void AddMeshFilter(GameObject& object, const ComponentTemplate& entry) {
    auto filter = object.AddComponent<MeshFilter>();
    filter->SetSharedMesh(AssetOf<Mesh>(object, entry, MeshProperty.Name));
}

void AddMeshRenderer(GameObject& object, const ComponentTemplate& entry) {
    const std::string* shader = Text(entry, ShaderProperty.Name);
    auto material = std::make_shared<Material>(shader ? *shader : std::string(Shader::FallbackName), object.Name());
    if (auto color = Value<Vec4>(entry, ColorProperty, [](const std::string& t) { return TemplateProperties::ReadColor(t); }))
        material->SetColor(*color);
    if (Text(entry, MainTextureProperty.Name)) material->SetMainTexture(AssetOf<Texture2D>(object, entry, MainTextureProperty.Name));
    if (auto queue = Value<int32_t>(entry, RenderQueueProperty, [](const std::string& t) {
            return TemplateProperties::ReadInteger(t, RenderQueueProperty.Min, RenderQueueProperty.Max);
        }))
        material->SetRenderQueue(*queue);
    object.AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
}

void AddBoxCollider(GameObject& object, const ComponentTemplate& entry) {
    // Read before the collider is added, so a bad value leaves no half-made collider.
    auto center = Value<Vec3>(entry, CenterProperty, Vector(CenterProperty));
    auto size = Value<Vec3>(entry, SizeProperty, Vector(SizeProperty));
    auto trigger = Value<bool>(entry, IsTriggerProperty, [](const std::string& t) { return TemplateProperties::ReadBool(t); });
    auto collider = object.AddComponent<BoxCollider>();
    if (center) collider->SetCenter(*center);
    if (size) collider->SetSize(*size);
    if (trigger) collider->SetIsTrigger(*trigger);
}

}  // namespace

void ComponentKinds::RegisterEngineKinds() {
    Templates::RegisterKind("MeshFilter", AddMeshFilter, {MeshProperty});
    Templates::RegisterKind("MeshRenderer", AddMeshRenderer,
                            {ShaderProperty, ColorProperty, MainTextureProperty, RenderQueueProperty});
    Templates::RegisterKind("BoxCollider", AddBoxCollider, {CenterProperty, SizeProperty, IsTriggerProperty});
}

}  // namespace cv
