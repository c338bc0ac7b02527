/*
 * Lays the text out afresh on each call and draws the resulting quads straight away, keeping
 * nothing between calls.
 */
#include "engine/overlay/GuiText.h"

#include <vector>

#include "engine/overlay/Label.h"
#include "engine/render/Renderer.h"

namespace cv {

void GuiText::Label(const ScreenRect& box, const std::string& text, TextLayout::Options style, int32_t depth) {
    if (text.empty()) return;
    style.BoxWidth = box.Width;
    style.BoxHeight = box.Height;
    TextBlock block;
    TextLayout::Lay({LabelRun{text}}, style, block);
    for (const TextQuad& quad : block.Quads) {
        // Quad positions are relative to the box's corner; a quad without a texture is drawn as a
        // plain rectangle.
        const ScreenRect rect{box.X + quad.Rect.X, box.Y + quad.Rect.Y, quad.Rect.Width, quad.Rect.Height};
        if (quad.Texture) Renderer::DrawTexture(rect, quad.Texture, quad.Color, depth, quad.Uv);
        else Renderer::DrawRect(rect, quad.Color, depth);
    }
}

}  // namespace cv
