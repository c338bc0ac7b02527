#pragma once
// A material: the name of the client shader that draws it, named properties (colours,
// floats, textures with their scale and offset) and a render queue. Materials are shared
// by shared pointer; copying one makes an independent material with the same values (a
// renderer's own material). A property that was never set reads as the shaders' default:
// white for a colour, 0 for a float, no texture, scale 1 and offset 0. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Texture2D;

class Material {
public:
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view MainTextureProperty = "_MainTex";

    explicit Material(std::string shaderName = std::string(Shader::FallbackName), std::string name = {});

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The name as given, which may be one the client does not know; GetShader() is what draws.
    const std::string& ShaderName() const { return _shaderName; }
    void SetShaderName(std::string name);
    // Found by name when the name is set, and again only after the client's shaders changed.
    const Shader& GetShader() const {
        return _shaderRevision == Shader::TableRevision() ? *_shader : Shader::FindOrFallback(_shaderName);
    }
    // The queue set on the material, or else its shader's.
    int32_t RenderQueue() const { return _renderQueue >= 0 ? _renderQueue : GetShader().RenderQueue(); }
    // A queue from 0 to Shader::MaxQueue, or -1 for the shader's; false for any other.
    bool SetRenderQueue(int32_t queue);

    bool HasProperty(std::string_view name) const;
    Vec4 GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Vec4& color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    Vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vec2& scale);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vec2& offset);

    // "_Color" and "_MainTex".
    Vec4 Color() const { return GetColor(ColorProperty); }
    void SetColor(const Vec4& color) { SetColor(ColorProperty, color); }
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture(MainTextureProperty); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTextureProperty, std::move(texture)); }

private:
    struct TextureSlot {
        std::shared_ptr<Texture2D> Texture;
        Vec2 Scale{1, 1};
        Vec2 Offset{0, 0};
    };
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    std::string _name;
    std::string _shaderName;
    const Shader* _shader = nullptr;
    uint64_t _shaderRevision = 0;
    int32_t _renderQueue = -1;
    Table<Vec4> _colors;
    Table<float> _floats;
    Table<TextureSlot> _textures;
};

}  // namespace cv
