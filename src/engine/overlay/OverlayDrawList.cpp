#include "engine/overlay/OverlayDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/content/Texture2D.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/Widget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace cv {
namespace {

constexpr int32_t MaxPixelSize = 512;

// The screen box (top-left origin) around points of the world seen by a root's camera.
template <size_t N>
ScreenRect ScreenBox(const UICamera* camera, const std::array<Vec3, N>& corners) {
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& corner : corners) {
        const Vec3 p = UICamera::WorldToScreenPoint(camera, corner);
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return {lo.x, static_cast<float>(Screen::Height()) - hi.y, hi.x - lo.x, hi.y - lo.y};
}

bool Intersect(ScreenRect& into, const ScreenRect& other) {
    const float left = std::max(into.X, other.X), top = std::max(into.Y, other.Y);
    const float right = std::min(into.X + into.Width, other.X + other.Width);
    const float bottom = std::min(into.Y + into.Height, other.Y + other.Height);
    into = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    return into.Width > 0 && into.Height > 0;
}

// The panels from `panel` up: the product of their alphas and the cut of their clip regions.
// False when the cut leaves nothing.
bool PanelChain(const ClipPanel* panel, const UICamera* camera, float& alpha, ScreenDraw& draw) {
    for (; panel; ) {
        alpha *= panel->Alpha();
        if (panel->Clipping()) {
            const Vec4 region = panel->ClipRegion();
            const Vec2 half(region.z * 0.5f, region.w * 0.5f);
            const Transform& space = panel->GetTransform();
            const std::array<Vec3, 2> corners{space.TransformPoint(Vec3(region.x - half.x, region.y - half.y, 0)),
                                              space.TransformPoint(Vec3(region.x + half.x, region.y + half.y, 0))};
            const ScreenRect clip = ScreenBox(camera, corners);
            if (!draw.Clipped) {
                draw.Clipped = true;
                draw.Clip = clip;
            } else if (!Intersect(draw.Clip, clip)) {
                return false;
            }
            if (draw.Clip.Width <= 0 || draw.Clip.Height <= 0) return false;
        }
        const GameObject* object = panel->GetGameObject();
        const GameObject* above = object ? object->Parent() : nullptr;
        panel = above ? above->GetComponentInParent<ClipPanel>(true).get() : nullptr;
    }
    return alpha > 0;
}

// Kept for the whole process: the renderer's list is the only one built each frame.
std::vector<OverlayDrawList::DrawCall>& DrawCalls() {
    static std::vector<OverlayDrawList::DrawCall> calls;
    return calls;
}

}  // namespace

void OverlayDrawList::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Renderer::SetOverlaySource([list = OverlayDrawList()](std::vector<ScreenDraw>& draws) mutable { list.Build(draws); });
}

void OverlayDrawList::AddRoot(OverlayRoot& root) {
    const GameObject* object = root.GetGameObject();
    if (!object || !object->ActiveInHierarchy()) return;
    for (const auto& widget : object->GetComponentsInChildren<Widget>()) {
        if (widget.get() == &root || !widget->IsActiveAndEnabled()) continue;
        ClipPanel* panel = widget->Panel();
        auto known = std::find(_panels.begin(), _panels.end(), panel);
        const auto order = static_cast<size_t>(known - _panels.begin());
        if (known == _panels.end()) _panels.push_back(panel);
        _entries.push_back({panel ? panel->Depth() : 0, order, widget->Depth(), _entries.size(), widget.get(), panel});
    }
}

void OverlayDrawList::Build(std::vector<ScreenDraw>& draws) {
    draws.clear();
    _entries.clear();
    _panels.clear();
    for (const auto& root : Scene::Current().FindObjectsOfType<OverlayRoot>()) AddRoot(*root);
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        if (a.PanelDepth != b.PanelDepth) return a.PanelDepth < b.PanelDepth;
        if (a.PanelOrder != b.PanelOrder) return a.PanelOrder < b.PanelOrder;
        if (a.WidgetDepth != b.WidgetDepth) return a.WidgetDepth < b.WidgetDepth;
        return a.Order < b.Order;
    });
    auto& calls = DrawCalls();
    calls.clear();
    for (const Entry& entry : _entries) {
        const size_t before = draws.size();
        Emit(entry, draws);
        if (draws.size() > before)
            calls.push_back({entry.Panel, Shader::TransparentQueue + static_cast<int32_t>(calls.size())});
    }
}

const std::vector<OverlayDrawList::DrawCall>& OverlayDrawList::ActiveDrawCalls() { return DrawCalls(); }

void OverlayDrawList::Emit(const Entry& entry, std::vector<ScreenDraw>& draws) {
    Widget& widget = *entry.Item;
    const auto* sprite = dynamic_cast<const Sprite*>(&widget);
    const auto* texture = dynamic_cast<const UITexture*>(&widget);
    const auto* label = dynamic_cast<const Label*>(&widget);
    if (!sprite && !texture && !label) return;
    const OverlayRoot* root = widget.Root();
    const UICamera* camera = root ? root->Camera() : nullptr;

    ScreenDraw base;
    float alpha = widget.Alpha();
    if (!(alpha > 0) || !PanelChain(entry.Panel, camera, alpha, base)) return;
    base.Color = Vec4(Vec3(widget.Color()), alpha);
    base.Rect = ScreenBox(camera, widget.WorldCorners());

    if (sprite) {
        const SpriteFrame* frame = sprite->Frame();
        const auto& atlas = sprite->Atlas();
        if (!frame || !atlas || !atlas->Texture || atlas->Texture->Width() <= 0 || atlas->Texture->Height() <= 0) return;
        const float w = static_cast<float>(atlas->Texture->Width()), h = static_cast<float>(atlas->Texture->Height());
        base.Texture = atlas->Texture;
        base.Uv = {frame->X / w, frame->Y / h, (frame->X + frame->Width) / w, (frame->Y + frame->Height) / h};
        if (sprite->GetType() == Sprite::Type::Filled) {
            const float fill = sprite->FillAmount();
            if (!(fill > 0)) return;
            if (sprite->GetFillDirection() == Sprite::FillDirection::Horizontal) {
                base.Rect.Width *= fill;
                base.Uv.z = base.Uv.x + (base.Uv.z - base.Uv.x) * fill;
            } else if (sprite->GetFillDirection() == Sprite::FillDirection::Vertical) {
                // Filled from the bottom up.
                const float cut = base.Rect.Height * (1 - fill);
                base.Rect.Y += cut;
                base.Rect.Height -= cut;
                base.Uv.y = base.Uv.w - (base.Uv.w - base.Uv.y) * fill;
            }
        }
        draws.push_back(std::move(base));
        return;
    }
    if (texture) {
        if (!texture->MainTexture()) return;
        base.Texture = texture->MainTexture();
        draws.push_back(std::move(base));
        return;
    }

    if (label->Text().empty()) return;
    // Drawn at the size it covers on the screen, so glyphs stay crisp at any scale.
    const Vec3 origin = UICamera::WorldToScreenPoint(camera, widget.GetTransform().TransformPoint(Vec3(0)));
    const Vec3 unit = UICamera::WorldToScreenPoint(camera, widget.GetTransform().TransformPoint(Vec3(0, 1, 0)));
    const float scale = glm::length(Vec2(unit) - Vec2(origin));
    const auto pixels = static_cast<int32_t>(std::lround(static_cast<float>(label->FontSize()) * scale));
    if (pixels < 1) return;
    TextLayout::Options options;
    options.PixelSize = std::min(pixels, MaxPixelSize);
    options.BoxWidth = base.Rect.Width;
    options.BoxHeight = base.Rect.Height;
    options.Alignment = widget.PivotOffset();
    options.Color = base.Color;
    TextLayout::Lay(label->Runs(), options, _text);
    const float left = std::round(base.Rect.X), top = std::round(base.Rect.Y);
    for (const TextQuad& quad : _text.Quads) {
        ScreenDraw glyph = base;
        glyph.Rect = {left + quad.Rect.X, top + quad.Rect.Y, quad.Rect.Width, quad.Rect.Height};
        glyph.Uv = quad.Uv;
        glyph.Color = quad.Color;
        glyph.Texture = quad.Texture;
        draws.push_back(std::move(glyph));
    }
}

}  // namespace cv
