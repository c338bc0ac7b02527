/*
 * Turns the entries of object templates into components on a game object. RegisterEngineKinds
 * hands Templates one builder for each kind, along with the specs of the properties that builder
 * reads. A builder gets the object and one entry, reads the values through TemplateProperties and
 * applies those that were given. Builders and registration share the spec constants, so a
 * property's name, form and bounds are stated in one place.
 */
#include "engine/content/ComponentKinds.h"

#include <memory>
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

// The asset an asset property names, when the template brought it; a warning when it did not.
template <class T>
std::shared_ptr<T> AssetOf(const GameObject& object, const ComponentTemplate& entry, const std::string& property) {
    const std::string* name = TemplateProperties::Text(entry, property);
    // An entry that does not name the property at all is no mistake, so it gives null without a
    // warning.
    if (!name) return nullptr;
    auto it = entry.Assets.find(property);
    // The cast also gives null for an asset of another type, so a texture under a mesh property
    // ends in the same warning as a missing asset.
    auto asset = it == entry.Assets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    if (!asset)
        Log::Warn(Format("{0} of '{1}' names the {2} '{3}', which its template did not bring", entry.Kind, object.Name(),
                         T::StaticTypeName(), *name));
    return asset;
}

// The two zeros only fill the places of the bounds, so that the type name of the asset can follow
// them.
const PropertySpec MeshProperty{"Mesh", PropertyForm::Asset, 0, 0, std::string(Mesh::StaticTypeName())};
const PropertySpec ShaderProperty{"Shader", PropertyForm::Text};
const PropertySpec ColorProperty{"Color", PropertyForm::Color};
const PropertySpec MainTextureProperty{"MainTexture", PropertyForm::Asset, 0, 0, std::string(Texture2D::StaticTypeName())};
const PropertySpec RenderQueueProperty{"RenderQueue", PropertyForm::Integer, 0, Shader::MaxQueue};
const PropertySpec CenterProperty{"Center", PropertyForm::Vector3};
// The 0 is the lowest value a side may have; Center has no such bound, since a centre may lie on
// either side of the origin.
const PropertySpec SizeProperty{"Size", PropertyForm::Vector3, 0};
const PropertySpec IsTriggerProperty{"IsTrigger", PropertyForm::Bool};

void AddMeshFilter(GameObject& object, const ComponentTemplate& entry) {
    auto filter = object.AddComponent<MeshFilter>();
    filter->SetSharedMesh(AssetOf<Mesh>(object, entry, MeshProperty.Name));
}

void AddMeshRenderer(GameObject& object, const ComponentTemplate& entry) {
    const std::string* shader = TemplateProperties::Text(entry, ShaderProperty.Name);
    auto material = std::make_shared<Material>(shader ? *shader : std::string(Shader::FallbackName), object.Name());
    if (auto color = TemplateProperties::Colour(entry, ColorProperty)) material->SetColor(*color);
    // Left alone when the entry names no texture; a named texture that the template did not bring
    // is warned about in AssetOf and set as null.
    if (TemplateProperties::Text(entry, MainTextureProperty.Name))
        material->SetMainTexture(AssetOf<Texture2D>(object, entry, MainTextureProperty.Name));
    if (auto queue = TemplateProperties::Integer(entry, RenderQueueProperty)) material->SetRenderQueue(*queue);
    // Added last, when the material has taken all its values.
    object.AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
}

void AddBoxCollider(GameObject& object, const ComponentTemplate& entry) {
    // Read before the collider is added, so a bad value leaves no half-made collider.
    auto center = TemplateProperties::Vector(entry, CenterProperty);
    auto size = TemplateProperties::Vector(entry, SizeProperty);
    auto trigger = TemplateProperties::Flag(entry, IsTriggerProperty);
    auto collider = object.AddComponent<BoxCollider>();
    // Values the entry leaves out are not set, so the collider keeps its own defaults for them.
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
