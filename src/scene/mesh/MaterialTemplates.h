#pragma once
// The client's built-in material templates by resource path ("---test/base-material"): each a
// material naming one of the client's shaders, with the properties its shader reads set to
// their defaults, so a caller can ask whether a template has a property ("_BumpMap",
// "_GlowTex") before it fills it. A template is never handed out to change: callers make
// their instances as copies. The shaders the templates name are registered with them, and a
// name the client has no shader for still draws with the fallback. Main thread only.
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace cv {

class MaterialTemplates {
public:
    // The properties the element shaders read beside "_Color" and "_MainTex".
    static constexpr std::string_view BumpMapProperty = "_BumpMap";
    static constexpr std::string_view GlowTextureProperty = Shader::GlowTextureProperty;
    static constexpr std::string_view GlowColorProperty = Shader::GlowColorProperty;
    static constexpr std::string_view GlowStrengthProperty = Shader::GlowStrengthProperty;
    // The float a pulsing glow drives.
    static constexpr std::string_view GlowPowerProperty = Shader::GlowPowerProperty;
    static constexpr std::string_view SpecColorProperty = "_SpecColor";
    // The selection rim's width, as a fraction of the element's size.
    static constexpr std::string_view OutlineProperty = Shader::OutlineProperty;

    // The material an element's selection copy is drawn with.
    static constexpr std::string_view SelectionMaterialPath = "scene/fx/selection-fx-material";

    // The client's templates and the shaders they name; registering again changes nothing.
    static void RegisterClientTemplates();
    // Adds or replaces a template.
    static void Register(std::string path, Material material);
    // The template at a path; null when there is none.
    static const Material* Find(std::string_view path);
};

}  // namespace cv
