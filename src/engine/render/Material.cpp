/*
 * Holds a material's shader choice and its named colours, floats and texture slots, in separate
 * maps, so one name can have a value in each. Setters overwrite a name or add it; getters add
 * nothing and answer a default for an unknown name: all ones for a colour, 0 for a float, no
 * texture, scale 1 and offset 0.
 */
#include "engine/render/Material.h"

#include "engine/content/Texture2D.h"

namespace cv {

Material::Material(std::string shaderName, std::string name) : _name(std::move(name)) { SetShaderName(std::move(shaderName)); }

// The name is kept as given even when the lookup falls back, and the table revision records which
// state of the shader table the pointer was resolved against.
void Material::SetShaderName(std::string name) {
    _shaderName = std::move(name);
    _shader = &Shader::FindOrFallback(_shaderName);
    _shaderRevision = Shader::TableRevision();
}

// Accepts -1 to MaxQueue inclusive; -2, for example, returns false and leaves the previous queue
// in place.
bool Material::SetRenderQueue(int32_t queue) {
    if (queue < -1 || queue > Shader::MaxQueue) return false;
    _renderQueue = queue;
    return true;
}

bool Material::HasProperty(std::string_view name) const {
    return _colors.contains(name) || _floats.contains(name) || _textures.contains(name);
}

Vec4 Material::GetColor(std::string_view name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? Vec4(1) : it->second;
}

void Material::SetColor(std::string_view name, const Vec4& color) {
    // Looks up first, so a key string is built only for a new name.
    if (auto it = _colors.find(name); it != _colors.end()) it->second = color;
    else _colors.emplace(std::string(name), color);
}

float Material::GetFloat(std::string_view name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    if (auto it = _floats.find(name); it != _floats.end()) it->second = value;
    else _floats.emplace(std::string(name), value);
}

// Creates the slot when missing, so setting only a scale or offset already makes HasProperty true
// for that name.
Material::TextureSlot& Material::Slot(std::string_view name) {
    auto it = _textures.find(name);
    if (it == _textures.end()) it = _textures.emplace(std::string(name), TextureSlot{}).first;
    return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->Texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) { Slot(name).Texture = std::move(texture); }

Vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->Scale : Vec2(1);
}

void Material::SetTextureScale(std::string_view name, const Vec2& scale) { Slot(name).Scale = scale; }

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->Offset : Vec2(0);
}

void Material::SetTextureOffset(std::string_view name, const Vec2& offset) { Slot(name).Offset = offset; }

}  // namespace cv
