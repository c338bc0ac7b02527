#pragma once
// The client's shaders by name. A material names its shader; the name only ever picks one
// of the client's own programs, so no shader comes from content. A name the client does not
// know draws with the fallback "Legacy Shaders/Bumped Specular". Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace cv {

// The client programs a render back end implements.
enum class ShaderProgram : int32_t {
    Lit = 0,     // main texture and colour, lit by the ambient and directional lights, fogged
    Unlit = 1,   // main texture and colour as they are, fogged
    Skybox = 2,  // six textures around the camera, "_FrontTex" to "_DownTex"
    // A soft rim in "_GlowColor" around what the mesh covers on the screen, never over it: the
    // mesh grown by "_Outline" (a fraction of its size), as bright as "_GlowPower" says.
    Outline = 3,
    // Lit, and glowing by itself: "_GlowTex" (white without one) x "_GlowColor", as strong as
    // "_GlowStrength" plus the pulse's "_GlowPower".
    Glow = 4,
};

class Shader {
public:
    // The render queues of the usual kinds of material: drawn in queue order, those above
    // OpaqueQueueLimit blended and back to front.
    static constexpr int32_t BackgroundQueue = 1000;
    static constexpr int32_t GeometryQueue = 2000;
    static constexpr int32_t OpaqueQueueLimit = 2500;
    // After every opaque mesh (a rim needs their depth), before the blended ones.
    static constexpr int32_t OutlineQueue = 2900;
    static constexpr int32_t TransparentQueue = 3000;
    static constexpr int32_t MaxQueue = 5000;
    static constexpr std::string_view FallbackName = "Legacy Shaders/Bumped Specular";
    static constexpr std::string_view OutlineName = "Corvana/Selection Glow";
    // The properties the outline and glow programs read beside "_Color" and "_MainTex".
    static constexpr std::string_view GlowColorProperty = "_GlowColor";
    static constexpr std::string_view GlowTextureProperty = "_GlowTex";
    static constexpr std::string_view GlowStrengthProperty = "_GlowStrength";
    static constexpr std::string_view GlowPowerProperty = "_GlowPower";
    static constexpr std::string_view OutlineProperty = "_Outline";

    Shader(std::string name, ShaderProgram program, int32_t renderQueue)
        : _name(std::move(name)), _program(program), _renderQueue(renderQueue) {}

    const std::string& Name() const { return _name; }
    ShaderProgram Program() const { return _program; }
    int32_t RenderQueue() const { return _renderQueue; }

    // The client's shader of that name; null when there is none.
    static const Shader* Find(std::string_view name);
    // The shader that draws a material naming `name`: that one, or the fallback.
    static const Shader& FindOrFallback(std::string_view name);
    // Adds (or replaces) a client shader under a name.
    static void Register(std::string name, ShaderProgram program, int32_t renderQueue = GeometryQueue);

private:
    std::string _name;
    ShaderProgram _program;
    int32_t _renderQueue;
};

}  // namespace cv
