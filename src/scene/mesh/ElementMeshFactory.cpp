// ElementMeshFactory: the material cache, colours and normal maps, and the meshes of object
// templates and OBJ models. The flat meshes are in FlatElementMeshes.cpp.
#include "scene/mesh/ElementMeshFactory.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/HexDigit.h"
#include "base/Log.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjMeshReader.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "model/Model.h"
#include "scene/elements/PulsarEffect.h"
#include "scene/mesh/MaterialTemplates.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {

constexpr std::string_view TransparentShader = "Legacy Shaders/Transparent/Bumped Specular";

// Every occurrence of `pattern` taken out in one pass from the left, as a text replace does.
std::string WithoutAll(std::string_view text, std::string_view pattern) {
    std::string out;
    out.reserve(text.size());
    // Text joined by a removal is not searched again: taking "0x" out of "00xx" leaves "0x". The
    // pattern must not be empty, since an empty match would not advance.
    for (size_t at = 0; at < text.size();) {
        if (text.substr(at, pattern.size()) == pattern) {
            at += pattern.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

// Destroys the objects of a build that ends in an error, and lets the error go on.
class BuildGuard {
public:
    explicit BuildGuard(std::shared_ptr<GameObject> container) : _container(std::move(container)) {}
    // Runs on early returns as well as on errors. After Release the pointer is empty and nothing
    // is destroyed.
    ~BuildGuard() {
        if (_container) Scene::Current().DestroyImmediate(_container.get());
    }
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;
    std::shared_ptr<GameObject> Release() { return std::move(_container); }

private:
    std::shared_ptr<GameObject> _container;
};

// Copies the template, so colours and textures set on the result do not reach it. An unknown path
// gives null.
std::shared_ptr<Material> NewInstance(std::string_view path) {
    const Material* source = MaterialTemplates::Find(path);
    return source ? std::make_shared<Material>(*source) : nullptr;
}

}  // namespace

ElementMeshFactory::ElementMeshFactory(Model* model, std::shared_ptr<IResourceManager> resources,
                                       std::shared_ptr<ModelUnloadResourcesSignal> unloadResources)
    : _model(model), _resources(std::move(resources)), _unloadResources(std::move(unloadResources)) {
    // The materials stay with the elements that use them; only the cache lets go.
    if (_unloadResources) _unloadListener = _unloadResources->AddListener([this] { _materials.clear(); });
}

ElementMeshFactory::~ElementMeshFactory() {
    // The listener captures `this`, so it must not outlive the factory.
    if (_unloadResources) _unloadResources->RemoveListener(_unloadListener);
}

// Both words must be set and both must occur in an element's name for CreateMeshFromPrefab to
// treat it as a transparent token.
void ElementMeshFactory::SetTransparentTokenWords(std::string first, std::string second) {
    _transparentWords[0] = std::move(first);
    _transparentWords[1] = std::move(second);
}

// A type without a case of its own falls back to plastic. The mesh builders also compare the
// result with GlowMaterialPath to decide whether glow settings apply.
std::string_view ElementMeshFactory::GetMaterialPath(MaterialType type) {
    switch (type) {
        case MaterialType::Metal: return MetalMaterialPath;
        case MaterialType::Glass: return GlassMaterialPath;
        case MaterialType::Mat: return MatteMaterialPath;
        case MaterialType::Glow: return GlowMaterialPath;
        default: return PlasticMaterialPath;
    }
}

// Reads RRGGBB with an optional AA: "#FF8000" gives (1, 0.502, 0, 1). Empty text means white.
// Alpha is read just for exactly 8 digits; with any other length from 6 up it is 1 and the digits
// after the sixth are ignored. Shorter text and non-hexadecimal digits throw.
Vec4 ElementMeshFactory::HexToColor(std::string_view text) {
    if (text.empty()) return Vec4(1);
    const std::string hex = WithoutAll(WithoutAll(text, "0x"), "#");
    // Indexes without a check of its own, so the length test below has to come before its first
    // call.
    auto byte = [&](size_t at) {
        const int high = HexDigit(hex[at]), low = HexDigit(hex[at + 1]);
        if (high < 0 || low < 0)
            throw ArgumentException("The colour '" + std::string(text) + "' is not hexadecimal", "text");
        return static_cast<float>(high * 16 + low) / 255.0f;
    };
    if (hex.size() < 6) throw ArgumentException("The colour '" + std::string(text) + "' is too short", "text");
    return Vec4(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f);
}

// Moves red to alpha, keeps green and leaves red and blue at zero: a pixel (128, 200, 255) becomes
// (0, 200, 0, 128). A null texture gives null.
std::shared_ptr<Texture2D> ElementMeshFactory::ConvertNormalMap(const Texture2D* texture) {
    if (!texture) return nullptr;
    const int32_t width = texture->Width(), height = texture->Height();
    auto converted =
        std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, texture->MipChain(), texture->Name());
    const auto& source = texture->Pixels();
    const size_t channels = static_cast<size_t>(std::max(texture->Channels(), 1));
    // Bounded by the whole pixels the source really holds, so a short buffer is not read past its
    // end: 30 bytes of a 4 x 4 three-channel texture give 10 pixels, not 16.
    const size_t pixels = std::min(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)),
                                   source.size() / channels);
    std::vector<uint8_t> rgba(pixels * 4, 0);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t red = source[i * channels];
        // A single-channel source supplies the same value for both components.
        const uint8_t green = channels > 1 ? source[i * channels + 1] : red;
        rgba[i * 4 + 1] = green;
        rgba[i * 4 + 3] = red;
    }
    converted->SetPixels32(0, 0, width, height, rgba);
    return converted;
}

std::shared_ptr<Texture2D> ElementMeshFactory::FetchTexture(const std::string& id) {
    if (id.empty() || !_resources) return nullptr;
    return _resources->Get<Texture2D>(id);
}

// Converts the map in the Preview and Setup modes; in other modes the stored texture is returned
// as it is.
std::shared_ptr<Texture2D> ElementMeshFactory::NormalMap(const std::string& id) {
    auto normal = FetchTexture(id);
    const bool editing = _model && (_model->Mode() == ModelMode::Preview || _model->Mode() == ModelMode::Setup);
    if (!normal || !editing) return normal;
    // The store holds the converted map from now on; converting that again would lose the map.
    auto& converted = _convertedNormalMaps[id];
    // If the store now holds a different texture under this id, the comparison fails and that one
    // is converted in its turn.
    if (converted.lock() == normal) return normal;
    auto made = ConvertNormalMap(normal.get());
    _resources->Storage().Add(id, made, true);
    // Remembered weakly, so this table does not keep the texture alive.
    converted = made;
    return made;
}

// Returns one shared instance per set of ids and template, so a change to it shows on everything
// that uses it. A texture that cannot be fetched is left off, and the material is cached without
// it until the cache is cleared. A missing template gives null, which is not cached.
std::shared_ptr<Material> ElementMeshFactory::GetMaterial(const std::string& textureId, std::string_view templatePath,
                                                          const std::string& normalMapId,
                                                          const std::string& glowMapId) {
    // The parts are kept apart in the key, so no two sets of ids can share a material.
    _key.clear();
    for (std::string_view part : {std::string_view(textureId), templatePath, std::string_view(normalMapId)}) {
        _key += part;
        _key += '\n';
    }
    _key += glowMapId;
    if (auto cached = _materials.find(_key); cached != _materials.end()) return cached->second;

    auto material = NewInstance(templatePath);
    auto texture = FetchTexture(textureId);
    if (material && texture) material->SetMainTexture(texture);
    if (!normalMapId.empty()) {
        auto normal = NormalMap(normalMapId);
        if (material && normal) material->SetTexture(MaterialTemplates::BumpMapProperty, normal);
    }
    if (!material) return nullptr;
    if (!glowMapId.empty() && material->HasProperty(MaterialTemplates::GlowTextureProperty))
        if (auto glow = FetchTexture(glowMapId)) material->SetTexture(MaterialTemplates::GlowTextureProperty, glow);
    // The negative bias picks finer mip levels, for a sharper picture. It is set on the texture,
    // so it holds for every material using that texture.
    if (auto main = material->MainTexture()) main->SetMipMapBias(-0.5f);
    _materials.emplace(_key, material);
    return material;
}

// An index past the end or an atlas without size gives an empty id, which GetMaterial takes as no
// texture. The callers use index 0 for the picture, 1 for the normal map and 2 for the glow map.
std::string ElementMeshFactory::ValidTextureId(const std::vector<AtlasInfo>& atlases, size_t index) {
    if (index >= atlases.size()) return {};
    const AtlasInfo& atlas = atlases[index];
    return atlas.Width >= 1 && atlas.Height > 0 ? TextureIdOf(atlas) : std::string();
}

void ElementMeshFactory::RebindShaders(GameObject& instance, bool transparentTokens) {
    // A downloaded template names shaders by text only; each becomes the client's own.
    for (const auto& renderer : instance.GetComponentsInChildren<MeshRenderer>(true)) {
        const auto& materials = renderer->SharedMaterials();
        for (const auto& material : materials)
            if (material && !Shader::Find(material->ShaderName()))
                material->SetShaderName(std::string(Shader::FallbackName));
        // Comes after the fallback above so that these two names have the last word. It needs two
        // materials: the first becomes transparent, the second gets the fallback shader.
        if (transparentTokens && materials.size() > 1 && materials[0] && materials[1]) {
            materials[1]->SetShaderName(std::string(Shader::FallbackName));
            materials[0]->SetShaderName(std::string(TransparentShader));
        }
    }
}

void ElementMeshFactory::ApplyGlow(Material& material, const GlowInfo& glow) {
    material.SetColor(MaterialTemplates::GlowColorProperty, HexToColor(glow.Color));
    material.SetFloat(MaterialTemplates::GlowStrengthProperty, glow.Intensity);
}

// Adds the second material layer a glow type asks for, and the pulse. The order in the list
// differs: holo goes after the base material, metalic before it.
void ElementMeshFactory::AddGlowMaterials(GameObject& object, const GlowInfo& glow,
                                          const std::shared_ptr<Material>& material, const Vec4& color,
                                          float pulseIntensity) {
    if (auto renderer = object.GetComponent<MeshRenderer>(); renderer && material) {
        if (glow.Type == GlowType::Holo) {
            if (auto holo = NewInstance(HoloMaterialPath)) renderer->SetSharedMaterials({material, std::move(holo)});
        } else if (glow.Type == GlowType::Metalic) {
            if (auto metalic = NewInstance(MetalicMaterialPath)) {
                metalic->SetColor(MaterialTemplates::SpecColorProperty, color);
                // The layer takes its picture and bumps from the base material, so those must be
                // set before this call.
                metalic->SetMainTexture(material->MainTexture());
                metalic->SetTexture(MaterialTemplates::BumpMapProperty,
                                    material->GetTexture(MaterialTemplates::BumpMapProperty));
                renderer->SetSharedMaterials({std::move(metalic), material});
            }
        }
    }
    // Stands outside the renderer check, so an object without a renderer or material still gets
    // its pulse.
    if (glow.Effect == GlowEffect::Pulse) object.AddComponent<PulsarEffect>()->SetIntensity(pulseIntensity);
}

// A scale below 0.01, including zero and negative values, counts as unset and gives 1.
float ElementMeshFactory::ModelScale(const ManifestInfo& manifest) { return manifest.Scale >= 0.01f ? manifest.Scale : 1; }

// Returns a container even when there is no template to build, in contrast to
// CreateSingleMeshFromObj, which returns null when it has no model.
std::shared_ptr<GameObject> ElementMeshFactory::CreateMeshFromPrefab(const ManifestInfo& manifest) {
    auto container = GameObject::Create("mesh");
    const std::string templateId = manifest.Prefab ? manifest.Prefab->Id : std::string();
    auto asset = templateId.empty() || !_resources ? nullptr : _resources->Get<TemplateAsset>(templateId);
    auto instance = asset ? Templates::Instantiate(asset->Root(), container.get()) : nullptr;
    if (!instance) return container;
    // Armed after the return above, because an empty container is a valid result there. From here
    // on an exception, such as one for a malformed colour, destroys the container with the
    // instance in it.
    BuildGuard failed(container);
    // Multiplies the template's own scale: a local scale of 2 with a manifest scale of 1.5 gives
    // 3.
    if (const float scale = ModelScale(manifest); scale != 1)
        instance->GetTransform().SetLocalScale(instance->GetTransform().LocalScale() * scale);

    // An empty word would be found in every name, hence the tests that both words are set.
    const bool transparentTokens = manifest.Representation == RepresentationType::Prefab &&
                                   !_transparentWords[0].empty() && !_transparentWords[1].empty() &&
                                   manifest.ElementName.find(_transparentWords[0]) != std::string::npos &&
                                   manifest.ElementName.find(_transparentWords[1]) != std::string::npos;
    RebindShaders(*instance, transparentTokens);

    if (manifest.Representation == RepresentationType::TexturedPrefab && !manifest.AtlasList().empty()) {
        const auto& atlases = manifest.AtlasList();
        if (const auto& info = manifest.Material) {
            const auto& model = manifest.ModelReconstruction;
            // The reconstruction's colour wins over the material's when it is not empty.
            const std::string& colorText = model && !model->Color.empty() ? model->Color : info->Color;
            const std::string_view path = GetMaterialPath(info->Material);
            auto material =
                GetMaterial(ValidTextureId(atlases, 0), path, ValidTextureId(atlases, 1), ValidTextureId(atlases, 2));
            if (colorText.empty())
                Log::Warn("Got empty color string for object with name '{0}', id '{1}'.", manifest.ElementName,
                          manifest.ElementId);
            const Vec4 color = HexToColor(colorText);
            // Stays null for other material types, even if the manifest carries glow settings, and
            // so switches off the glow steps below.
            const GlowInfo* glow = path == GlowMaterialPath ? info->Glow.get() : nullptr;
            if (material) {
                // Set on the shared instance while this element is built; the element's view
                // keeps it in the renderer's own copy.
                material->SetColor(color);
                if (glow) ApplyGlow(*material, *glow);
            }
            // Looks at the instance's root object alone, whereas the branch without material
            // settings also searches the children.
            auto renderer = instance->GetComponent<MeshRenderer>();
            if (renderer && material) renderer->SetSharedMaterial(material);
            // The pulse of a template runs at 2.5 times the glow's intensity, so 2 becomes 5; OBJ
            // models pass the intensity unscaled.
            if (glow) AddGlowMaterials(*instance, *glow, material, color, glow->Intensity * 2.5f);
        } else if (auto renderer = instance->GetComponentInChildren<MeshRenderer>(true)) {
            // The second atlas serves as a normal map just when its resource is of the Separated
            // type; otherwise the dice material gets none.
            const bool separated =
                atlases.size() > 1 && atlases[1].Resource && atlases[1].Resource->Type == ResourceType::Separated;
            renderer->SetSharedMaterial(GetMaterial(TextureIdOf(atlases[0]), CustomDiceMaterialPath,
                                                    separated ? TextureIdOf(atlases[1]) : std::string(), {}));
        }
    }
    // Disarms the guard, so the finished container survives the return.
    return failed.Release();
}

// Builds a model from the manifest's OBJ text, or returns null when there is none or it is
// refused.
std::shared_ptr<GameObject> ElementMeshFactory::CreateSingleMeshFromObj(const ManifestInfo& manifest) {
    const auto& atlases = manifest.AtlasList();
    const auto& model = manifest.ModelReconstruction;
    const auto& info = manifest.Material;
    const std::string empty;
    const std::string& colorText = model && !model->Color.empty() ? model->Color : info ? info->Color : empty;
    // The material settings come first here and the reconstruction second, the reverse of the
    // colour's order above.
    const MaterialType type = info ? info->Material : model ? model->Material : MaterialType::Plastic;
    const std::string_view path = GetMaterialPath(type);
    auto material =
        GetMaterial(ValidTextureId(atlases, 0), path, ValidTextureId(atlases, 1), ValidTextureId(atlases, 2));
    // Tangents only for a material that bumps.
    const bool tangents = material && material->HasProperty(MaterialTemplates::BumpMapProperty);
    if (!model || model->Obj.empty()) return nullptr;

    auto container = GameObject::Create("mesh");
    BuildGuard failed(container);
    auto object = CreateMeshFromTextAsset(*container, model->Obj, material, tangents);
    // The guard is still armed, so this return destroys the empty container.
    if (!object) return nullptr;
    const Vec4 color = HexToColor(colorText);
    const GlowInfo* glow = path == GlowMaterialPath && info ? info->Glow.get() : nullptr;
    std::shared_ptr<Material> own;
    if (auto renderer = object->GetComponent<MeshRenderer>()) {
        // The model's colours go on its renderer's own copy.
        own = renderer->GetMaterial();
        own->SetColor(color);
        if (glow) ApplyGlow(*own, *glow);
    }
    // Receives the renderer's own copy, so the colour and glow set above stay in the layered list.
    // It is null without a renderer, and then just the pulse can be added.
    if (glow) AddGlowMaterials(*object, *glow, own, color, glow->Intensity);
    return failed.Release();
}

// The new object becomes a child of `container`, which the caller must clean up if a later step
// fails. Refused text is logged with the reader's reason and gives null, before any object is
// made.
std::shared_ptr<GameObject> ElementMeshFactory::CreateMeshFromTextAsset(GameObject& container, std::string_view obj,
                                                                        std::shared_ptr<Material> material,
                                                                        bool computeTangents) {
    std::string why;
    auto mesh = ObjMeshReader::Read(obj, "user-gen-mesh", &why, computeTangents);
    if (!mesh) {
        Log::Error("Unable create mesh from obj file");
        Log::Warn("The OBJ model was refused: {0}", why);
        return nullptr;
    }
    auto object = GameObject::Create("user-gen-mesh", &container);
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

}  // namespace cv
