/*
 * Fills and serves one map, shared by the whole process, from resource path to material template.
 * RegisterClientTemplates registers the shaders, builds each material through the helpers or by
 * hand, and passes it to Register under the material's own name. Until that has run, Find gives
 * null for these paths. The map has no lock, and Find returns pointers straight into it.
 */
#include "scene/mesh/MaterialTemplates.h"

#include <map>

#include "engine/render/Shader.h"

namespace cv {
namespace {

// Built on first use, so the map exists whichever caller comes first. The transparent comparison
// lets Find search by string_view without making a string. Map nodes stay put, so a pointer from
// Find survives later inserts, but replacing that path changes the material behind it.
std::map<std::string, Material, std::less<>>& Table() {
    static std::map<std::string, Material, std::less<>> table;
    return table;
}

// The client's own element shaders; the opaque and transparent bump-specular fallbacks are the
// render layer's.
constexpr std::string_view GlowShader = "Corvana/Glow Bumped Colored Diffuse";
constexpr std::string_view HoloShader = "Corvana/Holo";
constexpr std::string_view MetalicShader = "Corvana/Metalic";
constexpr std::string_view TransparentShader = "Legacy Shaders/Transparent/Bumped Specular";

Material Template(std::string_view shader, std::string_view path, float shininess, const Vec4& specular) {
    // The path doubles as the material's name, which registration reads back as the key.
    Material material{std::string(shader), std::string(path)};
    material.SetColor(Vec4(1));
    material.SetMainTexture(nullptr);
    material.SetColor(MaterialTemplates::SpecColorProperty, specular);
    material.SetFloat("_Shininess", shininess);
    return material;
}

Material Bumped(std::string_view shader, std::string_view path, float shininess, const Vec4& specular) {
    Material material = Template(shader, path, shininess, specular);
    // The null texture marks the slot as present but unfilled; templates made by Template alone do
    // not get it.
    material.SetTexture(MaterialTemplates::BumpMapProperty, nullptr);
    return material;
}

}  // namespace

void MaterialTemplates::RegisterClientTemplates() {
    Shader::Register(std::string(GlowShader), ShaderProgram::Glow);
    Shader::Register(std::string(HoloShader), ShaderProgram::Lit, Shader::TransparentQueue);
    Shader::Register(std::string(MetalicShader), ShaderProgram::Lit);

    const Vec4 grey(0.5f, 0.5f, 0.5f, 1), white(1), dim(0.1f, 0.1f, 0.1f, 1);
    const std::string_view bumped = Shader::FallbackName;
    auto add = [](Material material) {
        // Read before the move: within a single call, the material could be moved from before its
        // name was read.
        std::string path = material.Name();
        Register(std::move(path), std::move(material));
    };
    add(Bumped(bumped, "---test/Plastic_Bumped_Specular", 0.3f, grey));
    add(Bumped(bumped, "---test/Metal_Solid_Color", 0.8f, white));
    add(Bumped(TransparentShader, "---test/Glass_Bumped_Colored_Diffuse", 0.7f, white));
    add(Bumped(bumped, "---test/Matte_Bumped_Specular", 0.05f, dim));
    Material glow = Bumped(GlowShader, "---test/Glow_Bumped_Colored_Diffuse", 0.3f, grey);
    glow.SetTexture(GlowTextureProperty, nullptr);
    glow.SetColor(GlowColorProperty, Vec4(1));
    glow.SetFloat(GlowStrengthProperty, 1);
    // The glow starts unlit at power 0, unlike the selection rim below, which starts at 1.
    glow.SetFloat(GlowPowerProperty, 0);
    add(std::move(glow));
    add(Template(HoloShader, "---test/Holo", 0.5f, white));
    add(Bumped(MetalicShader, "---test/Metalic", 0.9f, white));
    // Flat elements are printed card and board; the upright face of a vertical token is cut
    // out of its picture, so it blends.
    add(Template("Diffuse", "---test/base-material", 0, dim));
    add(Template(TransparentShader, "---test/vertical-token-material", 0, dim));
    add(Bumped(bumped, "---test/custom-dice-material", 0.3f, grey));
    // The rim around a selected element: drawn in the selecting seat's colour.
    Material selection{std::string(Shader::OutlineName), std::string(SelectionMaterialPath)};
    // Made without the helpers, so no main texture, specular colour or shininess is set here.
    selection.SetColor(GlowColorProperty, white);
    selection.SetFloat(OutlineProperty, 0.05f);
    selection.SetFloat(GlowPowerProperty, 1);
    add(std::move(selection));
}

void MaterialTemplates::Register(std::string path, Material material) {
    Table().insert_or_assign(std::move(path), std::move(material));
}

const Material* MaterialTemplates::Find(std::string_view path) {
    auto it = Table().find(path);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace cv
