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
};

class Shader {
public:
    // The render queues of the usual kinds of material: drawn in queue order, those above
    // OpaqueQueueLimit blended and back to front.
    static constexpr int32_t BackgroundQueue = 1000;
    static constexpr int32_t GeometryQueue = 2000;
    static constexpr int32_t OpaqueQueueLimit = 2500;
    static constexpr int32_t TransparentQueue = 3000;
    static constexpr int32_t MaxQueue = 5000;
    static constexpr std::string_view FallbackName = "Legacy Shaders/Bumped Specular";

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
    // Moves whenever Register adds a shader or changes one, so what a material found by
    // name stays good while it holds.
    static uint64_t TableRevision();

private:
    std::string _name;
    ShaderProgram _program;
    int32_t _renderQueue;
};

}  // namespace cv
