/*
 * Keeps the table of shaders by name, each with its program and render queue. The built-in entries
 * are made on first use, whether by a lookup or a registration. No entry is ever removed, so the
 * pointers that lookups hand out last as long as the table.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>

namespace cv {
namespace {
// Held by pointer, so a shader handed out stays where it is when others are added.
using ShaderTable = std::map<std::string, std::unique_ptr<Shader>, std::less<>>;

ShaderTable MakeTable() {
    ShaderTable table;
    auto add = [&table](std::string_view name, ShaderProgram program, int32_t queue) {
        table[std::string(name)] = std::make_unique<Shader>(std::string(name), program, queue);
    };
    add(Shader::FallbackName, ShaderProgram::Lit, Shader::GeometryQueue);
    add("Legacy Shaders/Transparent/Bumped Specular", ShaderProgram::Lit, Shader::TransparentQueue);
    add("Diffuse", ShaderProgram::Lit, Shader::GeometryQueue);
    add("Corvana/Unlit Element Preview", ShaderProgram::Unlit, Shader::GeometryQueue);
    add("RenderFX/Skybox", ShaderProgram::Skybox, Shader::BackgroundQueue);
    add("Corvana/World Text", ShaderProgram::Unlit, Shader::TransparentQueue);
    add(Shader::OutlineName, ShaderProgram::Outline, Shader::OutlineQueue);
    return table;
}

ShaderTable& Table() {
    static ShaderTable table = MakeTable();
    return table;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

const Shader& Shader::FindOrFallback(std::string_view name) {
    if (const Shader* shader = Find(name)) return *shader;
    // Dereferenced without a check, so the fallback's entry in MakeTable must stay.
    return *Find(FallbackName);
}

void Shader::Register(std::string name, ShaderProgram program, int32_t renderQueue) {
    auto& slot = Table()[name];
    // Overwrites the shader in place, so pointers handed out earlier stay valid and see the new
    // program and queue.
    if (slot) *slot = Shader(std::move(name), program, renderQueue);
    else slot = std::make_unique<Shader>(std::move(name), program, renderQueue);
}

}  // namespace cv
