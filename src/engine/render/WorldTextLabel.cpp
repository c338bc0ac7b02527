#include "engine/render/WorldTextLabel.h"

#include "engine/content/Texture2D.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
// The glyphs are the overlay's: one font and one layout for every text the client draws.
#include "engine/overlay/Font.h"
#include "engine/overlay/TextLayout.h"

namespace cv {

const std::vector<WorldTextLabel*>& WorldTextLabel::AllEnabled() { return EnabledSet<WorldTextLabel>::All(); }

void WorldTextLabel::OnEnable() { EnabledSet<WorldTextLabel>::Add(this); }

void WorldTextLabel::OnDisable() { EnabledSet<WorldTextLabel>::Remove(this); }

const std::shared_ptr<Mesh>& WorldTextLabel::UpdateTextMesh() {
    static const std::shared_ptr<Mesh> none;
    Font* font = _text.empty() ? nullptr : Font::Default();
    if (!font) return none;
    if (_material) _material->SetColor(_color);
    if (_mesh && _made.Text == _text && _made.FontSize == _fontSize && _made.Centered == _centered &&
        _made.Atlas == font->Atlas() && _made.Generation == font->Generation())
        return _mesh;

    TextLayout::Options options;
    options.PixelSize = _fontSize;
    options.Alignment = _centered ? Vec2(0.5f, 0.5f) : Vec2(0, 1);
    TextBlock block;
    TextLayout::Lay({LabelRun{_text, std::nullopt, false, false}}, options, block);
    // The block's top-left corner in the label's plane: centred on the object, or starting at it.
    const Vec2 origin = _centered ? Vec2(-block.Size.x * 0.5f, block.Size.y * 0.5f) : Vec2(0, 0);
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int32_t> triangles;
    std::shared_ptr<Texture2D> atlas;
    for (const TextQuad& quad : block.Quads) {
        // One atlas a mesh: a glyph of an older atlas waits for the next frame's rebuild.
        if (!quad.Texture || (atlas && quad.Texture != atlas)) continue;
        atlas = quad.Texture;
        const float left = (origin.x + quad.Rect.X) * UnitsPerPoint, right = left + quad.Rect.Width * UnitsPerPoint;
        const float top = (origin.y - quad.Rect.Y) * UnitsPerPoint, bottom = top - quad.Rect.Height * UnitsPerPoint;
        const auto first = static_cast<int32_t>(vertices.size());
        vertices.insert(vertices.end(), {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}});
        // The texture's v runs upwards; the quad counts its rows from the top.
        uvs.insert(uvs.end(), {{quad.Uv.x, 1 - quad.Uv.w}, {quad.Uv.x, 1 - quad.Uv.y}, {quad.Uv.z, 1 - quad.Uv.y},
                               {quad.Uv.z, 1 - quad.Uv.w}});
        // Clockwise seen from -z, the side the text is read from.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    if (!_mesh) _mesh = std::make_shared<Mesh>("world text");
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUV(std::move(uvs));
    _mesh->SetTriangles(std::move(triangles));
    _mesh->RecalculateNormals();
    if (!_material) _material = std::make_shared<Material>(std::string(TextShaderName), "world text");
    _material->SetMainTexture(atlas);
    _material->SetColor(_color);
    _made = {_text, _fontSize, _centered, font->Atlas(), font->Generation()};
    return _mesh;
}

}  // namespace cv
